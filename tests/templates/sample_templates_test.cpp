// The template catalogue shipped beside the program: it loads cleanly, every marker in
// it names a symbol that the program stores, and each template generates a complete,
// self-consistent component.
#include "catalogue/template_loader.h"
#include "engine/generate_command.h"
#include "engine/marker_language.h"
#include "messages/message_catalogue.h"
#include "messages/outcome_messages.h"
#include "support/generate_fixture.h"
#include "support/message_recorder.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;

// The folder holding the definition file and every template file it names; each test reads from
// here.
const fs::path TemplatesFolder = QUORVEL_TEMPLATES_DIR;

// Every symbol that the program stores, with a representative value. "parentname" and
// "parentfilename" come from the chosen template, as the template page stores them, and
// "outputpath" from the test's own directory.
const std::map<std::string, std::string> PartAndSettings = {
    {"toolname", "Quorvel"},
    {"toolversion", "Beta 1"},
    {"partname", "SketchPad"},
    {"filename", "sketchpd"},
    {"category", "2D graphics"},
    {"kind", "QuillWorks:Kind:Sketch"},
    {"displayname", "Sketch Pad"},
    {"author", "Ada Quill"},
    {"company", "Quill Works"},
    {"years", "1995-1996"},
    {"compiler", "kelvocc201"},
    {"runtimelib", "KELVORTS.LIB"},
    {"runtimepath", "c:\\opendoc"},
    {"toolkitpath", "c:\\toolkit"},
    {"publicpath", "c:\\odparts\\public"},
};
// The full set each test checks against: every marker must name one of these, and the marker test
// also requires each one to be used at least once.
const std::set<std::string> StoredSymbols = {
    "toolname", "toolversion", "parentname", "parentfilename", "partname", "filename",
    "category", "kind",        "displayname", "author",        "company",  "years",
    "compiler", "runtimelib",  "runtimepath", "toolkitpath",   "publicpath", "outputpath",
};

// The templates in catalogue order, with what sets each one apart in what it generates.
struct Sample {
    const char* name;         // for the test's name
    const char* description;  // as listed on the template page
    // Text that must appear in the generated header, and as PartName::text in the generated
    // source, for this template only.
    std::vector<const char*> headerHas;
    // Text that must appear in the generated resource script for this template only.
    std::vector<const char*> resourcesHave;
};
// Order matters: the first test compares the catalogue's descriptions with these in sequence,
// followed by the Qt widget's description.
const Sample Samples[] = {
    {"simple", "Simple part that draws its own content", {"Draw(", "GetContent(", "SetContent("}, {"STRINGTABLE"}},
    {"container",
     "Container part that embeds other parts",
     {"EmbedFrame(", "BringToFront(", "SendToBack(", "FrameAt(", "_set_backgroundColor("},
     {"MENU ", "STRINGTABLE"}},
    {"menus",
     "Part with its own menu and status texts",
     {"AdjustMenus(", "HandleCommand(", "MenuItemHighlighted("},
     {"MENU ", "STRINGTABLE", "_REFRESHSTATUS", "_ABOUTSTATUS"}},
};

// The template that generates a Qt widget built with CMake, last in the catalogue.
const char QtWidgetDescription[] = "Qt 6 widget with a CMake build and a test";

// Keywords that the reader passes over on purpose: a template's answers for trying it
// out ("Sample: NAME=VALUE") and the command that builds and tests what it generates.
const char* const SampleAnswerKeyword = "Sample: ";
const char* const TestCommandKeyword = "Test: ";

// Makes the include-guard text the generated files are checked for; "sketchpd" becomes "SKETCHPD".
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), marker::ToUpperAscii);
    return text;
}

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// Splits on LF only and drops a trailing CR, so CRLF text gives the same lines; a last line
// without LF is still kept, and a final LF adds no empty line.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Every first capture of the pattern in the text.
std::set<std::string> Captures(const std::string& text, const std::regex& pattern) {
    std::set<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
        found.insert((*it)[1].str());
    return found;
}

