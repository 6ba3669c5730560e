/*
 * Tests the help instance against a small help file that the test compiles itself with
 * qhelpgenerator. The file has one HTML page per entry of Pages, and each keyword id is that
 * page's panel number. The suite fixture builds the file once and shares it. Each test creates a
 * fresh instance with its own data folder, using the help tables from Panels(). The tests cover
 * panel lookup through the tables and the file, showing pages in the help window, F1 and
 * Help-button requests from associated dialogs, the index, and the null instance that a bad file
 * path yields.
 */
#include "widgets/help_instance.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QApplication>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpIndexWidget>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>

#include "widgets/help_window.h"
#include "widgets/dialog_fixtures.h"
#include "support/qt_printers.h"
#include "support/row_name.h"
#include "support/temp_dir.h"
#include "support/widget_input.h"

namespace widgets_test {
namespace {

using widgets::HelpInstance;
using testing_support::TempDir;
using testing_support::WriteBytes;

// One help page: the panel number the help tables refer to, the HTML file it is written to, and
// the title used for both its heading and its keyword.
struct Page {
    int panel;
    const char* file;
    const char* title;
};

// Only these four panels exist in the help file. Panels 10302 and 10320, which the help tables
// name, are left out on purpose so that a panel can be found in the table but not in the file.
constexpr Page Pages[] = {
    {10100, "general.html", "General help"},
    {10101, "product.html", "Product information"},
    {10201, "generate.html", "Generate"},
    {10301, "classname.html", "Class name"},
};

// A help project with one page per panel, compiled by qhelpgenerator as the build does.
std::string BuildHelpFile(const TempDir& folder, const std::string& name) {
    // Each page adds one keyword line, whose id is the panel number as text, and one file line to
    // the project written below.
    std::string keywords, files;
    for (const Page& page : Pages) {
        WriteBytes(folder.path() / page.file, std::string("<html><head><title>") + page.title +
                                                  "</title></head><body><h1>" + page.title + "</h1><p>Panel " +
                                                  std::to_string(page.panel) + "</p></body></html>");
        // With panel 10201 this gives <keyword name="Generate" id="10201" ref="generate.html"/>.
        keywords += std::string("<keyword name=\"") + page.title + "\" id=\"" + std::to_string(page.panel) +
                    "\" ref=\"" + page.file + "\"/>\n";
        files += std::string("<file>") + page.file + "</file>\n";
    }
    // The project's namespace ends in the output name, so the registration test reads back the
    // namespace plus "SAMPLE.HLP".
    WriteBytes(folder.path() / "help.qhp",
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QtHelpProject version=\"1.0\">\n"
               "<namespace>org.quorvel.test." + name + "</namespace>\n<virtualFolder>doc</virtualFolder>\n"
               "<filterSection>\n<toc><section title=\"Test help\" ref=\"general.html\"/></toc>\n<keywords>\n" +
                   keywords + "</keywords>\n<files>\n" + files + "</files>\n</filterSection>\n</QtHelpProject>\n");
    const std::string output = (folder.path() / name).string();
    QProcess generator;
    // The generator path comes from a build-time macro. The project file and the output path are
    // passed as arguments.
    generator.start(QStringLiteral(QUORVEL_QHELPGENERATOR),
                    {QString::fromStdString((folder.path() / "help.qhp").string()), QStringLiteral("-o"),
                     QString::fromStdString(output)});
    // Waits at most 60000 ms. A timeout or a nonzero exit returns an empty string, which SetUp
    // reports as a generator failure in every test instead of crashing.
    if (!generator.waitForFinished(60000) || generator.exitCode() != 0) return {};
    return output;
}

// Reading the expectations below: dialog 100 uses subtable 10001 and falls back to panel 10100,
// and dialog 900 uses subtable 10002 with extended help 10101. Subtable 10001 maps control 55 to
// 10201, 401 to 10301 and 402 to 10302, and subtable 10002 maps control 1 to 10320. The
// dereference assumes FromModule succeeds on this fixed module.
host::HelpPanels Panels() {
    host::ResourceModule module;
    module.helpTables[10000] = {10000, {{100, 10001, 10100}, {900, 10002, 10101}}};
    module.helpSubtables[10001] = {10001, {{55, 10201}, {401, 10301}, {402, 10302}}};
    module.helpSubtables[10002] = {10002, {{1, 10320}}};
    return *host::HelpPanels::FromModule(module, 10000);
}

class HelpInstanceTest : public testing::Test {
protected:
    // Compiles the help file once for the whole suite. Each test still gets its own data folder,
    // so collections never carry over between tests.
    static void SetUpTestSuite() {
        sources = new TempDir;
        helpFile = BuildHelpFile(*sources, "SAMPLE.HLP");
    }
    static void TearDownTestSuite() {
        delete sources;
        sources = nullptr;
    }

