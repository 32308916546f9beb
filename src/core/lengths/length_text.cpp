/*
 * Lays out stored lengths as text for the grid, for notes and for fixed columns. Most grid forms
 * end in lenText(), which picks the imperial or the metric layout; the inch forms branch to
 * inchesText() for short or whole lengths. Other functions take a finished grid text and put marks
 * into it, finding the quarter digit by its place after the dash, so the layout in
 * imperialGridText() and the test in hasQuarterPlace() must agree. The fixed-column forms build on
 * one another, from lenTextFromInches() and lenTextFraction() up to lenTextSeven(), and ask for no
 * shop.
 */
#include "core/lengths/length_text.h"

#include "core/lengths/conversion.h"
#include "core/lengths/length_entry.h"
#include "core/lengths/length_rounding.h"
#include "core/numbers/number_format.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"

#include <fmt/core.h>

#include <array>
#include <cstdlib>

namespace torvik {
namespace {

// In quarters, 4800. From here on the feet take three digits, and the fixed-column forms have no
// room for the quarters.
constexpr Length hundredFeet = 100 * quartersPerFoot;

/// The marks for one, two and three quarters of an inch.
using FractionMarks = std::array<char, 3>;

// A length split by its size, with the sign kept apart so that no part is negative: -1210 quarters
// are "-", 25 feet, 2 inches and 2 quarters.
struct FeetAndInches {
    std::string sign;
    std::int64_t feet;
    std::int64_t inches;
    std::int64_t quarters;

    char quarterDigit() const { return quarters == 0 ? ' ' : static_cast<char>('0' + quarters); }
};

FeetAndInches feetAndInches(Length length) {
    // Widened before abs(), because the lowest 32-bit value has no positive counterpart of its own
    // width.
    const std::int64_t size = std::abs(std::int64_t{length});
    return {length < 0 ? "-" : "", size / quartersPerFoot, size / quartersPerInch % 12, size % quartersPerInch};
}

bool isNoMark(char mark) {
    return mark == '\0' || mark == ' ';
}

FractionMarks shopMarks(const Shop& shop) {
    return {shop.settings.fractionQuarterMark, shop.settings.fractionHalfMark, shop.settings.fractionThreeQuarterMark};
}

/// Before an inch mark a quarter digit would join the inches, so there a fraction mark is never missing.
FractionMarks marksBeforeInchMark(const Shop& shop) {
    constexpr FractionMarks standard{'\xBC', '\xBD', '\xBE'};
    FractionMarks marks = shopMarks(shop);
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (isNoMark(marks[i])) marks[i] = standard[i];
    }
    return marks;
}

// True for exactly three characters after the first dash, as in "25-022". A blank third one also
// counts, so callers trim first or check the digit.
bool hasQuarterPlace(std::string_view text) {
    const std::size_t dash = text.find('-');
    return dash != std::string_view::npos && text.size() == dash + 4;
}

std::string withFractionMark(std::string text, const FractionMarks& marks) {
    if (hasQuarterPlace(text) && contains("123", text.back())) {
        // The digit itself picks the mark, 1 to 3 giving index 0 to 2, so the test above also
        // keeps the index within the array.
        const char mark = marks[text.back() - '1'];
        if (!isNoMark(mark)) text.back() = mark;
    }
    return text;
}

std::string imperialGridText(Length length, Units units, const Shop& shop, GridCut cut) {
    const FeetAndInches parts = feetAndInches(length);
    std::string feet = parts.sign + (parts.feet == 0 ? "" : std::to_string(parts.feet));
    // A minus sign alone in the feet would read "--02", the length calculator's shorthand: under a foot a negative
    // length shows its 0 feet, as "-0-02" beside "-1-06".
    if (feet == "-") feet = "-0";
    std::string text =
        fmt::format("{}-{:02}{}", padLeft(feet, units.estimating() ? 5 : 2), parts.inches, parts.quarterDigit());
    // The trimmed size decides, so a blank quarter place alone does not cause a cut: "100-002"
    // becomes "100-00", while "100-00 " stays.
    if (cut == GridCut::SixCharacters && !units.estimating() && trimmedView(text).size() > 6)
        text = safeLeft(trimmedView(text), 6);
    // Only the blank next to the dash is filled, so the width holds: "  -02 " becomes " 0-02 ".
    if (feet.empty() && shop.settings.zeroFeet) text = replaceAll(text, " -", "0-");
    return shop.variants.customerStyleDropInchZero ? dropInchZero(text) : text;
}

std::string inchesText(Length length, const Shop& shop) {
    const FeetAndInches parts = feetAndInches(length);
    std::string text = parts.sign + std::to_string(parts.feet * 12 + parts.inches);
    if (parts.quarters != 0) text += marksBeforeInchMark(shop)[parts.quarters - 1];
    return text + '"';
}

bool isWholeInches(Length length) {
    return length % quartersPerInch == 0;
}

} // namespace