// Template names separate folders with backslashes; turning them into slashes lets std::filesystem
// join them, "sub\a.cpp" becoming "sub/a.cpp".
std::string HostToNative(std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

struct FilePair {
    std::string input;
    std::string output;
};

class SampleCatalogueTest : public ::testing::Test {
protected:
    // Fills catalogue from the definition file and hands the outcome to ShowDefinitionOutcome with
    // recorder, whose boxes the tests then inspect; the observer sees each line's outcome.
    void load(const DefinitionLineObserver& observer = {}) {
        ShowDefinitionOutcome(recorder,
                              LoadTemplateDefinitionFile((TemplatesFolder / "QUORVEL.DAT").string(), catalogue, observer));
    }

    std::vector<FilePair> files(const QuorvelTemplate& chosen) {
        std::vector<FilePair> pairs;
        // getNext takes no node, so the list itself holds the position; the walk starts over at
        // getFirst on each call and stops at the first null node.
        Dravon_LinkedList* list = chosen._get_files(&env);
        for (auto* node = list->getFirst(&env); node; node = list->getNext(&env)) {
            auto* file = static_cast<TemplateFile*>(node->_get_object(&env));
            pairs.push_back({file->_get_inputFile(&env), file->_get_outputFile(&env)});
        }
        return pairs;
    }

    // Index of the template with the description, or the catalogue's count.
    std::size_t find(std::string_view description) {
        // Matched by description, the text the template page lists; count() as the not-found
        // answer lets callers check index < count().
        for (std::size_t i = 0; i < catalogue.count(); ++i)
            if (description == catalogue.at(i)->_get_description(&env)) return i;
        return catalogue.count();
    }

    // Receives the messages that would have been shown; tests read its boxes.
    testing_support::MessageRecorder recorder;
    host::Environment env;
    Catalogue catalogue;
};

TEST_F(SampleCatalogueTest, DefinitionFileLoadsWithoutAMessageAndEveryLineTakesEffect) {
    std::vector<std::string> ignored;
    // Keeps lines that had no effect: a pair left incomplete, or a passed-over line that is
    // neither blank nor one of the two keywords skipped on purpose.
    load([&](const DefinitionLineEvent& event) {
        bool blank = event.line.find_first_not_of(" \t") == std::string_view::npos;
        bool meant = event.line.starts_with(SampleAnswerKeyword) || event.line.starts_with(TestCommandKeyword);
        if (event.outcome == DefinitionLineEvent::Outcome::PairIncomplete ||
            (event.outcome == DefinitionLineEvent::Outcome::PassedOver && !blank && !meant))
            ignored.push_back(std::string(event.line));
    });
    EXPECT_TRUE(recorder.boxes.empty());
    EXPECT_EQ(ignored, std::vector<std::string>{}) << "lines the reader passed over";

    std::vector<std::string> listed;
    for (const QuorvelTemplate* entry : catalogue) listed.push_back(entry->_get_description(&env));
    std::vector<std::string> expected;
    for (const Sample& sample : Samples) expected.push_back(sample.description);
    expected.push_back(QtWidgetDescription);
    EXPECT_EQ(listed, expected);

    for (const QuorvelTemplate* entry : catalogue) {
        SCOPED_TRACE(entry->_get_description(&env));
        // Each entry must carry text, a parent class, a parent file and at least one file pair;
        // generation later stores the parent fields as symbols.
        EXPECT_NE(std::string_view(entry->_get_text(&env)), "");
        EXPECT_NE(std::string_view(entry->_get_parentName(&env)), "");
        EXPECT_NE(std::string_view(entry->_get_parentFilename(&env)), "");
        EXPECT_FALSE(files(*entry).empty());
        for (const FilePair& pair : files(*entry)) {
            // A slash would be this system's syntax; the existence check then confirms that each
            // host-syntax name resolves to a real file.
            EXPECT_FALSE(Contains(pair.input, "/")) << pair.input << ": template names use host syntax";
            EXPECT_TRUE(fs::is_regular_file(TemplatesFolder / HostToNative(pair.input))) << pair.input;
        }
    }
}

TEST_F(SampleCatalogueTest, DefinitionFileHasThisSystemsLineEndsAndLinesOldReadersTakeWhole) {
    const std::string bytes = ReadBytes(TemplatesFolder / "QUORVEL.DAT");
    // Any CR fails, from CRLF or alone; the file must also end in LF so that its last line is
    // whole.
    EXPECT_EQ(bytes.find('\r'), std::string::npos) << "a CR in the catalogue";
    EXPECT_TRUE(bytes.ends_with('\n'));
    // Readers that take a line in pieces of 159 characters see each line in one piece,
    // and a description stays short enough for one line of the template list.
    for (const std::string& line : Lines(bytes)) {
        EXPECT_LE(line.size(), 159u) << line;
        if (line.starts_with("Description:")) {
            EXPECT_LE(line.size(), 60u) << line;
        }
    }
}

// Generated files take their template's line ends, so the samples carry this system's.
TEST_F(SampleCatalogueTest, TemplateFilesHaveThisSystemsLineEnds) {
    // Covers every file in the folder, named by a template or not; requiring more than ten keeps
    // an empty or wrong folder from passing with nothing checked.
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TemplatesFolder)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        EXPECT_EQ(ReadBytes(entry.path()).find('\r'), std::string::npos) << entry.path();
    }
    EXPECT_GT(files, 10);
}

