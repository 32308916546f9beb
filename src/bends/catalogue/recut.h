#pragma once

#include "core/lengths/units.h"

#include <string_view>

namespace torvik {

struct BarlineRecord;
struct Shop;

/// Applies a job's fabrication union rule, under which short bars are shipped in longer pieces and recut on site:
/// rewrites the line's count and length of shipped pieces.
void setLineRecut(BarlineRecord& line, std::string_view rule, Units units, const Shop& shop);

} // namespace torvik
