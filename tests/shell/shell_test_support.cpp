#include "shell_test_support.h"

#include <QApplication>
#include <QFile>
#include <QSettings>

#include "host/centre_over_owner.h"
#include "host/ui/host_dialog.h"
#include "host/ui/screen_coordinates.h"
#include "support/gui_test_environment.h"
#include "support/temp_dir.h"

namespace shell_test {

void ClearProfile() {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quorvel"),
                       QStringLiteral("Quorvel"));
    settings.remove(QStringLiteral("Quorvel"));
    settings.sync();
}

std::map<QString, QVariant> ProfileOnDisk() {
    const QString file = testing_support::TestProfileDirectory() + QStringLiteral("/Quorvel/Quorvel.ini");
    testing_support::TempDir scratch;
    const QString copy = QString::fromStdString(scratch / "copy.ini");
    std::map<QString, QVariant> entries;
    if (!QFile::copy(file, copy)) return entries;
    QSettings settings(copy, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Quorvel"));
    for (const QString& key : settings.childKeys()) entries[key] = settings.value(key);
    return entries;
}

host::WindowPosition CentredWithItsFrame(const QWidget& dialog, const host::WindowRect& owner) {
    return host::CentredOverOwner(host::ui::HostWindowRect(dialog), owner, host::ui::DesktopSize());
}

host::ui::HostDialog* VisibleDialog(int dialogId) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<host::ui::HostDialog*>(widget);
        if (dialog && dialog->id() == dialogId && dialog->isVisible()) return dialog;
    }
    return nullptr;
}

}  // namespace shell_test
