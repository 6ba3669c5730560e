// Reads definition-file text through the real reader and keeps what it made.
#pragma once

#include "catalogue/definition_file.h"
#include "messages/outcome_messages.h"
#include "support/definition_file_header.h"
#include "support/message_recorder.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Each test gets a new temporary directory, recorder and catalogue. Every parse writes the same
// file name there, so a second parse in one test rewrites the file and reads into the same
// catalogue.
class DefinitionFixture : public ::testing::Test {
protected:
    static inline const std::string& Header = testing_support::DefinitionFileHeader;

    // Parses the bytes as a definition file; true when it opened.
    void parse(const std::string& bytes) {
        testing_support::WriteBytes(dir.path() / "QUORVEL.DAT", bytes);
        auto reader = host::TextReader::Open(dir / "QUORVEL.DAT");
        // A file that cannot be opened fails the test and returns from parse before any parsing,
        // with the reader's description in the message.
        ASSERT_TRUE(reader) << reader.describe();
        // The outcome of each line event is appended to events, in the order the reader reports
        // them.
        show(ParseTemplateDefinitionFile(*reader, catalogue,
                                         [this](const DefinitionLineEvent& e) { events.push_back(e.outcome); }));
    }

    // Keeps what the reading came to and shows its boxes as the loading dialog does.
    void show(const DefinitionOutcome& read) {
        outcome = read;
        ShowDefinitionOutcome(recorder, read);
    }

    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        // Boxes come out as "title: text", the form InvalidContent is written in.
        for (const auto& box : recorder.boxes) texts.push_back(box.title + ": " + box.text);
        return texts;
    }

    // The file pairs of one template as "input -> output".
    std::vector<std::string> files(std::size_t index) {
        std::vector<std::string> pairs;
        // The walk uses the list's own cursor through getFirst and getNext, so afterwards that
        // cursor is past the end.
        auto* list = catalogue.at(index)->_get_files(&env);
        for (auto* node = list->getFirst(&env); node; node = list->getNext(&env)) {
            // The nodes hold plain model objects, and the cast needs every node of a file list to
            // hold a TemplateFile.
            auto* file = static_cast<TemplateFile*>(node->_get_object(&env));
            pairs.push_back(std::string(file->_get_inputFile(&env)) + " -> " + file->_get_outputFile(&env));
        }
        return pairs;
    }

    std::vector<std::string> symbols(std::size_t index) {
        std::vector<std::string> pairs;
        auto* list = catalogue.at(index)->_get_symbols(&env);
        for (auto* node = list->getFirst(&env); node; node = list->getNext(&env)) {
            auto* symbol = static_cast<TemplateSymbol*>(node->_get_object(&env));
            pairs.push_back(std::string(symbol->_get_symbol(&env)) + "=" + symbol->_get_value(&env));
        }
        return pairs;
    }

    testing_support::TempDir dir;
    testing_support::MessageRecorder recorder;
    host::Environment env;
    Catalogue catalogue;
    std::vector<DefinitionLineEvent::Outcome> events;
    DefinitionOutcome outcome;
};

inline const char* const InvalidContent = "Error: Template file (QUORVEL.DAT) contains invalid content.";