TEST_F(SampleCatalogueTest, EveryMarkerNamesAStoredSymbol) {
    load();
    std::set<std::string> used;
    // Both case modifiers must turn up somewhere, so the catalogue exercises each of them.
    bool upperUsed = false;
    bool lowerUsed = false;
    auto scan = [&](const std::string& text, const std::string& where) {
        marker::MarkerScanner scanner(text);
        for (marker::TextRun run; scanner.next(run);) {
            // ASSERT in the lambda returns from the lambda only, so an unclosed marker ends the
            // scan of that text while the test goes on.
            ASSERT_NE(run.kind, marker::TextRun::Kind::Unclosed) << where << ": " << text;
            if (run.kind != marker::TextRun::Kind::Marker) continue;
            std::string name(run.name);
            EXPECT_TRUE(StoredSymbols.contains(name)) << where << ": unknown symbol in " << run.text;
            used.insert(name);
            upperUsed |= run.modifier == marker::CaseModifier::Upper;
            lowerUsed |= run.modifier == marker::CaseModifier::Lower;
        }
    };
    // Markers may sit in either file name as well as in the text, so all three are scanned.
    for (const QuorvelTemplate* entry : catalogue) {
        for (const FilePair& pair : files(*entry)) {
            scan(pair.input, "template name");
            scan(pair.output, "generated name");
            for (const std::string& line : Lines(ReadBytes(TemplatesFolder / HostToNative(pair.input))))
                scan(line, pair.input);
        }
    }
    // Equality rather than inclusion: a stored symbol that no template uses fails as well.
    EXPECT_EQ(used, StoredSymbols);
    EXPECT_TRUE(upperUsed);
    EXPECT_TRUE(lowerUsed);
}

TEST_F(SampleCatalogueTest, StagedCopyBesideTheProgramMatchesTheSources) {
    load();
    const fs::path stage = QUORVEL_STAGE_DIR;
    // The definition file plus every input file the catalogue names; other files in the folder are
    // not compared here.
    std::set<std::string> shipped = {"QUORVEL.DAT"};
    for (const QuorvelTemplate* entry : catalogue)
        for (const FilePair& pair : files(*entry)) shipped.insert(HostToNative(pair.input));
    for (const std::string& name : shipped) {
        ASSERT_TRUE(fs::is_regular_file(stage / name)) << name;
        // Each shipped file must be present in the staging folder and match its source byte for
        // byte.
        EXPECT_TRUE(ReadBytes(stage / name) == ReadBytes(TemplatesFolder / name)) << name << " differs from its source";
    }
}

// The symbols as the pages store them for one template of the catalogue.
class GenerationTest : public SampleCatalogueTest {
protected:
    // Each subclass picks its template by the description the catalogue lists.
    virtual std::string description() const = 0;
    // Answers that replace those of PartAndSettings.
    virtual std::map<std::string, std::string> answers() const { return {}; }

    void SetUp() override {
        load();
        // A message while loading would make every later check meaningless, so it ends the test.
        ASSERT_TRUE(recorder.boxes.empty());
        index = find(description());
        ASSERT_LT(index, catalogue.count()) << "no template " << description();
        chosen = catalogue.at(index);

        // Answers replace PartAndSettings entries by name; the parent symbols from the chosen
        // template and outputpath from the test's directory are added last.
        std::map<std::string, std::string> values = PartAndSettings;
        for (const auto& [name, value] : answers()) values[name] = value;
        for (const auto& [name, value] : values) symbols.addSymbol(&env, name, value);
        symbols.addSymbol(&env, "parentname", chosen->_get_parentName(&env));
        symbols.addSymbol(&env, "parentfilename", chosen->_get_parentFilename(&env));
        symbols.addSymbol(&env, "outputpath", output.str());
    }

