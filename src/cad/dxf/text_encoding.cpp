/*
 * Converts text between Windows-1252, one byte per character, and the ways in which a file can
 * store it. Decoding takes one character at a time off the front, be it an escape, a UTF-8
 * sequence or a plain byte, and maps its code point to a byte. Encoding goes the other way, byte
 * by byte.
 */
#include "cad/dxf/text_encoding.h"

#include <fmt/core.h>

#include <algorithm>
#include <bit>
#include <charconv>

namespace torvik {
namespace {

/// The characters 128 to 159. All others have the same number in Unicode.
constexpr std::u16string_view windowsExtras =
    u"\u20AC\x81\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\x8D\u017D\x8F"
    u"\x90\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\x9D\u017E\u0178";
constexpr unsigned firstExtra = 128;
constexpr std::string_view escape = "\\U+";
constexpr std::size_t escapeLength = 7;

char fromUnicode(unsigned point) {
    if (point < 256) return static_cast<char>(point);
    if (point == 0x2205 || point == 0x2300) return '\xD8'; // both serve as the diameter sign
    // Points above 0xFFFF are ruled out first: cut to 16 bits, 0x120AC would pass for the euro
    // sign, 0x20AC.
    const std::size_t extra = point > 0xFFFF ? windowsExtras.npos : windowsExtras.find(static_cast<char16_t>(point));
    return extra == windowsExtras.npos ? '?' : static_cast<char>(firstExtra + extra);
}

unsigned toUnicode(unsigned char byte) {
    return byte >= firstExtra && byte - firstExtra < windowsExtras.size() ? windowsExtras[byte - firstExtra] : byte;
}

struct Decoded {
    char character;
    std::size_t length;
};

Decoded decodeFirst(std::string_view stored, DxfEncoding encoding) {
    if (stored.starts_with(escape) && stored.size() >= escapeLength) {
        unsigned point = 0;
        const char* end = stored.data() + escapeLength;
        // All four digits must be hexadecimal; otherwise the backslash is read as an ordinary
        // character.
        if (std::from_chars(stored.data() + escape.size(), end, point, 16).ptr == end)
            return {fromUnicode(point), escapeLength};
    }
    const auto lead = static_cast<unsigned char>(stored.front());
    // The number of leading one bits is the length of a UTF-8 sequence. It is 0 for ASCII and 1
    // for a stray continuation byte; these, and a sequence cut off by the end of the text, are
    // taken as one plain byte.
    const auto length = static_cast<std::size_t>(std::countl_one(lead));
    if (encoding != DxfEncoding::Utf8 || length < 2 || length > std::min<std::size_t>(4, stored.size()))
        return {stored.front(), 1};
    // For E2 82 AC the lead leaves 2, then 2 << 6 | 2 is 0x82, and 0x82 << 6 | 0x2C is 0x20AC,
    // which becomes byte 0x80.
    unsigned point = lead & (0x7FU >> length);
    for (const char next : stored.substr(1, length - 1))
        point = point << 6U | (static_cast<unsigned char>(next) & 0x3FU);
    return {fromUnicode(point), length};
}

// Expects a point from 0x80 to 0xFFFF: 0xE9 becomes C3 A9.
void appendUtf8(std::string& stored, unsigned point) {
    if (point < 0x800) {
        stored += static_cast<char>(0xC0U | point >> 6U);
    } else {
        stored += static_cast<char>(0xE0U | point >> 12U);
        stored += static_cast<char>(0x80U | (point >> 6U & 0x3FU));
    }
    stored += static_cast<char>(0x80U | (point & 0x3FU));
}

} // namespace

std::string decodeDxfText(std::string_view stored, DxfEncoding encoding) {
    std::string text;
    while (!stored.empty()) {
        const Decoded first = decodeFirst(stored, encoding);
        text += first.character;
        stored.remove_prefix(first.length);
    }
    return text;
}

std::string encodeDxfText(std::string_view text, DxfEncoding encoding) {
    std::string stored;
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte < ' ')
            stored += ' ';
        else if (byte < firstExtra || encoding == DxfEncoding::Windows1252)
            stored += character;
        else if (encoding == DxfEncoding::Utf8)
            appendUtf8(stored, toUnicode(byte));
        else
            stored += fmt::format("{}{:04X}", escape, toUnicode(byte));
    }
    return stored;
}

} // namespace torvik
