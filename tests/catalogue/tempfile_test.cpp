/*
 * Tests the template model classes QuorvelTemplate, TemplateFile and TemplateSymbol through their
 * accessors, each of which takes a host::Environment. Tables of member-function pointers let one
 * test body run over every string attribute or every list attribute in turn, and SCOPED_TRACE
 * names the row that fails. The tests pin down ownership: a string setter keeps its own copy even
 * when it is handed a view into the current value, a template owns the lists it holds but not the
 * objects in them, and a list swapped out by a setter passes to the caller. QuorvelTemplate
 * strings start empty, while TemplateFile and TemplateSymbol strings start null until set.
 */
#include "catalogue/tempfile.h"

#include "counted_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace {

// One row per QuorvelTemplate string attribute. The name feeds SCOPED_TRACE, and the getter and
// setter are called through member pointers as (model.*get)(&env).
struct TemplateString {
    const char* name;
    const char* (QuorvelTemplate::*get)(host::Environment*) const;
    void (QuorvelTemplate::*set)(host::Environment*, std::string_view);
};

// Covers all four string attributes, so a loop over this table checks each one, and a check that
// compares one attribute against all the others can catch a setter that writes to the wrong field.
const TemplateString TemplateStrings[] = {
    {"description", &QuorvelTemplate::_get_description, &QuorvelTemplate::_set_description},
    {"parentName", &QuorvelTemplate::_get_parentName, &QuorvelTemplate::_set_parentName},
    {"parentFilename", &QuorvelTemplate::_get_parentFilename,
     &QuorvelTemplate::_set_parentFilename},
    {"text", &QuorvelTemplate::_get_text, &QuorvelTemplate::_set_text},
};

// Same shape as TemplateString, but for the two list attributes, whose setter takes a raw
// Dravon_LinkedList pointer.
struct TemplateList {
    const char* name;
    Dravon_LinkedList* (QuorvelTemplate::*get)(host::Environment*) const;
    void (QuorvelTemplate::*set)(host::Environment*, Dravon_LinkedList*);
};

const TemplateList TemplateLists[] = {
    {"files", &QuorvelTemplate::_get_files, &QuorvelTemplate::_set_files},
    {"symbols", &QuorvelTemplate::_get_symbols, &QuorvelTemplate::_set_symbols},
};

// A list counts as empty when getFirst returns null. The helper uses its own Environment, so
// callers need not pass one in.
bool IsEmpty(Dravon_LinkedList* list) {
    host::Environment env;
    return list->getFirst(&env) == nullptr;
}

// A fresh template must hand back non-null empty strings and two separate, empty lists. This lets
// callers read and append without checking for null first.
TEST(QuorvelTemplateTest, StartsWithEmptyStringsAndTwoDistinctEmptyLists) {
    host::Environment env;
    QuorvelTemplate model;
    for (const TemplateString& attribute : TemplateStrings) {
        SCOPED_TRACE(attribute.name);
        const char* value = (model.*attribute.get)(&env);
        ASSERT_NE(value, nullptr);
        EXPECT_STREQ(value, "");
    }
    Dravon_LinkedList* files = model._get_files(&env);
    Dravon_LinkedList* symbols = model._get_symbols(&env);
    ASSERT_NE(files, nullptr);
    ASSERT_NE(symbols, nullptr);
    EXPECT_NE(files, symbols);
    EXPECT_TRUE(IsEmpty(files));
    EXPECT_TRUE(IsEmpty(symbols));
}

// A fresh model for each attribute keeps earlier rows from leaking values into this one.
TEST(QuorvelTemplateTest, EachStringSetterStoresItsOwnCopyOfItsAttributeOnly) {
    host::Environment env;
    for (const TemplateString& attribute : TemplateStrings) {
        SCOPED_TRACE(attribute.name);
        QuorvelTemplate model;

        std::string argument = "first value";
        (model.*attribute.set)(&env, argument);
        // Changing the caller's string after the set shows the setter kept its own copy rather
        // than a view of the argument.
        argument.assign("changed afterwards");
        EXPECT_STREQ((model.*attribute.get)(&env), "first value");

        (model.*attribute.set)(&env, "second value  ");
        EXPECT_STREQ((model.*attribute.get)(&env), "second value  ");

        // The stored string itself handed back in: the copy must be taken before the old
        // storage goes.
        (model.*attribute.set)(&env, (model.*attribute.get)(&env));
        EXPECT_STREQ((model.*attribute.get)(&env), "second value  ");
        (model.*attribute.set)(&env, std::string_view((model.*attribute.get)(&env)).substr(7));
        EXPECT_STREQ((model.*attribute.get)(&env), "value  ");

        // Every other attribute must still read as empty, so each setter touches only its own
        // field.
        for (const TemplateString& other : TemplateStrings) {
            if (&other != &attribute) {
                EXPECT_STREQ((model.*other.get)(&env), "") << other.name;
            }
        }

        (model.*attribute.set)(&env, "");
        const char* emptied = (model.*attribute.get)(&env);
        ASSERT_NE(emptied, nullptr);
        EXPECT_STREQ(emptied, "");
    }
}

