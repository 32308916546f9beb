/*
 * Converts between Windows-1252 bytes and Qt's UTF-16 strings one character at a time, with one
 * 32-entry table read by index one way and searched the other.
 */
#include "platform/qt_text.h"

namespace torvik {
namespace {

// Windows-1252 is Latin-1 but for these 32 codes. The five that it leaves unassigned stand for themselves.
constexpr unsigned char firstSpecial = 0x80;
constexpr std::u16string_view specials = u"\x20AC\x0081\x201A\x0192\x201E\x2026\x2020\x2021"
                                         u"\x02C6\x2030\x0160\x2039\x0152\x008D\x017D\x008F"
                                         u"\x0090\x2018\x2019\x201C\x201D\x2022\x2013\x2014"
                                         u"\x02DC\x2122\x0161\x203A\x0153\x009D\x017E\x0178";

bool isSpecial(std::size_t code) {
    return code >= firstSpecial && code < firstSpecial + specials.size();
}

// U+20AC is first in the table and becomes 0x80; U+0081 is found at place 1 and stays 0x81; U+0080
// is in neither range nor table and becomes "?".
char encode(char16_t code) {
    if (code <= 0xFF && !isSpecial(code)) return static_cast<char>(code);
    const std::size_t place = specials.find(code);
    return place == std::u16string_view::npos ? '?' : static_cast<char>(firstSpecial + place);
}

} // namespace

QString toQString(std::string_view text) {
    QString converted;
    converted.reserve(static_cast<qsizetype>(text.size()));
    for (const char byte : text) {
        // By way of unsigned char, since a signed char of 0x80 would widen to 0xFF80 and miss the
        // table.
        const char16_t code = static_cast<unsigned char>(byte);
        converted += QChar(isSpecial(code) ? specials[code - firstSpecial] : code);
    }
    return converted;
}

std::string fromQString(const QString& text) {
    std::string converted;
    converted.reserve(static_cast<std::size_t>(text.size()));
    // A character past U+FFFF takes two units; skipping the low one leaves a single "?".
    for (const QChar character : text)
        if (!character.isLowSurrogate()) converted += encode(character.unicode());
    return converted;
}

} // namespace torvik
