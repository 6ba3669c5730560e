/*
 * Tests the trace lines written by Dravon_LinkedList, Dravon_LinkedListNode and the template model
 * classes when host::SetTraceLevel is above zero. ModelTraceTest::traced turns tracing on only
 * around one call and parses each captured line into a TraceLine of module, class and method. This
 * lets each parameterised row compare the exact lines written by a single method. Each row holds
 * the method text its line must carry and a captureless lambda that makes the call. Level zero
 * writes nothing. A template's construction traces itself and then its two lists, and a list's
 * destruction traces the list and then each node.
 */
#include "catalogue/linklist.h"
#include "catalogue/tempfile.h"
#include "support/row_name.h"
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
        // Clears lines captured by earlier calls, such as setup in the test body, so that only the
        // wrapped call's output is parsed.
        trace.clear();
        host::SetTraceLevel(1);
        call();
        // Tracing is switched back off right after the call, so work done later in the test,
        // including destruction, writes nothing.
        host::SetTraceLevel(0);

        std::vector<TraceLine> lines;
        for (const std::string& text : trace.lines()) {
            // A line that does not match the format fails the test and is left out of the result.
            // The caller then sees fewer lines than were written.
            std::optional<TraceLine> line = testing_support::ParseTraceLine(text);
            EXPECT_TRUE(line) << text;
            if (line) lines.push_back(*line);
        }
        return lines;
    }

    // Captures everything written while the fixture lives. The tests read it through lines() and
    // text().
    testing_support::TraceCapture trace;
    host::Environment env;
};

// Tracing is off here, so every call below, whether list, node, file or template, must leave the
// capture empty.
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

// Rows are named after the method they trace, as its line spells it.
struct ListCase {
    const char* name;
    // A captureless lambda converts to this plain function pointer, which is what lets the rows
    // sit in a testing::Values list.
    void (*call)(Dravon_LinkedList& l, host::Environment& env);
};

class ListTraceTest : public ModelTraceTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListTraceTest, ListOperationsWriteTheirOwnLineFirst) {
    const ListCase& test = GetParam();
    Dravon_LinkedList list;
    auto lines = traced([&] { test.call(list, env); });
    // Only the first line is compared. A list operation may trace the node accessors it uses after
    // its own line.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), (TraceLine{"linklist", "Dravon_LinkedList", test.name}));
}

INSTANTIATE_TEST_SUITE_P(
    Methods, ListTraceTest,
    ::testing::Values(
        ListCase{"LinkedList_getFirst", [](Dravon_LinkedList& l, host::Environment& env) { l.getFirst(&env); }},
        ListCase{"LinkedList_getPrevious", [](Dravon_LinkedList& l, host::Environment& env) { l.getPrevious(&env); }},
        ListCase{"LinkedList_getNext", [](Dravon_LinkedList& l, host::Environment& env) { l.getNext(&env); }},
        ListCase{"LinkedList_getLast", [](Dravon_LinkedList& l, host::Environment& env) { l.getLast(&env); }},
        ListCase{"LinkedList_addNode", [](Dravon_LinkedList& l, host::Environment& env) { l.addNode(&env, nullptr); }},
        ListCase{"LinkedList_removeNode", [](Dravon_LinkedList& l, host::Environment& env) { l.removeNode(&env); }},
        ListCase{"LinkedList_removeAllNodes",
                 [](Dravon_LinkedList& l, host::Environment& env) { l.removeAllNodes(&env); }}),
    testing_support::ByRowName());

TEST_F(ModelTraceTest, PositioningOnAnEmptyListWritesExactlyOneLine) {
    Dravon_LinkedList list;
    // On an empty list, getFirst has no node to touch, so its own line is the only one.
    EXPECT_EQ(traced([&] { list.getFirst(&env); }),
              (std::vector<TraceLine>{{"linklist", "Dravon_LinkedList", "LinkedList_getFirst"}}));
    // rfind with a start position of 0 matches only at the very start, so this checks the raw text
    // begins with the quoted module name.
    EXPECT_EQ(trace.text().rfind("\"linklist\": ", 0), 0u);
}

// Rows are named after the method they trace, as its line spells it.
struct NodeCase {
    const char* name;
    void (*call)(Dravon_LinkedListNode& node, host::Environment& env);
};