std::string lenText(Length length, Units units, const Shop& shop, GridCut cut) {
    if (length == 0) return {};
    if (units.imperial()) return imperialGridText(length, units, shop, cut);
    const int width = units.estimating() ? 8 : 6;
    return cut == GridCut::None ? padLeft(std::to_string(length), width) : rightField(std::to_string(length), width);
}

// In an imperial job 0 counts as whole inches and prints as 0", where lenText() would give an
// empty text.
std::string lenTextWholeInches(Length length, Units units, const Shop& shop) {
    return units.imperial() && isWholeInches(length) ? inchesText(length, shop) : lenText(length, units, shop);
}

std::string lenTextShortInches(Length length, Units units, const Shop& shop) {
    const bool inInches = length < 49 * quartersPerInch && (isWholeInches(length) || shop.settings.shortInchFraction);
    return units.imperial() && inInches ? inchesText(length, shop) : lenText(length, units, shop);
}

std::string lenTextShortInchesFraction(Length length, Units units, const Shop& shop) {
    return units.imperial() && length < 37 * quartersPerInch ? inchesText(length, shop) : lenText(length, units, shop);
}

std::string lenTextDualUnits(Length length, bool convert, Units units, const Shop& shop, GridCut cut) {
    if (!convert) return lenText(length, units, shop, cut);
    // Length and units have to change together, or the new number would be laid out in the form of
    // the old unit.
    return lenText(units.imperial() ? quartersToExactMm(length) : mmToQuarters(length), units.inOtherUnit(), shop, cut);
}

std::string lenTextRoundedOther(Length length, bool convert, Units units, const Shop& shop) {
    if (convert && units.metric() && roundsLengthsToInch(units, shop)) return mmLenTextAsImperial(length, units, shop);
    return lenTextDualUnits(length, convert, units, shop);
}

std::string mmLenTextAsImperial(Length millimetres, Units units, const Shop& shop) {
    return lenText(roundLength(mmToQuarters(millimetres)), units.with(LengthUnit::Imperial), shop);
}

std::string decimalFeetText(std::string_view text, Units units, const Shop& shop) {
    const double feet = leadingNumber(text);
    // 25.53 feet are 1225.44 quarters and give "25-061" where the shop wants quarters; otherwise
    // they are 306.36 inches, rounded to 306, and give "25-06 ".
    const Length length = shop.settings.decimalFeetQuarters
                              ? roundHalfUp(feet * quartersPerFoot)
                              : narrowToInt32(std::int64_t{roundHalfUp(feet * 12)} * quartersPerInch);
    return lenText(length, units, shop);
}

std::string inchesTextQuarters(std::string_view text, Units units, const Shop& shop) {
    if (!contains(text, '"')) return std::string(text);
    // Fractions finer than a quarter are cut off: 30.6" is 122.4 quarters, kept as 122, and reads
    // " 2-062".
    return lenText(floorToInt(leadingNumber(text) * quartersPerInch), units, shop);
}

std::string quarterFractionText(std::string_view gridText, const Shop& shop) {
    return withFractionMark(rTrimNulls(gridText), shopMarks(shop));
}

std::string lenTextWithMarks(std::string_view gridText, const Shop& shop) {
    // The mark has to go in first, while three characters still follow the dash; taking out the
    // leading inch zero below would hide the quarter place.
    std::string text = withFractionMark(trimNulls(gridText), marksBeforeInchMark(shop));
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) return text;
    // The zero goes before the foot mark comes in, since that insertion moves the dash. "25-02"
    // becomes "25-2" and then 25'-2".
    if (text.compare(dash, 2, "-0") == 0) text.erase(dash + 1, 1);
    text.insert(dash, "'");
    return replaceAll(text + '"', "-00\"", "-0\"");
}

