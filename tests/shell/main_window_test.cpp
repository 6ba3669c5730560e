// The main window driven through its widgets: initialisation, the menu commands, the
// close request with what it leaves in the profile, and the next start.
#include "shell/main_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

#include "catalogue/tempfile.h"
#include "widgets/control_id.h"
#include "widgets/host_dialog.h"
#include "widgets/notebook.h"
#include "qt_core/profile_store.h"
#include "widgets/screen_coordinates.h"
#include "widgets/text_box.h"
#include "resources/executable_resources.h"
#include "placement/main_window_geometry.h"
#include "resources/product.h"
#include "resources/resource_ids.h"
#include "shell/startup.h"
#include "state/process_state.h"
#include "shell_test_support.h"
#include "support/message_box_relay.h"
#include "support/message_recorder.h"
#include "support/modal_watcher.h"
#include "support/qt_printers.h"
#include "support/real_message_boxes.h"
#include "support/row_name.h"
#include "support/tab_text.h"
#include "support/test_profile.h"
#include "support/widget_input.h"

namespace {

using widgets::HostDialog;
using widgets::HostWindowRect;

// A left and bottom far from the screen's centre, so a restored position cannot be mistaken for
// centring.
constexpr host::WindowPosition SomewhereElse{37, 51};

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        // No profile at the start: no saved position, so the window centres, and no saved settings
        // to load.
        testing_support::ClearProfile();
        // The state has no help instance, so help commands have nothing to show here.
        ASSERT_EQ(state.HelpInstance, nullptr);
    }

    // Builds the window as start-up does, menu bar included, for the tests that need the whole
    // window.
    HostDialog& open() {
        window = CreateMainWindow(procedure);
        return *window;
    }
    widgets::Notebook& notebook() { return *procedure.notebook(); }
    // Turns a page's index into its id through pageIds; gives nullptr when the page window is not
    // a HostDialog.
    HostDialog* page(int index) {
        return qobject_cast<HostDialog*>(notebook().pageWindow(notebook().pageIds().at(static_cast<size_t>(index))));
    }

    // Shows the window and waits for it to take the place its initialisation chose, given
    // by the frame the window has on the screen.
    static bool ShowPlaced(HostDialog& shown,
                           const std::function<host::WindowPosition(const host::WindowRect& frame)>& expected) {
        if (!testing_support::ShowAndActivate(shown)) return false;
        return QTest::qWaitFor([&] {
            const host::WindowRect frame = HostWindowRect(shown);
            return (host::WindowPosition{frame.left, frame.bottom}) == expected(frame);
        });
    }
    // For an expected position that does not depend on the frame.
    static bool ShowPlaced(HostDialog& shown, host::WindowPosition expected) {
        return ShowPlaced(shown, [expected](const host::WindowRect&) { return expected; });
    }
    // The frame adds to the window's size on the screen; without one the tests of
    // centring could not tell whether it was counted.
    static bool Framed(const HostDialog& shown) {
        const host::WindowRect frame = HostWindowRect(shown);
        // Strictly larger in both directions: the window manager draws a frame around the client
        // area.
        return frame.width > shown.width() && frame.height > shown.height();
    }

    testing_support::MessageRecorder messages;
    testing_support::RealMessageBoxes realBoxes;
    // What the window shows its boxes through: the recorder, unless a test wants them real.
    testing_support::MessageBoxRelay boxes{messages};
    ProcessState state{QUORVEL_STAGE_DIR};
    MainWindowProcedure procedure{state, boxes};
    // Destroyed first among the members, before the procedure and state it uses.
    std::unique_ptr<HostDialog> window;  // goes before the procedure behind it
};

TEST_F(MainWindowTest, InitialisationGivesTheTitleAndThreePagesInOrder) {
    open();
    EXPECT_EQ(window->windowTitle(), QString("Quorvel (Beta 1)"));
    ASSERT_NE(procedure.notebook(), nullptr);
    // The procedure's notebook is the one the window holds under its notebook id.
    EXPECT_EQ(procedure.notebook(), window->notebook(ResourceId::Notebook));

    struct Expected {
        // tabText is the text given to the notebook with its ~ marker; shownText is what the tab
        // bar shows.
        const char* tabText;
        const char* shownText;
        int dialogId;
    };
    // A tab whose letter the menu bar has too is given its text without the marker, so
    // that Qt grabs no key for it; it is drawn underlined all the same.
    const Expected pages[] = {{"~Template", "Template", 300}, {"~Part", "Part", 400}, {"~Settings", "&Settings", 500}};
    const std::vector<int> ids = notebook().pageIds();
    ASSERT_EQ(ids.size(), std::size(pages));
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(pages[i].tabText);
        EXPECT_EQ(notebook().tabText(ids[i]), pages[i].tabText);
        EXPECT_EQ(notebook().tabBar()->tabText(static_cast<int>(i)), QString(pages[i].shownText));
        // No page starts with status text.
        EXPECT_EQ(notebook().statusText(ids[i]), "");
        HostDialog* pageDialog = page(static_cast<int>(i));
        ASSERT_NE(pageDialog, nullptr);
        EXPECT_EQ(pageDialog->id(), pages[i].dialogId);
        // Each page is owned by the window and embedded in it, not a window of its own.
        EXPECT_EQ(pageDialog->owner(), window.get());
        EXPECT_FALSE(pageDialog->isWindow());
    }
    // The shared status line also starts empty.
    EXPECT_TRUE(notebook().statusLine()->text().isEmpty());

    // The menu bar comes after initialisation, from menu 50.
    ASSERT_NE(window->menuBar(), nullptr);
    QStringList menus;
    for (QAction* action : window->menuBar()->actions()) menus << action->text();
    EXPECT_EQ(menus, (QStringList{"&Part", "&Template", "&Help"}));
    // This fixture's state has no help instance, so the window has no help handler.
    EXPECT_EQ(window->helpHandler(), nullptr) << "without a help instance nothing is associated";
    // A fixed window that can be minimised and closed, never maximised.
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(messages.boxes.empty());
}

