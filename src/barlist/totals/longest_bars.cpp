/*
 * Finds the line with the largest arc, bent width or length and words it for a printout. Each text
 * function runs largestOf with its own measure, then formats the winning line in the job's units
 * or in those asked for. Lengths and sizes are converted only for display, after the comparison.
 */
#include "barlist/totals/longest_bars.h"

#include "bends/catalogue/bend_code.h"
#include "bends/catalogue/bent_bar_width.h"
#include "core/lengths/conversion.h"
#include "core/lengths/length_text.h"
#include "core/lines/line_kinds.h"
#include "core/sizes/bar_size.h"
#include "core/sizes/size_text.h"

#include <fmt/core.h>

#include <algorithm>

namespace torvik {
namespace {

struct Extreme {
    // Points into the caller's list, so it is valid only as long as that list is.
    const BarlineRecord* line = nullptr; ///< null when no line measures above 0
    Length value = 0;
};

template <class Measure>
Extreme largestOf(std::span<const BarlineRecord> lines, Measure measure) {
    Extreme extreme;
    for (const BarlineRecord& line : lines) {
        const Length value = measure(line);
        // Starting from 0 with a strict comparison passes over lines that measure 0 or less and
        // keeps the first of equals: 0, 40, 40 names the second line.
        if (value > extreme.value) extreme = {&line, value};
    }
    return extreme;
}

/// The room that a bar takes lengthwise. Spirals are shipped coiled and do not count.
Length barLength(const BarlineRecord& line) {
    // The order of the cases matters. A line without a type has only its tag length, a spiral
    // gives 0 so that largestOf passes over it, and a filled O dimension prevails over the others.
    // Otherwise the largest single dimension counts, not their sum: 12, 40 and 12 give 40. Type FB
    // falls back on the tag length when no dimension is above 0.
    const BendCode code = BendCode(line.typ).upper();
    if (code.blank()) return line.tagLen;
    if (isRoundSpiralType(code) || code.is("SPR")) return 0;
    if (line.dim[Dim::O] != 0) return line.dim[Dim::O];

    Length longest = 0;
    for (const Dim letter : allDims) longest = std::max(longest, line.dim[letter]);
    return longest == 0 && code.is("FB") ? line.tagLen : longest;
}

std::string storedType(const BarlineRecord& line) {
    return fitWidth(rTrimNulls(line.typ), line.typ.width);
}

std::string kindText(const BarlineRecord& line, std::string_view straight) {
    return lineIsBent(line) ? "type " + storedType(line) : std::string(straight);
}

std::string lengthIn(LengthUnit shown, Length length, Units units, const Shop& shop) {
    // The number and the unit must change together, since lenText reads the length in the unit it
    // is handed. The job's own unit decides the direction of the conversion.
    if (shown != units.lengths) length = units.metric() ? mmToQuarters(length) : quartersToMm(length);
    return trimNulls(lenText(length, units.with(shown), shop));
}

/// Millimetres are followed by their feet and inches.
std::string lengthWithImperial(Length length, Units units, const Shop& shop) {
    const std::string text = lenText(length, units, shop);
    return units.metric() ? fmt::format("{}mm  ({})", text, lengthIn(LengthUnit::Imperial, length, units, shop)) : text;
}

std::string sizeShown(const BarlineRecord& line, bool imperialSizes, Units units, const Shop& shop) {
    const int size = barSizeNumber(line.szGr);
    // A hard-metric bar is named as the job names it ("15m"): it is no bar of 15 millimetres.
    if (!imperialSizes && units.sizes == SizeMode::HardMetric && isHardMetricSize(size))
        return barSizeText(std::to_string(size), units, shop);
    // When the system asked for is the job's own, the size is shown as typed; otherwise the
    // converted number is used. A 5 in an imperial job reads "#5" with imperial sizes, and "16 mm"
    // without them.
    const bool asTyped = imperialSizes == (units.sizes == SizeMode::Imperial);
    const int converted = imperialSizes ? sizeModeConvert(size, units) : softMetricSize(size);
    const std::string name = asTyped ? line.szGr.trimmed() : std::to_string(converted);
    return imperialSizes ? "#" + name : name + " mm";
}

} // namespace

std::string widestBentBarText(std::span<const BarlineRecord> lines, bool imperialSizes, Units units, const Shop& shop) {
    const Extreme arc = largestOf(lines, [](const BarlineRecord& line) { return line.dim[Dim::H]; });
    // This measure is in quarters even in a metric job, so it passes through quartersToLen before
    // it is shown. The arc is already in job units.
    const Extreme widest = largestOf(lines, [&](const BarlineRecord& line) { return bentBarWidth(line, units, shop); });

    std::vector<std::string> statistics;
    if (arc.line) {
        const int barNumber = convertSizeNumber(barSizeNumber(arc.line->szGr), SizeMode::SoftMetric);
        statistics.push_back(fmt::format("Largest h (arc):  size {}  {}  {}",
                                         imperialSizes ? std::to_string(barNumber) : arc.line->szGr.trimmed(),
                                         kindText(*arc.line, "Straight"), lengthWithImperial(arc.value, units, shop)));
    }
    if (widest.line) {
        statistics.push_back(fmt::format("Widest Bent Bar:  Mark={}   type={}   Width={}", widest.line->mark.trimmed(),
                                         storedType(*widest.line),
                                         lenText(quartersToLen(widest.value, units), units, shop)));
    }
    // Either part may be absent, and with neither the text is empty.
    return join(statistics, "   ");
}

std::string longestBarText(std::span<const BarlineRecord> lines, std::string_view stockTotals, Units units,
                           const Shop& shop) {
    const Extreme longest = largestOf(lines, barLength);
    // Without a longest bar the stock totals are left out too.
    if (!longest.line) return "";
    return fmt::format("Longest bar is:  size {}, {}, {}{}", longest.line->szGr.trimmed(),
                       kindText(*longest.line, "Straight"), lengthWithImperial(longest.value, units, shop),
                       stockTotals);
}

std::string longBarsText(std::span<const BarlineRecord> lines, LengthUnit shownLengths, bool imperialSizes,
                         std::string_view stockTotals, Units units, const Shop& shop) {
    const Extreme longest = largestOf(lines, barLength);
    if (!longest.line) return "";
    // Unlike longestBarText, this shows the length in one unit only, and names that unit when it
    // is millimetres.
    return fmt::format("Long bar is:  size {}, {}, {}{}{}", sizeShown(*longest.line, imperialSizes, units, shop),
                       kindText(*longest.line, "Str"), lengthIn(shownLengths, longest.value, units, shop),
                       shownLengths == LengthUnit::Metric ? " mm" : "", stockTotals);
}

} // namespace torvik