    GenerationResult generate() {
        // Generation reads the symbols and the chosen entry, takes template files from
        // TemplatesFolder, and GenerateAndShow hands the outcome to recorder.
        GenerationContext context{&env, &symbols, &catalogue, static_cast<std::uint16_t>(index), TemplatesFolder.string()};
        return testing_support::GenerateAndShow(context, recorder);
    }

    std::string value(const char* name) { return symbols.getValue(&env, name); }
    // The component directory is named after the filename symbol, <output>/sketchpd, and each
    // generated file in it after the same value, sketchpd.h.
    fs::path component() { return output.path() / value("filename"); }
    std::string generated(const std::string& suffix) { return ReadBytes(component() / (value("filename") + suffix)); }

    // Removed, with everything generated in it, when the test ends.
    testing_support::TempDir output;
    SymbolTable symbols;
    std::size_t index = 0;
    const QuorvelTemplate* chosen = nullptr;
};

class SampleGenerationTest : public GenerationTest, public ::testing::WithParamInterface<Sample> {
protected:
    // The row's description selects the template in SetUp, so each row generates a different one.
    std::string description() const override { return GetParam().description; }
};

TEST_P(SampleGenerationTest, GeneratesACompleteConsistentComponent) {
    GenerationResult result = generate();

    // On any status but Completed the test stops and prints each file failure.
    ASSERT_EQ(result.status, GenerationResult::Status::Completed) << DescribeFileFailures(result.failures);
    // Exactly one box, the success notice with an information icon, so a completed run came with
    // no warning.
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].title, MessageCatalogueText(MessageId::SuccessfulCompletion));
    EXPECT_EQ(recorder.boxes[0].style.icon, host::MessageIcon::Information);

    // Exactly the listed files, flat in the component directory and named after the part.
    const std::string fileName = value("filename");
    // With filename sketchpd this expects readme.txt plus sketchpd.idl, .h, .cpp, .rh, .rc, .def,
    // .kmk and .tmk: nine names.
    std::set<std::string> expectedNames = {"readme.txt"};
    for (const char* suffix : {".idl", ".h", ".cpp", ".rh", ".rc", ".def", ".kmk", ".tmk"})
        expectedNames.insert(fileName + suffix);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(component())) {
        // Beside them only the record of what was made.
        if (entry.path().filename() == ".quorvel") continue;
        EXPECT_TRUE(entry.is_regular_file()) << entry.path();
        names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names, expectedNames);
    EXPECT_TRUE(fs::is_regular_file(component() / ".quorvel" / "record"));
    // Nine generated names against the template's file pairs: a template file that produced
    // nothing, or two written to one name, changes one count and not the other.
    EXPECT_EQ(files(*chosen).size(), expectedNames.size()) << "one template file for every generated file";

    std::map<std::string, std::string> contents;
    for (const std::string& name : names) {
        contents[name] = ReadBytes(component() / name);
        // A leftover %% is a marker that was not replaced, whether in a file name or in its text.
        EXPECT_FALSE(Contains(name, "%%")) << name;
        EXPECT_FALSE(Contains(contents[name], "%%")) << name;
        EXPECT_FALSE(contents[name].empty()) << name;
    }

    const std::string partName = value("partname");
    const std::string parentName = value("parentname");
    const std::string guard = Upper(fileName);
    const std::string idl = generated(".idl");
    const std::string header = generated(".h");
    const std::string source = generated(".cpp");
    const std::string rh = generated(".rh");
    const std::string rc = generated(".rc");
    const std::string def = generated(".def");

    // Interface, header and source name the same class, derived from the template's parent.
    EXPECT_TRUE(Contains(idl, "interface " + partName + " : " + parentName));
    EXPECT_TRUE(Contains(idl, "#include <" + value("parentfilename") + ".idl>"));
    EXPECT_TRUE(Contains(idl, "#ifndef " + guard + "_IDL"));
    // The set must hold only the part name, so no other class in the header derives from anything.
    EXPECT_EQ(Captures(header, std::regex(R"(\bclass\s+(\w+)\s*:\s*public\s+\w+)")), std::set<std::string>{partName});
    EXPECT_TRUE(Contains(header, "class " + partName + " : public " + parentName));
    EXPECT_TRUE(Contains(header, "#include <" + value("parentfilename") + ".h>"));
    EXPECT_TRUE(Contains(header, "#ifndef " + guard + "_H\n#define " + guard + "_H\n"));
    EXPECT_TRUE(Contains(source, "#include \"" + fileName + ".h\""));
    // Every qualified name in the source is the part or its parent, so no other class's members
    // are defined or called there.
    EXPECT_EQ(Captures(source, std::regex(R"((\w+)::)")), (std::set<std::string>{partName, parentName}));
    EXPECT_TRUE(Contains(source, partName + "::" + partName + "()"));
    for (const char* member : GetParam().headerHas) {
        EXPECT_TRUE(Contains(header, member)) << member;
        EXPECT_TRUE(Contains(source, partName + "::" + member)) << member;
    }

    // The module definition exports what the source defines and the header declares.
    EXPECT_TRUE(Contains(def, "LIBRARY     " + guard + "\n"));
    std::vector<std::string> exports;
    bool inExports = false;
    for (const std::string& line : Lines(def)) {
        // Drops leading spaces; for a line of spaces only, find_first_not_of gives npos and min
        // with size makes the substring empty instead of throwing.
        std::string trimmed = line.substr(std::min(line.find_first_not_of(' '), line.size()));
        // Every later non-empty line not starting with ";" counts as an export, up to the end of
        // the file.
        if (trimmed == "EXPORTS") inExports = true;
        else if (inExports && !trimmed.empty() && trimmed[0] != ';') exports.push_back(trimmed);
    }
    EXPECT_FALSE(exports.empty());
    for (const std::string& name : exports) {
        // Each export must be defined in the source on a line with extern "C" before its name and
        // "(" after it, and declared in the header.
        EXPECT_TRUE(std::regex_search(source, std::regex("extern \"C\" [^\\n]*\\b" + name + "\\("))) << name;
        EXPECT_TRUE(Contains(header, " " + name + "(")) << name;
    }

    // Resource ids: every one that the script or the source uses is defined once in the
    // shared id header, which both include.
    EXPECT_TRUE(Contains(rc, "#include \"" + fileName + ".rh\""));
    EXPECT_TRUE(Contains(source, "#include \"" + fileName + ".rh\""));
    EXPECT_TRUE(Contains(rh, "#ifndef " + guard + "_RH"));
    // Ids start with IDS_ or IDM_; every one used in the script or the source must be among those
    // defined, and each defined one must contain the guard, as in _SKETCHPD_.
    const std::set<std::string> defined = Captures(rh, std::regex(R"(#define\s+(ID[SM]_\w+))"));
    const std::regex idUse(R"(\b(ID[SM]_\w+))");
    for (const std::string& id : Captures(rc, idUse)) EXPECT_TRUE(defined.contains(id)) << id << " in the script";
    for (const std::string& id : Captures(source, idUse)) EXPECT_TRUE(defined.contains(id)) << id << " in the source";
    for (const std::string& id : defined) EXPECT_TRUE(Contains(id, "_" + guard + "_")) << id;
    EXPECT_TRUE(Contains(rc, "\"" + value("displayname") + "\""));
    for (const char* part : GetParam().resourcesHave) EXPECT_TRUE(Contains(rc, part)) << part;

    // One build file per compiler, each with its own runtime library and the three
    // directories of the settings, building the files generated beside it.
    const struct {
        const char* suffix;
        const char* runtimeLibrary;
        const char* otherLibrary;
    } builds[] = {{".kmk", "KELVORTS.LIB", "TAMSRT30.LIB"}, {".tmk", "TAMSRT30.LIB", "KELVORTS.LIB"}};
    for (const auto& build : builds) {
        SCOPED_TRACE(build.suffix);
        const std::string text = generated(build.suffix);
        EXPECT_TRUE(Contains(text, build.runtimeLibrary));
        EXPECT_FALSE(Contains(text, build.otherLibrary));
        // The settings' paths must appear as whole lines with this exact spacing, such as "RUNTIME
        // = c:\opendoc".
        EXPECT_TRUE(Contains(text, "RUNTIME = " + value("runtimepath") + "\n"));
        EXPECT_TRUE(Contains(text, "TOOLKIT = " + value("toolkitpath") + "\n"));
        EXPECT_TRUE(Contains(text, "PUBLIC  = " + value("publicpath") + "\n"));
        for (const char* input : {".idl", ".cpp", ".rc", ".def"})
            EXPECT_TRUE(Contains(text, fileName + input)) << input;
        // The build's product, named after the filename symbol, sketchpd.dll.
        EXPECT_TRUE(Contains(text, fileName + ".dll"));
    }

    const std::string readme = contents.at("readme.txt");
    // The readme must repeat these settings and part values as they were stored.
    for (const char* name : {"displayname", "partname", "compiler", "runtimelib", "author", "company", "years"})
        EXPECT_TRUE(Contains(readme, value(name))) << name;
}

