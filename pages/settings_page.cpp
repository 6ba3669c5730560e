/*
 * Runs the settings page. Initialise sets field limits, reads the user's profile, shows the loaded
 * values and stores them in the symbol table under the page's own environment. After that each
 * edit is stored as it happens. Compiler buttons store on any notification, and text fields store
 * only when they lose the focus.
 */
#include "pages/settings_page.h"

#include "widgets/host_dialog.h"
#include "qt_core/profile_store.h"
#include "resources/product.h"
#include "settings/settings_model.h"
#include "state/process_state.h"

#include <string_view>

using widgets::HostDialog;
using widgets::Notification;

namespace {

// The reader owns its profile store, which is captured by value, so it can outlive this call. Each
// call reads one key's string.
ProfileReader UserProfile() {
    return [store = qt_core::ProfileStore(ProductName)](std::string_view key) { return store.readString(key); };
}

void ShowLoadedSettings(HostDialog& dialog, const LoadedSettings& settings) {
    for (const auto& [key, value] : settings.texts) dialog.setItemText(key->controlId, value);
    // Checked by the program, which notifies nothing.
    dialog.setChecked(settings.choice->controlId, true);
    dialog.setItemText(YearsSetting.controlId, settings.year);
}

}  // namespace

bool SettingsPage::initialise(HostDialog& dialog, void*) {
    for (const SettingsKey& key : TextSettings) dialog.setTextLimit(key.controlId, key.fieldLimit);
    dialog.setTextLimit(YearsSetting.controlId, YearsSetting.fieldLimit);

    // Limits are set first, then the profile is read for the current year and shown.
    const LoadedSettings settings = LoadSettings(UserProfile(), CurrentYear());
    ShowLoadedSettings(dialog, settings);
    // The context is taken from the process state, but its environment is swapped for the page's
    // own. Loaded values are therefore stored under the same record as later edits.
    GenerationContext context = GenerationContextOf(state_);
    context.env = &environment_;
    StoreLoadedSettings(context, settings);
    return false;
}

void SettingsPage::control(HostDialog& dialog, int controlId, Notification notification) {
    // A click on a compiler button stores its pair, even when it was already chosen.
    if (const CompilerChoice* choice = FindCompilerChoiceByControl(controlId)) {
        // The compiler and its runtime library are always stored together as a pair.
        state_.AppSymbolTable->addSymbol(&environment_, CompilerSetting.symbol, choice->compiler);
        state_.AppSymbolTable->addSymbol(&environment_, "runtimelib", choice->runtimeLibrary);
        return;
    }
    const SettingsKey* field = FindTextFieldByControl(controlId);
    // Text is read up to the field's room and stored only when the field loses the focus.
    if (!field || notification != Notification::LostFocus) return;
    state_.AppSymbolTable->addSymbol(&environment_, field->symbol, dialog.itemText(controlId, field->room));
}
