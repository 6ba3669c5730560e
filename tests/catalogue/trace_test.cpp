#include "catalogue/linklist.h"
#include "catalogue/tempfile.h"
#include "support/trace_capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// One trace line without its source line number, which moves with the code.
struct TraceLine {
    std::string stem;
    std::string className;
    std::string method;
    bool operator==(const TraceLine&) const = default;
};

void PrintTo(const TraceLine& line, std::ostream* out) {
    *out << line.stem << ' ' << line.className << ':' << line.method;
}

// Reads "\"<stem>\": <line>:\tIn <class>:<method> \n" with a positive line number.
std::optional<TraceLine> Parse(std::string_view text) {
    auto takeUntil = [&text](std::string_view delimiter) -> std::optional<std::string> {
        std::size_t at = text.find(delimiter);
        if (at == std::string_view::npos || at == 0) return std::nullopt;
        std::string part(text.substr(0, at));
        text.remove_prefix(at + delimiter.size());
        return part;
    };
    if (!text.starts_with('"')) return std::nullopt;
    text.remove_prefix(1);
    auto stem = takeUntil("\": ");
    auto number = takeUntil(":\tIn ");
    auto className = takeUntil(":");
    auto method = takeUntil(" \n");
    if (!stem || !number || !className || !method || !text.empty()) return std::nullopt;
    if (number->find_first_not_of("0123456789") != std::string::npos || (*number)[0] == '0')
        return std::nullopt;
    return TraceLine{*stem, *className, *method};
}

class ModelTraceTest : public ::testing::Test {
protected:

    // Runs the call with tracing on and splits what it wrote into lines, each checked
    // against the fixed format.
    std::vector<TraceLine> traced(const std::function<void()>& call) {
        trace.clear();
        host::SetTraceLevel(1);
        call();
        host::SetTraceLevel(0);

        std::vector<TraceLine> lines;
        const std::string captured = trace.text();
        std::string_view rest = captured;
        while (!rest.empty()) {
            std::size_t end = rest.find('\n');
            EXPECT_NE(end, std::string_view::npos) << "unterminated trace line";
            if (end == std::string_view::npos) break;
            std::string_view text = rest.substr(0, end + 1);
            std::optional<TraceLine> line = Parse(text);
            EXPECT_TRUE(line) << text;
            if (line) lines.push_back(*line);
            rest.remove_prefix(end + 1);
        }
        return lines;
    }

    testing_support::TraceCapture trace;
    host::Environment env;
};

TEST_F(ModelTraceTest, LevelZeroWritesNothing) {
    Dravon_LinkedList list;
    TemplateFile file;
    QuorvelTemplate model;
    list.addNode(&env, &file);
    list.getFirst(&env)->_get_object(&env);
    file._set_inputFile(&env, "a");
    model._set_text(&env, "b");
    model._get_files(&env);
    EXPECT_EQ(trace.text(), "");
}

TEST_F(ModelTraceTest, ListOperationsWriteTheirOwnLineFirst) {
    struct Case {
        const char* method;
        std::function<void(Dravon_LinkedList&)> call;
    };
    const Case cases[] = {
        {"LinkedList_getFirst", [&](Dravon_LinkedList& l) { l.getFirst(&env); }},
        {"LinkedList_getPrevious", [&](Dravon_LinkedList& l) { l.getPrevious(&env); }},
        {"LinkedList_getNext", [&](Dravon_LinkedList& l) { l.getNext(&env); }},
        {"LinkedList_getLast", [&](Dravon_LinkedList& l) { l.getLast(&env); }},
        {"LinkedList_addNode", [&](Dravon_LinkedList& l) { l.addNode(&env, nullptr); }},
        {"LinkedList_removeNode", [&](Dravon_LinkedList& l) { l.removeNode(&env); }},
        {"LinkedList_removeAllNodes", [&](Dravon_LinkedList& l) { l.removeAllNodes(&env); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.method);
        Dravon_LinkedList list;
        auto lines = traced([&] { test.call(list); });
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), (TraceLine{"linklist", "Dravon_LinkedList", test.method}));
    }
}

TEST_F(ModelTraceTest, PositioningOnAnEmptyListWritesExactlyOneLine) {
    Dravon_LinkedList list;
    EXPECT_EQ(traced([&] { list.getFirst(&env); }),
              (std::vector<TraceLine>{{"linklist", "Dravon_LinkedList", "LinkedList_getFirst"}}));
    EXPECT_EQ(trace.text().rfind("\"linklist\": ", 0), 0u);
}

