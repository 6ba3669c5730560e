// One install directory, one output directory and a valid component description, for
// running the real Generate command on prepared template files.
#pragma once

#include "engine/generate_command.h"
#include "host/files/file_system.h"
#include "messages/outcome_messages.h"
#include "support/message_recorder.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// Runs the command and shows its box through boxes, as the main window does.
inline GenerationResult GenerateAndShow(const GenerationContext& context, host::MessageBoxService& boxes) {
    GenerationResult result = RunGenerateCommand(context);
    ShowGenerationResult(boxes, result);
    return result;
}

class GenerationSetup {
public:
    GenerationSetup() {
        for (auto [name, value] : {std::pair{"partname", "MyPart"}, {"filename", "mypart"}, {"category", "Utility"},
                                   {"kind", "Drawing"}, {"displayname", "My Part"}})
            symbols.addSymbol(&env, name, value);
        symbols.addSymbol(&env, "outputpath", output.str());
        context = {&env, &symbols, &catalogue, 0, install.str()};
    }

    // A template listing (template name, generated name) pairs, added to the catalogue.
    QuorvelTemplate* addTemplate(const std::vector<std::pair<std::string, std::string>>& files) {
        QuorvelTemplate* chosen = catalogue.newTemplate();
        for (const auto& [input, generated] : files) {
            TemplateFile* file = catalogue.newFile();
            file->_set_inputFile(&env, input);
            file->_set_outputFile(&env, generated);
            chosen->_get_files(&env)->addNode(&env, file);
        }
        return chosen;
    }

    // Box i as "title: text".
    std::string messageLine(std::size_t i) const {
        return recorder.boxes.at(i).title + ": " + recorder.boxes.at(i).text;
    }

    std::filesystem::path component() const { return output.path() / "mypart"; }
    // The generated path as the failure box spells it.
    std::string generatedPath(const std::string& name) const {
        return host::DisplayPath(output.str() + "\\mypart\\" + name);
    }

    testing_support::TempDir install;
    testing_support::TempDir output;
    testing_support::MessageRecorder recorder;
    host::Environment env;
    SymbolTable symbols;
    Catalogue catalogue;
    GenerationContext context;
};

}  // namespace testing_support
