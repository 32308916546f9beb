#pragma once

#include "bends/catalogue/bend_code.h"
#include "core/lengths/units.h"
#include "core/records/dimensions.h"

namespace torvik {

struct BarlineRecord;
struct Shop;

/// The standard length of the leg `letter` of a bend type, in the job's unit; 0 when it has none.
/// `size` is the size number in the job's size mode. `variant` takes the longer 135-degree hooks of small bars.
Length standardHookDim(Dim letter, const BendCode& code, int size, bool variant, Units units, const Shop& shop);

/// Writes a bar with the hooks A and G as type 17, whose legs are B, C and D.
void makeLineType17(BarlineRecord& line);

} // namespace torvik
