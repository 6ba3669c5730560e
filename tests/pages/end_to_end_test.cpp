// The whole program in one process: start-up from an installation folder of the test's
// own, the three pages worked as a user works them, Generate, close and a restart.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <variant>

#include "engine/component_record.h"
#include "widgets/host_dialog.h"
#include "widgets/notebook.h"
#include "settings/settings_model.h"
#include "state/process_state.h"
#include "shell/main_window.h"
#include "shell/startup.h"
#include "support/definition_file_header.h"
#include "support/modal_watcher.h"
#include "support/qt_printers.h"
#include "support/real_message_boxes.h"
#include "support/scoped_locale.h"
#include "support/temp_dir.h"
#include "support/test_profile.h"
#include "support/widget_input.h"

namespace {

using widgets::HostDialog;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

// The same author name twice: as a QString for typing into fields and checking the saved profile,
// and as bytes for comparison with generated files and item texts.
const QString Author = QString::fromUtf8("Jürgen Ünal");
constexpr const char* AuthorUtf8 = "J\xC3\xBCrgen \xC3\x9Cnal";

class EndToEndTest : public testing::Test {
protected:
    void SetUp() override {
        // Starts from an empty profile, so settings saved by earlier runs cannot fill in any
        // fields.
        testing_support::ClearProfile();
        // The definition file lists three templates in order (simple, container and menus),
        // separated by blank lines. Container has three File lines; each names a source under the
        // installation folder and the output name it becomes, with %%filename%% taken from the
        // short name.
        WriteBytes(installation.path() / "QUORVEL.DAT",
                   testing_support::DefinitionFileHeader +
                   "Template: simple\r\nDescription: Simple part\r\nParentClass: BasePart\r\n"
                   "ParentFileName: basepart\r\nText: Draws itself.\r\nFile: simple\\part.h %%filename%%.h\r\n"
                   "\r\n"
                   "Template: container\r\nDescription: Container part\r\nParentClass: ContainerPart\r\n"
                   "ParentFileName: contpart\r\nText: Embeds other parts.\r\n"
                   "File: container\\part.h %%filename%%.h\r\n"
                   "File: container\\part.cpp %%filename%%.cpp\r\n"
                   "File: container\\readme.txt readme.txt\r\n"
                   "\r\n"
                   "Template: menus\r\nDescription: Menu part\r\nParentClass: CommandPart\r\n"
                   "ParentFileName: cmdpart\r\nText: Has a menu.\r\nFile: menus\\part.h %%filename%%.h\r\n");
        // Each template's sources use %% markers that generation fills from the answers given on
        // the pages.
        WriteBytes(installation.path() / "simple" / "part.h", "simple %%partname%%\r\n");
        WriteBytes(installation.path() / "menus" / "part.h", "menus %%partname%%\r\n");
        WriteBytes(installation.path() / "container" / "part.h",
                   "// %%filename%%.h: %%displayname%%, a %%category%% part of kind %%kind%%\r\n"
                   "// (c) %%years%% %%author%%, %%company%%\r\n"
                   "#include \"%%parentfilename%%.h\"\r\n"
                   "class %%partname%% : public %%parentname%% {};\r\n");
        WriteBytes(installation.path() / "container" / "part.cpp",
                   "#include \"%%filename%%.h\"\r\n#define %%upper(filename)%%_KIND \"%%kind%%\"\r\n");
        WriteBytes(installation.path() / "container" / "readme.txt",
                   "%%displayname%% by %%author%%\r\nBuilt with %%compiler%% and %%runtimelib%%.\r\n");
    }

    // TearDown runs before the TempDir members are destroyed, so the window, procedure and state
    // are gone before their folders are removed.
    void TearDown() override { stop(); }

    void start() {
        // Templates are loaded into the state before the procedure and the window are built from
        // it, and the same boxes serve both loading and the window.
        state = std::make_unique<ProcessState>(installation.str());
        LoadTemplates(*state, boxes);
        procedure = std::make_unique<MainWindowProcedure>(*state, boxes);
        window = CreateMainWindow(*procedure);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(testing_support::ShowAndActivate(*window));
        ASSERT_NE(procedure->notebook(), nullptr);
        ASSERT_EQ(procedure->notebook()->pageIds().size(), 3u);
    }

