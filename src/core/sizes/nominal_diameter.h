#pragma once

#include "core/lengths/conversion.h"

namespace torvik {

/// The diameter that a bar size names (eighths of an inch or millimetres, by the size mode) in the job's length unit.
constexpr double lengthToInternalUnits(int barSize, Units units) {
    if (units.sizes == SizeMode::Imperial) return barSize / 8.0 * (units.imperial() ? quartersPerInch : mmPerInch);
    return units.imperial() ? barSize * inchesPerMm * quartersPerInch : barSize;
}

/// The same diameter in the drawing's unit: inches or millimetres.
constexpr double lengthToDrawingUnits(int barSize, Units units) {
    return lengthToInternalUnits(barSize, units) / (units.imperial() ? quartersPerInch : 1);
}

} // namespace torvik
