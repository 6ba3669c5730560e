// What a screen reader is told of a help page: a document named by its title, whose text
// reads as text and whose links are objects of their own, announced as Tab reaches them
// and followed by their action as by Enter.
#pragma once

namespace widgets {

class HelpBrowser;

void InstallHelpPageAccessible();

// Tells a screen reader which link has the keyboard focus, if one has.
void AnnounceFocusedLink(HelpBrowser& browser);

}  // namespace widgets