// The tabs are one size, at least the measure's and wide enough for every text, at the
// desktop's font and at a larger one: no tab's text is ever cut.
TEST_F(MainWindowTest, TabsTakeTheSizeOfTheMeasureInTheWindowsFontAndHoldTheirWholeTexts) {
    const QFont original = QApplication::font();
    struct Shown {
        QSize measure;
        std::vector<QSize> tabs;
        std::vector<bool> fits;
    };
    // A fresh procedure and window on each call, so each is laid out in the font current at that
    // moment.
    auto showTabs = [this] {
        MainWindowProcedure each{state, boxes};
        std::unique_ptr<HostDialog> shown = CreateMainWindow(each);
        // The reference measure is the text box of this sample string in the window's font.
        const widgets::TextBox measure = widgets::MeasureTextBox(*shown, "XXXProduct i");
        shown->show();
        // Expected tabs are at least the measure's width and exactly twice its ascent in height.
        Shown result{QSize(measure.width, 2 * measure.ascent), {}, {}};
        QTabBar* tabs = each.notebook()->tabBar();
        for (int i = 0; i < tabs->count(); ++i) {
            result.tabs.push_back(tabs->tabRect(i).size());
            // TabTextFits reports whether tab i shows its whole text.
            result.fits.push_back(testing_support::TabTextFits(*tabs, i));
        }
        return result;
    };
    const Shown normal = showTabs();
    QFont larger = original;
    // Twice the point size, to show the tabs grow with the font.
    larger.setPointSizeF(original.pointSizeF() * 2);
    QApplication::setFont(larger);
    const Shown wide = showTabs();
    // The font is set back before the checks, so no failure below leaves the larger font to later
    // tests.
    QApplication::setFont(original);

    for (const Shown* shown : {&normal, &wide}) {
        SCOPED_TRACE(shown == &normal ? "the desktop's font" : "a font twice as large");
        ASSERT_EQ(shown->tabs.size(), 3u);
        for (std::size_t i = 0; i < shown->tabs.size(); ++i) {
            // All tabs take the size of the first.
            EXPECT_EQ(shown->tabs[i], shown->tabs[0]) << "tab " << i;
            EXPECT_GE(shown->tabs[i].width(), shown->measure.width()) << "tab " << i;
            EXPECT_EQ(shown->tabs[i].height(), shown->measure.height()) << "tab " << i;
            EXPECT_TRUE(shown->fits[i]) << "the text of tab " << i << " is cut";
        }
    }
    // Wider and taller at the larger font, so the size is measured, not fixed.
    EXPECT_GT(wide.tabs[0].width(), normal.tabs[0].width()) << "a wider font gives wider tabs";
    EXPECT_GT(wide.tabs[0].height(), normal.tabs[0].height());
}

// What a screen reader is told: the window is a frame under its title, each page is
// named as its tab reads; and a window of fixed size that offers no maximising.
TEST_F(MainWindowTest, WindowIsAFixedFrameWhosePagesAreNamedAsTheirTabsRead) {
    open();
    // Accessible names and roles are read from the shown window.
    ASSERT_TRUE(testing_support::ShowAndActivate(*window));
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window.get());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->role(), QAccessible::Window);
    EXPECT_EQ(frame->text(QAccessible::Name), QString("Quorvel (Beta 1)"));

    const char* names[] = {"Template", "Part", "Settings"};
    for (int i = 0; i < 3; ++i) {
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(page(i));
        ASSERT_NE(shown, nullptr);
        // Page i is named as the tab reads, without its marker.
        EXPECT_EQ(shown->text(QAccessible::Name), QString(names[i]));
    }

    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Minimum equal to maximum fixes the size.
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "the window manager may not resize it";
    // The window is at that fixed size.
    EXPECT_EQ(window->size(), window->minimumSize());
}

// Ctrl+Tab and Ctrl+PageDown and their reverse turn the pages from wherever the keyboard
// is in a page; a list keeps its choice and a field what was typed into it.
struct PageKeyRow {
    // pageIndex and controlId give the control the key is pressed in; turnedTo is the page
    // expected after it.
    const char* name;
    int pageIndex;
    int controlId;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int turnedTo;
    const char* symbol = nullptr;  // typed into before the key
};

void PrintTo(const PageKeyRow& row, std::ostream* out) { *out << row.name; }

class PageTurnKeyTest : public MainWindowTest, public testing::WithParamInterface<PageKeyRow> {};