// Each Sample row becomes one test named from its name field by ByRowName; "simple" becomes
// Simple.
INSTANTIATE_TEST_SUITE_P(ShippedTemplates, SampleGenerationTest, ::testing::ValuesIn(Samples),
                         testing_support::ByRowName());

// The lines of the catalogue's block that starts with "Template: NAME", up to the next.
std::vector<std::string> TemplateBlock(const std::string& name) {
    std::vector<std::string> block;
    bool inside = false;
    for (const std::string& line : Lines(ReadBytes(TemplatesFolder / "QUORVEL.DAT"))) {
        // Only an exact "Template: NAME" line opens the block, and any other Template: line closes
        // it.
        if (line.starts_with("Template:")) inside = line == "Template: " + name;
        if (inside) block.push_back(line);
    }
    return block;
}

// The block's "Sample: NAME=VALUE" answers.
std::map<std::string, std::string> SampleAnswers(const std::vector<std::string>& block) {
    std::map<std::string, std::string> answers;
    for (const std::string& line : block) {
        if (!line.starts_with(SampleAnswerKeyword)) continue;
        // For "Sample: filename=widget" this gives name filename and value widget; only the first
        // = splits, so a value may contain more.
        const std::string pair = line.substr(std::string_view(SampleAnswerKeyword).size());
        const std::size_t equals = pair.find('=');
        // A missing = or an empty name is reported and skipped, and the read goes on.
        if (equals == std::string::npos || equals == 0) {
            ADD_FAILURE() << "not NAME=VALUE: " << line;
            continue;
        }
        // emplace keeps the first answer, and its false result flags a repeated name.
        EXPECT_TRUE(answers.emplace(pair.substr(0, equals), pair.substr(equals + 1)).second) << "answered twice: " << line;
    }
    return answers;
}

