/*
 * Evens out and groups the pieces of a range so that nearly equal bars can be treated as one. One
 * step snaps short bars to a common length, another records how far spliced bars must be extended
 * to match their longest neighbour, and the last marks pieces that repeat an earlier one. They
 * share the piece list and change it in place; the last step compares the lengths, extensions and
 * snapped flags that the other two write, so their results count only if they ran before it.
 */
#include "cad/runs/range_grouping.h"

#include <algorithm>
#include <cmath>

#include "cad/geometry/segments.h"

namespace torvik {
namespace {

/// Compared after rounding to a millionth, so that lengths worked out two ways agree.
double settled(double value) {
    return std::round(value * 1e6) / 1e6;
}
bool same(double a, double b) {
    return settled(a) == settled(b);
}

/// The coordinate along which a list's pieces stand side by side.
double across(const RangePiece& piece, bool vertical) {
    return vertical ? piece.ends.start.x : piece.ends.start.y;
}

// Pass 1 compares end bars and pass 2 short bars. The two must differ, but by less than the
// allowance: equal bars do not count as alike, since neither needs extending. A piece already
// extended in this pass is out.
bool splicesAlike(const RangePiece& a, const RangePiece& b, int pass, double allowance, bool vertical, Units units) {
    const auto bar = [pass](const RangePiece& piece) { return pass == 1 ? piece.endBar : piece.shortLength; };
    const auto extension = [pass](const RangePiece& piece) {
        return pass == 1 ? piece.endBarExtension : piece.shortBarExtension;
    };
    const double reach = units.imperial() ? 24 : 600;
    const double apart = std::abs(bar(a) - bar(b));
    return extension(a) == 0 && extension(b) == 0 && a.row == b.row && a.fullBars == b.fullBars &&
           same(a.startHook, b.startHook) && same(a.endHook, b.endHook) &&
           std::abs(vertical ? a.ends.start.y - b.ends.start.y : a.ends.start.x - b.ends.start.x) < reach &&
           bar(a) > 0 && bar(b) > 0 && settled(apart) > 0 && apart < allowance;
}

} // namespace

// Works on pieces of the same row, and a tolerance of zero or less turns it off. With a tolerance
// of 2, short bars of 100, 99 and 101 all become 99.
void snapShortBars(std::vector<RangePiece>& pieces, double tolerance) {
    if (tolerance <= 0) return;
    for (RangePiece& piece : pieces) {
        // Kept as a copy because the second loop overwrites this piece's own short length while
        // still comparing others with it.
        const double v = piece.shortLength;
        if (v <= 0 || piece.snapped) continue;
        const int row = piece.row;
        const auto candidate = [&](const RangePiece& other) {
            return other.shortLength > 0 && !other.snapped && settled(std::abs(v - other.shortLength)) <= tolerance &&
                   other.row == row;
        };
        // The length taken is that of the last shorter candidate in list order, or the piece's own
        // if none is shorter.
        double m = v;
        for (const RangePiece& other : pieces)
            if (candidate(other) && other.shortLength < v) m = other.shortLength;
        for (RangePiece& other : pieces) {
            if (!candidate(other)) continue;
            other.shortLength = m;
            // The piece is its own candidate, so it is marked too. Marked pieces are neither
            // changed nor used for comparison again.
            other.snapped = true;
        }
    }
}

bool groupEndSplices(std::vector<RangePiece>& pieces, double lapAllowance, Units units) {
    if (lapAllowance <= 0 || pieces.empty()) return false;
    // The first piece decides the direction for the whole list, so the pieces must all run the
    // same way.
    const bool vertical = nearlyEqual(pieces.front().ends.start.x, pieces.front().ends.end.x);
    const std::size_t n = pieces.size();
    bool grouped = false;
    for (int pass = 1; pass <= 2; ++pass) {
        const auto bar = [pass](const RangePiece& piece) { return pass == 1 ? piece.endBar : piece.shortLength; };
        const auto extension = [pass](RangePiece& piece) -> double& {
            return pass == 1 ? piece.endBarExtension : piece.shortBarExtension;
        };
        for (std::size_t i = 0; i + 1 < n; ++i) {
            if (pieces[i].fullBars <= 0 || extension(pieces[i]) != 0) continue;
            for (std::size_t j = i + 1; j < n; ++j) {
                const double reach = 5 * pieces[i].spacing - 1;
                // Stopping here relies on the pieces being ordered across their direction; later
                // ones are taken to lie farther off still.
                if (std::abs(across(pieces[j], vertical) - across(pieces[i], vertical)) > reach) break;
                if (!splicesAlike(pieces[i], pieces[j], pass, lapAllowance, vertical, units)) continue;
                std::size_t last = 0;
                std::size_t longest = i;
                // The group is the unbroken stretch right after piece i, each member compared with
                // piece i and not with its neighbour.
                for (std::size_t k = i + 1; k < n; ++k) {
                    if (!splicesAlike(pieces[i], pieces[k], pass, lapAllowance, vertical, units)) break;
                    last = k;
                    if (bar(pieces[longest]) < bar(pieces[k])) longest = k;
                }
                // A member's index is at least 1, so 0 can stand for an empty group.
                if (last == 0) continue;
                for (std::size_t k = i; k <= last; ++k) {
                    const double d = std::abs(bar(pieces[longest]) - bar(pieces[k]));
                    // Members were matched to the first, not to the longest, so they are measured
                    // again. End bars of 100, 104 and 102 with an allowance of 6 get extensions of
                    // 4, 0 and 2; in 100, 95 and 105 the 95 is 10 short and stays as it is.
                    if (settled(d) > 0 && d < lapAllowance) {
                        extension(pieces[k]) = d;
                        grouped = true;
                    }
                }
                // Resumes after the group, so none of its members starts another in this pass.
                i = last;
                break;
            }
        }
    }
    return grouped;
}

void groupRepeatedPieces(std::vector<RangePiece>& pieces, LongestPieces& longest, bool noOpenings, int repeatCount,
                         Units units) {
    const double reach = units.imperial() ? 24 : 600;
    const double inch = units.imperial() ? 1 : 25;
    const double twoInches = 2 * inch;
    // Longest lengths supplied by the caller are kept; they are measured here only when both are
    // zero.
    if (longest.vertical == 0 && longest.horizontal == 0) {
        for (const RangePiece& piece : pieces) {
            if (nearlyEqual(piece.ends.start.x, piece.ends.end.x))
                longest.vertical = std::max(longest.vertical, std::abs(piece.ends.start.y - piece.ends.end.y));
            else
                longest.horizontal = std::max(longest.horizontal, std::abs(piece.ends.start.x - piece.ends.end.x));
        }
    }
    const std::size_t n = pieces.size();
    for (std::size_t i = 0; i < n; ++i) {
        RangePiece& first = pieces[i];
        if (first.repeat) continue;
        const int p = first.position;
        int c = 1;
        first.barsRepresented = 1;
        const bool vertical = nearlyEqual(first.ends.start.x, first.ends.end.x);
        const auto lengthwise = [vertical](Point point) { return vertical ? point.y : point.x; };
        const auto crosswise = [vertical](Point point) { return vertical ? point.x : point.y; };
        for (std::size_t j = i + 1; j < n; ++j) {
            RangePiece& other = pieces[j];
            const double otherLength = std::abs(lengthwise(other.ends.start) - lengthwise(other.ends.end));
            const bool fullLength = nearlyEqualTol(otherLength, vertical ? longest.vertical : longest.horizontal, 1.0);
            // A piece as long as the longest, to within 1, is in line wherever its ends lie.
            // Otherwise, where there are openings, both ends must be near those of the first
            // piece.
            const bool inLine = fullLength || noOpenings ||
                                (std::abs(lengthwise(first.ends.start) - lengthwise(other.ends.start)) < reach &&
                                 std::abs(lengthwise(first.ends.end) - lengthwise(other.ends.end)) < reach);
            // Short bars are compared with their extensions, so 100 extended by 4 matches 104. A
            // snapped piece on either side waives the test of overall length.
            const bool matches =
                p + c <= other.position && !other.repeat && same(first.startHook, other.startHook) &&
                same(first.endHook, other.endHook) && first.hookKind == other.hookKind &&
                first.mixedHooks == other.mixedHooks &&
                same(first.shortLength + first.shortBarExtension, other.shortLength + other.shortBarExtension) &&
                (first.snapped || other.snapped || same(first.length, other.length)) &&
                same(first.hookAdjustment, other.hookAdjustment) && same(first.endBar, other.endBar) &&
                first.fullBars == other.fullBars && same(first.stock, other.stock) && inLine;
            bool absorbed = false;
            if (matches) {
                // Where there are no openings, or for the last piece of the list, the bar may be
                // almost a spacing out of place: 11 inches at spacing 12, against 2 otherwise.
                const double allowance = noOpenings || j + 1 == n ? first.spacing - inch : twoInches;
                const double gap =
                    std::abs(std::abs(crosswise(other.ends.start) - crosswise(first.ends.start)) - c * first.spacing);
                if (settled(gap) <= allowance) {
                    ++c;
                    if (c > repeatCount) {
                        other.repeat = true;
                        // With repeatCount 1, matching bars at 0, 12 and 24 leave the first one
                        // representing 3, with lastBarAt at 24.
                        first.barsRepresented = c - repeatCount + 1;
                        first.lastBarAt = crosswise(other.ends.start);
                        absorbed = true;
                    }
                }
            }
            if (absorbed) continue;
            const bool across = !same(lengthwise(first.ends.start), lengthwise(other.ends.start)) &&
                                !same(lengthwise(first.ends.end), lengthwise(other.ends.end));
            // A piece that was not absorbed is stepped over only if both its ends differ from the
            // first's and its position is not past the next one expected; otherwise the search for
            // repeats ends.
            if (!(across && p + c >= other.position)) break;
        }
    }
}

} // namespace torvik