// Every row starts from the given control, presses its key, and checks the page, the focus and
// what the page holds.
TEST_P(PageTurnKeyTest, TurnsThePageFromAControlAndLeavesItsValue) {
    const PageKeyRow& row = GetParam();
    // Three templates give the list on page 0 items and a selection that must survive the key.
    for (const char* description : {"First part", "Second part", "Third part"}) {
        QuorvelTemplate* model = state.TemplateCatalogue.newTemplate();
        model->_set_description(state.AppEnvironment.get(), description);
    }
    open();
    ASSERT_TRUE(testing_support::ShowAndActivate(*window));
    const std::vector<int> ids = notebook().pageIds();
    notebook().turnToPage(ids[static_cast<std::size_t>(row.pageIndex)]);
    QWidget* control = page(row.pageIndex)->control(row.controlId);
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(testing_support::FocusOn(*control));
    // Read before the key, to compare after.
    const int chosen = page(0)->selectedItem(301);
    ASSERT_EQ(page(0)->itemCount(301), 3);
    if (row.symbol) {
        // In place of what the field held.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        testing_support::TypeText(*QApplication::focusWidget(), "Typed");
    }

    QTest::keyClick(QApplication::focusWidget(), row.key, row.modifiers);
    // Turning wraps: Ctrl+PageUp from page 0 reaches page 2, and Ctrl+PageDown from page 2 reaches
    // page 0.
    EXPECT_EQ(notebook().currentPage(), ids[static_cast<std::size_t>(row.turnedTo)]);
    EXPECT_EQ(QApplication::focusWidget(), notebook().tabBar()) << "the keyboard is on the tabs";
    EXPECT_EQ(page(0)->selectedItem(301), chosen) << "the template chosen did not change";
    if (row.symbol) {
        // The typed text reaches the symbol table because the field was left when the page turned.
        const char* stored = state.AppSymbolTable->getValue(state.AppEnvironment.get(), row.symbol);
        EXPECT_STREQ(stored, "Typed") << "what was typed counts once the page turned";
    }
    EXPECT_TRUE(messages.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PageTurnKeyTest,
    testing::Values(PageKeyRow{"Ctrl+PageDown in the template list", 0, 301, Qt::Key_PageDown, Qt::ControlModifier, 1},
                    PageKeyRow{"Ctrl+PageUp in the template list", 0, 301, Qt::Key_PageUp, Qt::ControlModifier, 2},
                    PageKeyRow{"Ctrl+Tab in the template list", 0, 301, Qt::Key_Tab, Qt::ControlModifier, 1},
                    PageKeyRow{"Ctrl+Tab in the class name", 1, 401, Qt::Key_Tab, Qt::ControlModifier, 2, "partname"},
                    PageKeyRow{"Ctrl+Shift+Tab in the category", 1, 403, Qt::Key_Backtab,
                               Qt::ControlModifier | Qt::ShiftModifier, 0, "category"},
                    PageKeyRow{"Ctrl+PageDown in the output directory", 2, 509, Qt::Key_PageDown, Qt::ControlModifier,
                               0, "outputpath"}),
    testing_support::ByRowName());

TEST_F(MainWindowTest, AltShiftAndATabsLetterTurnToItWhileAltAloneOpensTheMenu) {
    open();
    ASSERT_TRUE(testing_support::ShowAndActivate(*window));
    const std::vector<int> ids = notebook().pageIds();
    // Each press turns from wherever the last one left: P to page 1, S to 2, T to 0, and P to 1
    // again.
    const std::pair<Qt::Key, int> presses[] = {{Qt::Key_P, 1}, {Qt::Key_S, 2}, {Qt::Key_T, 0}, {Qt::Key_P, 1}};
    for (auto [key, turnedTo] : presses) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        QTest::keyClick(window.get(), key, Qt::AltModifier | Qt::ShiftModifier);
        EXPECT_EQ(notebook().currentPage(), ids[static_cast<std::size_t>(turnedTo)]);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu opened";
    }
    // Alt without Shift still belongs to the menu bar, so the page stays on 1.
    QTest::keyClick(window.get(), Qt::Key_T, Qt::AltModifier);
    EXPECT_NE(QApplication::activePopupWidget(), nullptr) << "Alt+T still opens the Template menu";
    EXPECT_EQ(notebook().currentPage(), ids[1]);
    while (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
}

TEST_F(MainWindowTest, KeyboardStartsOnTheTabsWhoseMarkShowsAndWhoseArrowsTurnThePages) {
    open();
    ASSERT_TRUE(testing_support::ShowAndActivate(*window));
    QTabBar* tabs = notebook().tabBar();
    // Focus arrives through events, so the test waits for it to settle on the tabs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == tabs; }))
        << "the focus starts on the tabs, not on a widget that shows no mark";
    // The mark shows from the start, before any key has moved the focus.
    const QImage focused = tabs->grab().toImage();
    ASSERT_TRUE(testing_support::FocusOn(*page(0)->comboBox(301)));
    // With the focus moved away the picture changes, so the focus mark was drawn before any key
    // moved it.
    EXPECT_NE(tabs->grab().toImage(), focused) << "the tabs show when they hold the focus";
    ASSERT_TRUE(testing_support::FocusOn(*tabs));

    const std::vector<int> ids = notebook().pageIds();
    // Right turns to pages 1 and 2 in turn while the focus stays on the tabs.
    for (int turned : {1, 2}) {
        QTest::keyClick(tabs, Qt::Key_Right);
        EXPECT_EQ(notebook().currentPage(), ids[static_cast<std::size_t>(turned)]);
        EXPECT_EQ(QApplication::focusWidget(), tabs) << "the arrow keys keep the focus on the tabs";
    }
    // Left turns back to page 1.
    QTest::keyClick(tabs, Qt::Key_Left);
    EXPECT_EQ(notebook().currentPage(), ids[1]);
}

// One stop of a page's Tab order, and the symbol it stores when it is a field.
struct TabStop {
    // controlId 0 stands for the tabs; symbol is set only for a field that stores one.
    int controlId;
    const char* symbol = nullptr;
    bool storedWhileTyping = false;  // the category, at every change of its text
};

// The pages in order with their stops from the first after the tabs to the last.
struct PageStops {
    const char* name;
    int pageIndex;
    std::vector<TabStop> stops;
};

void PrintTo(const PageStops& each, std::ostream* out) { *out << each.name; }

class PageKeyboardTest : public MainWindowTest, public testing::WithParamInterface<PageStops> {
protected:
    // The stop that holds the focus: 0 for the tabs, -1 for none of the page's controls.
    int focusedStop(const HostDialog& shown) {
        QWidget* focus = QApplication::focusWidget();
        if (focus == notebook().tabBar()) return 0;
        if (!focus || !focus->isVisible() || !shown.isAncestorOf(focus)) return -1;
        // EnclosingControlId maps a widget inside a control, such as a combo box's editor, to the
        // control's id.
        return widgets::EnclosingControlId(focus, &shown);
    }
    std::optional<std::string> value(const char* symbol) {
        // A symbol not set gives null, which becomes nullopt so the comparison fails instead of
        // reading a null pointer.
        const char* stored = state.AppSymbolTable->getValue(state.AppEnvironment.get(), symbol);
        return stored ? std::optional<std::string>(stored) : std::nullopt;
    }
};

// Tab and Shift+Tab go through a page's stops in order, from the tabs round to the tabs
// again; what is typed into a field counts once the key leaves it, and Return in a field
// neither leaves it nor closes the window.
TEST_P(PageKeyboardTest, TabAndShiftTabVisitTheStopsInOrderAndStoreEachFieldLeft) {
    const PageStops& each = GetParam();
    open();
    ASSERT_TRUE(testing_support::ShowAndActivate(*window));
    QTabBar* tabs = notebook().tabBar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == tabs; }));
    // Right arrow turns to the page while the keyboard stays on the tabs, where the Tab order
    // starts.
    for (int turn = 0; turn < each.pageIndex; ++turn) QTest::keyClick(tabs, Qt::Key_Right);
    ASSERT_EQ(notebook().currentPage(), notebook().pageIds()[static_cast<std::size_t>(each.pageIndex)]);
    HostDialog* shown = page(each.pageIndex);
    ASSERT_NE(shown, nullptr);

    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* label;
    };
    // Shift+Tab arrives as Backtab with Shift held, as the window system sends it.
    for (const Press& press :
         {Press{Qt::Key_Tab, Qt::NoModifier, "Tab"}, Press{Qt::Key_Backtab, Qt::ShiftModifier, "Back"}}) {
        const QString label = press.label;
        // Backtab goes through the stops in reverse; both orders end back on the tabs.
        std::vector<TabStop> order = each.stops;
        if (press.key == Qt::Key_Backtab) std::reverse(order.begin(), order.end());
        order.push_back({0});  // and round to the tabs
        const TabStop* left = nullptr;
        QString typed;
        for (const TabStop& stop : order) {
            // The key goes to whatever holds the focus, as a real press would.
            QTest::keyClick(QApplication::focusWidget(), press.key, press.modifiers);
            SCOPED_TRACE(testing::Message() << press.label << " to " << stop.controlId);
            ASSERT_EQ(focusedStop(*shown), stop.controlId);
            // The stop just left: its field must now store what was typed into it.
            if (left) {
                EXPECT_EQ(value(left->symbol), typed.toStdString()) << left->symbol;
            }
            left = nullptr;
            if (!stop.symbol) continue;

            QWidget* field = QApplication::focusWidget();
            // The pass's label plus the last digit of the id, such as "Tab1" for 401 on the Tab
            // pass and "Back1" on the Shift+Tab pass, so the second pass stores a new value.
            typed = label + QString::number(stop.controlId).right(1);
            testing_support::TypeText(*field, typed);
            // Return in a field must not move the focus or close the window.
            QTest::keyClick(field, Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), field) << "Return leaves the focus in the field";
            EXPECT_TRUE(window->isVisible());
            // Not yet stored while the field holds the keyboard, except the category, which stores
            // at every change.
            if (!stop.storedWhileTyping) {
                EXPECT_NE(value(stop.symbol), typed.toStdString()) << "counted before leaving";
            }
            // Points into order, which does not change during the loop.
            left = &stop;
        }
    }
    EXPECT_TRUE(messages.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageKeyboardTest,
    testing::Values(PageStops{"Template", 0, {{301}}},
                    PageStops{"Part",
                              1,
                              {{401, "partname"},
                               {402, "filename"},
                               {403, "category", true},
                               {404, "kind"},
                               {406, "displayname"}}},
                    // Of the two compiler buttons only the chosen one is a stop.
                    PageStops{"Settings",
                              2,
                              {{501, "author"},
                               {502, "company"},
                               {503, "years"},
                               {505},
                               {506, "runtimepath"},
                               {507, "toolkitpath"},
                               {508, "publicpath"},
                               {509, "outputpath"}}}),
    testing_support::ByRowName());

