/*
 * Writes numbers into pictures and fixed-width fields. formatNumberText() parses the picture into
 * places, rounds the value to as many decimals as the picture has places for, and then lays out
 * the whole and the fraction digits separately, with the sign in front. The rounding works on
 * decimal digits held as text. The field functions build on that result or on the general number
 * form and then fit it to a width.
 */
#include "core/numbers/number_format.h"

#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/text/text.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace torvik {
namespace {

/// One position of a picture: a place for a digit ('0' or '#'), or a literal character.
struct Place {
    char symbol;
    bool holdsDigit;
};

struct Picture {
    std::vector<Place> whole;
    std::vector<Place> fraction;
    bool hasPoint = false;
    bool grouped = false;
};

struct Digits {
    std::string whole; ///< without leading zeros
    std::string fraction;
};

Picture readPicture(std::string_view text) {
    Picture picture;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::vector<Place>& places = picture.hasPoint ? picture.fraction : picture.whole;
        // A backslash at the very end has nothing to protect and becomes a literal itself.
        if (c == '\\' && i + 1 < text.size()) {
            places.push_back({text[++i], false});
        } else if (c == '.' && !picture.hasPoint) {
            picture.hasPoint = true;
        } else if (c == ',') {
            // One comma switches grouping on for the whole part; its position does not matter.
            picture.grouped = true;
        } else {
            places.push_back({c, c == '0' || c == '#'});
        }
    }
    return picture;
}

std::size_t digitPlaces(const std::vector<Place>& places) {
    return static_cast<std::size_t>(std::ranges::count_if(places, &Place::holdsDigit));
}

/// The digit places from the first '0' on, which are filled even where the number has no digit.
template <class Iterator>
std::size_t forcedPlaces(Iterator first, Iterator last) {
    // The fraction is passed in reverse, so there the count runs from its last '0' back to the
    // point. Whole places "#0#" force two digits, and fraction places "0##" force one.
    first = std::find_if(first, last, [](Place place) { return place.holdsDigit && place.symbol == '0'; });
    return static_cast<std::size_t>(std::count_if(first, last, [](Place place) { return place.holdsDigit; }));
}

// Adds one in the last place: "199" becomes "200", and "99" grows to "100".
void increment(std::string& digits) {
    auto digit = digits.rbegin();
    for (; digit != digits.rend() && *digit == '9'; ++digit) *digit = '0';
    if (digit == digits.rend()) {
        digits.insert(digits.begin(), '1');
    } else {
        ++*digit;
    }
}

/// Rounds the 15 significant decimal digits, not the binary value, so that 1.005 gives 1.01 as it does on paper.
Digits roundedDigits(double magnitude, std::size_t decimals) {
    const std::string scientific = fmt::format("{:.14e}", magnitude);
    // The text is one digit, a point, 14 digits and an "e", so the exponent starts at position 17.
    // This holds because the magnitude has no minus sign.
    const int exponent = std::stoi(scientific.substr(17));
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, 14);
    // Puts the units digit first for small values too: 0.05 has exponent -2 and becomes "005...".
    if (exponent < 0) digits.insert(0, static_cast<std::size_t>(-exponent), '0');

    // Keeps the whole digits, the decimals and one more digit that decides the rounding. For 1.005
    // with two decimals that is "1005"; the last 5 is dropped and "100" rises to "101", which is
    // 1.01.
    digits.resize(static_cast<std::size_t>(std::max(exponent, 0)) + 1 + decimals + 1, '0');
    const bool roundsUp = digits.back() >= '5';
    digits.pop_back();
    if (roundsUp) increment(digits);

    // Counted from the end, because the increment may have added a digit in front.
    const std::size_t point = digits.size() - decimals;
    // Stopping at the point leaves the whole part empty for a value below 1, even when all digits
    // are 0.
    const std::size_t first = std::min(digits.find_first_not_of('0'), point);
    return {digits.substr(first, point - first), digits.substr(point)};
}

