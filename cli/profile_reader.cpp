#include "cli/profile_reader.h"

#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace cli {
namespace {

std::optional<std::string> ReadKey(QSettings& settings, std::string_view key) {
    QString name = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
    if (!settings.contains(name)) return std::nullopt;
    QVariant value = settings.value(name);
    // An unquoted value with commas comes back as a list; give back the text it came from.
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(", ").toStdString();
    return value.toString().toStdString();
}

}  // namespace

OpenedProfile OpenProfile(const std::optional<std::string>& file) {
    std::shared_ptr<QSettings> settings;
    if (file) {
        QString name = QString::fromStdString(*file);
        QFileInfo info(name);
        if (!info.exists()) return {{}, *file + ": no such profile file"};
        if (!info.isFile() || !info.isReadable()) return {{}, *file + ": cannot read the profile file"};
        settings = std::make_shared<QSettings>(name, QSettings::IniFormat);
    } else {
        settings = std::make_shared<QSettings>(QSettings::IniFormat, QSettings::UserScope, ProfileApplicationName,
                                               ProfileApplicationName);
    }
    if (settings->status() == QSettings::FormatError)
        return {{}, settings->fileName().toStdString() + ": not a valid profile file"};
    settings->beginGroup(ProfileApplicationName);
    return {[settings](std::string_view key) { return ReadKey(*settings, key); }, {}};
}

}  // namespace cli
