#include "widgets/host_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "widgets/control_factory.h"
#include "widgets/control_id.h"
#include "widgets/dialog_accessibility.h"
#include "widgets/help_request_handler.h"
#include "widgets/menu_builder.h"
#include "widgets/notebook.h"
#include "widgets/screen_coordinates.h"
#include "qt_core/text_conversion.h"
#include "widgets/window_frame.h"
#include "widgets/window_roles.h"

namespace widgets {
namespace {

// Tab enters a group of radio buttons at its chosen button, whoever chose it; Qt would
// otherwise keep the stop on the button that last had the focus.
void KeepTabStopOn(QButtonGroup& group, QAbstractButton& chosen) {
    for (QAbstractButton* each : group.buttons()) {
        const Qt::FocusPolicy policy = each->focusPolicy();
        if (policy == Qt::NoFocus) continue;
        each->setFocusPolicy(each == &chosen ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                             : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

}  // namespace

std::unique_ptr<HostDialog> HostDialog::Create(const host::DialogTemplate& dialogTemplate, DialogProcedure& procedure,
                                               QWidget* owner, void* creationParameter) {
    QWidget* ownerWindow = owner ? owner->window() : nullptr;
    std::unique_ptr<HostDialog> dialog(new HostDialog(dialogTemplate, procedure, ownerWindow, ownerWindow, false));
    dialog->state_ = State::Ready;
    procedure.initialise(*dialog, creationParameter);
    return dialog;
}

HostDialog* HostDialog::CreateChild(const host::DialogTemplate& dialogTemplate, DialogProcedure& procedure,
                                    QWidget& parent, void* creationParameter) {
    auto* dialog = new HostDialog(dialogTemplate, procedure, &parent, &parent, true);
    dialog->state_ = State::Ready;
    QPointer<HostDialog> guard(dialog);
    procedure.initialise(*dialog, creationParameter);
    if (guard && !dialog->dismissedBeforeRun_) dialog->setVisible(dialog->frame_.visible);
    return guard.data();
}

int HostDialog::Run(const host::DialogTemplate& dialogTemplate, DialogProcedure& procedure, QWidget* owner,
                    void* creationParameter) {
    std::unique_ptr<HostDialog> dialog = Create(dialogTemplate, procedure, owner, creationParameter);
    return dialog->run();
}

HostDialog::HostDialog(const host::DialogTemplate& dialogTemplate, DialogProcedure& procedure, QWidget* qtParent,
                       QWidget* owner, bool child)
    : QDialog(qtParent, child ? Qt::Widget : Qt::Dialog),
      procedure_(procedure),
      id_(dialogTemplate.id),
      owner_(owner),
      frame_(host::FrameStyle::FromWords(dialogTemplate.flags)),
      systemMenu_(host::SystemMenu::ForFrame(frame_)) {
    const QFontMetrics metrics(font());
    scale_ = {metrics.averageCharWidth(), metrics.height()};
    setWindowTitle(qt_core::ToQString(dialogTemplate.title));

    client_ = new QWidget(this);
    const QSize clientSize(host::DialogUnitsToPixelsX(dialogTemplate.cx, scale_),
                           host::DialogUnitsToPixelsY(dialogTemplate.cy, scale_));
    client_->setFixedSize(clientSize);
    buildControls(dialogTemplate);

    if (child) {
        // QDialog turns a widget without a window type into a window of its own; a page
        // is a plain child of its parent, shown inside it.
        setWindowFlags(Qt::Widget);
        resize(clientSize);
        return;
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(client_, 0, Qt::AlignLeft | Qt::AlignTop);
    if (!frame_.sizeBorder) layout->setSizeConstraint(QLayout::SetFixedSize);
    setWindowFlags(TopLevelWindowFlags(frame_, systemMenu_.titleBarButtons(), owner_ != nullptr));
    InstallWindowRoles();
    layout->activate();
    resize(layout->sizeHint());
    placeAt({host::DialogUnitsToPixelsX(dialogTemplate.x, scale_), host::DialogUnitsToPixelsY(dialogTemplate.y, scale_)});

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, [this] { requestHelp(); });
}

HostDialog::~HostDialog() {
    // Controls must go while this object is whole: they may still report focus changes.
    state_ = State::Destroying;
    delete menuBar_;
    delete client_;
}

void HostDialog::buildControls(const host::DialogTemplate& dialogTemplate) {
    ControlEvents events;
    events.notify = [this](int controlId, Notification notification) { notify(controlId, notification); };
    events.command = [this](int commandId) { sendCommand(commandId); };
    events.help = [this] { requestHelp(); };

    const std::vector<host::ControlTemplate>& controls = dialogTemplate.controls;
    std::vector<QWidget*> built(controls.size(), nullptr);
    // Radio buttons between two controls that start a group are one group.
    std::vector<int> groups(controls.size(), 0);
    int group = 0;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const host::ControlTemplate& control = controls[i];
        if (control.hasFlag("group")) ++group;
        groups[i] = group;
        const host::PixelRect rect =
            host::ControlPixelRect(control.x, control.y, control.cx, control.cy, dialogTemplate.cy, scale_);
        QWidget* widget = CreateControl(control, rect, *client_, events);
        if (!widget) continue;
        built[i] = widget;
        if (control.id != -1) controls_.emplace(control.id, widget);  // the first of an id wins
    }

    // Within one window a new parent keeps the focus chain, so Tab still follows the template.
    NestInGroupBoxes(built);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const std::optional<std::size_t> label = LabelIndex(controls, i);
        auto* labelWidget = label ? qobject_cast<QLabel*>(built[*label]) : nullptr;
        if (!labelWidget || !built[i]) continue;
        // With a buddy Qt reads the label as a mnemonic text.
        labelWidget->setText(qt_core::ToQtMnemonicText(controls[*label].text));
        LabelControl(*labelWidget, *built[i]);
    }

    // Boxes part radio buttons as well: one group never reaches into two boxes.
    std::map<std::pair<int, QWidget*>, QButtonGroup*> radioGroups;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        auto* radio = qobject_cast<QRadioButton*>(built[i]);
        if (!radio) continue;
        QButtonGroup*& buttons = radioGroups[{groups[i], radio->parentWidget()}];
        if (!buttons) {
            buttons = new QButtonGroup(client_);
            connect(buttons, &QButtonGroup::buttonToggled, buttons,
                    [group = buttons](QAbstractButton* button, bool on) {
                        if (on) KeepTabStopOn(*group, *button);
                    });
        }
        buttons->addButton(radio);
    }
}

int HostDialog::run() {
    if (dismissedBeforeRun_) {
        dismissedBeforeRun_ = false;
        return result();
    }
    // A local loop rather than QDialog::exec, which would make the window modal for the
    // whole application: an owned dialog blocks its owner only, a window without an owner
    // blocks nothing, and the help window stays usable beside both.
    setWindowModality(owner_ ? Qt::WindowModal : Qt::NonModal);
    setResult(0);
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    QPointer<HostDialog> guard(this);
    ++runDepth_;
    show();
    loop.exec(QEventLoop::DialogExec);
    if (!guard) return 0;
    --runDepth_;
    return result();
}

void HostDialog::dismiss(int code) {
    if (runDepth_ == 0 && !isVisible()) {
        setResult(code);
        dismissedBeforeRun_ = true;
        return;
    }
    dismissing_ = true;
    done(code);
    dismissing_ = false;
}

void HostDialog::postPrivateMessage() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (delivering()) procedure_.privateMessage(*this);
        },
        Qt::QueuedConnection);
}

