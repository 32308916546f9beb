#include "bends/deduction/bending_pin.h"

#include "core/lengths/units.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"

#include <cmath>

namespace torvik {
namespace {

/// Bent on the small pins, like every code that starts with L, S, T or 26.
constexpr CodeList smallPinTypes = "1A 1B 2A 2B 2D 2E 10A 10B 10C 11 13 13A 13B 13C 25 25B 37A 37B 37C";

/// Bent on the standard pins, whatever their letter and size.
constexpr CodeList standardPinTypes = "T9B T58 T62 36B";

constexpr int mostBendsOnStandardPins = 6;

/// The inches of a square bend where the shop's table has none.
struct SquareBend {
    int size;
    double standardPin;
    double smallPin;
};

constexpr SquareBend builtInSquareBends[] = {
    {2, 1.5, 0.7}, {3, 1.5, 0.9}, {4, 1.5, 1.2},  {5, 1.8, 1.7},  {6, 2.2, 2.1},  {7, 2.5, 2.5},
    {8, 2.8, 2.8}, {9, 3.8, 2.8}, {10, 4.4, 2.8}, {11, 4.8, 2.8}, {14, 6.7, 2.8}, {18, 8.9, 2.8},
};

/// The table's entry for the size, else for the nearest smaller size that has one, else the nearest larger.
int nearestPinEntry(int size, int pinClass, const PinTables& pins) {
    for (int smaller = size; smaller >= 1; --smaller) {
        if (const int entry = pins.pinSize(pinClass, smaller)) return entry;
    }
    for (int larger = size; larger <= PinTables::sizeCount; ++larger) {
        if (const int entry = pins.pinSize(pinClass, larger)) return entry;
    }
    return 0;
}

double pinDiameterOf(int size, int pinClass, const Shop& shop) {
    const double entry = nearestPinEntry(size, pinClass, shop.pins);
    if (shop.cutOptions.cutOptionMode) return entry != 0 ? entry : 50;
    return entry != 0 ? entry / quartersPerInch : 3;
}

double barDiameterOf(int size, const CutOptions& options) {
    return options.cutOptionMode ? leadingNumber(options.cutOptionSizes.at(size - 1)) : size / 8.0;
}

/// The table is held in single precision, whose error would add up over the many bends of a spiral.
double tabledSquareBend(int size, int pinClass, const PinTables& pins) {
    return roundHalfEven(pins.deduction90(pinClass, size) * 1e4) / 1e4;
}

double squareBendOf(int size, int pinClass, const Shop& shop) {
    if (shop.cutOptions.cutOptionMode) return tabledSquareBend(size, pinClass, shop.pins);
    const int listedSize = size == 12 ? 11 : size;
    for (const SquareBend& builtIn : builtInSquareBends) {
        if (builtIn.size != listedSize) continue;
        const double entry = tabledSquareBend(listedSize, pinClass, shop.pins);
        if (entry != 0) return entry;
        return pinClass == 1 ? builtIn.standardPin : builtIn.smallPin;
    }
    return 0;
}

} // namespace

int pinClassOf(const BendCode& code, std::int64_t bendCount, int size, const Shop& shop) {
    if (code.is(standardPinTypes)) return 1;

    const std::string& text = code.text();
    if (text.starts_with('L') || text.starts_with('S') || text.starts_with('T') || text.starts_with("26")) return 2;
    if (isThreeSeriesType(code) || code.is(smallPinTypes) || bendCount > mostBendsOnStandardPins) return 2;

    const bool smallBar = size < 4 && !shop.cutOptions.cutOptionMode && shop.settings.smallBarsClassTwo;
    const bool plainArc = code.is("9 10") || isArc37Type(code);
    return smallBar && !plainArc ? 2 : 1;
}

BendingPin::BendingPin(int size, int pinClass, const Shop& shop)
    : diameter_(pinDiameterOf(size, pinClass, shop)), barDiameter_(barDiameterOf(size, shop.cutOptions)),
      squareBend_(squareBendOf(size, pinClass, shop)) {}

double BendingPin::deduction(int degrees) const {
    if (degrees == 90) return squareBend_;
    if (diameter_ <= 0.25) return 0;
    // Both tangents of the bar's outside face, less the arc on the pin.
    const double radians = degrees * tradePi / 180;
    const double radius = diameter_ / 2;
    return 2 * (radius + barDiameter_) * std::tan(radians / 2) - radians * radius;
}

} // namespace torvik
