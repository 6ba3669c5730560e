// What the settings page keeps, without its widgets: the profile keys with their
// symbols, defaults and room, the compiler rule and the year. The windowed program
// and the command-line program both fill the symbol table through this.
#pragma once

#include "engine/generation_context.h"
#include "resources/product.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

inline constexpr const char* ProfileApplicationName = ProductName;

struct SettingsKey {
    const char* profileKey;
    const char* symbol;
    int controlId;
    const char* defaultValue;
    std::size_t room;  // characters kept from the profile or the field
    int fieldLimit;    // characters the field accepts; a path field takes one more than it keeps
};

// The six text settings, in the order the page loads them.
inline constexpr SettingsKey TextSettings[] = {
    {"Author", "author", 501, "", 40, 40},
    {"Company", "company", 502, "", 40, 40},
    {"RuntimeDir", "runtimepath", 506, "c:\\opendoc", 259, 260},
    {"ToolkitDir", "toolkitpath", 507, "c:\\toolkit", 259, 260},
    {"PublicDir", "publicpath", 508, "c:\\odparts\\public", 259, 260},
    {"Directory", "outputpath", 509, "c:\\odparts", 259, 260},
};

// The output directory a new profile starts with.
inline constexpr std::string_view DefaultOutputDirectory = TextSettings[5].defaultValue;
static_assert(std::string_view(TextSettings[5].symbol) == "outputpath");

// Shown by the two radio buttons of CompilerChoices rather than by a field.
inline constexpr SettingsKey CompilerSetting = {"Compiler", "compiler", 504, "tamsincc300", 259, 0};

// The year(s) field: shown and stored, never saved.
inline constexpr SettingsKey YearsSetting = {nullptr, "years", 503, "", 10, 10};

// The keys written back when the main window closes, in that order.
inline constexpr const char* SavedProfileKeys[] = {"Author",     "Company",   "Directory", "RuntimeDir",
                                                   "ToolkitDir", "PublicDir", "Compiler"};

struct CompilerChoice {
    int controlId;
    const char* label;
    const char* compiler;
    const char* runtimeLibrary;
};

inline constexpr CompilerChoice CompilerChoices[] = {
    {504, "Dravon Kelvo 2.x", "kelvocc201", "KELVORTS.LIB"},
    {505, "Dravon Tamsin 3.0", "tamsincc300", "TAMSRT30.LIB"},
};

// The first choice for exactly "kelvocc201", the second for anything else.
const CompilerChoice& CompilerChoiceFor(std::string_view storedCompiler);

// The first room characters of a UTF-8 text (a character is never split).
std::string CutToRoom(std::string_view text, std::size_t room);

// The four characters at offsets 20 to 23 of the standard 26-character date text.
std::string YearFromDateText(std::string_view dateText);
std::string CurrentYear();

const SettingsKey* FindSettingByProfileKey(std::string_view profileKey);
// The text field with that control id (the year(s) field included); null for any other.
const SettingsKey* FindTextFieldByControl(int controlId);
// The compiler button with that control id; null for any other.
const CompilerChoice* FindCompilerChoiceByControl(int controlId);

// Answers a stored profile string, or nothing for a key never written.
using ProfileReader = std::function<std::optional<std::string>(std::string_view key)>;

struct LoadedSettings {
    std::vector<std::pair<const SettingsKey*, std::string>> texts;  // in TextSettings order
    std::string compiler;                                           // as stored, kept whatever it is
    const CompilerChoice* choice = nullptr;
    std::string year;
};

// Reads every setting with its default and room.
LoadedSettings LoadSettings(const ProfileReader& profile, std::string year);

// Stores what the page stores when it is created, in the same order, in the context's symbols.
void StoreLoadedSettings(const GenerationContext& context, const LoadedSettings& settings);

// The profile entries written at close: each saved key with its symbol's current value.
std::vector<std::pair<std::string, std::string>> SettingsToSave(const GenerationContext& context);