TEST_F(MainWindowTest, EscapeNeverClosesTheWindowAndACloseRequestDoes) {
    open();
    bool shownAfterEscape = false;
    testing_support::ModalWatcher watcher([&](QWidget& modal) {
        // The watcher acts when the window itself runs modally through run() below.
        if (&modal != window.get()) return false;
        // Escape on the window itself must not close it.
        QTest::keyClick(window.get(), Qt::Key_Escape);
        // Escape in a page's field is the window's Escape too.
        notebook().turnToPage(notebook().pageIds()[1]);
        QLineEdit* field = page(1)->entryField(401);
        EXPECT_TRUE(testing_support::FocusOn(*field)) << "Escape in the field was never pressed";
        QTest::keyClick(field, Qt::Key_Escape);
        // Lets any close that Escape queued happen before the window's state is read.
        QApplication::processEvents();
        shownAfterEscape = window->isVisible();
        // The close request is what ends run().
        window->close();
        return true;
    });
    const int code = window->run();
    EXPECT_FALSE(watcher.timedOut()) << "the close request did not end the window";
    EXPECT_TRUE(shownAfterEscape);
    // A close request ends the run with the cancel code.
    EXPECT_EQ(code, widgets::CommandCancel);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, CloseRequestWritesTheSettingsAndThePosition) {
    open();
    // Entries the profile saves together with ones it must not: years, the runtime library and the
    // class name.
    const std::pair<const char*, const char*> symbols[] = {
        {"author", "Ann Author"},        {"company", "Widgets, Ltd."},   {"outputpath", "c:\\parts"},
        {"runtimepath", "d:\\runtime"}, {"toolkitpath", "d:\\toolkit"}, {"publicpath", "d:\\public"},
        {"compiler", "kelvocc201"},      {"years", "1995-1996"},         {"partname", "NotSaved"},
        {"runtimelib", "KELVORTS.LIB"}};
    for (const auto& [name, value] : symbols) state.AppSymbolTable->addSymbol(state.AppEnvironment.get(), name, value);
    ASSERT_TRUE(testing_support::ShowAndActivate(*window));
    // Moved before closing, so the saved position is this one and not the centred start.
    widgets::MoveWindowTo(*window, SomewhereElse);
    const host::WindowRect frame = HostWindowRect(*window);
    ASSERT_EQ((host::WindowPosition{frame.left, frame.bottom}), SomewhereElse);

    window->close();
    EXPECT_FALSE(window->isVisible());

    const std::map<QString, QVariant> profile = testing_support::ProfileOnDisk();
    std::set<QString> keys;
    for (const auto& entry : profile) keys.insert(entry.first);
    EXPECT_EQ(keys, (std::set<QString>{"Author", "Company", "Directory", "RuntimeDir", "ToolkitDir", "PublicDir",
                                       "Compiler", "WindowPos"}))
        << "the years, the runtime library and the part's entries are not saved";
    const std::pair<const char*, const char*> saved[] = {
        {"Author", "Ann Author"},      {"Company", "Widgets, Ltd."},  {"Directory", "c:\\parts"},
        {"RuntimeDir", "d:\\runtime"}, {"ToolkitDir", "d:\\toolkit"}, {"PublicDir", "d:\\public"},
        {"Compiler", "kelvocc201"}};
    for (const auto& [key, value] : saved) {
        ASSERT_TRUE(profile.count(key)) << key;
        EXPECT_EQ(profile.at(key).toString(), QString(value)) << key;
    }
    ASSERT_TRUE(profile.count("WindowPos"));
    const QByteArray record = profile.at("WindowPos").toByteArray();
    // Nine four-byte fields.
    ASSERT_EQ(record.size(), 36);
    // Nine little-endian fields: no state flags, the frame's size, its corner at (37, 51),
    // and the host's handles and reserved words as 0.
    auto littleEndian = [](qint32 value) {
        const qint32 stored = qToLittleEndian(value);
        return QByteArray(reinterpret_cast<const char*>(&stored), 4);
    };
    EXPECT_EQ(record.mid(0, 4), QByteArray(4, '\0'));
    // The height comes before the width.
    EXPECT_EQ(record.mid(4, 4), littleEndian(frame.height));
    EXPECT_EQ(record.mid(8, 4), littleEndian(frame.width));
    // The corner's two coordinates; Decode below reads them back as SomewhereElse.
    EXPECT_EQ(record.mid(12, 8), QByteArray("\x33\0\0\0\x25\0\0\0", 8));
    // The remaining 16 bytes are zero.
    EXPECT_EQ(record.mid(20), QByteArray(16, '\0'));
    // Decoding the stored bytes gives back the corner and the frame's size.
    const placement::WindowPosRecord decoded = placement::WindowPosRecord::Decode(record.toStdString());
    EXPECT_EQ(decoded.x, SomewhereElse.left);
    EXPECT_EQ(decoded.y, SomewhereElse.bottom);
    EXPECT_EQ(decoded.width, window->frameGeometry().width());
    EXPECT_EQ(decoded.height, window->frameGeometry().height());
}

