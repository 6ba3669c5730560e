/*
 * Tests the process-wide state. CreateProcessState sets the global environment and symbol table
 * holding the tool's two symbols, finds the installation directory and starts with an empty
 * catalogue, and ReleaseAppEnvironment clears the environment. Each test that creates the state
 * releases it and deletes the symbol table itself, so the next test starts afresh.
 */
#include "shell/app_state.h"

#include <gtest/gtest.h>

namespace {

TEST(AppStateTest, StartUpStoresTheToolSymbolsAndFindsTheInstallation) {
    CreateProcessState();
    ASSERT_NE(AppEnvironment, nullptr);
    ASSERT_NE(AppSymbolTable, nullptr);
    EXPECT_STREQ(AppSymbolTable->getFirstSymbol(AppEnvironment), "toolname");
    EXPECT_STREQ(AppSymbolTable->getValue(AppEnvironment, "toolname"), "Quorvel");
    EXPECT_STREQ(AppSymbolTable->getValue(AppEnvironment, "toolversion"), "Beta 1");
    EXPECT_EQ(AppSymbolTable->queryCount(AppEnvironment), 2u);
    EXPECT_FALSE(InstallDirectory.empty());
    EXPECT_NE(InstallDirectory.back(), '/');
    EXPECT_EQ(TemplateCatalogue.count(), 0);
    EXPECT_EQ(SelectedTemplateIndex, 0);
    ReleaseAppEnvironment();
    EXPECT_EQ(AppEnvironment, nullptr);
    delete AppSymbolTable;  // the program keeps it to the end; a test must not leak it
    AppSymbolTable = nullptr;
}

TEST(AppStateTest, DefinitionPathSitsInTheInstallationDirectory) {
    // The definition file is joined to the installation directory with a backslash, whatever
    // separator the directory itself uses.
    EXPECT_EQ(MakeTemplateDefinitionPath("/opt/quorvel"), "/opt/quorvel\\QUORVEL.DAT");
    // An executable in the root directory: the file lies in the root.
    EXPECT_EQ(MakeTemplateDefinitionPath(""), "\\QUORVEL.DAT");
}

TEST(AppStateTest, GenerateWithoutTemplatesIsRefused) {
    CreateProcessState();
    // Part fields and an output path are filled, which leaves the empty catalogue as the state
    // GenerateCommand is expected to refuse.
    for (const char* name : {"partname", "filename", "category", "kind", "displayname"})
        AppSymbolTable->addSymbol(AppEnvironment, name, "x");
    AppSymbolTable->addSymbol(AppEnvironment, "outputpath", "/");
    auto result = GenerateCommand();
    EXPECT_EQ(result.status, GenerationResult::Status::Refused);
    EXPECT_EQ(result.refusalId, 9024);
    ReleaseAppEnvironment();
    delete AppSymbolTable;
    AppSymbolTable = nullptr;
}

}  // namespace