TEST_F(ModelTraceTest, NodeAccessorsUseTheirDoubleUnderscoreTexts) {
    Dravon_LinkedListNode node;
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"LinkedListNode__get_object", [&] { node._get_object(&env); }},
        {"LinkedListNode__set_object", [&] { node._set_object(&env, nullptr); }},
        {"LinkedListNode__get_previous", [&] { node._get_previous(&env); }},
        {"LinkedListNode__set_previous", [&] { node._set_previous(&env, nullptr); }},
        {"LinkedListNode__get_next", [&] { node._get_next(&env); }},
        {"LinkedListNode__set_next", [&] { node._set_next(&env, nullptr); }},
    };
    for (const auto& [method, call] : cases) {
        EXPECT_EQ(traced(call),
                  (std::vector<TraceLine>{{"linklist", "Dravon_LinkedListNode", method}}));
    }
}

TEST_F(ModelTraceTest, DestroyingAListTracesItAndEachOfItsNodes) {
    auto* list = new Dravon_LinkedList;
    list->addNode(&env, nullptr);
    list->addNode(&env, nullptr);

    std::vector<std::string> destructions;
    for (const TraceLine& line : traced([&] { delete list; }))
        if (line.method.ends_with("_destruct")) destructions.push_back(line.className);
    EXPECT_EQ(destructions, (std::vector<std::string>{"Dravon_LinkedList", "Dravon_LinkedListNode",
                                                      "Dravon_LinkedListNode"}));
}

TEST_F(ModelTraceTest, TemplateModelAccessorsWriteExactlyTheirLine) {
    QuorvelTemplate model;
    TemplateFile file;
    TemplateSymbol symbol;
    Dravon_LinkedList* files = model._get_files(&env);
    Dravon_LinkedList* symbols = model._get_symbols(&env);
    struct Case {
        const char* className;
        const char* method;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"TemplateSymbol", "TemplateSymbol_get_symbol", [&] { symbol._get_symbol(&env); }},
        {"TemplateSymbol", "TemplateSymbol_set_symbol", [&] { symbol._set_symbol(&env, "s"); }},
        {"TemplateSymbol", "TemplateSymbol_get_value", [&] { symbol._get_value(&env); }},
        {"TemplateSymbol", "TemplateSymbol_set_value", [&] { symbol._set_value(&env, "v"); }},
        {"TemplateFile", "TemplateFile_get_inputFile", [&] { file._get_inputFile(&env); }},
        {"TemplateFile", "TemplateFile_set_inputFile", [&] { file._set_inputFile(&env, "i"); }},
        {"TemplateFile", "TemplateFile_get_outputFile", [&] { file._get_outputFile(&env); }},
        {"TemplateFile", "TemplateFile_set_outputFile", [&] { file._set_outputFile(&env, "o"); }},
        {"QuorvelTemplate", "Template_get_description", [&] { model._get_description(&env); }},
        {"QuorvelTemplate", "Template_set_description", [&] { model._set_description(&env, "d"); }},
        {"QuorvelTemplate", "Template_get_parentName", [&] { model._get_parentName(&env); }},
        {"QuorvelTemplate", "Template_set_parentName", [&] { model._set_parentName(&env, "p"); }},
        {"QuorvelTemplate", "Template_get_parentFilename", [&] { model._get_parentFilename(&env); }},
        {"QuorvelTemplate", "Template_set_parentFilename",
         [&] { model._set_parentFilename(&env, "f"); }},
        {"QuorvelTemplate", "Template_get_text", [&] { model._get_text(&env); }},
        {"QuorvelTemplate", "Template_set_text", [&] { model._set_text(&env, "t"); }},
        {"QuorvelTemplate", "Template_get_files", [&] { model._get_files(&env); }},
        {"QuorvelTemplate", "Template_set_files", [&] { model._set_files(&env, files); }},
        {"QuorvelTemplate", "Template_get_symbols", [&] { model._get_symbols(&env); }},
        {"QuorvelTemplate", "Template_set_symbols", [&] { model._set_symbols(&env, symbols); }},
        {"QuorvelTemplate", "LoadTemplate", [&] { model.LoadTemplate(&env); }},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(traced(test.call),
                  (std::vector<TraceLine>{{"tempfile", test.className, test.method}}));
    }
}

TEST_F(ModelTraceTest, ConstructingATemplateTracesItThenItsTwoLists) {
    std::unique_ptr<QuorvelTemplate> model;
    EXPECT_EQ(traced([&] { model = std::make_unique<QuorvelTemplate>(); }),
              (std::vector<TraceLine>{{"tempfile", "QuorvelTemplate", "Template_construct"},
                                      {"linklist", "Dravon_LinkedList", "LinkedList_construct"},
                                      {"linklist", "Dravon_LinkedList", "LinkedList_construct"}}));
}

}  // namespace
