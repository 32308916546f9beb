/*
 * Turns an angle typed into a bend dimension into a length and writes it to the bar line that the
 * entry refers to. Arcs get their length from the radius R, and slopes get an offset, either from
 * a table of sloped legs or from a right triangle. A slope of 45 degrees has its own way in, which
 * divides a known slope by a fixed figure. A refusal comes before the first write, so the line is
 * then unchanged.
 */
#include "barlist/edit/angle_entry.h"

#include "bends/catalogue/bend_code.h"
#include "bends/catalogue/bend_types.h"
#include "bends/letters/default_dimensions.h"
#include "core/numbers/rounding.h"

#include <algorithm>
#include <cmath>

namespace torvik {
namespace {

/// Stored offsets were worked out with this figure.
constexpr double slopeOverOffsetAt45 = 1.4142;

/// Each letter of `offsets` is the rise of the sloped leg that stands at the same place in `legs`.
struct AnglePartners {
    std::string_view codes;
    std::string_view offsets;
    std::string_view legs;
};

// The place found in `offsets` indexes `legs`, so the two must be equally long. In type 14, K is
// the rise of leg D: 30 degrees in K with D at 200 stores 100.
constexpr AnglePartners anglePartners[] = {
    {"82A 82", "HK", "BF"},        {"83", "HK", "AC"},     {"46B 46C", "O", "D"}, {"14", "HK", "BD"},
    {"22 22A 23 23A", "HK", "CE"}, {"4C", "HKRJ", "CEAG"}, {"6A", "H", "C"},      {"T24", "K", "D"},
    {"S34", "HJRK", "BCEF"},
};

BendCode typeOf(const AngleEntry& entry) {
    return BendCode(entry.line.typ).upper();
}

bool refuse(const AngleEntry& entry) {
    entry.prompter.playErrorSound();
    return false;
}

bool setFromPartner(const AngleEntry& entry, double radians) {
    const AnglePartners* row = findRow(anglePartners, typeOf(entry));
    const std::size_t place = row ? row->offsets.find(letterOf(entry.dim)) : std::string_view::npos;
    if (place == std::string_view::npos) return false;
    Dimensions& dims = entry.line.dim;
    dims[entry.dim] = roundHalfEven(std::sin(radians) * dims[*dimOfLetter(row->legs[place])]);
    return true;
}

// In the grid one angle fills both offsets; in the pop-up the other one keeps its value.
void setOffsets(const AngleEntry& entry, const RightTriangle& triangle, double first, double second) {
    const bool both = entry.place == DimensionPlace::Grid;
    if (both || entry.dim == triangle.first) entry.line.dim[triangle.first] = roundHalfEven(first);
    if (both || entry.dim == triangle.second) entry.line.dim[triangle.second] = roundHalfEven(second);
}

// A known slope of 100 at 30 degrees gives offsets of 50 and 87. Without a slope, the offset in
// hand comes from the other one by the tangent, a negative one counting as 0.
bool setFromTriangle(const AngleEntry& entry, double radians) {
    const auto triangle = findTriangleForLetter(typeOf(entry), entry.dim, entry.shop);
    if (!triangle) return false;
    Dimensions& dims = entry.line.dim;
    if (const Length slope = dims[triangle->slope]; slope != 0)
        setOffsets(entry, *triangle, std::sin(radians) * slope, std::cos(radians) * slope);
    else if (entry.dim == triangle->first)
        dims[entry.dim] = roundHalfEven(std::max(dims[triangle->second], 0) * std::tan(radians));
    else
        dims[entry.dim] = roundHalfEven(std::max(dims[triangle->first], 0) / std::tan(radians));
    return true;
}

double radiansOf(int degrees) {
    return degrees * tradePi / 180;
}

bool enterArcAngle(const AngleEntry& entry, int degrees) {
    Dimensions& dims = entry.line.dim;
    if (dims[Dim::R] < 1 || degrees < 0) return refuse(entry);
    // The sound is only a warning here, and the arc is still stored.
    if (degrees < 5 || degrees >= 360) entry.prompter.playErrorSound();
    const Dim arc = entry.place == DimensionPlace::Popup || typeOf(entry).is("S31") ? entry.dim : Dim::B;
    // A radius of 100 over 90 degrees gives 157, as the fraction is dropped.
    dims[arc] = floorToInt(2.0 * dims[Dim::R] * tradePi * degrees / 360);
    return true;
}

bool enterSlopeAngle(const AngleEntry& entry, int degrees) {
    const bool doubted = degrees >= 90 && entry.place == DimensionPlace::Popup;
    if (doubted) entry.prompter.playErrorSound();
    // An obtuse angle is solved as its supplement, 150 as 30. What is still 90 or more after this
    // empties the dimension.
    if (degrees > 90 && degrees < 180) degrees = 180 - degrees;
    if (degrees >= 90) {
        entry.prompter.playErrorSound();
        entry.line.dim[entry.dim] = 0;
        return true;
    }
    const auto solve = bendTypeGroupTwo(typeOf(entry)) ? setFromPartner : setFromTriangle;
    // Angles below 1 never reach the solver, which keeps the tangent it divides by away from zero.
    if (degrees >= 1 && solve(entry, radiansOf(degrees))) return true;
    // In the pop-up an angle of 90 or more has already sounded, so a failure then stays silent.
    return doubted ? false : refuse(entry);
}

bool isArcDimension(const BendCode& type, Dim dim) {
    return isArc37Type(type) || is37abcType(type) || (type.is("S31") && dim == Dim::C);
}

} // namespace

bool enterAngle(const AngleEntry& entry, int degrees) {
    const BendCode type = typeOf(entry);
    if (!bendTypeGroupOne(type) && !bendTypeGroupTwo(type) && !findCustomType(type, entry.shop)) return refuse(entry);
    return isArcDimension(type, entry.dim) ? enterArcAngle(entry, degrees) : enterSlopeAngle(entry, degrees);
}

bool enterHalfRightAngle(const AngleEntry& entry) {
    const BendCode type = typeOf(entry);
    const auto triangle = findTriangleForLetter(type, entry.dim, entry.shop);
    const Length slope = triangle ? entry.line.dim[triangle->slope] : 0;
    if (slope != 0) {
        setOffsets(entry, *triangle, slope / slopeOverOffsetAt45, slope / slopeOverOffsetAt45);
        // The table's leg has the last word on the dimension in hand; without a matching row the
        // value from the slope stays.
        if (bendTypeGroupTwo(type)) setFromPartner(entry, radiansOf(45));
        return true;
    }
    if (bendTypeGroupTwo(type)) return enterAngle(entry, 45);
    entry.line.dim[entry.dim] = 0;
    return true;
}

} // namespace torvik