std::string wholePart(std::string digits, const Picture& picture) {
    const std::size_t forced = forcedPlaces(picture.whole.begin(), picture.whole.end());
    if (digits.size() < forced) digits.insert(0, forced - digits.size(), '0');

    std::string text;
    std::size_t left = digits.size();
    // Writes digits until `remaining` of them are left. With grouping, a comma follows whenever a
    // multiple of three is still to come, as in 1,234,567.
    const auto writeUntil = [&](std::size_t remaining) {
        while (left > remaining) {
            text += digits[digits.size() - left--];
            if (picture.grouped && left > 0 && left % 3 == 0) text += ',';
        }
    };
    std::size_t placesLeft = digitPlaces(picture.whole);
    for (const Place place : picture.whole) {
        if (place.holdsDigit) {
            // The first place also takes the digits that have no place of their own: 1234 in "##"
            // writes "123" there and "4" at the second. A place the number does not reach writes
            // nothing.
            writeUntil(--placesLeft);
        } else {
            text += place.symbol;
        }
    }
    // Needed for a picture such as ".00", which has no whole place to write the digits of 12.5.
    if (picture.hasPoint) writeUntil(0);
    return text;
}

std::string fractionPart(std::string digits, const Picture& picture) {
    if (!picture.hasPoint) return {};
    const std::size_t forced = forcedPlaces(picture.fraction.rbegin(), picture.fraction.rend());
    while (digits.size() > forced && digits.back() == '0') digits.pop_back();

    // The point stays even when no decimals follow it: 2 in "#.##" gives "2.".
    std::string text = ".";
    std::size_t next = 0;
    for (const Place place : picture.fraction) {
        if (!place.holdsDigit) {
            text += place.symbol;
        } else if (next < digits.size()) {
            text += digits[next++];
        }
    }
    return text;
}

std::string millionsText(double value, std::size_t width) {
    // Leaves one character for the "M": width 6 gives the picture "#.000", and 1234567 becomes
    // "1.235M".
    const std::string picture = ("#." + std::string(width, '0')).substr(0, width - 1);
    const std::string text = formatNumberText(value / 1e6, picture) + "M";
    const std::size_t point = text.find('.');
    const bool losesOnlyDecimals = point != std::string::npos && point > 0 && point + 1 < width;
    // Cuts decimals without rounding again, so 12345678 in width 6 goes from "12.346M" to
    // "12.34M".
    return text.size() > width && losesOnlyDecimals ? text.substr(0, width - 1) + "M" : text;
}

} // namespace

std::string formatNumberText(double value, std::string_view picture) {
    // Infinity and NaN must leave here, since roundedDigits() expects digits and an exponent.
    if (picture.empty() || !std::isfinite(value)) return numberText(value);
    const Picture places = readPicture(picture);
    const Digits digits = roundedDigits(std::abs(value), digitPlaces(places.fraction));
    // A negative value that rounds to zero loses its minus: -0.004 in "0.00" gives "0.00".
    const bool showsZero = digits.whole.empty() && digits.fraction.find_first_not_of('0') == std::string::npos;
    return (value < 0 && !showsZero ? "-" : "") + wholePart(digits.whole, places) +
           fractionPart(digits.fraction, places);
}

std::string formatNumberRight(double value, std::string_view picture) {
    return rightField(formatNumberText(value, picture), countOf(picture));
}

std::string rightField(std::string_view text, int width) {
    return padLeft(safeRight(text, width), width);
}

std::string numberField(double value, int width) {
    if (!std::isfinite(value)) return rightField("", width);
    // Ten to the power of the width is the first number with too many digits: in width 6, 999999
    // is written out and 1000000 becomes "1.000M".
    if (width > 1 && value >= std::pow(10.0, width)) return millionsText(value, static_cast<std::size_t>(width));
    return rightField(numberText(std::floor(value)), width);
}

std::string weightTonsText(std::int64_t pounds, bool estimating) {
    constexpr std::int64_t poundsPerTon = 2000;
    // Must come before the minimum of one ton below, which would turn nothing into 1.
    if (pounds == 0) return {};
    const std::int64_t weight = std::abs(pounds);
    const double tons = static_cast<double>(weight + 100) / poundsPerTon;
    // Halves round up, so 3000 pounds give 2 tons, and a small weight such as 900 pounds still
    // shows as 1.
    const std::int64_t wholeTons = std::max<std::int64_t>((weight + poundsPerTon / 2) / poundsPerTon, 1);
    const std::string text =
        estimating && tons < 10000 ? formatNumberText(tons, "######.0") : std::to_string(wholeTons);
    return pounds < 0 ? text + "-" : text;
}

} // namespace torvik
