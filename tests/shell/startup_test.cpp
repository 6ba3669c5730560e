// Start-up's steps against an installation folder of the test's own: the loading dialog
// with the definition file, the help instance, and the program without a display.
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QMessageBox>
#include <QProcess>

#include <filesystem>

#include "catalogue/template_catalogue.h"
#include "pages/template_page.h"
#include "shell/main_window.h"
#include "widgets/host_dialog.h"
#include "widgets/notebook.h"
#include "host/files/file_system.h"
#include "widgets/screen_coordinates.h"
#include "state/process_state.h"
#include "shell/application_identity.h"
#include "resources/resource_ids.h"
#include "shell_test_support.h"
#include "support/definition_file_header.h"
#include "support/message_recorder.h"
#include "support/modal_watcher.h"
#include "support/qt_printers.h"
#include "support/real_message_boxes.h"
#include "support/temp_dir.h"

namespace {

using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

// Each test gets a fresh temporary installation folder; installation must stay declared before
// state, because members are built in declaration order and state's initializer reads
// installation.str().
class StartupTest : public testing::Test {
protected:
    // The installed definition file lives directly in the installation folder.
    std::filesystem::path definitionFile() const { return installation.path() / "QUORVEL.DAT"; }

    TempDir installation;
    ProcessState state{installation.str()};
    // A reference into state, so it sees whatever LoadTemplates puts into state's catalogue.
    Catalogue& catalogue = state.TemplateCatalogue;
};

TEST_F(StartupTest, MissingDefinitionFileIsCreatedAndLeavesTheCatalogueEmpty) {
    testing_support::MessageRecorder messages;
    // With no file present, loading writes a file holding only the header and raises no message.
    LoadTemplates(state, messages);
    EXPECT_TRUE(catalogue.empty());
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(ReadBytes(definitionFile()), testing_support::DefinitionFileHeader);

    // The next start reads the file it created, again without a word.
    ProcessState again(installation.str());
    // A second ProcessState on the same folder shares the recorder, so an empty boxes list means
    // neither start raised a message.
    LoadTemplates(again, messages);
    EXPECT_TRUE(again.TemplateCatalogue.empty());
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(ReadBytes(definitionFile()), testing_support::DefinitionFileHeader);
    EXPECT_EQ(shell_test::VisibleDialog(ResourceId::LoadingDialog), nullptr) << "the loading dialog ended itself";
}

TEST_F(StartupTest, DefinitionFileFillsTheCatalogueInFileOrder) {
    // Same header as the one the loader writes, then two templates; the second has no File line
    // and still loads.
    WriteBytes(definitionFile(),
               "ToolName: Dravon Quorvel\nFileType: Template Definition File\nVersion: 0 6 0\n"
               "Template: simple\nDescription: Simple part\nFile: simple\\part.src %%filename%%.src\n"
               "Template: container\nDescription: Container part\n");
    testing_support::MessageRecorder messages;
    LoadTemplates(state, messages);
    EXPECT_TRUE(messages.boxes.empty());
    ASSERT_EQ(catalogue.count(), 2);
    EXPECT_STREQ(catalogue.at(0)->_get_description(state.AppEnvironment.get()), "Simple part");
    EXPECT_STREQ(catalogue.at(1)->_get_description(state.AppEnvironment.get()), "Container part");
}

TEST_F(StartupTest, BadHeaderIsReportedWhileTheLoadingDialogShows) {
    // The first line carries a trailing space after the tool name, which is enough to make the
    // header invalid.
    const std::string badFile = "ToolName: Dravon Quorvel \nFileType: Template Definition File\nVersion: 0 6 0\n"
                                "Template: simple\nDescription: Simple part\n";
    WriteBytes(definitionFile(), badFile);
    // Real modal boxes are shown here, so the watcher below has to find each one and close it.
    testing_support::RealMessageBoxes realBoxes;

    // A snapshot taken while a message box is modal, because the loading dialog is gone once
    // LoadTemplates returns.
    struct Seen {
        QString text;
        bool loadingDialogShown = false;
        host::WindowPosition loadingCorner;
        host::WindowPosition centred;
        bool framed = false;
    };
    std::vector<Seen> seen;
    // The callback returns false for modal widgets that are not message boxes, and true after it
    // has recorded and closed one.
    testing_support::ModalWatcher watcher([&seen](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        if (!box) return false;
        Seen now;
        now.text = box->text();
        if (widgets::HostDialog* loading = shell_test::VisibleDialog(ResourceId::LoadingDialog)) {
            now.loadingDialogShown = true;
            const host::WindowRect frame = widgets::HostWindowRect(*loading);
            // The frame's left and bottom are compared with the expected position computed for
            // that same frame.
            now.loadingCorner = {frame.left, frame.bottom};
            // The whole desktop serves as the owner, so the expected position is centred on the
            // screen.
            now.centred = shell_test::CentredWithItsFrame(*loading, widgets::DesktopRect());
            // The frame must be larger than the widget in both directions; otherwise centring with
            // and without the frame would give the same answer.
            now.framed = frame.width > loading->width() && frame.height > loading->height();
        }
        seen.push_back(now);
        // Clicking OK ends the modal loop so that LoadTemplates can go on and finish.
        box->button(QMessageBox::Ok)->click();
        return true;
    });
    LoadTemplates(state, realBoxes);

    EXPECT_FALSE(watcher.timedOut());
    ASSERT_EQ(seen.size(), 1u) << "one message for the whole file";
    EXPECT_EQ(seen[0].text, "Template file (QUORVEL.DAT) contains invalid content.");
    EXPECT_TRUE(seen[0].loadingDialogShown);
    // Centred on the screen, as the desktop is its owner.
    EXPECT_EQ(seen[0].loadingCorner, seen[0].centred);
    EXPECT_TRUE(seen[0].framed) << "without a frame the centring would not show whether it counts";
    EXPECT_TRUE(catalogue.empty()) << "nothing of a file with a bad header is loaded";
    EXPECT_EQ(shell_test::VisibleDialog(ResourceId::LoadingDialog), nullptr);
    EXPECT_EQ(ReadBytes(definitionFile()), badFile) << "the file is never rewritten";
}

// The test's installation folder holds no help file, so creation fails; the staged program folder
// holds one.
TEST_F(StartupTest, HelpInstanceNeedsTheHelpFileBesideTheProgram) {
    TempDir collection;
    EXPECT_EQ(CreateHelpInstance(installation.str(), collection.str()), nullptr);

    std::unique_ptr<widgets::HelpInstance> help = CreateHelpInstance(QUORVEL_STAGE_DIR, collection.str());
    ASSERT_NE(help, nullptr);
    // The program's own help table: its menu items and page controls have panels.
    EXPECT_EQ(help->panelFor(ResourceId::MainWindow, 55), 10201);
    EXPECT_EQ(help->panelFor(ResourceId::MainWindow, 401), 10301);
    EXPECT_EQ(help->panelFor(ResourceId::ProductInfoDialog, 1), 10320);
    EXPECT_FALSE(help->urlForPanel(10100).isEmpty());
}

TEST(ApplicationIdentityTest, NamesTheProgramAndCarriesItsIconInEverySize) {
    // Runs against the test process's own application object, so it also sets the identity seen by
    // later tests.
    SetApplicationIdentity(*qApp);
    EXPECT_EQ(QApplication::applicationDisplayName(), QString("Quorvel"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QString("quorvel"));
    const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
    for (int side : {16, 32, 40, 48}) EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
}

// Without a display the program must not abort inside Qt.
TEST(ProgramTest, WithoutADisplayItRingsAndExitsWithStatusZero) {
    QProcess program;
    // An empty environment carries no display setting, so the program cannot reach a window
    // system.
    program.setProcessEnvironment(QProcessEnvironment());
    program.start(QStringLiteral(QUORVEL_STAGE_DIR "/quorvel"), {});
    // Waits up to 60 seconds; a hang fails here rather than blocking the suite.
    ASSERT_TRUE(program.waitForFinished(60000)) << "the program did not end";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "it crashed or aborted";
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());

    const QByteArray errors = program.readAllStandardError();
    // Exactly one newline: the failure is reported as a single line, with the bell character in
    // it.
    EXPECT_EQ(errors.count('\n'), 1) << errors.toStdString();
    EXPECT_TRUE(errors.endsWith('\n'));
    EXPECT_TRUE(errors.contains('\a')) << "no bell";
    EXPECT_TRUE(errors.startsWith("Quorvel: cannot connect to the window system")) << errors.toStdString();
}

// --help and --version answer on standard output, with no window system to connect to.
struct InformationCase {
    const char* name;
    const char* argument;
    const char* firstLine;
};

class InformationRequestTest : public testing::TestWithParam<InformationCase> {};

TEST_P(InformationRequestTest, AnswersOnStandardOutputWithoutADisplay) {
    QProcess program;
    // An X display that cannot exist: connecting to it would fail with a bell.
    QProcessEnvironment environment;
    environment.insert("QT_QPA_PLATFORM", "xcb");
    // Display 9999 is assumed absent, so an attempt to connect would fail and print to standard
    // error.
    environment.insert("DISPLAY", ":9999");
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUORVEL_STAGE_DIR "/quorvel"), {QString::fromUtf8(GetParam().argument)});
    ASSERT_TRUE(program.waitForFinished(60000)) << "the program did not end";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    // An empty standard error shows the program answered without trying to connect at all.
    EXPECT_EQ(program.readAllStandardError().toStdString(), "");
    const std::string output = program.readAllStandardOutput().toStdString();
    // When the output has no newline, find returns npos and the whole output is compared.
    EXPECT_EQ(output.substr(0, output.find('\n')), GetParam().firstLine) << output;
}