void HostDialog::sendCommand(int commandId) {
    if (delivering()) procedure_.command(*this, commandId);
}

void HostDialog::notify(int controlId, Notification notification) {
    if (delivering()) procedure_.control(*this, controlId, notification);
}

void HostDialog::setTitle(std::string_view title) { setWindowTitle(qt_core::ToQString(title)); }

void HostDialog::placeAt(host::WindowPosition position) {
    placeBy([position](const host::WindowRect&) { return position; });
}

void HostDialog::placeBy(Placement placement) {
    if (!isWindow()) return;
    const PendingPlacement pending{std::move(placement), size(), QSize()};
    // Settled before the move, which may come back through placeOnceFramed. On the
    // screen, this place wins over one still waiting for the frame.
    if (isVisible()) {
        placeWhenShown_.reset();
    } else {
        placeWhenShown_ = pending;
    }
    applyPlacement(pending);
}

void HostDialog::applyPlacement(const PendingPlacement& pending) {
    // Until the window is on the screen its frame adds nothing.
    const QSize frameExtra = frameGeometry().size() - size();
    host::WindowRect frame = HostWindowRect(*this);
    frame.width = pending.size.width() + frameExtra.width();
    frame.height = pending.size.height() + frameExtra.height();
    MoveWindowTo(*this, pending.placement(frame));
}

void HostDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The frame's size is known only once the window is on the screen; under a window
    // manager only once that has framed it, which comes as a move.
    if (placeWhenShown_) QTimer::singleShot(0, this, [this] { placeOnceFramed(); });
}

void HostDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // A place already taken on the screen is not taken again at the next show.
    if (placeWhenShown_ && placeWhenShown_->frameWhenApplied.isValid()) placeWhenShown_.reset();
}

bool HostDialog::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) placeOnceFramed();
    return handled;
}