TEST_F(MainWindowTest, WhatIsBeingTypedOnTheSettingsPageIsSavedAtClose) {
    open();
    ASSERT_TRUE(testing_support::ShowAndActivate(*window));
    notebook().turnToPage(notebook().pageIds()[2]);
    // The author field on the Settings page.
    QLineEdit* author = page(2)->entryField(501);
    ASSERT_NE(author, nullptr);
    ASSERT_TRUE(testing_support::FocusOn(*author));
    author->selectAll();
    // Typed, but the field is never left.
    testing_support::TypeText(*author, QStringLiteral("Zoë Typed"));
    window->close();  // the field still has the focus
    const std::map<QString, QVariant> profile = testing_support::ProfileOnDisk();
    ASSERT_TRUE(profile.count("Author"));
    EXPECT_EQ(profile.at("Author").toString(), QStringLiteral("Zoë Typed"));
}

TEST_F(MainWindowTest, FirstStartCentresTheWindowWithItsFrameOnTheScreen) {
    // The procedure alone, as it runs before start-up adds the menu bar.
    window = HostDialog::Create(*ExecutableResources().dialog(ResourceId::MainWindow), procedure);
    const host::ScreenSize screen = widgets::DesktopSize();
    EXPECT_TRUE(ShowPlaced(*window, [screen](const host::WindowRect& frame) {
        // Integer halves of the space left: a 1024-wide screen and a 400-wide frame give a left of
        // 312.
        return host::WindowPosition{(screen.width - frame.width) / 2, (screen.height - frame.height) / 2};
    }));
    EXPECT_TRUE(Framed(*window));
}

