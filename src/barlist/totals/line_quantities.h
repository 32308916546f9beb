#pragma once

#include "core/lengths/units.h"

#include <span>

namespace torvik {

struct BarlineRecord;
struct Shop;

/// The lines without pieces, up to the last line in use.
int countZeroQtyLines(std::span<const BarlineRecord> lines, Units units);

/// The square feet of a MESH function line, or of a line of sheets or rolls.
double lineUnitQuantity(const BarlineRecord& line, Units units, const Shop& shop);

/// The sheets or rolls that cover them; 0 when the material has no area.
double meshSheetCount(const BarlineRecord& line, Units units, const Shop& shop);

/// What the active lines of a list are.
struct LineKinds {
    bool hasBent = false;
    bool hasStraight = false;
    bool hasOther = false; ///< Anything but rebar.
};

LineKinds scanLineKinds(std::span<const BarlineRecord> lines, const Shop& shop);

/// Rebar with a labour code or an end treatment.
bool lineNeedsPrep(const BarlineRecord& line, const Shop& shop);

/// Whether the cut option is on in an imperial job, and not merely because a metric customer style brings it along.
bool cutOptionImperial(Units units, const Shop& shop);

} // namespace torvik