class NodeTraceTest : public ModelTraceTest, public ::testing::WithParamInterface<NodeCase> {};

// Each name joins the class text LinkedListNode_ to the accessor's own leading underscore, which
// gives the double underscore.
TEST_P(NodeTraceTest, NodeAccessorsUseTheirDoubleUnderscoreTexts) {
    Dravon_LinkedListNode node;
    // Exactly one line is expected, so a node accessor traces nothing besides itself.
    EXPECT_EQ(traced([&] { GetParam().call(node, env); }),
              (std::vector<TraceLine>{{"linklist", "Dravon_LinkedListNode", GetParam().name}}));
}

INSTANTIATE_TEST_SUITE_P(
    Methods, NodeTraceTest,
    ::testing::Values(
        NodeCase{"LinkedListNode__get_object",
                 [](Dravon_LinkedListNode& node, host::Environment& env) { node._get_object(&env); }},
        NodeCase{"LinkedListNode__set_object",
                 [](Dravon_LinkedListNode& node, host::Environment& env) { node._set_object(&env, nullptr); }},
        NodeCase{"LinkedListNode__get_previous",
                 [](Dravon_LinkedListNode& node, host::Environment& env) { node._get_previous(&env); }},
        NodeCase{"LinkedListNode__set_previous",
                 [](Dravon_LinkedListNode& node, host::Environment& env) { node._set_previous(&env, nullptr); }},
        NodeCase{"LinkedListNode__get_next",
                 [](Dravon_LinkedListNode& node, host::Environment& env) { node._get_next(&env); }},
        NodeCase{"LinkedListNode__set_next",
                 [](Dravon_LinkedListNode& node, host::Environment& env) { node._set_next(&env, nullptr); }}),
    testing_support::ByRowName());

TEST_F(ModelTraceTest, DestroyingAListTracesItAndEachOfItsNodes) {
    auto* list = new Dravon_LinkedList;
    // Two nodes, so destruction should trace the list once and each node once.
    list->addNode(&env, nullptr);
    list->addNode(&env, nullptr);

    std::vector<std::string> destructions;
    for (const TraceLine& line : traced([&] { delete list; }))
        if (line.method.ends_with("_destruct")) destructions.push_back(line.className);
    EXPECT_EQ(destructions, (std::vector<std::string>{"Dravon_LinkedList", "Dravon_LinkedListNode",
                                                      "Dravon_LinkedListNode"}));
}

// What a template accessor row works on, made before its tracing starts.
struct TemplateParts {
    // The two lists are fetched here, before tracing starts, so the set rows can pass them back
    // without an extra get line in the trace.
    explicit TemplateParts(host::Environment& env) : files(model._get_files(&env)), symbols(model._get_symbols(&env)) {}
    QuorvelTemplate model;
    TemplateFile file;
    TemplateSymbol symbol;
    Dravon_LinkedList* files;
    Dravon_LinkedList* symbols;
};

// Rows are named after the method they trace, as its line spells it.
struct AccessorCase {
    const char* name;
    const char* className;
    // Receives the prebuilt parts, so that only the accessor under test runs while tracing is on.
    void (*call)(TemplateParts& p, host::Environment& env);
};

class TemplateAccessorTraceTest : public ModelTraceTest, public ::testing::WithParamInterface<AccessorCase> {};

TEST_P(TemplateAccessorTraceTest, TemplateModelAccessorsWriteExactlyTheirLine) {
    const AccessorCase& test = GetParam();
    TemplateParts parts(env);
    // Exactly one line, with module tempfile. So these accessors, LoadTemplate included, trace
    // nothing else while they run.
    EXPECT_EQ(traced([&] { test.call(parts, env); }),
              (std::vector<TraceLine>{{"tempfile", test.className, test.name}}));
}

