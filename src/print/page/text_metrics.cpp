/*
 * Computes text widths and line heights in twips from built-in tables, without asking a screen or
 * printer for its fonts. The constructor fixes the face, the weight and the em size, and the
 * measures scale with that em. In the fixed-pitch face each character has the same width; in the
 * other face the character code picks an advance from the regular or the bold table.
 */
#include "print/page/text_metrics.h"

#include "core/text/text.h"

#include <algorithm>
#include <array>

namespace torvik {
namespace {

// Advances in the tables are parts of this em: a regular "A" of 1366 at 12 points, an em of 240
// twips, is 1366 * 240 / 2048, about 160 twips wide.
constexpr double unitsPerEm = 2048;
// A share of the em: at 12 points 0.6 * 240 = 144 twips, which is ten characters to the inch.
constexpr double monoPitch = 0.6;

// The advance of each Windows-1252 character from the blank on. Italics are as wide as uprights.
using Advances = std::array<short, 224>;
// clang-format off
constexpr Advances sansAdvances = {
     569,  569,  727, 1139, 1139, 1821, 1366,  391,  682,  682,  797, 1196,  569,  682,  569,  569,
    1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139,  569,  569, 1196, 1196, 1196, 1139,
    2079, 1366, 1366, 1479, 1479, 1366, 1251, 1593, 1479,  569, 1024, 1366, 1139, 1706, 1479, 1593,
    1366, 1593, 1479, 1366, 1251, 1479, 1366, 1933, 1366, 1366, 1251,  569,  569,  569,  961, 1139,
     682, 1139, 1139, 1024, 1139, 1139,  569, 1139, 1139,  455,  455, 1024,  455, 1706, 1139, 1139,
    1139, 1139,  682, 1024,  569, 1139, 1024, 1479, 1024, 1024, 1024,  684,  532,  684, 1196,  569,
    1139,  569,  455, 1139,  682, 2048, 1139, 1139,  682, 2048, 1366,  682, 2048,  569, 1251,  569,
     569,  455,  455,  682,  682,  717, 1139, 2048,  682, 2048, 1024,  682, 1933,  569, 1024, 1366,
     569,  682, 1139, 1139, 1139, 1139,  532, 1139,  682, 1509,  758, 1139, 1196,  682, 1509, 1131,
     819, 1124,  682,  682,  682, 1180, 1100,  569,  682,  682,  748, 1139, 1708, 1708, 1708, 1251,
    1366, 1366, 1366, 1366, 1366, 1366, 2048, 1479, 1366, 1366, 1366, 1366,  569,  569,  569,  569,
    1479, 1479, 1593, 1593, 1593, 1593, 1593, 1196, 1593, 1479, 1479, 1479, 1479, 1366, 1366, 1251,
    1139, 1139, 1139, 1139, 1139, 1139, 1821, 1024, 1139, 1139, 1139, 1139,  569,  569,  569,  569,
    1139, 1139, 1139, 1139, 1139, 1139, 1139, 1124, 1251, 1139, 1139, 1139, 1139, 1024, 1139, 1024,
};
// Must keep the same character order as the regular table, because `width` uses one index for
// both.
constexpr Advances sansBoldAdvances = {
     569,  682,  971, 1139, 1139, 1821, 1479,  487,  682,  682,  797, 1196,  569,  682,  569,  569,
    1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139,  682,  682, 1196, 1196, 1196, 1251,
    1997, 1479, 1479, 1479, 1479, 1366, 1251, 1593, 1479,  569, 1139, 1479, 1251, 1706, 1479, 1593,
    1366, 1593, 1479, 1366, 1251, 1479, 1366, 1933, 1366, 1366, 1251,  682,  569,  682, 1196, 1139,
     682, 1139, 1251, 1139, 1251, 1139,  682, 1251, 1251,  569,  569, 1139,  569, 1821, 1251, 1251,
    1251, 1251,  797, 1139,  682, 1251, 1139, 1593, 1139, 1139, 1024,  797,  573,  797, 1196,  569,
    1139,  569,  569, 1139, 1024, 2048, 1139, 1139,  682, 2048, 1366,  682, 2048,  569, 1251,  569,
     569,  569,  569, 1024, 1024,  717, 1139, 2048,  682, 2048, 1139,  682, 1933,  569, 1024, 1366,
     569,  682, 1139, 1139, 1139, 1139,  573, 1139,  682, 1509,  758, 1139, 1196,  682, 1509, 1131,
     819, 1124,  682,  682,  682, 1180, 1139,  569,  682,  682,  748, 1139, 1708, 1708, 1708, 1251,
    1479, 1479, 1479, 1479, 1479, 1479, 2048, 1479, 1366, 1366, 1366, 1366,  569,  569,  569,  569,
    1479, 1479, 1593, 1593, 1593, 1593, 1593, 1196, 1593, 1479, 1479, 1479, 1479, 1366, 1366, 1251,
    1139, 1139, 1139, 1139, 1139, 1139, 1821, 1139, 1139, 1139, 1139, 1139,  569,  569,  569,  569,
    1251, 1251, 1251, 1251, 1251, 1251, 1251, 1124, 1251, 1251, 1251, 1251, 1251, 1139, 1251, 1139,
};
// clang-format on

/// Any font may be named in the preferences; those of fixed pitch are known by these words.
Typeface typefaceNamed(std::string_view name) {
    // Compared with the name in capitals, so a new word must be written in capitals too. A word
    // matches anywhere in the name, as in "Courier New"; a name with none of them is measured as
    // Sans.
    constexpr std::string_view fixedPitchWords[] = {"COURIER", "ROMAN-8", "MONO", "CONSOL", "FIXED", "TERMINAL"};
    const std::string upper = upperCase(name);
    const auto inName = [&](std::string_view word) { return contains(upper, word); };
    return isBlank(name) || std::ranges::any_of(fixedPitchWords, inName) ? Typeface::Mono : Typeface::Sans;
}

} // namespace

// The font is read once, here; changing it later does not change the measures of this object.
TextMetrics::TextMetrics(const PageFont& font)
    : typeface_(typefaceNamed(font.name)), bold_(font.bold), em_(font.size * twipsPerPoint) {}

double TextMetrics::width(char character) const {
    if (typeface_ == Typeface::Mono) return monoPitch * em_;
    // Control characters print as blanks.
    const std::size_t code = std::max<std::size_t>(static_cast<unsigned char>(character), ' ');
    // Both tables start at the blank and hold 224 entries, so codes 32 to 255 give indexes 0 to
    // 223. The cast to unsigned keeps characters from 128 up inside that range where `char` is
    // signed.
    return (bold_ ? sansBoldAdvances : sansAdvances)[code - ' '] * em_ / unitsPerEm;
}

// A plain sum without kerning, so the widths of two pieces add up to the width of the whole. An
// empty text is 0 wide.
double TextMetrics::width(std::string_view text) const {
    double sum = 0;
    for (const char character : text) sum += width(character);
    return sum;
}

double TextMetrics::ascent() const {
    // Weight makes no difference here. At 12 points the baseline lies about 200 twips down in Mono
    // and 217 in Sans.
    return (typeface_ == Typeface::Mono ? 0.833 : 0.905) * em_;
}

double TextMetrics::lineHeight() const {
    // At 12 points this is about 272 twips in Mono and 268 in Sans, more than the 240 of a row in
    // the text grid, which does not use it.
    return (typeface_ == Typeface::Mono ? 1.133 : 1.117) * em_;
}

} // namespace torvik