TEST_F(MainWindowTest, FirstStartCentresTheWindowAsItWasBeforeItsMenuBarCame) {
    // Centred during initialisation; the menu bar that start-up adds then grows the
    // window upwards, its lower-left corner staying.
    open();
    ASSERT_NE(window->menuBar(), nullptr);
    const host::ScreenSize screen = widgets::DesktopSize();
    EXPECT_TRUE(ShowPlaced(*window, [&](const host::WindowRect& frame) {
        // The menu bar's height is taken back off the frame before centring. With a 768-high
        // screen and a 400-high frame whose menu bar is 20 high, the expected bottom is (768 -
        // 380) / 2 = 194.
        const int heightWithoutMenuBar = frame.height - window->menuBar()->height();
        return host::WindowPosition{(screen.width - frame.width) / 2, (screen.height - heightWithoutMenuBar) / 2};
    }));
    EXPECT_TRUE(Framed(*window));
}

TEST_F(MainWindowTest, NextStartOpensWhereTheWindowWasLeftWithItsOwnSize) {
    open();
    ASSERT_TRUE(testing_support::ShowAndActivate(*window));
    widgets::MoveWindowTo(*window, SomewhereElse);
    // The frame's size before closing; the next start must keep it.
    const QSize size = window->frameGeometry().size();
    window->close();
    // The first window is gone before the second procedure builds its own from the profile.
    window.reset();

    // A fresh procedure for the new start, as start-up would make.
    MainWindowProcedure second{state, boxes};
    window = CreateMainWindow(second);
    EXPECT_TRUE(ShowPlaced(*window, SomewhereElse));
    EXPECT_EQ(window->frameGeometry().size(), size);
    window.reset();

    // The record's size is never taken.
    qt_core::ProfileStore(ProductName).writeData("WindowPos", placement::ClosingRecord({200, 100, 5, 7}).encode());
    MainWindowProcedure third{state, boxes};
    window = CreateMainWindow(third);
    EXPECT_TRUE(ShowPlaced(*window, {200, 100}));
    EXPECT_EQ(window->frameGeometry().size(), size);
}