INSTANTIATE_TEST_SUITE_P(
    Methods, TemplateAccessorTraceTest,
    ::testing::Values(
        AccessorCase{"TemplateSymbol_get_symbol", "TemplateSymbol",
                     [](TemplateParts& p, host::Environment& env) { p.symbol._get_symbol(&env); }},
        AccessorCase{"TemplateSymbol_set_symbol", "TemplateSymbol",
                     [](TemplateParts& p, host::Environment& env) { p.symbol._set_symbol(&env, "s"); }},
        AccessorCase{"TemplateSymbol_get_value", "TemplateSymbol",
                     [](TemplateParts& p, host::Environment& env) { p.symbol._get_value(&env); }},
        AccessorCase{"TemplateSymbol_set_value", "TemplateSymbol",
                     [](TemplateParts& p, host::Environment& env) { p.symbol._set_value(&env, "v"); }},
        AccessorCase{"TemplateFile_get_inputFile", "TemplateFile",
                     [](TemplateParts& p, host::Environment& env) { p.file._get_inputFile(&env); }},
        AccessorCase{"TemplateFile_set_inputFile", "TemplateFile",
                     [](TemplateParts& p, host::Environment& env) { p.file._set_inputFile(&env, "i"); }},
        AccessorCase{"TemplateFile_get_outputFile", "TemplateFile",
                     [](TemplateParts& p, host::Environment& env) { p.file._get_outputFile(&env); }},
        AccessorCase{"TemplateFile_set_outputFile", "TemplateFile",
                     [](TemplateParts& p, host::Environment& env) { p.file._set_outputFile(&env, "o"); }},
        AccessorCase{"Template_get_description", "QuorvelTemplate",
                     [](TemplateParts& p, host::Environment& env) { p.model._get_description(&env); }},
        AccessorCase{"Template_set_description", "QuorvelTemplate",
                     [](TemplateParts& p, host::Environment& env) { p.model._set_description(&env, "d"); }},
        AccessorCase{"Template_get_parentName", "QuorvelTemplate",
                     [](TemplateParts& p, host::Environment& env) { p.model._get_parentName(&env); }},
        AccessorCase{"Template_set_parentName", "QuorvelTemplate",
                     [](TemplateParts& p, host::Environment& env) { p.model._set_parentName(&env, "p"); }},
        AccessorCase{"Template_get_parentFilename", "QuorvelTemplate",
                     [](TemplateParts& p, host::Environment& env) { p.model._get_parentFilename(&env); }},
        AccessorCase{"Template_set_parentFilename", "QuorvelTemplate",
                     [](TemplateParts& p, host::Environment& env) { p.model._set_parentFilename(&env, "f"); }},
        AccessorCase{"Template_get_text", "QuorvelTemplate",
                     [](TemplateParts& p, host::Environment& env) { p.model._get_text(&env); }},
        AccessorCase{"Template_set_text", "QuorvelTemplate",
                     [](TemplateParts& p, host::Environment& env) { p.model._set_text(&env, "t"); }},
        AccessorCase{"Template_get_files", "QuorvelTemplate",
                     [](TemplateParts& p, host::Environment& env) { p.model._get_files(&env); }},
        AccessorCase{"Template_set_files", "QuorvelTemplate",
                     [](TemplateParts& p, host::Environment& env) { p.model._set_files(&env, p.files); }},
        AccessorCase{"Template_get_symbols", "QuorvelTemplate",
                     [](TemplateParts& p, host::Environment& env) { p.model._get_symbols(&env); }},
        AccessorCase{"Template_set_symbols", "QuorvelTemplate",
                     [](TemplateParts& p, host::Environment& env) { p.model._set_symbols(&env, p.symbols); }},
        AccessorCase{"LoadTemplate", "QuorvelTemplate",
                     [](TemplateParts& p, host::Environment& env) { p.model.LoadTemplate(&env); }}),
    testing_support::ByRowName());

TEST_F(ModelTraceTest, ConstructingATemplateTracesItThenItsTwoLists) {
    std::unique_ptr<QuorvelTemplate> model;
    // The template's own line comes before the two list constructions, so it is written before its
    // list members are built.
    EXPECT_EQ(traced([&] { model = std::make_unique<QuorvelTemplate>(); }),
              (std::vector<TraceLine>{{"tempfile", "QuorvelTemplate", "Template_construct"},
                                      {"linklist", "Dravon_LinkedList", "LinkedList_construct"},
                                      {"linklist", "Dravon_LinkedList", "LinkedList_construct"}}));
}

}  // namespace