void HostDialog::placeOnceFramed() {
    if (!placeWhenShown_ || !isVisible()) return;
    const QSize frameExtra = frameGeometry().size() - size();
    if (frameExtra == placeWhenShown_->frameWhenApplied) return;
    placeWhenShown_->frameWhenApplied = frameExtra;
    // A window without a frame yet may still be given one by the window manager, and
    // is placed again when it is; with no window manager none comes.
    const bool done = !frameExtra.isNull() || windowFlags().testFlag(Qt::FramelessWindowHint);
    const PendingPlacement pending = *placeWhenShown_;
    if (done) placeWhenShown_.reset();
    applyPlacement(pending);  // may move the window, and so come back here
}

QMenuBar* HostDialog::attachMenu(const host::MenuTemplate& menu) {
    if (!isWindow()) return nullptr;
    const host::WindowRect before = HostWindowRect(*this);
    delete menuBar_;
    BuiltMenuBar built = BuildMenuBar(menu, this);
    menuBar_ = built.bar;
    dropDowns_ = built.dropDowns;
    connect(menuBar_, &QMenuBar::triggered, this, [this](QAction* action) {
        const int itemId = ControlId(action);
        if (itemId != -1) sendCommand(itemId);
    });
    for (QMenu* dropDown : dropDowns_) dropDown->installEventFilter(this);

    // The bar goes on top of the controls, so the window grows by its height; its
    // lower-left corner stays where it was.
    layout()->setMenuBar(menuBar_);
    layout()->activate();
    if (frame_.sizeBorder) resize(layout()->sizeHint());
    if (placeWhenShown_) {
        const PendingPlacement pending = *placeWhenShown_;
        applyPlacement(pending);
    } else {
        placeAt({before.left, before.bottom});
    }
    reserveMenuMnemonics();
    return menuBar_;
}

void HostDialog::reserveMenuMnemonics() {
    // Qt alternates between widgets of one window that grab the same key; the menu bar
    // keeps its keys, and the notebook tabs that share a letter with it give theirs up.
    QList<QKeySequence> keys;
    for (QAction* action : menuBar_->actions()) {
        const QKeySequence key = QKeySequence::mnemonic(action->text());
        if (!key.isEmpty()) keys.append(key);
    }
    for (Notebook* notebook : findChildren<Notebook*>()) {
        if (notebook->window() == this) notebook->reserveMnemonics(keys);
    }
}

std::optional<int> HostDialog::highlightedMenuItem() const {
    if (!menuBar_) return std::nullopt;
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (popup && std::find(dropDowns_.begin(), dropDowns_.end(), popup) != dropDowns_.end()) {
        const int itemId = ControlId(popup->activeAction());
        if (itemId != -1) return itemId;
    }
    const int itemId = ControlId(menuBar_->activeAction());
    if (itemId != -1) return itemId;
    return std::nullopt;
}

void HostDialog::applySystemMenu() {
    if (!isWindow()) return;
    const Qt::WindowFlags flags = TopLevelWindowFlags(frame_, systemMenu_.titleBarButtons(), owner_ != nullptr);
    if (flags == windowFlags()) return;
    const bool shown = isVisible();
    setWindowFlags(flags);  // hides the window
    if (shown) show();
}

int HostDialog::helpItemId() const {
    if (std::optional<int> item = highlightedMenuItem()) return *item;
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !isAncestorOf(focus)) return -1;
    return EnclosingControlId(focus, this);
}

void HostDialog::requestHelp() {
    auto* activeWindow = qobject_cast<HostDialog*>(window());
    if (activeWindow) activeWindow->deliverHelp(activeWindow->helpItemId());
}

void HostDialog::deliverHelp(int itemId) {
    if (helpHandler_ && delivering()) helpHandler_->helpRequested(*this, itemId);
}

void HostDialog::keyPressEvent(QKeyEvent* event) {
    if (!isWindow()) {
        // A page hands its keys to the window it sits in, so Escape in a page is the
        // window's cancel command and never dismisses the page.
        event->ignore();
        return;
    }
    if (event->matches(QKeySequence::Cancel)) {
        sendCommand(CommandCancel);
        return;
    }
    QDialog::keyPressEvent(event);
}

void HostDialog::closeEvent(QCloseEvent* event) {
    if (dismissing_ || !delivering()) {
        event->accept();
        return;
    }
    event->ignore();
    // The field being edited reports its loss of focus before the procedure sees the
    // close request, so what was typed there last is not lost.
    QPointer<QWidget> focus = QApplication::focusWidget();
    if (focus && isAncestorOf(focus)) focus->clearFocus();
    QPointer<HostDialog> guard(this);
    procedure_.closeRequest(*this);
    if (guard && isVisible() && focus) focus->setFocus(Qt::OtherFocusReason);
}

bool HostDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
        qobject_cast<QMenu*>(watched)) {
        const int itemId = helpItemId();
        for (int open = 0; open < 16; ++open) {  // nested drop-downs close one by one
            QWidget* popup = QApplication::activePopupWidget();
            if (!popup) break;
            popup->close();
        }
        deliverHelp(itemId);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace widgets
