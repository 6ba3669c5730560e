#include "qt_core/profile_store.h"

#include <QByteArray>
#include <QSettings>
#include <QStringList>

#include <memory>

#include "qt_core/text_conversion.h"

namespace qt_core {
namespace {

constexpr const char* ProfileOwner = "Quorvel";

class ProfileGroup {
public:
    ProfileGroup(const std::string& applicationName, const std::string& iniFile)
        : settings_(iniFile.empty()
                        ? std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, ProfileOwner,
                                                      ProfileOwner)
                        : std::make_unique<QSettings>(ToQString(iniFile), QSettings::IniFormat)) {
        settings_->beginGroup(ToQString(applicationName));
    }

    // Nothing for an absent key and for a profile that cannot be read. Of a damaged
    // profile, whatever lines still parse are kept, so one bad line loses no settings.
    std::optional<QVariant> read(std::string_view key) {
        const QVariant value = settings_->value(ToQString(key));
        if (settings_->status() == QSettings::AccessError || !value.isValid()) return std::nullopt;
        return value;
    }

    // A format error comes from reading what was there before, which this write replaces.
    std::error_code write(std::string_view key, const QVariant& value) {
        settings_->setValue(ToQString(key), value);
        settings_->sync();
        // QSettings tells no more than that the file could not be written.
        if (settings_->status() == QSettings::AccessError) return std::make_error_code(std::errc::io_error);
        return {};
    }

private:
    std::unique_ptr<QSettings> settings_;
};

}  // namespace

ProfileStore::ProfileStore(std::string applicationName) : applicationName_(std::move(applicationName)) {}

ProfileStore::ProfileStore(std::string applicationName, std::string iniFile)
    : applicationName_(std::move(applicationName)), iniFile_(std::move(iniFile)) {}

std::optional<std::string> ProfileStore::readString(std::string_view key) const {
    std::optional<QVariant> value = ProfileGroup(applicationName_, iniFile_).read(key);
    if (!value) return std::nullopt;
    // A value edited by hand may hold unquoted commas, which the INI format reads as a list.
    if (value->typeId() == QMetaType::QStringList) return ToUtf8(value->toStringList().join(QStringLiteral(", ")));
    if (value->typeId() == QMetaType::QByteArray) return value->toByteArray().toStdString();
    return ToUtf8(value->toString());
}

std::error_code ProfileStore::writeString(std::string_view key, std::string_view value) {
    return ProfileGroup(applicationName_, iniFile_).write(key, ToQString(value));
}

std::optional<std::string> ProfileStore::readData(std::string_view key) const {
    std::optional<QVariant> value = ProfileGroup(applicationName_, iniFile_).read(key);
    if (!value) return std::nullopt;
    if (value->typeId() == QMetaType::QByteArray) return value->toByteArray().toStdString();
    return ToUtf8(value->toString());
}

std::error_code ProfileStore::writeData(std::string_view key, std::string_view bytes) {
    return ProfileGroup(applicationName_, iniFile_).write(
        key, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace qt_core