TEST(QuorvelTemplateTest, LoadTemplateReturnsZeroAndChangesNothing) {
    host::Environment env;
    QuorvelTemplate model;
    for (const TemplateString& attribute : TemplateStrings)
        (model.*attribute.set)(&env, attribute.name);
    Dravon_LinkedList* files = model._get_files(&env);
    Dravon_LinkedList* symbols = model._get_symbols(&env);

    // LoadTemplate is expected to return 0. The checks that follow require that the strings and
    // both list pointers are exactly as they were.
    EXPECT_EQ(model.LoadTemplate(&env), 0);

    for (const TemplateString& attribute : TemplateStrings)
        EXPECT_STREQ((model.*attribute.get)(&env), attribute.name);
    EXPECT_EQ(model._get_files(&env), files);
    EXPECT_EQ(model._get_symbols(&env), symbols);
    EXPECT_TRUE(IsEmpty(files));
}

// Runs once per list attribute, with the same kept object added to the old list each time.
TEST(QuorvelTemplateTest, ListSetterTakesTheNewListAndHandsBackTheOldOneIntact) {
    host::Environment env;
    int alive = 0;
    // The final check expects alive to be 1. So neither destroying a template nor deleting an old
    // list may destroy an object that a list points to.
    CountedObject kept(alive);
    for (const TemplateList& attribute : TemplateLists) {
        SCOPED_TRACE(attribute.name);
        // Held in a unique_ptr so that reset can destroy the template in the middle of the test,
        // while the old list is still in use.
        auto model = std::make_unique<QuorvelTemplate>();
        // Taken before the setter runs, because afterwards the template no longer returns the
        // original list.
        Dravon_LinkedList* old = (model.get()->*attribute.get)(&env);
        old->addNode(&env, &kept);

        auto* replacement = new Dravon_LinkedList;
        (model.get()->*attribute.set)(&env, replacement);
        EXPECT_EQ((model.get()->*attribute.get)(&env), replacement);

        // The template now owns the replacement; the old list is the caller's.
        model.reset();
        ASSERT_NE(old->getFirst(&env), nullptr);
        EXPECT_EQ(old->getFirst(&env)->_get_object(&env), &kept);
        // A second node is appended after the template is gone, to show the old list still works
        // for reading and for growing.
        old->addNode(&env, &kept);
        // getFirst positions the list's cursor. The first getNext must then reach the second node,
        // and the next call must run off the end and return null.
        old->getFirst(&env);
        ASSERT_NE(old->getNext(&env), nullptr);
        EXPECT_EQ(old->getNext(&env), nullptr);
        // The old list belongs to the caller, so the test deletes it. The list leaves kept alone,
        // as the count at the end shows.
        delete old;
    }
    EXPECT_EQ(alive, 1);
}

TEST(QuorvelTemplateTest, NullOrSharedListsAreDestroyedSafely) {
    host::Environment env;
    {
        QuorvelTemplate model;
        // The two original lists go into unique_ptrs before the setters store null, so they are
        // still freed. The scope's end then destroys a template whose list fields are both null.
        std::unique_ptr<Dravon_LinkedList> files(model._get_files(&env));
        std::unique_ptr<Dravon_LinkedList> symbols(model._get_symbols(&env));
        model._set_files(&env, nullptr);
        model._set_symbols(&env, nullptr);
        EXPECT_EQ(model._get_files(&env), nullptr);
        EXPECT_EQ(model._get_symbols(&env), nullptr);
    }
    {
        QuorvelTemplate model;
        std::unique_ptr<Dravon_LinkedList> oldSymbols(model._get_symbols(&env));
        // The template's own files list is reused as its symbols list. The original symbols list
        // goes to oldSymbols first, so that list is not lost.
        Dravon_LinkedList* shared = model._get_files(&env);
        model._set_symbols(&env, shared);
        // Giving the shared list a node means its destruction has a node to walk, not just an
        // empty list.
        shared->addNode(&env, nullptr);
        EXPECT_EQ(model._get_symbols(&env), model._get_files(&env));
    }  // one list under both attributes: destroyed once
}

