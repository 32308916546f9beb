#pragma once

#include "bends/catalogue/bend_code.h"
#include "core/lengths/units.h"
#include "core/records/dimensions.h"

#include <cstdint>

namespace torvik {

/// What one unit of a count is held as in a dimension: imperial jobs type turns and repeats as feet.
int countUnit(Units units);

/// The whole turns or arcs that a dimension counts.
int countHeldIn(Length dimension, Units units);

/// Whether a repeating bar ends on a partial crank, which the detailer marks by the count 2 in R with no F or G.
bool hasRepeatPitch(const BendCode& code, const Dimensions& dims, Units units);

/// The run that the partial crank of such a bar saves; 0 for any other bar.
int crankRunDim(const BendCode& code, const Dimensions& dims, Units units);

/// The length of bar that the partial crank saves; 0 for any other bar.
std::int64_t repeatRunLength(const BendCode& code, const Dimensions& dims, Units units);

/// The part of the overall length O that the pitches J of a three-series or S4A to S4C bar have to fill.
std::int64_t repeatingSpan(const BendCode& code, const Dimensions& dims, Units units);

/// Whether a three-series or S4A bar has the legs of a single crank, which needs no pitch.
bool isSingleCrank(const BendCode& code, const Dimensions& dims);

/// The number of pitches in a repeating bar; 0 when they do not come out even or the type does not repeat.
int pitchCount(const BendCode& code, const Dimensions& dims, Units units);

} // namespace torvik
