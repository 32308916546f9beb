#pragma once

#include "core/records/barline_record.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace torvik {

/// A vary-group number, 1 to 1,000,000, that no line of the list has. It is drawn at random, so that lines
/// brought in from another list are unlikely to share it.
std::int32_t newVaryGroup(std::span<const BarlineRecord> lines);

/// Makes lines `firstLine` to `lastLine` (from 1) one new vary group or, with `clear`, part of none.
void setVaryGroup(std::span<BarlineRecord> lines, LineNo firstLine, LineNo lastLine, bool clear);

bool anyVaryGroup(std::span<const BarlineRecord> lines);

/// Whether the lines of every vary group form one unbroken run.
bool varyGroupsContiguous(std::span<const BarlineRecord> lines);

/// Whether `lines[index]` opens a vary group.
bool isFirstOfVaryGroup(std::span<const BarlineRecord> lines, std::size_t index);

/// The heading of the group that `lines[index]` opens: "VARY GROUP A1 TO A3".
std::string varyGroupText(std::span<const BarlineRecord> lines, std::size_t index);

} // namespace torvik
