/*
 * Works out the length of a lap splice from a short typed code. lapCodeParse() cleans the text and
 * reads it from left to right into a LapCode, where a part left at 0 was not given. lapLength()
 * takes a missing size from its caller, looks up the diameter and computes whole inches for
 * compression or tension before it turns them into the job's unit. lapCodeIsValid() goes through
 * the same parser, so a code is judged by the reading that its length comes from.
 */
#include "core/lengths/laps.h"

#include <algorithm>
#include <cmath>

#include "core/lengths/conversion.h"
#include "core/numbers/rounding.h"
#include "core/sizes/bar_size.h"
#include "core/text/digits.h"
#include "core/text/text.h"

namespace torvik {
namespace {

struct LappedBar {
    int size;
    double inches;
};

constexpr LappedBar lappedBars[] = {{3, 0.375}, {4, 0.500},  {5, 0.625},  {6, 0.750},  {7, 0.875}, {8, 1.000},
                                    {9, 1.128}, {10, 1.270}, {11, 1.410}, {14, 1.693}, {18, 2.257}};

constexpr int largestSplicedSize = 11; ///< Larger bars have no class B or C lap of their own.
constexpr double shortestLapInches = 12;
constexpr double yieldPsi = 60000;

std::string squeezed(std::string_view text) {
    return replaceAll(trimUpper(text), " ", "");
}

/// Takes the first character off when it is one of `allowed`; else 0.
char take(std::string_view& text, std::string_view allowed) {
    if (text.empty() || !contains(allowed, text.front())) return 0;
    const char first = text.front();
    text.remove_prefix(1);
    return first;
}

/// A fifth of an inch or more counts as a whole one.
int wholeInches(double inches) {
    const int whole = floorToInt(inches);
    return inches - whole >= 0.2 ? whole + 1 : whole;
}

// For 11BO28E the factor is 1.5, the divisor 20 * sqrt(8000) = 1788.9 and caseOne 70.9 inches;
// case 2 makes that 106.4 and class B 138.3, which counts as 139. A coated top bar would reach
// 1.95 and is held at 1.7. The minimum of 12 inches comes before the class B factor, so a class B
// lap is at least 16.
int tensionInches(const LapCode& code, const LappedBar& bar, bool coated) {
    const double factor = std::min((code.position == 'T' ? 1.3 : 1.0) * (coated ? 1.5 : 1.0), 1.7);
    const double divisor = (bar.size <= 6 ? 25 : 20) * std::sqrt(code.strength * 1000.0);
    const double caseOne = yieldPsi * factor * bar.inches / divisor;
    const double development = std::max(code.lapCase == 2 ? 1.5 * caseOne : caseOne, shortestLapInches);
    return wholeInches(code.spliceClass == 'B' && bar.size <= largestSplicedSize ? 1.3 * development : development);
}

int compressionInches(const LappedBar& bar) {
    return bar.size <= largestSplicedSize ? wholeInches(std::max(30 * bar.inches, shortestLapInches)) : 0;
}

} // namespace

double standardBarInches(int size) {
    const auto* bar = std::ranges::find(lappedBars, size, &LappedBar::size);
    return bar != std::end(lappedBars) ? bar->inches : 0;
}

LapCode lapCodeParse(std::string_view text) {
    const std::string squeezedText = squeezed(text);
    std::string_view rest = squeezedText;
    LapCode code;
    if (const int size = barSizeNumber(rest); size >= 3 && size <= 18) {
        code.size = size;
        rest.remove_prefix(std::min<std::size_t>(size < 10 ? 1 : 2, rest.size()));
    }
    // The size test keeps a lone class letter, as in 11C, from being taken for a suffix. Whatever
    // closing letter stands here is dropped, but only E means coated.
    if (rest.size() > 1 && !isDigit(rest.back())) {
        code.coated = rest.back() == 'E';
        rest.remove_suffix(1);
    }
    code.spliceClass = take(rest, "ABC");
    if (code.spliceClass == 0 || code.spliceClass == 'C') return code;
    code.position = take(rest, "TO");
    const char lapCase = code.position != 0 ? take(rest, "12") : '\0';
    if (lapCase == 0) return code;
    code.lapCase = lapCase - '0';
    // Strength is read last, so a strength other than 0 proves that class, position and case were
    // read too. lapCodeIsValid() and lapLength() rely on this.
    if (const char strength = take(rest, "345678")) code.strength = strength - '0';
    return code;
}

bool lapCodeIsValid(std::string_view text) {
    const LapCode code = lapCodeParse(text);
    if (code.spliceClass != 'C') return code.strength != 0;
    // A compression code must be nothing but an optional size and the C: 11C and C pass, 11CE and
    // 14C do not.
    const std::string typed = squeezed(text);
    const std::string size = typed.substr(0, typed.size() - 1);
    return size.empty() || (isAllDigits(size) && code.size != 0 && code.size <= largestSplicedSize);
}

bool asksForLapCodes(std::string_view text) {
    return squeezed(text) == "LAP?";
}

Length lapLength(std::string_view code, int barSize, bool coated, Units units) {
    const LapCode lap = lapCodeParse(code);
    const int size = lap.size != 0 ? lap.size : sizeModeConvert(barSize, units);
    const LappedBar bar{size, standardBarInches(size)};
    if (bar.inches == 0) return 0;

    int inches = 0;
    if (lap.spliceClass == 'C') inches = compressionInches(bar);
    if (lap.strength != 0) inches = tensionInches(lap, bar, coated || lap.coated);
    return units.imperial() ? inches * quartersPerInch : roundHalfEven(inches * mmPerInch);
}

} // namespace torvik
