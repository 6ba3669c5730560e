/*
 * Runs the polling behind ModalWatcher and uses it in ModalBoxDismisser to record each message box
 * that opens and then close it.
 */
#include "support/modal_watcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>

namespace testing_support {

ModalWatcher::ModalWatcher(Action action, std::chrono::milliseconds deadline)
    : action_(std::move(action)), deadline_(std::chrono::steady_clock::now() + deadline) {
    timer_.setInterval(10);
    // The timer fires only while an event loop runs, such as the one a blocking call starts, so
    // poll runs during that call until the deadline.
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
}

namespace {

// The window that a blocking call runs: a modal one, or else a dialog that runs its own
// loop without being modal (an application window without an owner).
QWidget* RunningWindow() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return qobject_cast<QDialog*>(QApplication::activeWindow());
}

}  // namespace

void ModalWatcher::poll() {
    QWidget* modal = RunningWindow();
    // The deadline is checked before anything else, so a window the action keeps declining is
    // still shut. A QDialog is ended with done(0) so that its exec returns.
    if (std::chrono::steady_clock::now() > deadline_) {
        timedOut_ = true;
        timer_.stop();
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(0);
        else if (modal) modal->close();
        return;
    }
    // last_ is a QPointer, so once the handled window is destroyed it becomes null, and a new
    // window at the same address is not skipped.
    if (!modal || modal == last_ || !modal->isVisible()) return;
    if (action_(*modal)) {
        last_ = modal;
        ++handled_;
    }
}

ModalBoxDismisser::ModalBoxDismisser(std::chrono::milliseconds deadline)
    : watcher_(
          [this](QWidget& modal) {
              auto* box = qobject_cast<QMessageBox*>(&modal);
              if (!box) return false;
              boxes_.push_back({box->windowTitle(), box->text(), box->icon(), box->textFormat(),
                                box->windowModality(), box->parentWidget() != nullptr,
                                static_cast<int>(box->buttons().size())});
              // A box without an OK button is ended with done(0), so its blocking exec still
              // returns.
              if (QAbstractButton* ok = box->button(QMessageBox::Ok)) ok->click();
              else box->done(0);
              return true;
          },
          deadline) {}

}  // namespace testing_support
