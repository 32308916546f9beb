#pragma once

#include "core/lengths/units.h"
#include "core/records/barline_record.h"

#include <cstddef>
#include <span>
#include <string>

namespace torvik {

struct ReleaseRecord;
struct Shop;

/// The mark that the shop's mark style makes from the line's own data: "512-06" for a straight bar, "4T1224" for
/// a tie. The line's present mark when no rule applies.
std::string autoMarkText(const BarlineRecord& line, const ReleaseRecord& release, Units units, const Shop& shop);

/// The mark to propose for `lines[index]`: one above the highest in the list, or, with `perSize`, the highest of
/// its bar size. The caller adds the coating letter.
std::string nextMarkText(std::span<const BarlineRecord> lines, std::size_t index, bool perSize,
                         const ReleaseRecord& release, Units units, const Shop& shop);

/// False when the shop checks marks and this one begins with another bar size than the line's.
bool markMatchesSize(const BarlineRecord& line, Units units, const Shop& shop);

} // namespace torvik
