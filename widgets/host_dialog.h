// A dialog built from a dialog template and driven by a dialog procedure, as the host's
// dialogs are: controls found by id, notifications and commands sent to the procedure,
// modal runs that nest on the one thread and end when the dialog is dismissed.
//
//   MyProcedure procedure;
//   int code = HostDialog::Run(*resources.dialog(900), procedure, mainWindow);
//
//   auto dialog = HostDialog::Create(*resources.dialog(100), procedure);
//   dialog->attachMenu(*resources.menu(50));
//   dialog->run();
#pragma once

#include <QDialog>

#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/window_model/dialog_units.h"
#include "host/window_model/frame_style.h"
#include "host/resource_format/resources.h"
#include "host/window_model/system_menu.h"
#include "host/window_model/window_geometry.h"
#include "widgets/dialog_procedure.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;

namespace widgets {

class HelpRequestHandler;
class Notebook;

class HostDialog : public QDialog {
    Q_OBJECT
public:
    // A top-level dialog: the desktop is its parent, and it stays in front of its owner
    // (null for none), which must outlive it. The procedure must outlive the dialog too;
    // its initialisation runs before this returns.
    static std::unique_ptr<HostDialog> Create(const host::DialogTemplate& dialogTemplate, DialogProcedure& procedure,
                                              QWidget* owner = nullptr, void* creationParameter = nullptr);
    // A child dialog inside the parent, which owns it (a notebook page, for one).
    static HostDialog* CreateChild(const host::DialogTemplate& dialogTemplate, DialogProcedure& procedure,
                                   QWidget& parent, void* creationParameter = nullptr);
    // Creates a top-level dialog, runs it modally and destroys it; answers its code.
    static int Run(const host::DialogTemplate& dialogTemplate, DialogProcedure& procedure, QWidget* owner = nullptr,
                   void* creationParameter = nullptr);

    ~HostDialog() override;

    // Shows the dialog and runs a modal loop until it is dismissed; answers the code.
    // A dialog dismissed before it runs (during its initialisation) answers at once.
    int run();
    void dismiss(int code);
    // The procedure's privateMessage runs once the current event has been handled:
    // after initialisation returns, when posted from there.
    void postPrivateMessage();
    // Sends a command to the procedure as if a button had been pressed.
    void sendCommand(int commandId);

    int id() const { return id_; }
    QWidget* owner() const { return owner_; }
    void setTitle(std::string_view title);
    // Moves a top-level dialog's lower-left corner there (host screen coordinates). Set
    // while the dialog is hidden, the place is taken again once the window frame is
    // known, so that the frame's lower-left corner ends up there.
    void placeAt(host::WindowPosition position);
    // Where a placement puts the lower-left corner, given the window's frame (host
    // screen coordinates).
    using Placement = std::function<host::WindowPosition(const host::WindowRect& frame)>;
    // Moves a top-level dialog to where the placement puts it. Set while the dialog is
    // hidden, it is worked out again once the window frame is known: from the size the
    // dialog had when placed, with the frame added, so that a dialog centred by its size
    // is centred with its frame.
    void placeBy(Placement placement);
    host::DialogUnitScale dialogUnitScale() const { return scale_; }

    // Controls by id; null when no control has the id or it is of another kind.
    QWidget* control(int controlId) const;
    QLineEdit* entryField(int controlId) const;
    QComboBox* comboBox(int controlId) const;
    QListWidget* listBox(int controlId) const;
    QRadioButton* radioButton(int controlId) const;
    QPushButton* pushButton(int controlId) const;
    QLabel* staticText(int controlId) const;
    Notebook* notebook(int controlId) const;

    // The host's operations on controls, by id. An id that names no control of a
    // fitting kind is ignored (answering empty, -1 or false).
    //
    // Text of an entry field, a combo box (its entry text), a static text or a button,
    // cut to maxCharacters.
    std::string itemText(int controlId, std::size_t maxCharacters = std::numeric_limits<std::size_t>::max()) const;
    void setItemText(int controlId, std::string_view text);
    // Entry fields and the entry field of a combo box.
    void setTextLimit(int controlId, int characters);
    // Combo and list boxes: insertion selects nothing. Selecting notifies
    // SelectionChanged before it returns, also when the item was selected already; an
    // index outside the list selects nothing and notifies nothing.
    int insertItem(int controlId, std::string_view text);  // answers the new index
    void selectItem(int controlId, int index);
    int selectedItem(int controlId) const;  // -1 for none
    int itemCount(int controlId) const;
    // Radio buttons; the program's selection notifies nothing.
    void setChecked(int controlId, bool checked);
    bool isChecked(int controlId) const;

    // The menu bar goes above the controls, which keep their place and size. Its
    // mnemonic keys are its own: notebook tabs of the window with the same letter keep
    // the underline but leave the key to the menu bar.
    QMenuBar* attachMenu(const host::MenuTemplate& menu);
    QMenuBar* menuBar() const { return menuBar_; }
    // The item highlighted in the open menu, or in the menu bar.
    std::optional<int> highlightedMenuItem() const;

    // The system-menu model, derived from the frame words at creation.
    host::SystemMenu& systemMenu() { return systemMenu_; }
    // Updates the title-bar buttons after the model changed.
    void applySystemMenu();

    // Help requests (F1, help buttons) go to the window's handler; see help_instance.h.
    void setHelpHandler(HelpRequestHandler* handler) { helpHandler_ = handler; }
    HelpRequestHandler* helpHandler() const { return helpHandler_; }
    // What help would be about: the highlighted menu item, else the control with the
    // focus, else -1.
    int helpItemId() const;
    // Asks the handler of this dialog's window, if any, for help on helpItemId().
    void requestHelp();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HostDialog(const host::DialogTemplate& dialogTemplate, DialogProcedure& procedure, QWidget* qtParent,
               QWidget* owner, bool child);
    void buildControls(const host::DialogTemplate& dialogTemplate);
    void notify(int controlId, Notification notification);
    void deliverHelp(int itemId);
    bool delivering() const { return state_ == State::Ready; }

    enum class State { Building, Ready, Destroying };
    struct PendingPlacement {
        Placement placement;
        QSize size;              // without the frame, when placed
        QSize frameWhenApplied;  // what the frame added when taken on the screen; invalid until then
    };
    void applyPlacement(const PendingPlacement& pending);
    void placeOnceFramed();
    void reserveMenuMnemonics();

    DialogProcedure& procedure_;
    int id_;
    QWidget* owner_;
    host::FrameStyle frame_;
    host::SystemMenu systemMenu_;
    host::DialogUnitScale scale_;
    QWidget* client_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    std::vector<QMenu*> dropDowns_;
    std::map<int, QWidget*> controls_;
    HelpRequestHandler* helpHandler_ = nullptr;
    State state_ = State::Building;
    bool dismissing_ = false;
    bool dismissedBeforeRun_ = false;
    int runDepth_ = 0;
    std::optional<PendingPlacement> placeWhenShown_;
};

}  // namespace widgets
