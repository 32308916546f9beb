/*
 * Solves a right triangle for its one empty side and writes the result, a whole number, into the
 * bar's dimensions. An offset equal to the slope is emptied first and the empty sides are counted
 * again after that, because only a triangle with exactly one empty side is solved. Both solvers
 * then correct for rounding, which could otherwise make an offset as long as the slope.
 */
#include "bends/lengths/triangle_completion.h"

#include <cmath>

namespace torvik {
namespace {

/// Halves go up. The lengths on file were rounded in single precision, which lifts a value just below a half too.
double sideFromSquare(double square) {
    return std::floor(toSingle(std::sqrt(square) + 0.5));
}

double squareOf(double side) {
    const double single = toSingle(side);
    return single * single;
}

void completeSlope(WorkingDims& d, const RightTriangle& triangle) {
    const double slope = sideFromSquare(squareOf(d[triangle.first]) + squareOf(d[triangle.second]));
    // Offsets of 100 and 3 give 100.04, which rounds to 100, so the slope is raised to 101.
    const bool noLonger = slope > 0 && (slope == d[triangle.first] || slope == d[triangle.second]);
    d.set(triangle.slope, noLonger ? slope + 1 : slope);
}

void completeOffset(Derivation& bar, Dim slope, Dim missing, Dim known) {
    WorkingDims& d = bar.dims;
    // The missing side stays empty here, as no right triangle has an offset as long as its slope.
    if (d[known] >= d[slope]) {
        bar.badTriangle = true;
        return;
    }
    const double offset = sideFromSquare(squareOf(d[slope]) - squareOf(d[known]));
    // A slope of 100 and an offset of 3 give 99.95, which rounds to 100 and is lowered to 99.
    d.set(missing, offset > 0 && offset >= d[slope] ? d[slope] - 1 : offset);
}

} // namespace

void rightTriangleCompletion(Derivation& bar, const RightTriangle& triangle) {
    WorkingDims& d = bar.dims;
    const auto [slope, first, second] = triangle;
    // The flag stays set on this return, so further triangles with an empty slope C are passed
    // over too, until some other triangle clears it.
    if (bar.keepCEmpty && slope == Dim::C && d.empty(slope)) return;
    bar.keepCEmpty = false;

    const auto missingSides = [&] {
        return d.empty(triangle.slope) + d.empty(triangle.first) + d.empty(triangle.second);
    };
    if (missingSides() == 0) {
        // Only one offset is emptied. If both equal the slope, the one that remains is still too
        // long and completeOffset marks the triangle as bad.
        if (d[first] == d[slope]) {
            d.set(first, 0);
        } else if (d[second] == d[slope]) {
            d.set(second, 0);
        }
    }
    if (missingSides() != 1) return;

    if (d.empty(slope)) {
        completeSlope(d, triangle);
    } else if (d.empty(first)) {
        completeOffset(bar, slope, first, second);
    } else {
        completeOffset(bar, slope, second, first);
    }
}

} // namespace torvik
