/*
 * Merges neighbouring lines that describe the same bar in a single walk through an order of record
 * pointers. Only neighbours are compared, so the order has to bring like lines together
 * beforehand. canMerge decides on each pair, and merge picks the record that goes on and adds the
 * quantities into it. The records are changed in place, and the result points to the survivors
 * among them.
 */
#include "barlist/sort/accumulation.h"

#include "core/lines/f_column.h"
#include "core/lines/line_compare.h"
#include "core/materials/material_lookup.h"
#include "core/shop.h"

#include <algorithm>

namespace torvik {
namespace {

/// The most that the Qty column holds.
constexpr std::int64_t largestQuantity = 99999;

bool isOnFile(const BarlineRecord& line, const SortRun& run) {
    return run.shop.settings.pieceMarkMode || isSizeGradeKnown(line.szGr, run.units, run.shop);
}

// A multiplier of 0 counts as 1, so 0 and 1 agree while 0 and 2 do not.
bool sameMultiplier(double a, double b) {
    return (a == 0 ? 1 : a) == (b == 0 ? 1 : b);
}

/// Quantities can only be added while they are multiplied by the same.
bool multipliersAgree(const BarlineRecord& a, const BarlineRecord& b, MultipliersApart apart) {
    if (apart.times && !sameMultiplier(a.times, b.times)) return false;
    return !apart.others || (sameMultiplier(a.req, b.req) && sameMultiplier(a.estMult, b.estMult) &&
                             (a.plusMinus.raw() == "-") == (b.plusMinus.raw() == "-"));
}

bool sameCodes(const BarlineRecord& a, const BarlineRecord& b, const SortRun& run) {
    if (!sameText(a.mark, b.mark) || !sameText(a.szGr, b.szGr) || !sameText(a.lab, b.lab) || !sameText(a.ep, b.ep))
        return false;
    // The release or F text counts only outside detailing.
    return run.units.mode == ProgramMode::Detailing ||
           sameText(lineRelOrFText(a, run.shop), lineRelOrFText(b, run.shop));
}

bool areIdentical(const BarlineRecord& a, const BarlineRecord& b, const SortRun& run) {
    if (run.mode == SortMode::LengthOnly || !sameCodes(a, b, run) || !dimsAreEqual(a, b)) return false;
    // Only b needs the check, since accumulateLines has already passed the line that it is held
    // against.
    if (sameText(a.szGr, "ACC") || !isOnFile(b, run)) return false;
    if (run.options.varyGroupSort && a.varyGroup != b.varyGroup) return false;
    if (run.mode == SortMode::Callout && !multipliersAgree(a, b, run.apart)) return false;

    // A line may give nothing but its mark, and leave the length and the bend type to another.
    const bool marked = !a.mark.blank();
    const Length aLength = run.lengthSortKey(a);
    const Length bLength = run.lengthSortKey(b);
    // Lengths 0 and 48 agree under a mark, but not on unmarked lines.
    if (aLength != bLength && !(marked && (aLength == 0 || bLength == 0))) return false;
    return (marked && a.mark == b.mark) || sameText(a.typ, b.typ);
}

bool tellsMore(const BarlineRecord& a, const BarlineRecord& b, const SortRun& run) {
    return (run.lengthSortKey(a) > 0 && run.lengthSortKey(b) == 0) ||
           (!run.options.sortByCutLength && a.cutLen > 0 && b.cutLen == 0) || (!a.typ.blank() && b.typ.blank());
}

/// Returns the one of the two that goes on for both.
BarlineRecord& merge(BarlineRecord& a, BarlineRecord& b, const SortRun& run) {
    // The later line goes on unless the earlier one gives a length or bend type that it lacks.
    BarlineRecord& kept = tellsMore(a, b, run) ? a : b;
    const BarlineRecord& dropped = &kept == &a ? b : a;
    kept.qty += dropped.qty;
    // If only one of the two has a vary group, the kept line stays with its own value.
    if (a.varyGroup != 0 && b.varyGroup != 0) kept.varyGroup = std::max(a.varyGroup, b.varyGroup);
    if (kept.comment.blank() && !dropped.comment.blank()) kept.comment = dropped.comment;
    return kept;
}

// The sum is taken in 64 bits, so it cannot overflow before it is tested. 60000 and 50000 would
// exceed the column, so the second line starts a run of its own.
bool canMerge(const BarlineRecord& a, const BarlineRecord& b, const SortRun& run) {
    const std::int64_t sum = std::int64_t{a.qty} + b.qty;
    return sum <= largestQuantity && sum >= INT32_MIN && areIdentical(a, b, run);
}

} // namespace

LineOrder accumulateLines(const LineOrder& lines, const SortRun& run) {
    LineOrder accumulated;
    for (auto next = lines.begin(); next != lines.end();) {
        BarlineRecord* line = *next++;
        if (!isOnFile(*line, run)) continue;

        bool notesDiffer = false;
        for (; next != lines.end() && canMerge(*line, **next, run); ++next) {
            BarlineRecord& other = **next;
            // Must be asked before the merge, which may copy a note into a blank one and hide
            // which line had it.
            notesDiffer |= !line->comment.blank() && !other.comment.blank() && !sameText(line->comment, other.comment);
            line = &merge(*line, other, run);
        }
        // Cleared only after the run: a note blanked earlier would be filled again by the next
        // line that has one.
        if (notesDiffer) line->comment = "";
        line->markExists = " ";
        accumulated.push_back(line);
    }
    return accumulated;
}

} // namespace torvik