    // Releases in the reverse order of start(), so each object goes before the one it was built
    // from.
    void stop() {
        window.reset();
        procedure.reset();
        state.reset();
    }

    // Turns to the page (0 Template, 1 Part, 2 Settings) and answers its dialog.
    HostDialog& page(int index) {
        widgets::Notebook& notebook = *procedure->notebook();
        // Pages are found by position in pageIds(), which follows insertion order; at() throws for
        // an index past the third page.
        const int pageId = notebook.pageIds().at(static_cast<std::size_t>(index));
        notebook.turnToPage(pageId);
        return *qobject_cast<HostDialog*>(notebook.pageWindow(pageId));
    }

    QLineEdit* field(HostDialog& dialog, int id) {
        // Editable combo boxes are typed into through their line edit; any other id is treated as
        // a plain entry field.
        if (QComboBox* combo = dialog.comboBox(id)) return combo->lineEdit();
        return dialog.entryField(id);
    }

    void fillIn(HostDialog& dialog, int id, const QString& text) {
        // The id is streamed so a failed fill names the field.
        ASSERT_TRUE(testing_support::FillIn(*field(dialog, id), text)) << id;
    }

    TempDir installation;
    TempDir output;
    // The program's own boxes, as start-up hands them to the loading dialog and the window.
    testing_support::RealMessageBoxes boxes;
    std::unique_ptr<ProcessState> state;
    std::unique_ptr<MainWindowProcedure> procedure;
    std::unique_ptr<HostDialog> window;
};

TEST_F(EndToEndTest, ChooseDescribeGenerateCloseAndRestart) {
    start();

    HostDialog& templatePage = page(0);
    EXPECT_EQ(templatePage.itemCount(301), 3);
    // Index 1 is the second template in the file, container, the only one with three files.
    ASSERT_TRUE(testing_support::PickFromList(*templatePage.comboBox(301), 1));
    EXPECT_EQ(state->SelectedTemplateIndex, 1);

    HostDialog& partPage = page(1);
    fillIn(partPage, 401, "ContainerDemo");
    fillIn(partPage, 402, "contdemo");
    fillIn(partPage, 403, "Database");
    fillIn(partPage, 404, "Viewer");
    fillIn(partPage, 406, QString::fromUtf8("Demo Container – Ünal"));

    HostDialog& settingsPage = page(2);
    const std::string year = testing_support::YearFromClock();
    EXPECT_EQ(settingsPage.itemText(503), year);
    fillIn(settingsPage, 501, Author);
    fillIn(settingsPage, 502, "Acme");
    fillIn(settingsPage, 509, QString::fromStdString(output.str()));
    // The radio choice decides the compiler and runtime texts that readme.txt gets, and the
    // Compiler value saved in the profile.
    QTest::mouseClick(settingsPage.radioButton(504), Qt::LeftButton);

    {
        // Dismisses each modal box raised while it lives, recording its title, text and icon.
        testing_support::ModalBoxDismisser dismisser;
        // Exactly one box is expected, the success message, so any refusal or failure box would
        // show up as an extra or different box.
        window->sendCommand(55);
        ASSERT_EQ(dismisser.boxes().size(), 1u);
        EXPECT_EQ(dismisser.boxes()[0].title, "Successful Completion");
        EXPECT_EQ(dismisser.boxes()[0].text, "Generation of component source files completed successfully.");
        EXPECT_EQ(dismisser.boxes()[0].icon, QMessageBox::Information);
    }

    // Files land in a folder named by the short name, under the output directory.
    const std::filesystem::path component = output.path() / "contdemo";
    // Tracing the markers: %%filename%% and %%parentfilename%% give contdemo and contpart,
    // %%partname%% and %%parentname%% give ContainerDemo and ContainerPart, and line ends stay
    // CRLF as in the template.
    EXPECT_EQ(ReadBytes(component / "contdemo.h"),
              "// contdemo.h: Demo Container \xE2\x80\x93 \xC3\x9Cnal, a Database part of kind Viewer\r\n"
              "// (c) " + year + " " + AuthorUtf8 + ", Acme\r\n"
              "#include \"contpart.h\"\r\n"
              "class ContainerDemo : public ContainerPart {};\r\n");
    // %%upper(filename)%% turns contdemo into CONTDEMO.
    EXPECT_EQ(ReadBytes(component / "contdemo.cpp"), "#include \"contdemo.h\"\r\n#define CONTDEMO_KIND \"Viewer\"\r\n");
    EXPECT_EQ(ReadBytes(component / "readme.txt"),
              std::string("Demo Container \xE2\x80\x93 \xC3\x9Cnal by ") + AuthorUtf8 +
                  "\r\nBuilt with kelvocc201 and KELVORTS.LIB.\r\n");
    // The three files and the record of them, which names each and the answers given.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(component), {}), 4);
    // The folder holding the record is the fourth directory entry counted above.
    auto record = ReadRecord(ReadBytes(component / ".quorvel" / "record"));
    ASSERT_TRUE(std::holds_alternative<ComponentRecord>(record));
    // A set compares the names without depending on the order in which the record lists them.
    std::set<std::string> recorded;
    for (const auto& file : std::get<ComponentRecord>(record).files) recorded.insert(file.name);
    EXPECT_EQ(recorded, (std::set<std::string>{"contdemo.cpp", "contdemo.h", "readme.txt"}));
    const auto& answers = std::get<ComponentRecord>(record).answers;
    // The record keeps the answers as name and value pairs, and filename must map to the short
    // name.
    EXPECT_NE(std::find(answers.begin(), answers.end(), std::pair<std::string, std::string>{"filename", "contdemo"}),
              answers.end());

    // Closing the window writes the settings to the profile.
    window->close();
    EXPECT_FALSE(window->isVisible());
    const std::map<QString, QVariant> saved = testing_support::ProfileOnDisk();
    QStringList keys;
    for (const auto& entry : saved) keys.push_back(entry.first);
    // std::map keeps the keys sorted; the year and the part page's answers are not among them.
    EXPECT_EQ(keys, (QStringList{"Author", "Company", "Compiler", "Directory", "PublicDir", "RuntimeDir",
                                              "ToolkitDir", "WindowPos"}));
    EXPECT_EQ(saved.at("Author").toString(), Author);
    EXPECT_EQ(saved.at("Company").toString(), "Acme");
    EXPECT_EQ(saved.at("Directory").toString().toStdString(), output.str());
    EXPECT_EQ(saved.at("Compiler").toString(), "kelvocc201");
    // RuntimeDir was never typed in, so this is the value the page started with.
    EXPECT_EQ(saved.at("RuntimeDir").toString(), "c:\\opendoc");

    stop();
    // A fresh ProcessState and window read the profile back.
    start();
    HostDialog& restartedSettings = page(2);
    // The restored author is compared against its UTF-8 bytes.
    EXPECT_EQ(restartedSettings.itemText(501), AuthorUtf8);
    EXPECT_EQ(restartedSettings.itemText(502), "Acme");
    EXPECT_EQ(restartedSettings.itemText(509), output.str());
    EXPECT_TRUE(restartedSettings.isChecked(504));
    HostDialog& restartedPart = page(1);
    // The part page's answers are not saved, so each field comes back empty.
    for (int id : {401, 402, 403, 404, 406}) EXPECT_EQ(restartedPart.itemText(id), "") << id;
    for (const char* name : {"partname", "filename", "category", "kind", "displayname"})
        EXPECT_EQ(state->AppSymbolTable->getValue(state->AppEnvironment.get(), name), nullptr) << name;
    EXPECT_EQ(state->SelectedTemplateIndex, 0) << "the choice is not kept";
}

}  // namespace
