/*
 * Moves host UTF-8 text into QString through the host's display conversion and back as UTF-8. It
 * also translates mnemonic markers between the host's "~" and Qt's "&".
 */
#include "qt_core/text_conversion.h"

#include "host/text/code_page.h"

namespace qt_core {

QString ToQString(std::string_view hostText) {
    const std::string shown = host::DisplayTextAsUtf8(hostText);
    return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

std::string ToUtf8(const QString& text) { return text.toStdString(); }

QString ToQtMnemonicText(std::string_view hostText) {
    QString text = ToQString(hostText);
    QString converted;
    converted.reserve(text.size() + 1);
    for (QChar c : text) {
        if (c == u'&') {
            // Doubles an ampersand so that Qt shows it instead of taking it as the marker: "R&D
            // ~File" becomes "R&&D &File".
            converted += u"&&";
        } else if (c == u'~') {
            converted += u'&';
        } else {
            converted += c;
        }
    }
    return converted;
}

std::string FromQtMnemonicText(const QString& qtText) {
    QString converted;
    converted.reserve(qtText.size());
    for (qsizetype i = 0; i < qtText.size(); ++i) {
        if (qtText[i] != u'&') {
            converted += qtText[i];
        } else if (i + 1 < qtText.size() && qtText[i + 1] == u'&') {
            converted += u'&';
            ++i;
        } else {
            converted += u'~';
        }
    }
    return ToUtf8(converted);
}

QString ShownMnemonicText(const QString& qtText) {
    QString shown;
    shown.reserve(qtText.size());
    for (qsizetype i = 0; i < qtText.size(); ++i) {
        if (qtText[i] != u'&') {
            shown += qtText[i];
        } else if (i + 1 < qtText.size() && qtText[i + 1] == u'&') {
            shown += u'&';
            ++i;
        }
    }
    return shown;
}

std::string CutToCharacters(const QString& text, std::size_t maxCharacters) {
    qsizetype end = 0;
    std::size_t characters = 0;
    while (end < text.size() && characters < maxCharacters) {
        // A high surrogate followed by a low one counts as one character and is stepped over
        // whole. An unpaired surrogate counts alone. With a limit of 1, an emoji followed by "x"
        // keeps both UTF-16 units of the emoji.
        const bool pair = text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate();
        end += pair ? 2 : 1;
        ++characters;
    }
    return ToUtf8(text.left(end));
}

}  // namespace qt_core
