/*
 * Checks the trace lines that the generator and the symbol table write once the host trace level
 * is raised. At level zero nothing is written. At level one each symbol-table call writes one
 * line, and so do construction and destruction. A generator call writes its own line ahead of the
 * lookups it causes. The fixture's TraceCapture collects the lines, and most comparisons use a
 * copy with the line-number field written as N, so the expectations hold when source lines move.
 */
#include "engine/generate.h"
#include "engine/symtable.h"
#include "support/temp_dir.h"
#include "support/trace_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class EngineTraceTest : public ::testing::Test {
protected:
    // Tests compare against this form because the expected strings write the line-number field as
    // N.
    std::vector<std::string> CapturedWithoutLineNumbers() const { return trace.withoutLineNumbers(); }

    // Collects every trace line written while the test runs; tests read it after the traced calls.
    testing_support::TraceCapture trace;

    host::Environment env;
};

// This test never raises the trace level, so a full substitution with a lookup must leave the
// capture empty.
TEST_F(EngineTraceTest, LevelZeroWritesNothing) {
    SymbolTable table;
    table.addSymbol(&env, "filename", "mypart");
    std::string output;
    Generator().GenerateStringFromString(&env, "%%filename%%", output, table);
    EXPECT_TRUE(trace.lines().empty());
}

TEST_F(EngineTraceTest, SymbolTableTracesEveryOperationAndItsLifetime) {
    // Raised before the table exists, so its constructor's line is captured.
    host::SetTraceLevel(1);
    {
        // The inner block makes the destructor run, and write its line, before the comparison.
        SymbolTable table;
        table.addSymbol(&env, "a", "1");
        table.setValue(&env, "a", "2");
        table.getValue(&env, "a");
        table.queryCount(&env);
        table.getFirstSymbol(&env);
        table.getNextSymbol(&env);
        table.removeSymbol(&env, "a");
    }
    // Ten lines for seven calls plus the constructor and destructor: setValue is expected to be
    // followed by an addSymbol line of its own.
    const std::string prefix = "\"symtable\": N:\tIn SymbolTable:";
    EXPECT_EQ(CapturedWithoutLineNumbers(),
              (std::vector<std::string>{prefix + "SymbolTable \n", prefix + "addSymbol \n",
                                        prefix + "setValue \n", prefix + "addSymbol \n",
                                        prefix + "getValue \n", prefix + "queryCount \n",
                                        prefix + "getFirstSymbol \n", prefix + "getNextSymbol \n",
                                        prefix + "removeSymbol \n", prefix + "~SymbolTable \n"}));
}

TEST_F(EngineTraceTest, GeneratorTracesTheOperationBeforeItsLookups) {
    SymbolTable table;
    table.addSymbol(&env, "filename", "mypart");
    // The table and the generator are built before the level is raised, so only the two generate
    // calls and their lookups are traced.
    Generator generator;
    host::SetTraceLevel(1);
    std::string output;
    // One placeholder gives exactly one getValue line, and it comes after the operation's own
    // line.
    generator.GenerateStringFromString(&env, "%%filename%%.idl", output, table);
    // The template directory does not exist, so only the entry line is expected, with no lookups.
    generator.GenerateFileFromFile(&env, "/nonexistent/quorvel/in.tpl", "/nonexistent/quorvel/out", table);
    EXPECT_EQ(CapturedWithoutLineNumbers(),
              (std::vector<std::string>{"\"generate\": N:\tIn Generator:GenerateStringFromString \n",
                                        "\"symtable\": N:\tIn SymbolTable:getValue \n",
                                        "\"generate\": N:\tIn Generator:GenerateFileFromFile \n"}));
}

TEST_F(EngineTraceTest, FileGenerationTracesEveryLookup) {
    testing_support::TempDir dir;
    // Three placeholders across a CRLF: filename twice and upper(nosuch) once. The three expected
    // getValue lines show that the unknown name inside upper() is looked up too.
    testing_support::WriteBytes(dir / "in.tpl", "%%filename%% %%upper(nosuch)%%\r\n%%filename%%");
    SymbolTable table;
    table.addSymbol(&env, "filename", "mypart");
    Generator generator;
    host::SetTraceLevel(1);
    EXPECT_EQ(generator.GenerateFileFromFile(&env, dir / "in.tpl", dir / "out.txt", table), GENERATE_OK);
    const std::string lookup = "\"symtable\": N:\tIn SymbolTable:getValue \n";
    EXPECT_EQ(CapturedWithoutLineNumbers(),
              (std::vector<std::string>{"\"generate\": N:\tIn Generator:GenerateFileFromFile \n", lookup, lookup,
                                        lookup}));
    // Lowered so that nothing after the comparison adds lines.
    host::SetTraceLevel(0);
    // The unknown symbol expands to nothing, which leaves the space before the CRLF, and the CRLF
    // is kept byte for byte.
    EXPECT_EQ(testing_support::ReadBytes(dir / "out.txt"), "mypart \r\nmypart");
}

// Two queryCount calls from different test lines must give identical traces. The line number
// therefore comes from the traced operation, not from its caller.
TEST_F(EngineTraceTest, EachOperationTracesFromItsOwnSourceLine) {
    SymbolTable table;
    host::SetTraceLevel(1);
    table.queryCount(&env);
    table.queryCount(&env);
    table.getValue(&env, "x");
    ASSERT_EQ(trace.lines().size(), 3u);
    EXPECT_EQ(trace.lines()[0], trace.lines()[1]);
    // getValue and queryCount share the module name, so their prefixes up to the tab differ only
    // in the line-number field.
    EXPECT_NE(trace.lines()[0].substr(0, trace.lines()[0].find('\t')), trace.lines()[2].substr(0, trace.lines()[2].find('\t')));
}

}  // namespace