    // A failed Create stops the test here, before any test body dereferences help.
    void SetUp() override {
        ASSERT_FALSE(helpFile.empty()) << "qhelpgenerator failed";
        help = HelpInstance::Create(Panels(), "Quorvel Help", helpFile, data.str());
        ASSERT_NE(help, nullptr);
    }

    // The plain text of the page now in the help window. It is only valid after something has
    // created the window.
    QString shownText() const { return help->window()->browser()->toPlainText(); }

    static TempDir* sources;
    static std::string helpFile;
    TempDir data;
    std::unique_ptr<HelpInstance> help;
};

TempDir* HelpInstanceTest::sources = nullptr;
std::string HelpInstanceTest::helpFile;

// Creating a second instance on the same data folder reuses SAMPLE.qhc. The count of 1 shows the
// file is not registered a second time.
TEST_F(HelpInstanceTest, RegistersTheHelpFileOnceInItsOwnCollection) {
    EXPECT_TRUE(std::filesystem::exists(data.path() / "SAMPLE.qhc"));
    EXPECT_EQ(help->engine().registeredDocumentations(), QStringList{"org.quorvel.test.SAMPLE.HLP"});
    help.reset();
    help = HelpInstance::Create(Panels(), "Quorvel Help", helpFile, data.str());
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->engine().registeredDocumentations().size(), 1);
}

TEST_F(HelpInstanceTest, FindsPanelsThroughTheHelpTableAndTheHelpFile) {
    // Dialog 100, control 55, goes through subtable 10001 to 10201. Control 999 is in no row, so
    // it gets the dialog's general panel, 10100. Dialog 1300 has no row at all, so there is no
    // panel.
    EXPECT_EQ(help->panelFor(100, 55), 10201);
    EXPECT_EQ(help->panelFor(100, 999), 10100) << "an item without a panel has the window's general help";
    EXPECT_EQ(help->panelFor(1300, 3), std::nullopt);
    EXPECT_TRUE(help->urlForPanel(10201).toString().endsWith("generate.html"));
    EXPECT_TRUE(help->urlForPanel(10301).toString().endsWith("classname.html"));
    // 4242 is in the file's keywords nowhere, so its URL is empty.
    EXPECT_TRUE(help->urlForPanel(4242).isEmpty());
    EXPECT_EQ(help->window(), nullptr) << "looking up shows nothing";
}

TEST_F(HelpInstanceTest, ShowsAPanelInItsOwnWindow) {
    EXPECT_TRUE(help->showPanel(10201));
    ASSERT_NE(help->window(), nullptr);
    EXPECT_TRUE(help->window()->isVisible());
    EXPECT_EQ(help->window()->windowTitle(), QString("Quorvel Help"));
    EXPECT_TRUE(shownText().contains("Panel 10201"));
    // 10320 is reached through subtable 10002 but has no page. The failed request leaves the page
    // shown before in place.
    EXPECT_FALSE(help->showPanel(10320)) << "the help table names it, the help file lacks it";
    EXPECT_TRUE(shownText().contains("Panel 10201"));
}

TEST_F(HelpInstanceTest, HelpWindowComesUpInFrontOverTheActiveWindowAndWhollyOnTheScreen) {
    // A window the user works in, pushed into the screen's lower-right corner.
    QWidget working;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    working.resize(300, 200);
    // With a 300 by 200 window, this puts half its width past the right edge and half its height
    // past the bottom, so a help window placed next to it would stick out.
    working.move(screen.right() - 150, screen.bottom() - 100);
    ASSERT_TRUE(testing_support::ShowAndActivate(working));

    ASSERT_TRUE(help->showPanel(10201));
    QWidget* shown = help->window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shown)) << "in front, with the keyboard";
    EXPECT_EQ(shown->parentWidget(), nullptr) << "a window of its own that nothing blocks with it";
    EXPECT_TRUE(screen.contains(shown->frameGeometry())) << "wholly on the screen";
    EXPECT_TRUE(shown->frameGeometry().intersects(working.frameGeometry())) << "over the window in use";
}

