#pragma once

#include "core/lengths/units.h"

namespace torvik {

struct BarlineRecord;
struct Shop;

/// What a diagonal leg across a rectangle needs beyond half the diagonal, in quarter-inches in every job.
struct DiagonalCorrections {
    double bend = 0;
    double length = 0;
};

/// `barNumber` is the imperial one. Sides in the other order count as a square.
DiagonalCorrections diagonalCorrections(int barNumber, double shorterSide, double longerSide, const Shop& shop);

/// One leg of a diamond tie in a rectangle, with its corrections.
Length halfDiagonalLength(int barNumber, Length width, Length height, const Shop& shop);

/// The line with the offsets H and K of a 45-degree leg C, when it is of type 36 and has neither.
BarlineRecord deriveType36Dims(BarlineRecord line);

} // namespace torvik
