#pragma once

#include "core/lengths/units.h"

#include <string>
#include <string_view>

namespace torvik {

/// The size number in a size/grade text: 5 for "5", "#5", "5E", "5-60" and 5/8". 0 when there is none.
int barSizeNumber(std::string_view text);

// Smooth bars have alternate names: "5S", or the diameter, 5/8".

bool isAltSizeName(std::string_view text);

/// The size number of an alternate name; 0 for any other text.
int barSizeIndex(std::string_view text);

/// The diameter name of "2S" to "12S"; empty for any other text.
std::string altDiameterName(std::string_view text);

/// The soft-metric designation of an imperial bar number; 0 when it has none.
int softMetricSize(int imperialSize);

/// The imperial bar number that is used for a size of the given mode.
int convertSizeNumber(int size, SizeMode mode);

/// convertSizeNumber() in the job's size mode.
int sizeModeConvert(int size, Units units);

bool isHardMetricSize(int size);

/// The mass of the imperial bar that stands in for a hard-metric size, over that size's own; 1 for other sizes.
double hardMetricMassRatio(int size);

/// The size's row of the stock-and-lap table, from 1: 1 to 13 imperial, 14 to 21 hard metric. 0 when it has none.
int sizeTableIndex(int size, Units units);

/// The size's row of the weight summaries, 1 to 13. Row 13 takes every other size.
int weightColumnForSize(std::string_view text, Units units);

/// The label of row 1 to 20 of the weight summaries.
std::string sizeRowLabel(int row);

/// The nominal diameter in the job's length unit, not rounded.
double barDiameter(int size, Units units);

/// Whether the size is at most a #5 or a 15 mm bar.
constexpr bool countWithinLimit(int size, bool imperialSizes) {
    return size <= (imperialSizes ? 5 : 15);
}

/// The class that an estimating line keeps in its bend type: 1 for "1" or "H", 2 for "2" or "L", 3 for "3" or "M".
int levelFromCode(std::string_view code);

} // namespace torvik