// The dialog's subtable is 10001, so entry 401 maps to 10301 and entry 403 has no entry there.
TEST_F(HelpInstanceTest, F1GivesHelpOnTheFocusedControlOfTheActiveWindow) {
    RecordingProcedure procedure;
    auto window = HostDialog::Create(
        Dialog(100, "Main", 200, 100, SecondaryFrame,
               {Control(401, "ENTRY", "", 10, 60, 100, 8, {"tabstop"}), Control(403, "ENTRY", "", 10, 40, 100, 8)}),
        procedure);
    help->associate(*window);
    EXPECT_TRUE(help->isAssociated(*window));
    ASSERT_TRUE(testing_support::ShowAndActivate(*window));
    ASSERT_TRUE(testing_support::FocusOn(*window->entryField(401)));
    QTest::keyClick(window->entryField(401), Qt::Key_F1);
    ASSERT_NE(help->window(), nullptr);
    EXPECT_TRUE(shownText().contains("Panel 10301"));

    // A control the subtable does not list gets the window's general help.
    ASSERT_TRUE(testing_support::ShowAndActivate(*window));
    ASSERT_TRUE(testing_support::FocusOn(*window->entryField(403)));
    QTest::keyClick(window->entryField(403), Qt::Key_F1);
    EXPECT_TRUE(shownText().contains("Panel 10100"));
}

// Dialog 1300 has no table row, so the request falls back to the owner, dialog 100, and gets its
// general panel 10100. The push button with the "help" style is what sends the request.
TEST_F(HelpInstanceTest, DialogWithoutARowGetsItsOwnersGeneralHelp) {
    RecordingProcedure procedure;
    auto owner = HostDialog::Create(Dialog(100, "Main", 200, 100, SecondaryFrame, {}), procedure);
    auto dialog = HostDialog::Create(
        Dialog(1300, "Add Template", 200, 100, SecondaryFrame,
               {Control(1301, "ENTRY", "", 10, 60, 100, 8, {"tabstop"}),
                Control(3, "PUSHBUTTON", "Help", 110, 4, 40, 14, {"help", "tabstop"})}),
        procedure, owner.get());
    help->associate(*dialog);
    ASSERT_TRUE(testing_support::ShowAndActivate(*dialog));
    QTest::mouseClick(dialog->pushButton(3), Qt::LeftButton);
    ASSERT_NE(help->window(), nullptr);
    EXPECT_TRUE(shownText().contains("Panel 10100"));
}

TEST_F(HelpInstanceTest, ExtendedHelpOfTheActiveWindow) {
    RecordingProcedure procedure;
    auto info = HostDialog::Create(Dialog(900, "Product Information", 200, 100, SecondaryFrame, {}), procedure);
    // Dialog 900's row gives extended panel 10101. This call never associates the dialog first.
    widgets::ShowExtendedHelp(help.get(), *info);
    ASSERT_NE(help->window(), nullptr);
    EXPECT_TRUE(shownText().contains("Panel 10101"));
}

TEST_F(HelpInstanceTest, DissociatedWindowsAskForNothing) {
    RecordingProcedure procedure;
    auto window = HostDialog::Create(Dialog(100, "Main", 200, 100, SecondaryFrame, {}), procedure);
    help->associate(*window);
    help->dissociate(*window);
    EXPECT_FALSE(help->isAssociated(*window));
    // Dissociating clears the handler that associate installed, so the later requestHelp has
    // nowhere to go.
    EXPECT_EQ(window->helpHandler(), nullptr);
    window->requestHelp();
    EXPECT_EQ(help->window(), nullptr);
}

