#pragma once

#include "core/lengths/units.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace torvik {

struct Shop;

/// Whether the grid form keeps to six characters, as the files and reports have it, or shows the whole length.
enum class GridCut : std::uint8_t { SixCharacters, None };

/// The grid form: "25-022" for 25 ft 2 1/2 in, "  1234" for millimetres, empty for 0. Outside an estimate it is
/// cut rather than grown, so that from 100 feet the quarter digit is lost and from a kilometre the first digit of the
/// millimetres; uncut, "100-002" and " 1234567" keep them.
std::string lenText(Length length, Units units, const Shop& shop, GridCut cut = GridCut::SixCharacters);

/// The grid form, but a whole number of inches as 300".
std::string lenTextWholeInches(Length length, Units units, const Shop& shop);

/// The grid form, but inches and the inch mark under 49 inches; odd quarters only where the shop wants them so.
std::string lenTextShortInches(Length length, Units units, const Shop& shop);

/// The grid form, but inches, fraction mark and inch mark under 37 inches.
std::string lenTextShortInchesFraction(Length length, Units units, const Shop& shop);

/// The grid form in the job's unit or, converted, in the other one.
std::string lenTextDualUnits(Length length, bool convert, Units units, const Shop& shop,
                             GridCut cut = GridCut::SixCharacters);

/// As lenTextDualUnits(), with millimetres rounded to the inch where lengths are.
std::string lenTextRoundedOther(Length length, bool convert, Units units, const Shop& shop);

/// Millimetres in the imperial grid form, to the nearest inch.
std::string mmLenTextAsImperial(Length millimetres, Units units, const Shop& shop);

/// The grid form of a text that holds decimal feet: "25.5" gives "25-06 ".
std::string decimalFeetText(std::string_view text, Units units, const Shop& shop);

/// The grid form of a text typed with an inch mark; any other text as it is.
std::string inchesTextQuarters(std::string_view text, Units units, const Shop& shop);

/// A grid-form text, right-trimmed, with the shop's fraction mark (when it has one) for the quarter digit.
std::string quarterFractionText(std::string_view gridText, const Shop& shop);

/// A grid-form text with foot and inch marks: 25'-2".
std::string lenTextWithMarks(std::string_view gridText, const Shop& shop);

/// Every "-0" as "- ".
std::string dropInchZero(std::string_view text);

struct OddEighths {
    int eighths = 0;  ///< 1, 3, 5 or 7; 0 when the length has no odd eighth
    std::string text; ///< without its quarter when the eighths take its place
};

/// The odd eighths of an inch by which millimetres exceed the feet and inches of their printed text.
OddEighths oddEighthsResidue(double millimetres, std::string_view text, bool quarterDigitShown, const Shop& shop);

// The forms for fixed columns of printouts and bend pictures. They follow no setting.

/// Metres in 6 characters: " 1.500", "  .500".
std::string lenTextMetres(double millimetres);

/// " 25- 2": at least 6 characters.
std::string lenTextFromInches(int inches);

/// " 25- 2 1/2". From 100 feet the half is dropped.
std::string lenTextHalfInches(int halfInches);

/// "25-02 1/2": 9 characters.
std::string lenTextFraction(Length quarters);

/// " 0-002": 6 characters.
std::string lenTextFixedWidth(Length quarters);

/// "  25022": the fixed-width form without its dash.
std::string lenTextSeven(Length quarters);

/// A text that is too long only by its padding, right-aligned in 7 characters.
std::string fitRight7(std::string_view text);

} // namespace torvik