TEST_F(MainWindowTest, MenuBarMnemonicsOpenTheirMenusEveryTimeAndSettingsKeepsItsOwn) {
    open();
    ASSERT_TRUE(testing_support::ShowAndActivate(*window));
    auto dropDown = [this](const QString& text) -> QMenu* {
        for (QAction* action : window->menuBar()->actions())
            if (action->text() == text) return action->menu();
        return nullptr;
    };
    QMenu* part = dropDown("&Part");
    QMenu* templates = dropDown("&Template");
    ASSERT_NE(part, nullptr);
    ASSERT_NE(templates, nullptr);
    const std::vector<int> ids = notebook().pageIds();
    auto closeMenus = [] {
        // At most four Escapes, so a menu that will not close fails the test instead of looping.
        for (int open = 0; open < 4 && QApplication::activePopupWidget(); ++open)
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        return QApplication::activePopupWidget() == nullptr;
    };

    for (auto [key, menu] : {std::pair{Qt::Key_P, part}, std::pair{Qt::Key_T, templates}}) {
        // Four presses each, to show the mnemonic still works after the menu has been opened and
        // closed.
        for (int time = 1; time <= 4; ++time) {
            SCOPED_TRACE(testing::Message() << QKeySequence(key).toString().toStdString() << ", press " << time);
            QTest::keyClick(window.get(), key, Qt::AltModifier);
            EXPECT_EQ(QApplication::activePopupWidget(), menu);
            EXPECT_EQ(notebook().currentPage(), ids[0]) << "the page did not turn";
            ASSERT_TRUE(closeMenus());
        }
    }
    for (int time = 1; time <= 3; ++time) {
        SCOPED_TRACE(time);
        // Starts from pages 1, 0 and 1 in turn; Alt+S always reaches Settings, which no menu
        // takes.
        notebook().turnToPage(ids[time % 2]);
        QTest::keyClick(window.get(), Qt::Key_S, Qt::AltModifier);
        EXPECT_EQ(notebook().currentPage(), ids[2]);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(MainWindowTest, AfterGeneratesBoxTheFocusIsBackInTheFieldItLeft) {
    open();
    ASSERT_TRUE(testing_support::ShowAndActivate(*window));
    notebook().turnToPage(notebook().pageIds()[1]);
    // The Part page's class name field, which is empty, so Generate will be refused.
    QLineEdit* className = page(1)->entryField(401);
    ASSERT_TRUE(testing_support::FocusOn(*className));

    boxes.relayTo(realBoxes);
    // The dismisser closes each real box that shows and records it.
    testing_support::ModalBoxDismisser dismisser;
    QTest::keyClick(window.get(), Qt::Key_P, Qt::AltModifier);
    QMenu* part = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(part, nullptr);
    QTest::keyClick(part, Qt::Key_Return);  // the highlighted first item, Generate
    ASSERT_EQ(dismisser.boxes().size(), 1u);
    // Generate ran from the menu and stopped at its first check.
    EXPECT_EQ(dismisser.boxes()[0].text, QString("Class name must be specified"));
    // Giving the window back the input is the window manager's part, which the offscreen
    // platform leaves undone; where the focus lands then is the program's.
    ASSERT_TRUE(testing_support::ShowAndActivate(*window));
    // The focus returns to the field it was in before the menu was opened.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == className; }))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus");
}

enum class DismissBy { CloseButton, Escape, TitleBar };

// Prints the way a box is dismissed for the failure messages.
void PrintTo(DismissBy way, std::ostream* out) {
    *out << (way == DismissBy::CloseButton ? "the Close button" : way == DismissBy::Escape ? "Escape" : "the title bar");
}

class ProductInfoTest : public MainWindowTest, public testing::WithParamInterface<DismissBy> {};

TEST_P(ProductInfoTest, IsCentredOverTheMainWindowAndDismissed) {
    open();
    ASSERT_TRUE(testing_support::ShowAndActivate(*window));
    // Moved off the screen's centre, so centring over the window differs from centring on the
    // screen.
    widgets::MoveWindowTo(*window, {100, 120});
    const host::WindowRect owner = HostWindowRect(*window);

    int offered = 0;
    bool framed = false;
    QString title;
    QWidget* dialogOwner = nullptr;
    testing_support::ModalWatcher watcher(
        [&](QWidget& modal) {
            auto* dialog = qobject_cast<HostDialog*>(&modal);
            if (!dialog || dialog->id() != ResourceId::ProductInfoDialog) return false;
            ++offered;
            const host::WindowRect frame = HostWindowRect(*dialog);
            // Its place is taken once it is on the screen.
            if ((host::WindowPosition{frame.left, frame.bottom}) != shell_test::CentredWithItsFrame(*dialog, owner))
                return false;
            framed = frame.width > dialog->width() && frame.height > dialog->height();
            title = dialog->windowTitle();
            dialogOwner = dialog->owner();
            switch (GetParam()) {
                // Close is push button 1.
                case DismissBy::CloseButton: dialog->pushButton(1)->click(); break;
                case DismissBy::Escape: QTest::keyClick(dialog, Qt::Key_Escape); break;
                // The title bar's close button, as a close request.
                case DismissBy::TitleBar: dialog->close(); break;
            }
            return true;
        },
        std::chrono::seconds(5));
    window->sendCommand(CommandId::ProductInfo);
    EXPECT_GT(offered, 0) << "the product information never showed";
    EXPECT_FALSE(watcher.timedOut()) << "not centred over the main window, or not dismissed";
    EXPECT_TRUE(framed) << "without a frame the centring would not show whether it counts";
    EXPECT_EQ(title, QString("Product Information"));
    EXPECT_EQ(dialogOwner, window.get());
    // No product information dialog is left visible after any of the three ways.
    EXPECT_EQ(shell_test::VisibleDialog(ResourceId::ProductInfoDialog), nullptr);
    EXPECT_TRUE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Ways, ProductInfoTest,
                         testing::Values(DismissBy::CloseButton, DismissBy::Escape, DismissBy::TitleBar),
                         [](const testing::TestParamInfo<DismissBy>& info) {
                             switch (info.param) {
                                 case DismissBy::CloseButton: return "CloseButton";
                                 case DismissBy::Escape: return "Escape";
                                 case DismissBy::TitleBar: return "TitleBar";
                             }
                             return "Unknown";
                         });

struct TemplateCommand {
    // The command sent and the id of the dialog it must open.
    const char* name;
    int command;
    int dialogId;
};

class TemplateMenuTest : public MainWindowTest, public testing::WithParamInterface<TemplateCommand> {};

TEST_P(TemplateMenuTest, TemplateMenuOpensItsDialogsOverTheMainWindow) {
    const int command = GetParam().command;
    const int dialogId = GetParam().dialogId;
    open();
    ASSERT_TRUE(testing_support::ShowAndActivate(*window));
    bool shown = false;
    QWidget* owner = nullptr;
    testing_support::ModalWatcher watcher(
        [&, dialogId = dialogId](QWidget& modal) {
            auto* dialog = qobject_cast<HostDialog*>(&modal);
            if (!dialog || dialog->id() != dialogId) return false;
            shown = true;
            owner = dialog->owner();
            // Dismissing with 0 ends the dialog without adding or removing a template.
            dialog->dismiss(0);
            return true;
        },
        std::chrono::seconds(5));
    window->sendCommand(command);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(watcher.timedOut());
    // Each dialog is owned by the main window.
    EXPECT_EQ(owner, window.get());
    EXPECT_TRUE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, TemplateMenuTest,
    testing::Values(TemplateCommand{"add", CommandId::AddTemplate, ResourceId::AddTemplateDialog},
                    TemplateCommand{"remove", CommandId::RemoveTemplate, ResourceId::RemoveTemplateDialog}),
    testing_support::ByRowName());

TEST_F(MainWindowTest, GenerateReportsWhatIsMissing) {
    open();
    // An empty class name is the first thing Generate refuses.
    state.AppSymbolTable->addSymbol(state.AppEnvironment.get(), "partname", "");
    window->sendCommand(CommandId::Generate);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].title, "Error");
    // Boxes of refusal are titled Error.
    EXPECT_EQ(messages.boxes[0].text, "Class name must be specified");
}

// A Generate refused over one entry: once the box is closed, that entry's page is shown
// with the entry holding the keyboard.
struct RefusedEntry {
    // The symbols given, the refusal's message, and the page and control where the keyboard must
    // end.
    const char* name;
    std::vector<std::pair<const char*, const char*>> symbols;
    const char* message;
    int pageIndex;
    int controlId;
};

void PrintTo(const RefusedEntry& row, std::ostream* out) { *out << row.name; }

class RefusedEntryTest : public MainWindowTest, public testing::WithParamInterface<RefusedEntry> {};