INSTANTIATE_TEST_SUITE_P(
    Requests, InformationRequestTest,
    testing::Values(InformationCase{"Help", "--help", "Usage: quorvel [--help | --version]"},
                    InformationCase{"Version", "--version", "quorvel (Quorvel) Beta 1"}),
    [](const testing::TestParamInfo<InformationCase>& info) { return std::string(info.param.name); });

// The user's own catalogue, read after the installed one while the loading dialog shows.
class UserCatalogueStartupTest : public StartupTest {
protected:
    // Every test in this fixture starts with one installed template, whose description is
    // Installed.
    UserCatalogueStartupTest() {
        WriteBytes(definitionFile(), testing_support::DefinitionFileHeader +
                                         "Template: a\nDescription: Installed\nFile: a\\x.src x.out\n");
    }
    // The user folder lies outside the temporary installation, so it is removed by hand to keep
    // tests from seeing each other's files.
    ~UserCatalogueStartupTest() override { std::filesystem::remove_all(userFolder()); }

    static std::filesystem::path userFolder() {
        // Built from XDG_DATA_HOME; if that variable is unset, the path is the relative folder
        // quorvel.
        return std::filesystem::path(qEnvironmentVariable("XDG_DATA_HOME").toStdString()) / "quorvel";
    }

    std::vector<std::string> descriptions() const {
        std::vector<std::string> found;
        // Collected in catalogue order, which shows where the user's entries were placed.
        for (const QuorvelTemplate* entry : catalogue) found.emplace_back(entry->_get_description(state.AppEnvironment.get()));
        return found;
    }
};