std::string dropInchZero(std::string_view text) {
    return replaceAll(text, "-0", "- ");
}

// Takes the quarter off the printed text, reads what is left back as a length and counts the
// eighths that the millimetres exceed it by. 7686.675 mm printed as "25-022" leaves "25-02", which
// is 7670.8 mm; the 15.875 mm between them are 5 eighths. An even count is a quarter, a half or
// nothing, which the printed text can show by itself, so that text comes back untouched.
OddEighths oddEighthsResidue(double millimetres, std::string_view text, bool quarterDigitShown, const Shop& shop) {
    std::string wholeInches(text);
    if (!quarterDigitShown) {
        for (const char mark : shopMarks(shop)) {
            if (!isNoMark(mark)) std::erase(wholeInches, mark);
        }
    } else if (hasQuarterPlace(trimmedView(text))) {
        wholeInches = trimNulls(text);
        wholeInches.pop_back();
    }
    // lengthOfText() gives quarters here, whatever the job's unit, because it is passed
    // imperialUnits.
    const double shown = lengthOfText(wholeInches, imperialUnits, shop) * mmPerInch / quartersPerInch;
    const int eighths = roundHalfUp((millimetres - shown) / mmPerInch * 8);
    // A negative odd count leaves a remainder of -1, so a text that exceeds the millimetres gets
    // no eighths.
    if (eighths % 2 == 1 && eighths < 8) return {eighths, wholeInches};
    return {0, std::string(text)};
}

std::string lenTextMetres(double millimetres) {
    return millimetres == 0 ? padLeft("", 6) : formatNumberRight(millimetres / 1000, "##.000");
}

std::string lenTextFromInches(int inches) {
    // Feet are floored and inches counted up from them, so -1 inch reads " -1-11". This differs
    // from feetAndInches(), which splits the size and puts the sign in front.
    return fmt::format("{:3}-{:2}", floorToInt(inches / 12.0), (inches % 12 + 12) % 12);
}

std::string lenTextHalfInches(int halfInches) {
    const bool showsHalf = halfInches % 2 != 0 && halfInches < hundredFeet / 2;
    // The floor lets the half be added upwards for negative lengths too. 605 halves are 302 inches
    // and a half, " 25- 2 1/2".
    return lenTextFromInches(floorToInt(halfInches / 2.0)) + (showsHalf ? " 1/2" : "");
}

std::string lenTextFraction(Length quarters) {
    constexpr std::array<std::string_view, 4> fractions{"", "1/4", "1/2", "3/4"};
    constexpr int width = 9;
    if (quarters == 0) return padLeft("", width);
    // Halving the quarters gives the half-inches that lenTextHalfInches() expects. It drops the
    // half at this size, so 4810 quarters show only 100 feet and 2 inches.
    if (quarters >= hundredFeet) return fitWidth(lenTextHalfInches(quarters / 2), width);
    const FeetAndInches parts = feetAndInches(quarters);
    const std::string feet = parts.sign + std::to_string(parts.feet);
    return fitWidth(fmt::format("{:>2}-{:02} {}", feet, parts.inches, fractions[parts.quarters]), width);
}

std::string lenTextFixedWidth(Length quarters) {
    std::string text = safeLeft(lenTextFraction(quarters), 6);
    if (quarters < hundredFeet) {
        // The cut leaves "25-02 " of "25-02 1/2", and the quarter digit takes the blank place:
        // "25-022".
        text.back() = feetAndInches(quarters).quarterDigit();
    } else {
        // From 100 feet the inches come padded with a blank, so "100- 2" needs its zero: "100-02".
        for (const std::size_t inchDigit : {4, 5}) {
            if (text[inchDigit] == ' ') text[inchDigit] = '0';
        }
    }
    return text;
}

std::string lenTextSeven(Length quarters) {
    if (quarters == 0) return padLeft("", 7);
    return (quarters < hundredFeet ? "  " : " ") + replaceAll(lenTextFixedWidth(quarters), "-", "");
}

std::string fitRight7(std::string_view text) {
    const std::string_view trimmed = trimmedView(text);
    // A text with more than seven characters of its own comes back whole, so no digit is lost.
    return text.size() > 7 && trimmed.size() <= 7 ? padLeft(trimmed, 7) : std::string(text);
}

} // namespace torvik
