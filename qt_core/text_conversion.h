// Strings stay UTF-8 bytes everywhere; these are the only crossings to and from QString.
#pragma once

#include <QString>

#include <cstddef>
#include <string>
#include <string_view>

namespace qt_core {

// Text that is not UTF-8 is shown as code page 437.
QString ToQString(std::string_view hostText);
std::string ToUtf8(const QString& text);

// "~" marks the mnemonic in host texts; Qt marks it with "&" and needs "&&" for an ampersand.
QString ToQtMnemonicText(std::string_view hostText);
std::string FromQtMnemonicText(const QString& qtText);
// A Qt mnemonic text as it reads on the screen: no marker, "&&" as one ampersand.
QString ShownMnemonicText(const QString& qtText);

// The text cut to at most this many characters (code points, never half of one).
std::string CutToCharacters(const QString& text, std::size_t maxCharacters);

}  // namespace qt_core
