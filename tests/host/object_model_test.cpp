/*
 * Checks the host tracing helpers and the exception fields of host::Environment. The fixture's
 * TraceCapture collects what tracing writes, so the tests can compare exact text. Traced calls
 * produce nothing until SetTraceLevel raises the level above zero. After that, each call adds one
 * line in the format FormatTraceLine builds.
 */
#include "host/object_model.h"

#include "support/trace_capture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TraceTest : public ::testing::Test {
protected:
    testing_support::TraceCapture trace;
};

// The expected line is the quoted first name, then the number, a colon and a tab, then "In
// class:method", a trailing space and a newline.
TEST_F(TraceTest, LineHasTheFixedFormat) {
    EXPECT_EQ(host::FormatTraceLine("symtable", 42, "SymbolTable", "addSymbol"),
              "\"symtable\": 42:\tIn SymbolTable:addSymbol \n");
}

TEST_F(TraceTest, LevelZeroWritesNothingAndAboveZeroWritesOneLinePerCall) {
    host::TraceMethod("linklist", 7, "Dravon_LinkedList", "LinkedList_getFirst");
    EXPECT_EQ(trace.text(), "");

    host::SetTraceLevel(1);
    host::TraceMethod("linklist", 7, "Dravon_LinkedList", "LinkedList_getFirst");
    host::TraceMethod("tempfile", 9, "TemplateFile", "TemplateFile_get_inputFile");
    EXPECT_EQ(trace.text(),
              "\"linklist\": 7:\tIn Dravon_LinkedList:LinkedList_getFirst \n"
              "\"tempfile\": 9:\tIn TemplateFile:TemplateFile_get_inputFile \n");
}

TEST(EnvironmentTest, ReleasingExceptionClearsIt) {
    host::Environment env;
    env.exceptionCode = 3;
    env.exceptionText = "boom";
    // releaseException is expected to reset both the code to 0 and the text to empty.
    env.releaseException();
    EXPECT_EQ(env.exceptionCode, 0);
    EXPECT_TRUE(env.exceptionText.empty());
}

}  // namespace
