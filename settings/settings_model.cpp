/*
 * Applies the settings rules to the constant tables of its header: lookups by profile key or
 * control id, cutting texts to their room, and reading the year out of a date text. LoadSettings
 * reads the profile with defaults and sets the compiler choice that StoreLoadedSettings then
 * reads, so it must run first.
 */
#include "settings/settings_model.h"

#include "host/text/date_text.h"

const CompilerChoice& CompilerChoiceFor(std::string_view storedCompiler) {
    // Only an exact "kelvocc201" picks the first choice; an empty or unknown stored value falls to
    // the second.
    return storedCompiler == CompilerChoices[0].compiler ? CompilerChoices[0] : CompilerChoices[1];
}

std::string CutToRoom(std::string_view text, std::size_t room) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes belong to the character before them.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // Cuts at the lead byte of the character after room characters. With room 2, "aé" followed
        // by "b" keeps three bytes, and "é" stays whole.
        if (characters == room) return std::string(text.substr(0, i));
        ++characters;
    }
    return std::string(text);
}

std::string YearFromDateText(std::string_view dateText) {
    // A text shorter than 24 bytes gives an empty year instead of reading past its end.
    return dateText.size() >= 24 ? std::string(dateText.substr(20, 4)) : std::string();
}

std::string CurrentYear() { return YearFromDateText(host::LocalDateText()); }

const SettingsKey* FindSettingByProfileKey(std::string_view profileKey) {
    for (const auto& key : TextSettings)
        if (profileKey == key.profileKey) return &key;
    // The compiler key is found as well, so SettingsToSave reaches its symbol. YearsSetting has no
    // profile key and is never found here.
    if (profileKey == CompilerSetting.profileKey) return &CompilerSetting;
    return nullptr;
}

const SettingsKey* FindTextFieldByControl(int controlId) {
    for (const auto& key : TextSettings)
        if (key.controlId == controlId) return &key;
    return controlId == YearsSetting.controlId ? &YearsSetting : nullptr;
}

const CompilerChoice* FindCompilerChoiceByControl(int controlId) {
    for (const auto& choice : CompilerChoices)
        if (choice.controlId == controlId) return &choice;
    return nullptr;
}

LoadedSettings LoadSettings(const ProfileReader& profile, std::string year) {
    auto read = [&](const SettingsKey& key) {
        // A key never written falls back to its default, and one written empty stays empty. Both
        // stored values and defaults are cut to the key's room.
        return CutToRoom(profile(key.profileKey).value_or(key.defaultValue), key.room);
    };
    LoadedSettings settings;
    for (const auto& key : TextSettings) settings.texts.emplace_back(&key, read(key));
    settings.compiler = read(CompilerSetting);
    settings.choice = &CompilerChoiceFor(settings.compiler);
    settings.year = std::move(year);
    return settings;
}

void StoreLoadedSettings(const GenerationContext& context, const LoadedSettings& settings) {
    for (const auto& [key, value] : settings.texts) context.store(key->symbol, value);
    // "runtimelib" follows the choice, so an unknown stored compiler gets the second choice's
    // library while "compiler" keeps the stored text.
    context.store("runtimelib", settings.choice->runtimeLibrary);
    context.store(CompilerSetting.symbol, settings.compiler);
    context.store(YearsSetting.symbol, settings.year);
}

std::vector<std::pair<std::string, std::string>> SettingsToSave(const GenerationContext& context) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const char* profileKey : SavedProfileKeys) {
        // The found key is used without a null check, so every saved key must name a setting that
        // FindSettingByProfileKey finds.
        entries.emplace_back(profileKey, context.value(FindSettingByProfileKey(profileKey)->symbol));
    }
    return entries;
}
