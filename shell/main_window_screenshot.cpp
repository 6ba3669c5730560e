// Grabs the main window as it looks with the staged installation and the defaults of a
// first start, for the README. Run by scripts/screenshot.sh on the offscreen platform.
#include "shell/main_window.h"
#include "shell/startup.h"
#include "state/process_state.h"
#include "widgets/qt_message_box_service.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s INSTALL_FOLDER OUTPUT.png\n", argv[0]);
        return 64;
    }
    QApplication application(argc, argv);
    // A first start: no profile of the user's is read or written.
    QTemporaryDir profile;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, profile.path());

    ProcessState state(QDir(QString::fromLocal8Bit(argv[1])).absolutePath().toStdString());
    // A user's own catalogue would show in the list: the picture is of the installed one.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    widgets::QtMessageBoxService boxes;
    LoadTemplates(state, boxes);
    MainWindowProcedure procedure(state, boxes);
    auto window = CreateMainWindow(procedure);
    if (!window) return 1;
    window->show();
    QApplication::processEvents();
    if (!window->grab().save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
