#pragma once

#include "core/lengths/units.h"
#include "core/records/dimensions.h"

#include <optional>
#include <string_view>

namespace torvik {

struct BarlineRecord;

/// The column of a dimension among the leg texts: A to G are 15 to 21, then H, K, O, J and R.
int dimLetterGridColumn(Dim dim);

/// Whether the text, trimmed and in capitals, names each of the twelve letters once.
bool isDimLetterOrder(std::string_view text);

/// Whether this dimension of the bend type holds a count or a code, which no unit conversion may touch.
bool dimIsNotLength(std::string_view bendType, Dim dim);

/// Whether metric rounding leaves the dimension alone: it is no length, or the count in R of a partial crank.
bool dimEscapesMetricRounding(std::string_view bendType, Dim dim);

/// In a metric job, rounds the line's lengths down to multiples of 5 mm.
void roundMetricLineLengths(BarlineRecord& line, Units units);

/// Fills a dimension of a symmetric stirrup or tie from the other side of the bar. False when it has no mirror.
/// An empty H or K of type 25 is worked out from the other as well, though that counts as no mirror.
bool mirrorSymmetricDim(Dim dim, BarlineRecord& line);

} // namespace torvik
