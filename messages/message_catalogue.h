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

// The keyword id under which the help file explains the message: "message-9006".
std::string MessageHelpKeyword(std::uint16_t messageId);

// Shows one movable box with catalogue title and text; answers the button pressed. Its
// arguments leave no room for a service, so it shows through the one installed here:
// start-up installs the program's, tests a recorder. nullptr restores the default, which
// writes "title: text" to standard error. Everything else that shows a box is handed
// the service instead.
int ShowMessage(std::uint16_t titleId, std::uint16_t textId, host::MessageBoxStyle style);
void SetMessageBoxService(host::MessageBoxService* service);
