// Acting on the windows that a blocking call opens and runs. Create the watcher right
// before the call: every 10 ms it looks at the active modal window, or else the active
// dialog (a window without an owner runs without being modal), and offers each new one
// to the action. At the deadline it gives up and closes whatever modal window is
// still open, so a test fails instead of hanging.
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <vector>

namespace testing_support {

class ModalWatcher {
public:
    // Answers whether it dealt with the window; one it declines is offered again.
    using Action = std::function<bool(QWidget& modal)>;

    explicit ModalWatcher(Action action, std::chrono::milliseconds deadline = std::chrono::seconds(10));
    ModalWatcher(const ModalWatcher&) = delete;
    ModalWatcher& operator=(const ModalWatcher&) = delete;

    int handled() const { return handled_; }
    bool timedOut() const { return timedOut_; }

private:
    void poll();

    Action action_;
    std::chrono::steady_clock::time_point deadline_;
    QTimer timer_;
    QPointer<QWidget> last_;
    int handled_ = 0;
    bool timedOut_ = false;
};

struct ModalBoxRecord {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat textFormat = Qt::AutoText;
    Qt::WindowModality modality = Qt::NonModal;
    bool hasParent = false;
    int buttonCount = 0;
};

// Presses OK on every message box that opens, after writing down what it showed.
class ModalBoxDismisser {
public:
    explicit ModalBoxDismisser(std::chrono::milliseconds deadline = std::chrono::seconds(10));

    const std::vector<ModalBoxRecord>& boxes() const { return boxes_; }
    bool timedOut() const { return watcher_.timedOut(); }

private:
    std::vector<ModalBoxRecord> boxes_;
    ModalWatcher watcher_;
};

}  // namespace testing_support