// A tool that tries a template out generates it with its sample answers alone and then
// runs its test command in the component directory, so the answers must pass the
// checks of the window's fields and the command must be there.
TEST(QtWidgetCatalogueBlockTest, SampleAnswersPassTheFieldChecksAndATestCommandFollows) {
    const std::vector<std::string> block = TemplateBlock("qtwidget");
    ASSERT_FALSE(block.empty());
    const std::map<std::string, std::string> answers = SampleAnswers(block);
    // Each answer must be present, non-empty and within its field's limit; filename, for one, may
    // be at most 8 characters.
    const std::map<std::string, std::size_t> room = {
        {"partname", 40}, {"filename", 8}, {"category", 40}, {"kind", 40}, {"displayname", 40}};
    for (const auto& [name, limit] : room) {
        ASSERT_TRUE(answers.contains(name)) << name;
        EXPECT_FALSE(answers.at(name).empty()) << name;
        EXPECT_LE(answers.at(name).size(), limit) << name;
    }
    // These two end up in class and file names, so they may not contain spaces or tabs.
    for (const char* name : {"partname", "filename"})
        EXPECT_EQ(answers.at(name).find_first_of(" \t"), std::string::npos) << name;
    // An answer under any other name would set a symbol the program never stores.
    for (const auto& [name, value] : answers) EXPECT_TRUE(StoredSymbols.contains(name)) << name;

    std::vector<std::string> commands;
    for (const std::string& line : block)
        if (line.starts_with(TestCommandKeyword)) commands.push_back(line.substr(std::string_view(TestCommandKeyword).size()));
    // Exactly one command, compared as a whole string, so an extra or altered Test: line fails.
    ASSERT_EQ(commands, std::vector<std::string>{
        "cmake -S . -B build -G Ninja && cmake --build build && ctest --test-dir build --output-on-failure"});
}

class QtWidgetGenerationTest : public GenerationTest {
protected:
    std::string description() const override { return QtWidgetDescription; }
    // Uses the block's own sample answers, as a tool trying the template out would; they replace
    // the shared representative values where the names overlap.
    std::map<std::string, std::string> answers() const override { return SampleAnswers(TemplateBlock("qtwidget")); }
};