TEST_F(HelpInstanceTest, WindowsForgetAnInstanceThatGoes) {
    RecordingProcedure procedure;
    auto window = HostDialog::Create(Dialog(100, "Main", 200, 100, SecondaryFrame, {}), procedure);
    help->associate(*window);
    // Destroying the instance has to clear the handler of every window still associated with it.
    help.reset();
    EXPECT_EQ(window->helpHandler(), nullptr);
    window->requestHelp();  // must not reach the instance that is gone
}

TEST_F(HelpInstanceTest, IndexListsTheKeywordsOnceBuilt) {
    // The index model fills in asynchronously, so the test waits below, for up to 10000 ms, until
    // the four keywords are listed.
    QHelpIndexModel* model = help->engine().indexModel();
    QSignalSpy built(model, &QHelpIndexModel::indexCreated);
    help->showIndex();
    ASSERT_NE(help->window(), nullptr);
    ASSERT_NE(help->window()->index(), nullptr);
    EXPECT_TRUE(help->window()->index()->isVisible());
    EXPECT_EQ(help->window()->index()->accessibleName(), QString("Index")) << "no label stands beside it";
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount() >= 4; }, 10000));
    EXPECT_TRUE(model->stringList().contains("Generate"));
}

TEST_F(HelpInstanceTest, UsingHelpIsTheHelpManagersOwnPage) {
    // This page comes from the help manager itself, not from the compiled file, yet it still shows
    // in the same window.
    widgets::ShowUsingHelp(help.get());
    ASSERT_NE(help->window(), nullptr);
    EXPECT_TRUE(shownText().contains("Using Help"));
    EXPECT_TRUE(shownText().contains("F1"));
}

// A way to put a bad help path into a fresh folder. The name labels the test row.
struct MissingCase {
    const char* name;
    std::function<std::string(const TempDir&)> makeFile;
};

// gtest prints a parameter in failure messages through this overload, so only the case name is
// shown.
void PrintTo(const MissingCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }

class NullHelpInstanceTest : public testing::TestWithParam<MissingCase> {};

// Create must refuse every bad path. Each free helper then has to accept the null instance, do
// nothing, and open no top-level window.
TEST_P(NullHelpInstanceTest, GivesNoInstanceAndRequestsDoNothing) {
    TempDir folder;
    const std::string path = GetParam().makeFile(folder);
    std::unique_ptr<HelpInstance> help = HelpInstance::Create(Panels(), "Quorvel Help", path, folder / "data");
    EXPECT_EQ(help, nullptr);

    RecordingProcedure procedure;
    auto window = HostDialog::Create(Dialog(100, "Main", 200, 100, SecondaryFrame, {}), procedure);
    const int windowsBefore = static_cast<int>(QApplication::topLevelWidgets().size());
    widgets::AssociateHelp(help.get(), *window);
    widgets::ShowHelpIndex(help.get());
    widgets::ShowExtendedHelp(help.get(), *window);
    widgets::ShowUsingHelp(help.get());
    widgets::DissociateHelp(help.get(), *window);
    window->requestHelp();
    EXPECT_EQ(window->helpHandler(), nullptr);
    EXPECT_EQ(static_cast<int>(QApplication::topLevelWidgets().size()), windowsBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NullHelpInstanceTest,
    testing::Values(MissingCase{"Missing", [](const TempDir& folder) { return folder / "QUORVEL.HLP"; }},
                    MissingCase{"NotAHelpFile",
                                [](const TempDir& folder) {
                                    WriteBytes(folder / "QUORVEL.HLP", "this is not a help file");
                                    return folder / "QUORVEL.HLP";
                                }},
                    MissingCase{"ADirectory",
                                [](const TempDir& folder) {
                                    std::filesystem::create_directory(folder / "QUORVEL.HLP");
                                    return folder / "QUORVEL.HLP";
                                }}),
    testing_support::ByRowName());

// Opens the help file produced by the real build, whose path a macro names, to check that its
// panels resolve with the same tables.
TEST(BuiltHelpFileTest, HelpFileFromTheBuildOpensAndFindsItsPanels) {
    TempDir data;
    std::unique_ptr<HelpInstance> help = HelpInstance::Create(Panels(), "Help", QUORVEL_BUILT_HELP_FILE, data.str());
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->urlForPanel(10201).toString().endsWith("generate.html"));
    EXPECT_TRUE(help->urlForPanel(10100).isValid());
}

}  // namespace
}  // namespace widgets_test
