/*
 * Supplies a fixed HTML page explaining F1, the Help menu's General Help and Help Index, and
 * underlined links.
 */
#include "widgets/using_help_page.h"

namespace widgets {

QString UsingHelpHtml() {
    // The text is markup built at compile time and is not passed through translation, so it always
    // shows in English.
    return QStringLiteral(
        "<html><head><title>Using Help</title></head><body>"
        "<h1>Using Help</h1>"
        "<p>Help is there wherever you work:</p>"
        "<ul>"
        "<li>Press <b>F1</b> for help on the field or button that has the keyboard focus, "
        "or on the menu item that is highlighted.</li>"
        "<li>Choose <b>General Help</b> from the Help menu for an overview of the window "
        "you are working in.</li>"
        "<li>Choose <b>Help Index</b> from the Help menu to see every help topic in "
        "alphabetical order. Double-click a topic, or select it and press Enter, to read "
        "it.</li>"
        "<li>Underlined words in a help page lead to related topics; click one to follow "
        "it.</li>"
        "</ul>"
        "<p>The help window stays open while you work; close it when you no longer need "
        "it.</p>"
        "</body></html>");
}

}  // namespace widgets
