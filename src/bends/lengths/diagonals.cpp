/*
 * Finds the length of a diagonal leg across a rectangle by correcting half the diagonal with shop
 * measurements. The proportions of the rectangle pick a measured row, whose corrections are scaled
 * by bar size and added before rounding. Separately, it fills the two equal offsets of a type 36
 * leg.
 */
#include "bends/lengths/diagonals.h"

#include "bends/catalogue/bend_code.h"
#include "bends/catalogue/working_dims.h"
#include "core/numbers/rounding.h"
#include "core/records/barline_record.h"
#include "core/shop.h"

#include <algorithm>
#include <cmath>

namespace torvik {
namespace {

/// A rectangle of 19 inches by `width` whose diagonal leg was measured in the shop. All in inches.
struct MeasuredDiagonal {
    double width;
    double length;
    // Added for each bar size above 3.
    double stepPerSize;
};

constexpr double measuredSide = 19;

// Must run from the widest to the narrowest, because the first row that fits is taken.
constexpr MeasuredDiagonal measuredDiagonals[] = {
    {45, 26.25, 0.75}, {43, 25.25, 0.625}, {41, 24.25, 0.625}, {39, 23.25, 0.5},   {37, 22.25, 0.5},
    {35, 21.25, 0.5},  {33, 20.25, 0.375}, {31, 19.25, 0.375}, {29, 18.25, 0.375}, {27, 17.25, 0.375},
    {25, 16.5, 0.25},  {23, 15.75, 0.25},  {21, 14.75, 0.25},
};
constexpr MeasuredDiagonal measuredSquare = {19, 14, 0.25};

// Picks the first row at least as slender as the rectangle, with a little slack for an exact
// match. Sides of 19 and 30 have the ratio 0.633, which misses row 31 (0.613) and takes row 29
// (0.655).
const MeasuredDiagonal& nearestMeasured(double shorterSide, double longerSide) {
    for (const MeasuredDiagonal& measured : measuredDiagonals) {
        if (longerSide != 0 && shorterSide / longerSide <= 19.001 / measured.width) return measured;
    }
    return measuredSquare;
}

double halfDiagonal(double width, double height) {
    return std::sqrt(width * width + height * height) / 2;
}

} // namespace

DiagonalCorrections diagonalCorrections(int barNumber, double shorterSide, double longerSide, const Shop& shop) {
    if (shop.settings.noDiagonalCorrections) return {};
    const MeasuredDiagonal& measured = nearestMeasured(shorterSide, longerSide);
    // Times 4 turns inches into quarter-inches. A number 5 bar on row 45 gets 0.75 * 4 * 2 = 6 for
    // the bends and (26.25 - 24.42) * 4, about 7.3, for the length.
    return {measured.stepPerSize * 4 * (barNumber - 3),
            (measured.length - halfDiagonal(measuredSide, measured.width)) * 4};
}

Length halfDiagonalLength(int barNumber, Length width, Length height, const Shop& shop) {
    const auto corrections = diagonalCorrections(barNumber, std::min(width, height), std::max(width, height), shop);
    return roundHalfEven(halfDiagonal(width, height) + corrections.bend + corrections.length + 0.5);
}

BarlineRecord deriveType36Dims(BarlineRecord line) {
    using enum Dim;
    if (BendCode(line.typ).is("36") && line.dim[C] > 0 && line.dim[H] == 0 && line.dim[K] == 0) {
        // Adding 1 before the floor takes the offset up to the next whole unit: C = 20 gives 14.14
        // + 1, so 15.
        line.dim[H] = floorToInt(line.dim[C] / tradeRootTwo + 1);
        line.dim[K] = line.dim[H];
    }
    return line;
}

} // namespace torvik