TEST_P(RefusedEntryTest, ClosingTheBoxLeavesTheKeyboardInTheEntry) {
    const RefusedEntry& row = GetParam();
    open();
    for (const auto& [name, value] : row.symbols)
        state.AppSymbolTable->addSymbol(state.AppEnvironment.get(), name, value);
    ASSERT_TRUE(testing_support::ShowAndActivate(*window));
    // The keyboard starts on the tabs, so a focus in the entry afterwards is the program's doing.
    ASSERT_TRUE(testing_support::FocusOn(*notebook().tabBar()));

    boxes.relayTo(realBoxes);
    testing_support::ModalBoxDismisser dismisser;
    window->sendCommand(CommandId::Generate);
    ASSERT_EQ(dismisser.boxes().size(), 1u);
    EXPECT_EQ(dismisser.boxes()[0].text, QString(row.message));
    EXPECT_TRUE(dismisser.boxes()[0].hasParent) << "the box belongs to the window";
    EXPECT_EQ(dismisser.boxes()[0].modality, Qt::WindowModal) << "so help beside it stays usable";

    // Giving the window back the input is the window manager's part, which the offscreen
    // platform leaves undone.
    ASSERT_TRUE(testing_support::ShowAndActivate(*window));
    EXPECT_EQ(notebook().currentPage(), notebook().pageIds()[static_cast<std::size_t>(row.pageIndex)]);
    QWidget* entry = page(row.pageIndex)->control(row.controlId);
    ASSERT_NE(entry, nullptr);
    // The focus may sit in a child of the control, such as a combo box's editor.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == entry || entry->isAncestorOf(focus));
    })) << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus");
}

// All five Part page entries filled, so a row fails only on the entry it changes or adds.
const std::vector<std::pair<const char*, const char*>> WholePart{
    {"partname", "MyPart"}, {"filename", "mypart"}, {"category", "Utility"}, {"kind", "Tool"}, {"displayname", "My"}};

std::vector<std::pair<const char*, const char*>> WholePartWith(std::pair<const char*, const char*> changed) {
    // The changed pair comes after WholePart's, so for a row to fail on it the later value of a
    // name must be the one Generate reads.
    std::vector<std::pair<const char*, const char*>> symbols = WholePart;
    symbols.push_back(changed);
    return symbols;
}

INSTANTIATE_TEST_SUITE_P(
    Checks, RefusedEntryTest,
    testing::Values(
        RefusedEntry{"class name missing", {{"partname", ""}}, "Class name must be specified", 1, 401},
        RefusedEntry{"class name with a blank", WholePartWith({"partname", "My Part"}),
                     "Class name may not include spaces", 1, 401},
        RefusedEntry{"short name missing", {{"partname", "MyPart"}}, "Short name must be specified", 1, 402},
        RefusedEntry{"short name with a slash", WholePartWith({"filename", "my/part"}),
                     "Short name may not be . or .. and may not include \\, / or :", 1, 402},
        RefusedEntry{"category missing", {{"partname", "MyPart"}, {"filename", "mypart"}},
                     "Category must be specified", 1, 403},
        RefusedEntry{"kind missing", {{"partname", "MyPart"}, {"filename", "mypart"}, {"category", "Utility"}},
                     "Kind must be specified", 1, 404},
        RefusedEntry{"display name missing",
                     {{"partname", "MyPart"}, {"filename", "mypart"}, {"category", "Utility"}, {"kind", "Tool"}},
                     "Display name must be specified", 1, 406},
        RefusedEntry{"drive not present", WholePartWith({"outputpath", "q:\\odparts"}), "Drive is not valid", 2, 509},
        RefusedEntry{"output directory missing", WholePartWith({"outputpath", "/no/such/quorvel/folder"}),
                     "Directory is not valid", 2, 509}),
    testing_support::ByRowName());

TEST_F(MainWindowTest, HelpCommandsDoNothingWithoutAHelpInstance) {
    open();
    ASSERT_TRUE(testing_support::ShowAndActivate(*window));
    // The top-level windows that are visible, to compare before and after.
    auto visibleWindows = [] {
        std::set<QWidget*> shown;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible()) shown.insert(widget);
        return shown;
    };
    const std::set<QWidget*> before = visibleWindows();
    // None of the help commands, nor F1, may show a window or a box.
    for (int command : {CommandId::HelpIndex, CommandId::GeneralHelp, CommandId::UsingHelp}) {
        window->sendCommand(command);
        QApplication::processEvents();
    }
    QTest::keyClick(window.get(), Qt::Key_F1);
    QApplication::processEvents();
    EXPECT_EQ(visibleWindows(), before);
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(MainWindowTest, StartUpRunsTheMainWindowUntilItIsClosed) {
    bool withMenu = false;
    // Handles the main window when it runs; whether it has its menu bar shows that start-up, not
    // the bare procedure, made it.
    testing_support::ModalWatcher watcher([&](QWidget& modal) {
        auto* shown = qobject_cast<HostDialog*>(&modal);
        if (!shown || shown->id() != ResourceId::MainWindow) return false;
        withMenu = shown->menuBar() != nullptr;
        shown->close();
        return true;
    });
    // RunMainWindow runs the window until it is closed.
    RunMainWindow(state, boxes);
    EXPECT_FALSE(watcher.timedOut());
    EXPECT_TRUE(withMenu);
    // Closing through start-up saves the window's position in the profile.
    EXPECT_TRUE(testing_support::ProfileOnDisk().count("WindowPos")) << "closing saved the position";
}

}  // namespace
