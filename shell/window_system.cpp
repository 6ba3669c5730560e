#include "shell/window_system.h"

#include <QMessageLogger>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "resources/product.h"

namespace {

// What Qt says while the application is created: kept back, so that a failure prints
// one line only, and passed on once the application exists.
struct HeldMessage {
    QtMsgType type;
    std::string category;
    std::string text;
};

// A message handler is a plain function, so what it holds is here; it is used only
// while the application is being created.
std::vector<HeldMessage>* heldMessages = nullptr;

std::string OneLine(std::string text) {
    for (char& each : text) {
        if (each == '\n' || each == '\r' || each == '\t') each = ' ';
    }
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// Qt's own words for the failure: the last thing it warned about, which names the
// display, rather than its general advice.
std::string FailureReason(const std::string& fatalText) {
    if (heldMessages) {
        for (auto it = heldMessages->rbegin(); it != heldMessages->rend(); ++it) {
            if (it->type != QtDebugMsg && it->type != QtInfoMsg && !OneLine(it->text).empty()) return OneLine(it->text);
        }
    }
    const std::string firstLine = fatalText.substr(0, fatalText.find('\n'));
    return OneLine(firstLine);
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        const std::string line = NoWindowSystemLine(FailureReason(text.toStdString()));
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
        // Qt aborts once this returns; the program ends as it does without a display.
        std::_Exit(0);
    }
    heldMessages->push_back({type, context.category ? context.category : "", text.toStdString()});
}

void PassOn(const HeldMessage& message) {
    QMessageLogger logger(nullptr, 0, nullptr, message.category.c_str());
    const char* text = message.text.c_str();
    switch (message.type) {
        case QtDebugMsg:
            logger.debug("%s", text);
            break;
        case QtInfoMsg:
            logger.info("%s", text);
            break;
        case QtWarningMsg:
            logger.warning("%s", text);
            break;
        default:
            logger.critical("%s", text);
            break;
    }
}

}  // namespace

std::string NoWindowSystemLine(const std::string& reason) {
    std::string line = std::string(ProductName) + ": cannot connect to the window system";
    if (!reason.empty()) line += " (" + reason + ")";
    return line + "\a\n";
}

std::unique_ptr<QApplication> ConnectToWindowSystem(int& argc, char** argv) {
    std::vector<HeldMessage> held;
    heldMessages = &held;
    const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    heldMessages = nullptr;
    for (const HeldMessage& message : held) PassOn(message);
    return application;
}