TEST_F(UserCatalogueStartupTest, TheUsersTemplatesFollowAndGenerateFromBesideTheirCatalogue) {
    WriteBytes(userFolder() / "QUORVEL.DAT", testing_support::DefinitionFileHeader +
                                                 "Template: b\nDescription: Mine\nFile: b\\y.src y.out\n");
    testing_support::MessageRecorder messages;
    LoadTemplates(state, messages);
    EXPECT_TRUE(messages.boxes.empty());
    // The user's templates come after the installed ones, not in place of them.
    EXPECT_EQ(descriptions(), (std::vector<std::string>{"Installed", "Mine"}));

    // The window's list, as the Template page shows it.
    MainWindowProcedure procedure{state, messages};
    std::unique_ptr<widgets::HostDialog> window = CreateMainWindow(procedure);
    ASSERT_NE(window, nullptr);
    widgets::Notebook& notebook = *procedure.notebook();
    // The notebook's first page is the one holding the template list.
    auto* templatePage = qobject_cast<widgets::HostDialog*>(notebook.pageWindow(notebook.pageIds().at(0)));
    ASSERT_NE(templatePage, nullptr);
    QComboBox* list = templatePage->comboBox(TemplatePage::TemplateList);
    ASSERT_NE(list, nullptr);
    QStringList shown;
    for (int i = 0; i < list->count(); ++i) shown << list->itemText(i);
    EXPECT_EQ(shown, (QStringList{"Installed", "Mine"}));
    // The window is destroyed before the selection changes, so only state is consulted below.
    window.reset();

    // Index 1 is the user's template, so generation must resolve its files from the user folder
    // and its catalogue.
    state.SelectedTemplateIndex = 1;
    const GenerationContext mine = GenerationContextOf(state);
    EXPECT_EQ(host::DisplayPath(mine.installDirectory), userFolder().string());
    EXPECT_EQ(host::DisplayPath(mine.definitionPath), (userFolder() / "QUORVEL.DAT").string());
    state.SelectedTemplateIndex = 0;
    EXPECT_EQ(host::DisplayPath(GenerationContextOf(state).installDirectory), installation.str());
}

TEST_F(UserCatalogueStartupTest, AMissingOneIsNotMadeAndABrokenOneIsToldWithItsFileAndLine) {
    testing_support::MessageRecorder messages;
    LoadTemplates(state, messages);
    EXPECT_TRUE(messages.boxes.empty());
    // Unlike the installed file, a missing user catalogue is not created.
    EXPECT_FALSE(std::filesystem::exists(userFolder() / "QUORVEL.DAT"));

    WriteBytes(userFolder() / "QUORVEL.DAT", "ToolName: Someone else\nFileType: Template Definition File\n");
    ProcessState again(installation.str());
    LoadTemplates(again, messages);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].title, "Error");
    EXPECT_EQ(messages.boxes[0].text, "Template file (QUORVEL.DAT) contains invalid content.\n\n" +
                                          (userFolder() / "QUORVEL.DAT").string() + ", line 1");
    // The broken user file costs only its own entries; the single installed template still loads.
    ASSERT_EQ(again.TemplateCatalogue.count(), 1) << "the installed templates load all the same";
}

}  // namespace
