/*
 * Checks what a ProcessState holds right after construction and how the Generate command reads it.
 * The default constructor is expected to fill its symbol table with exactly two symbols and to
 * find a non-empty install directory, from which the template definition path is derived. The
 * string constructor takes that directory as given. GenerationContextOf is expected to hand out
 * pointers into the state rather than copies of its environment, symbol table and catalogue.
 */
#include "state/process_state.h"

#include <gtest/gtest.h>

namespace {

TEST(ProcessStateTest, StartUpStoresTheToolSymbolsAndFindsTheInstallation) {
    ProcessState state;
    ASSERT_NE(state.AppEnvironment, nullptr);
    ASSERT_NE(state.AppSymbolTable, nullptr);
    EXPECT_STREQ(state.AppSymbolTable->getFirstSymbol(state.AppEnvironment.get()), "toolname");
    EXPECT_STREQ(state.AppSymbolTable->getValue(state.AppEnvironment.get(), "toolname"), "Quorvel");
    EXPECT_STREQ(state.AppSymbolTable->getValue(state.AppEnvironment.get(), "toolversion"), "Beta 1");
    EXPECT_EQ(state.AppSymbolTable->queryCount(state.AppEnvironment.get()), 2u);
    EXPECT_FALSE(state.InstallDirectory.empty());
    // The path is joined with a backslash, so a trailing slash here would give a doubled separator
    // such as "/dir/\QUORVEL.DAT".
    EXPECT_NE(state.InstallDirectory.back(), '/');
    EXPECT_EQ(state.TemplateDefinitionPath, state.InstallDirectory + "\\QUORVEL.DAT");
    EXPECT_EQ(state.TemplateCatalogue.count(), 0);
    EXPECT_EQ(state.SelectedTemplateIndex, 0);
    EXPECT_EQ(state.HelpInstance, nullptr);
}

TEST(ProcessStateTest, DefinitionPathSitsInTheInstallationDirectory) {
    EXPECT_EQ(MakeTemplateDefinitionPath("/opt/quorvel"), "/opt/quorvel\\QUORVEL.DAT");
    // An executable in the root directory: the file lies in the root.
    EXPECT_EQ(MakeTemplateDefinitionPath(""), "\\QUORVEL.DAT");
    EXPECT_EQ(ProcessState("").TemplateDefinitionPath, "\\QUORVEL.DAT");
}

TEST(ProcessStateTest, GenerateWithoutTemplatesIsRefused) {
    ProcessState state;
    // With every component symbol set, the empty catalogue is what the test expects the command to
    // refuse.
    for (const char* name : {"partname", "filename", "category", "kind", "displayname"})
        state.AppSymbolTable->addSymbol(state.AppEnvironment.get(), name, "x");
    state.AppSymbolTable->addSymbol(state.AppEnvironment.get(), "outputpath", "/");
    auto result = GenerateCommand(state);
    EXPECT_EQ(result.status, GenerationResult::Status::Refused);
    EXPECT_EQ(result.refusal.messageId, 9024);
}

TEST(ProcessStateTest, GenerateReadsTheStatesChoiceAndDefinitionFile) {
    ProcessState state("/opt/quorvel");
    // A non-zero choice shows that the context takes the state's index instead of starting from
    // zero.
    state.SelectedTemplateIndex = 3;
    const GenerationContext context = GenerationContextOf(state);
    EXPECT_EQ(context.env, state.AppEnvironment.get());
    EXPECT_EQ(context.symbols, state.AppSymbolTable.get());
    EXPECT_EQ(context.catalogue, &state.TemplateCatalogue);
    EXPECT_EQ(context.selectedTemplate, 3);
    EXPECT_EQ(context.installDirectory, "/opt/quorvel");
    EXPECT_EQ(context.definitionPath, "/opt/quorvel\\QUORVEL.DAT");
}

}  // namespace
