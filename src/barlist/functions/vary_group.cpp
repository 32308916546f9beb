/*
 * Builds the series of bars between two example bars and returns it as the lines of one vary
 * group. varyGroupExpand puts the examples at the ends and fills the steps with barBetween, which
 * interpolates lengths and dimensions and recomputes bent bars. The series is then ordered for
 * grouping, merged by length, ordered for display and only after that marked, because the marks
 * depend on how many lines remain.
 */
#include "barlist/functions/vary_group.h"

#include <algorithm>
#include <cstdlib>

#include "barlist/functions/marks/vary_marks.h"
#include "bends/catalogue/right_triangles.h"
#include "bends/lengths/compute_line.h"
#include "core/lengths/length_rounding.h"
#include "core/lines/dimension_rules.h"
#include "core/lines/function_codes.h"
#include "core/lines/line_kinds.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"

namespace torvik {
namespace {

/// Three even steps do not make a right triangle, so one offset of a changing slope is left to follow from the rest.
void freeOneOffset(BarlineRecord& bar, const BarlineRecord& first, const BarlineRecord& last, bool evenlySpaceH,
                   const Shop& shop) {
    // The side that is to step evenly keeps its interpolated value, so the other one is freed.
    const Dim freed = evenlySpaceH ? Dim::K : Dim::H;
    for (const RightTriangle& triangle : rightTrianglesOfType(bar.typ, shop)) {
        const auto sides = {triangle.slope, triangle.first, triangle.second};
        const bool complete = std::ranges::all_of(sides, [&](Dim side) { return bar.dim[side] > 0; });
        const bool changes = std::ranges::any_of(sides, [&](Dim side) { return first.dim[side] != last.dim[side]; });
        // Halfway between sides 3, 4, 5 and 5, 12, 13 lie 4, 8, 9, but 16 + 64 is 80 and not 81.
        // Clearing one side lets the line computation settle it. A triangle with a side already
        // open, or with equal sides in both examples, is left alone.
        if (complete && changes) bar.dim[triangle.first == freed ? triangle.first : triangle.second] = 0;
    }
}

/// `value` moved to the nearest whole number of increments from `from`, but not past `to`.
Length inEvenIncrements(Length value, Length from, Length to, Length increment) {
    // From 100 to 200 in increments of 60, the value 195 gives 95 / 60, rounded to 2, so 220,
    // which the clamp brings back to 200. The bounds are sorted because a series may also shrink.
    // The factor 1.0 moves the subtraction to floating point, where it cannot overflow.
    const std::int64_t increments = roundHalfEven64((1.0 * value - from) / increment);
    return narrowToInt32(
        std::clamp<std::int64_t>(from + increments * increment, std::min(from, to), std::max(from, to)));
}

/// The bar that lies `part` of the way from `first` to `last`.
BarlineRecord barBetween(const BarlineRecord& first, const BarlineRecord& last, double part, const VaryOptions& options,
                         Units units, const Shop& shop) {
    const auto between = [&](Length from, Length to) { return roundHalfEven(from + part * (1.0 * to - from)); };
    BarlineRecord bar = first;
    bar.tagLen = between(first.tagLen, last.tagLen);
    bar.cutLen = between(first.cutLen, last.cutLen);
    // A length that both examples share is kept exactly, without rounding.
    if (first.tagLen != last.tagLen) bar.tagLen = roundLenIfSet(bar.tagLen, units, shop);
    if (first.cutLen != last.cutLen && roundsCutLengthsToInch(units, shop))
        bar.cutLen = roundLenToInch(bar.cutLen, units);
    if (!lineIsBent(bar)) return bar;

    for (const Dim dim : allDims) {
        if (first.dim[dim] == last.dim[dim]) continue;
        bar.dim[dim] = between(first.dim[dim], last.dim[dim]);
        // Increments and whole inches are measures of length, so other dimensions keep their plain
        // interpolated value.
        if (dimIsNotLength(bar.typ, dim)) continue;
        if (options.increment > 0)
            bar.dim[dim] = inEvenIncrements(bar.dim[dim], first.dim[dim], last.dim[dim], options.increment);
        if (options.wholeInch) bar.dim[dim] = roundLenToInch(bar.dim[dim], units);
    }
    // This has to follow the loop, since it tests the finished sides, and precede the computation,
    // which works from the cleared one.
    freeOneOffset(bar, first, last, options.evenlySpaceH, shop);
    return computeBarLineLengths(bar, units, shop).line;
}

/// Each line takes in the bars after it that are within the variance of its own length.
std::vector<BarlineRecord> groupedByVariance(const std::vector<BarlineRecord>& bars, Length variance) {
    std::vector<BarlineRecord> lines;
    for (const BarlineRecord& bar : bars) {
        // The comparison is with the bar that opened the line, so differences do not add up: with
        // a variance of 10, length 100 takes in 108, but 116 opens a new line. A variance of 0
        // merges nothing, not even equal lengths.
        if (variance > 0 && !lines.empty() && std::abs(std::int64_t{bar.tagLen} - lines.back().tagLen) <= variance) {
            lines.back().qty = narrowToInt32(std::int64_t{lines.back().qty} + bar.qty);
        } else {
            lines.push_back(bar);
        }
    }
    return lines;
}

} // namespace

std::vector<BarlineRecord> varyGroupExpand(const BarlineRecord& first, const BarlineRecord& last,
                                           const VaryOptions& options, std::int32_t varyGroup, Units units,
                                           const Shop& shop) {
    if (options.count < 2 || options.count > maxBarLines) return {};
    std::vector<BarlineRecord> bars{first};
    // With a count of 5 the parts are 0.25, 0.5 and 0.75; a count of 2 leaves just the examples.
    for (int i = 1; i < options.count - 1; ++i)
        bars.push_back(barBetween(first, last, i / (options.count - 1.0), options, units, shop));
    bars.push_back(last);

    // Grouping starts from the end whose length the lines take.
    if ((first.tagLen <= last.tagLen) != options.towardsShorter) std::ranges::reverse(bars);
    std::vector<BarlineRecord> lines = groupedByVariance(bars, options.variance);
    // The lines now run shortest first if towardsShorter is set, else longest first, so they are
    // turned exactly when that is not the order asked for.
    if (options.towardsShorter == options.longestFirst) std::ranges::reverse(lines);

    // Marks follow the display order, whichever example bar ends up on top. The loop below does
    // not test for the end, so there must be at least one mark per line.
    const std::vector<std::string> marks =
        varyMarkInterpolate(first.mark, last.mark, countOf(lines), options.count, units);
    auto mark = marks.begin();
    for (BarlineRecord& line : lines) {
        line.mark = *mark++;
        line.varyGroup = varyGroup;
        lineDrawingLinksClear(line, false);
        if (shop.settings.varyGroupRound5mm) roundMetricLineLengths(line, units);
    }
    return lines;
}

} // namespace torvik
