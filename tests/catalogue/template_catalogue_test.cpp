/*
 * Tests Catalogue, which creates QuorvelTemplate objects through newTemplate and TemplateFile and
 * TemplateSymbol objects through newFile and newSymbol, then hands them out by index with at or by
 * iteration. Templates keep their insertion order and their addresses as the catalogue grows. at
 * answers null for any index at or past count. newTemplate refuses with null once count reaches
 * Catalogue::MaxTemplates, which these tests expect to be 65535. clear empties everything and
 * leaves the catalogue ready for new templates.
 */
#include "catalogue/template_catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CatalogueTest, StartsEmpty) {
    Catalogue catalogue;
    EXPECT_EQ(catalogue.count(), 0);
    EXPECT_TRUE(catalogue.empty());
    // at answers null for an out-of-range index instead of failing, and this holds even when the
    // catalogue is empty.
    EXPECT_EQ(catalogue.at(0), nullptr);
    EXPECT_EQ(catalogue.begin(), catalogue.end());
}

TEST(CatalogueTest, AppendsInOrderAndAnswersNullPastTheCount) {
    host::Environment env;
    Catalogue catalogue;
    std::vector<QuorvelTemplate*> added;
    for (const char* description : {"Simple part", "Container part", "Third"}) {
        // Each new template is appended, so its index is the count before the call: 0, 1 and 2
        // here.
        QuorvelTemplate* model = catalogue.newTemplate();
        ASSERT_NE(model, nullptr);
        model->_set_description(&env, description);
        added.push_back(model);
    }

    EXPECT_EQ(catalogue.count(), 3);
    EXPECT_FALSE(catalogue.empty());
    for (std::size_t i = 0; i < added.size(); ++i) EXPECT_EQ(catalogue.at(i), added[i]);
    // 3 is one past the count. 65535 is the largest count allowed, and 70000 lies beyond sixteen
    // bits; all three must give null.
    for (std::size_t index : {std::size_t{3}, std::size_t{65535}, std::size_t{70000}})
        EXPECT_EQ(catalogue.at(index), nullptr) << index;

    std::vector<std::string> descriptions;
    // Iteration yields QuorvelTemplate pointers in insertion order, matching at(0) through at(2).
    for (QuorvelTemplate* model : catalogue) descriptions.push_back(model->_get_description(&env));
    EXPECT_EQ(descriptions, (std::vector<std::string>{"Simple part", "Container part", "Third"}));
}

TEST(CatalogueTest, TemplatesStayPutWhileTheCatalogueGrows) {
    host::Environment env;
    Catalogue catalogue;
    QuorvelTemplate* first = catalogue.newTemplate();
    first->_set_text(&env, "kept");
    // A thousand more templates would force most growing containers to move their elements. at(0)
    // must still be the first pointer, with its text intact.
    for (int i = 0; i < 1000; ++i) catalogue.newTemplate();
    EXPECT_EQ(catalogue.at(0), first);
    EXPECT_STREQ(first->_get_text(&env), "kept");
}

TEST(CatalogueTest, RefusesATemplateBeyondTheSixteenBitCount) {
    Catalogue catalogue;
    // Fills the catalogue to the limit. Every call up to MaxTemplates must succeed.
    for (std::size_t i = 0; i < Catalogue::MaxTemplates; ++i)
        ASSERT_NE(catalogue.newTemplate(), nullptr) << i;
    EXPECT_EQ(catalogue.count(), 65535);
    QuorvelTemplate* last = catalogue.at(65534);
    EXPECT_NE(last, nullptr);

    // Calls past the limit return null, leave the count unchanged, and leave the last template
    // where it was.
    EXPECT_EQ(catalogue.newTemplate(), nullptr);
    EXPECT_EQ(catalogue.newTemplate(), nullptr);
    EXPECT_EQ(catalogue.count(), 65535);
    EXPECT_EQ(catalogue.at(65534), last);
    EXPECT_EQ(catalogue.at(65535), nullptr);
    EXPECT_EQ(catalogue.templates().size(), 65535u);
}

TEST(CatalogueTest, KeepsFilesAndSymbolsAliveForItsTemplatesLists) {
    host::Environment env;
    Catalogue catalogue;
    QuorvelTemplate* model = catalogue.newTemplate();

    // Files and symbols come from the catalogue. This keeps them alive for as long as the
    // templates whose lists point at them.
    TemplateFile* first = catalogue.newFile();
    TemplateFile* second = catalogue.newFile();
    TemplateSymbol* symbol = catalogue.newSymbol();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    // Strings of newly made files and symbols start null, the same as a default-constructed
    // TemplateFile or TemplateSymbol.
    EXPECT_EQ(first->_get_inputFile(&env), nullptr);
    EXPECT_EQ(symbol->_get_symbol(&env), nullptr);

    first->_set_inputFile(&env, "simple\\part.src");
    first->_set_outputFile(&env, "%%filename%%.src");
    second->_set_inputFile(&env, "simple\\part.idl");
    second->_set_outputFile(&env, "%%filename%%.idl");
    symbol->_set_symbol(&env, "greeting");
    symbol->_set_value(&env, "Hello world");
    model->_get_files(&env)->addNode(&env, first);
    model->_get_files(&env)->addNode(&env, second);
    model->_get_symbols(&env)->addNode(&env, symbol);

    std::vector<std::string> outputs;
    Dravon_LinkedList* files = catalogue.at(0)->_get_files(&env);
    // Lists are walked with a cursor: getFirst, then getNext until it returns null. The outputs
    // come back in the order the nodes were added.
    for (auto* node = files->getFirst(&env); node; node = files->getNext(&env))
        outputs.push_back(static_cast<TemplateFile*>(node->_get_object(&env))->_get_outputFile(&env));
    EXPECT_EQ(outputs, (std::vector<std::string>{"%%filename%%.src", "%%filename%%.idl"}));
    auto* listed = catalogue.at(0)->_get_symbols(&env)->getFirst(&env)->_get_object(&env);
    EXPECT_STREQ(static_cast<TemplateSymbol*>(listed)->_get_value(&env), "Hello world");
}

TEST(CatalogueTest, ClearLeavesItAsNewAndUsableAgain) {
    host::Environment env;
    Catalogue catalogue;
    for (int i = 0; i < 3; ++i) {
        QuorvelTemplate* model = catalogue.newTemplate();
        TemplateFile* file = catalogue.newFile();
        file->_set_inputFile(&env, "in");
        model->_get_files(&env)->addNode(&env, file);
        model->_get_symbols(&env)->addNode(&env, catalogue.newSymbol());
    }
    // Runs with files and symbols still listed by the templates, so clear must release all three
    // kinds of object together.
    catalogue.clear();
    EXPECT_EQ(catalogue.count(), 0);
    EXPECT_TRUE(catalogue.empty());
    EXPECT_EQ(catalogue.at(0), nullptr);
    EXPECT_EQ(catalogue.begin(), catalogue.end());

    // A template made after clear starts like a new one: empty description, empty files list,
    // index 0.
    QuorvelTemplate* fresh = catalogue.newTemplate();
    ASSERT_NE(fresh, nullptr);
    EXPECT_STREQ(fresh->_get_description(&env), "");
    EXPECT_EQ(fresh->_get_files(&env)->getFirst(&env), nullptr);
    EXPECT_EQ(catalogue.count(), 1);
    EXPECT_EQ(catalogue.at(0), fresh);
}

}  // namespace
