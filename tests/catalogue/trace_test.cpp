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

using testing_support::TraceLine;

class ModelTraceTest : public ::testing::Test {
protected:
    // Runs the call with tracing on and reads each line it wrote, checked against the
    // fixed format.
    std::vector<TraceLine> traced(const std::function<void()>& call) {
        trace.clear();
        host::SetTraceLevel(1);
        call();
        host::SetTraceLevel(0);

        std::vector<TraceLine> lines;
        for (const std::string& text : trace.lines()) {
            std::optional<TraceLine> line = testing_support::ParseTraceLine(text);
            EXPECT_TRUE(line) << text;
            if (line) lines.push_back(*line);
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
