/*
 * Finds the spacing for an entry such as "Q10". `fcnGridSpacingFromQty` looks up which inputs
 * belong to the spacing, `netSpanOf` reads the span and takes off the clearances, and
 * `spacingForCount` tries spacings against `barCountForSpan` before it rounds. The span and
 * clearance inputs must already be on the line.
 */
#include <algorithm>
#include <cstdlib>

#include "barlist/functions/generation.h"
#include "barlist/functions/popup/short_entries.h"
#include "core/lengths/bar_count.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"

namespace torvik {
namespace {

using enum FunctionCode;

/// The inputs of a code that give a spacing, the span that it divides, and the clearance at each side (0 for none).
struct SpacedSpan {
    FunctionCode code;
    int spacing;
    int span;
    int clearance;
};

// The numbers are those of the prompt tables and must change with them. GRIX has two rows, input 3
// dividing the width and input 11 the length, so a lookup needs both the code and the spacing
// input.
constexpr SpacedSpan spacedSpans[] = {
    {Line, 3, 2, 9},  {Grid, 3, 2, 10},   {Grix, 3, 2, 14},    {Grix, 11, 1, 14}, {Vary, 4, 3, 8},
    {Colv, 3, 2, 7},  {Cti, 3, 2, 7},     {Ctis, 3, 2, 7},     {Rti, 4, 3, 6},    {Rtis, 4, 3, 6},
    {Bdt, 4, 3, 6},   {ThreeRt, 4, 3, 6}, {ThreeRts, 4, 3, 6}, {Bdts, 4, 3, 6},   {Circ, 2, 1, 5},
    {Mlen, 2, 1, 10}, {Macr, 2, 1, 0},    {Cmuv, 4, 3, 0},     {Radi, 2, 1, 0},   {Dnut, 3, 1, 6},
};

Length netSpanOf(const BarlineRecord& line, const SpacedSpan& row) {
    const auto in = [&](int input) { return input != 0 ? 1.0 * line.dfInputs[input] : 0.0; };
    double span = in(row.span);
    if (row.code == Grid && in(1) != in(2)) span = 0; // One spacing cannot give both ways the same count.
    // The span is the circumference inside the clearance, so the row has clearance 0 to avoid
    // taking it off twice.
    if (row.code == Radi) span = (in(1) - in(5)) * 2 * tradePi;
    // Radii 60 and 100 give 40 in either order; both must be filled in.
    if (row.code == Dnut) span = in(1) > 0 && in(2) > 0 ? std::abs(in(1) - in(2)) : 0;
    return span > 0 ? roundHalfEven(span - 2 * in(row.clearance)) : 0;
}

/// 0 when no spacing places so many.
Length spacingForCount(Length span, int bars, FunctionCode code, Units units, const Shop& shop) {
    // The offset of the first bar depends on the spacing, so the room is worked out again for each
    // trial.
    const auto roomAt = [&](Length spacing) {
        return narrowToInt32(span - 2 * std::int64_t{firstBarOffset(code, spacing, shop)});
    };
    const auto countAt = [&](Length spacing) { return barCountForSpan(roomAt(spacing), spacing); };

    // So many bars leave one gap fewer: a span of 400 with 11 bars starts at 40. The end offsets
    // can change the count, hence the steps of one unit that follow.
    Length spacing = roundHalfEven(span / (bars - 1.0));
    while (countAt(spacing) > bars) ++spacing;
    while (spacing > 0 && roomAt(spacing) > 0 && countAt(spacing) < bars) --spacing;

    // The next whole inch, else half inch, else 5 mm, where that places the same bars.
    if (units.imperial() && spacing % 2 == 0) return spacing;
    // Imperial lengths are in quarter inches. 37 tries 40, then 38, and stays 37 if both change
    // the count. The metric step is listed twice only to give both arrays the same type.
    for (const Length step : units.imperial() ? std::array{4, 2} : std::array{5, 5}) {
        if (const Length rounder = roundUpMultiple(spacing, step); countAt(rounder) == bars) return rounder;
    }
    return spacing;
}

} // namespace

std::optional<Length> fcnGridSpacingFromQty(const BarlineRecord& line, int input, std::string_view entry, Units units,
                                            const Shop& shop) {
    const int bars = entry.starts_with('Q') ? floorToInt(leadingNumber(entry.substr(1))) : 0;
    const FunctionCode code = functionCodeOf(line);
    const auto* row = std::ranges::find_if(
        spacedSpans, [&](const SpacedSpan& spaced) { return spaced.code == code && spaced.spacing == input; });
    if (bars < 2 || row == std::end(spacedSpans)) return std::nullopt;

    const Length span = netSpanOf(line, *row);
    // Two bars have a single gap, the whole net span, which is neither searched for nor rounded.
    const Length spacing = span <= 0 || bars == 2 ? span : spacingForCount(span, bars, code, units, shop);
    return spacing > 0 ? std::optional(spacing) : std::nullopt;
}

} // namespace torvik
