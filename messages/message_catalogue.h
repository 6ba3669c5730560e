// The message catalogue as both programs show it: boxes whose title and text come from
// the string table, and the one routine that shows them.
#pragma once

#include "host/message_box.h"
#include "resources/message_texts.h"

#include <cstdint>
#include <string>

// Every error box: the error icon and OK alone.
inline constexpr host::MessageBoxStyle ErrorStyle{host::MessageIcon::Error, false};
// The success box: the information icon and OK alone.
inline constexpr host::MessageBoxStyle InformationStyle{host::MessageIcon::Information, false};

// One movable box with the catalogue's title and a text composed by the caller, which
// is not cut. It belongs to no window: the desktop owns it.
host::MessageBoxRequest CatalogueBox(std::uint16_t titleId, const std::string& text, host::MessageBoxStyle style);

// Shows one movable box with catalogue title and text; answers the button pressed.
int ShowMessage(std::uint16_t titleId, std::uint16_t textId, host::MessageBoxStyle style);

// The same for a text composed by the caller, which is not cut.
int ShowMessageText(std::uint16_t titleId, const std::string& text, host::MessageBoxStyle style);