TEST_F(QtWidgetGenerationTest, GeneratesAWidgetItsTestAndACMakeBuildOfBoth) {
    GenerationResult result = generate();
    ASSERT_EQ(result.status, GenerationResult::Status::Completed) << DescribeFileFailures(result.failures);

    const std::string fileName = value("filename");
    const std::string partName = value("partname");
    const std::string displayName = value("displayname");
    // Both parent symbols come from the catalogue entry, so the template itself declares QWidget.
    EXPECT_EQ(value("parentname"), "QWidget");
    EXPECT_EQ(value("parentfilename"), "QWidget");

    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(component()))
        if (entry.path().filename() != ".quorvel") names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{fileName + ".h", fileName + ".cpp", fileName + "_test.cpp",
                                            "CMakeLists.txt", "readme.txt"}));
    for (const std::string& name : names) {
        const std::string text = ReadBytes(component() / name);
        EXPECT_FALSE(Contains(text, "%%")) << name;
    }

    const std::string guard = Upper(fileName);
    const std::string header = generated(".h");
    EXPECT_TRUE(Contains(header, "#ifndef " + guard + "_H\n#define " + guard + "_H\n"));
    EXPECT_TRUE(Contains(header, "#include <QWidget>\n"));
    EXPECT_EQ(Captures(header, std::regex(R"(\bclass\s+(\w+)\s*:\s*public\s+\w+)")), std::set<std::string>{partName});
    // The class must open with Q_OBJECT right after its brace, which the build's automoc relies
    // on.
    EXPECT_TRUE(Contains(header, "class " + partName + " : public QWidget\n{\n    Q_OBJECT\n"));

    // The widget and its test start from the same display name, in a literal that takes
    // it byte for byte.
    const std::string literal = "R\"(" + displayName + ")\"";
    const std::string source = generated(".cpp");
    EXPECT_TRUE(Contains(source, "#include \"" + fileName + ".h\""));
    EXPECT_TRUE(Contains(source, partName + "::" + partName + "(QWidget* parent)\n    : QWidget(parent)"));
    EXPECT_TRUE(Contains(source, literal));
    const std::string test = generated("_test.cpp");
    EXPECT_TRUE(Contains(test, "#include \"" + fileName + ".h\""));
    EXPECT_TRUE(Contains(test, literal));
    EXPECT_TRUE(Contains(test, "QTEST_MAIN(" + partName + "Test)\n#include \"" + fileName + "_test.moc\"\n"));

    // The build names exactly the generated sources, and registers the test to run without a display.
    const std::string build = ReadBytes(component() / "CMakeLists.txt");
    EXPECT_TRUE(Contains(build, "project(" + fileName + " CXX)\n"));
    EXPECT_TRUE(Contains(build, "find_package(Qt6 REQUIRED COMPONENTS Widgets Test)\n"));
    EXPECT_TRUE(Contains(build, "set(CMAKE_AUTOMOC ON)\n"));
    EXPECT_TRUE(Contains(build, "add_library(" + fileName + " " + fileName + ".h " + fileName + ".cpp)\n"));
    EXPECT_TRUE(Contains(build, "add_executable(" + fileName + "_test " + fileName + "_test.cpp)\n"));
    EXPECT_TRUE(Contains(build, "add_test(NAME " + fileName + "_test COMMAND " + fileName + "_test)\n"));
    EXPECT_TRUE(Contains(build, "set_tests_properties(" + fileName + "_test PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)\n"));
    // enable_testing must come before add_test; without it find gives npos, which is larger than
    // any position, so the check fails too.
    EXPECT_LT(build.find("enable_testing()"), build.find("add_test("));
    // Any .h or .cpp name in the build file must be one of the generated files, so the build names
    // no file that was not made.
    for (const std::string& built : Captures(build, std::regex(R"(\b(\w+\.(?:h|cpp))\b)")))
        EXPECT_TRUE(names.contains(built)) << built << " is built but not generated";

    const std::string readme = ReadBytes(component() / "readme.txt");
    // Unlike the sample templates, compiler and runtime library are not required in this readme.
    for (const char* name : {"displayname", "partname", "author", "company", "years"})
        EXPECT_TRUE(Contains(readme, value(name))) << name;
}

}  // namespace
