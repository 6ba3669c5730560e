// Test main of the widget tests: one QApplication for the whole run, and a profile and
// data folders of their own so that no test touches the user's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "support/gui_test_environment.h"

namespace {

QString profileDirectory;

}  // namespace

QString testing_support::TestProfileDirectory() { return profileDirectory; }

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const bool listing = GTEST_FLAG_GET(list_tests);
    // Test discovery runs the binary outside CTest's environment, and a developer may run
    // it without a display: neither needs a real screen.
    const bool noDisplay = qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (listing || (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && noDisplay)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    QTemporaryDir scratch;
    if (!listing) {
        if (!scratch.isValid()) return 1;
        profileDirectory = scratch.filePath(QStringLiteral("profile"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, profileDirectory);
        QStandardPaths::setTestModeEnabled(true);
        // The template store of Generate, which is not one of Qt's paths.
        qputenv("XDG_DATA_HOME", scratch.filePath(QStringLiteral("data")).toUtf8());
    }
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
