#pragma once

#include <vector>

#include "cad/runs/range_layout.h"

namespace torvik {

/// Gives the short bars of pieces in the same row, within the tolerance of each other, one length.
void snapShortBars(std::vector<RangePiece>& pieces, double tolerance);
/// Records how much neighbouring end bars and short bars must grow to match; true when any grew.
bool groupEndSplices(std::vector<RangePiece>& pieces, double lapAllowance, Units units);

/// The longest pieces of each orientation, which count as full length.
struct LongestPieces {
    double vertical = 0;
    double horizontal = 0;
};
/// Lets the first of a run of like pieces at consecutive positions stand for them.
void groupRepeatedPieces(std::vector<RangePiece>& pieces, LongestPieces& longest, bool noOpenings, int repeatCount,
                         Units units);

} // namespace torvik
