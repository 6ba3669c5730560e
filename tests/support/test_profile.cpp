/*
 * Clears and reads back the program's INI-format user settings group; the reading goes through a
 * throwaway copy so that only what reached the disk is seen.
 */
#include "support/test_profile.h"

#include <QFile>
#include <QSettings>

#include "support/gui_test_environment.h"
#include "support/temp_dir.h"

namespace testing_support {

void ClearProfile() {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quorvel"),
                       QStringLiteral("Quorvel"));
    settings.remove(QStringLiteral("Quorvel"));
    // sync writes the removal out at once, so a later read of the file sees it.
    settings.sync();
}

std::map<QString, QVariant> ProfileOnDisk() {
    const QString file = TestProfileDirectory() + QStringLiteral("/Quorvel/Quorvel.ini");
    TempDir scratch;
    const QString copy = QString::fromStdString(scratch / "copy.ini");
    std::map<QString, QVariant> entries;
    // No file, or a failed copy, gives an empty map.
    if (!QFile::copy(file, copy)) return entries;
    QSettings settings(copy, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Quorvel"));
    for (const QString& key : settings.childKeys()) entries[key] = settings.value(key);
    return entries;
}

}  // namespace testing_support