// The listed objects live on the stack. Destroying the template must leave them and their strings
// untouched, so a template never deletes the objects in its lists.
TEST(QuorvelTemplateTest, DestroyingATemplateLeavesItsFilesAndSymbolsUsable) {
    host::Environment env;
    TemplateFile first, second;
    TemplateSymbol symbol;
    first._set_inputFile(&env, "simple\\part.src");
    second._set_inputFile(&env, "simple\\part.idl");
    symbol._set_symbol(&env, "greeting");

    auto model = std::make_unique<QuorvelTemplate>();
    model->_get_files(&env)->addNode(&env, &first);
    model->_get_files(&env)->addNode(&env, &second);
    model->_get_symbols(&env)->addNode(&env, &symbol);
    model.reset();

    EXPECT_STREQ(first._get_inputFile(&env), "simple\\part.src");
    EXPECT_STREQ(second._get_inputFile(&env), "simple\\part.idl");
    EXPECT_STREQ(symbol._get_symbol(&env), "greeting");
}

// The two nullable strings of TemplateFile and TemplateSymbol behave alike.
template <typename Model>
struct NullablePair {
    // A stands for the attribute set first and B for the other one. The tests fill these with both
    // orders.
    const char* (Model::*getA)(host::Environment*) const;
    void (Model::*setA)(host::Environment*, std::string_view);
    const char* (Model::*getB)(host::Environment*) const;
    void (Model::*setB)(host::Environment*, std::string_view);
};

// Checks one nullable string attribute against its partner. The checks run on a
// default-constructed Model.
template <typename Model>
void CheckNullablePair(const NullablePair<Model>& pair) {
    host::Environment env;
    Model model;
    // Unlike QuorvelTemplate's strings, these start as null.
    EXPECT_EQ((model.*pair.getA)(&env), nullptr);
    EXPECT_EQ((model.*pair.getB)(&env), nullptr);

    std::string argument = "name with blanks ";
    (model.*pair.setA)(&env, argument);
    // Overwriting the caller's first character must not reach the stored value, so setA keeps its
    // own copy.
    argument[0] = 'X';
    EXPECT_STREQ((model.*pair.getA)(&env), "name with blanks ");
    EXPECT_EQ((model.*pair.getB)(&env), nullptr);

    (model.*pair.setA)(&env, (model.*pair.getA)(&env));
    EXPECT_STREQ((model.*pair.getA)(&env), "name with blanks ");

    (model.*pair.setB)(&env, "");
    ASSERT_NE((model.*pair.getB)(&env), nullptr);
    EXPECT_STREQ((model.*pair.getB)(&env), "");

    (model.*pair.setB)(&env, "later");
    EXPECT_STREQ((model.*pair.getB)(&env), "later");
    // Setting B twice must leave A as it was.
    EXPECT_STREQ((model.*pair.getA)(&env), "name with blanks ");
}

TEST(TemplateFileTest, NamesAreNullUntilSetAndThenOwnCopies) {
    // Each attribute takes the A role once and the B role once, so both fields are checked as the
    // first one set. The second SCOPED_TRACE stacks on the first within the same scope.
    SCOPED_TRACE("input then output");
    CheckNullablePair<TemplateFile>({&TemplateFile::_get_inputFile, &TemplateFile::_set_inputFile,
                                     &TemplateFile::_get_outputFile, &TemplateFile::_set_outputFile});
    SCOPED_TRACE("output then input");
    CheckNullablePair<TemplateFile>({&TemplateFile::_get_outputFile, &TemplateFile::_set_outputFile,
                                     &TemplateFile::_get_inputFile, &TemplateFile::_set_inputFile});
}

// Same two-order check as for TemplateFile, applied to the symbol and value strings.
TEST(TemplateSymbolTest, SymbolAndValueAreNullUntilSetAndThenOwnCopies) {
    SCOPED_TRACE("symbol then value");
    CheckNullablePair<TemplateSymbol>({&TemplateSymbol::_get_symbol, &TemplateSymbol::_set_symbol,
                                       &TemplateSymbol::_get_value, &TemplateSymbol::_set_value});
    SCOPED_TRACE("value then symbol");
    CheckNullablePair<TemplateSymbol>({&TemplateSymbol::_get_value, &TemplateSymbol::_set_value,
                                       &TemplateSymbol::_get_symbol, &TemplateSymbol::_set_symbol});
}

}  // namespace
