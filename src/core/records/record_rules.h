#pragma once

#include "core/records/barline_record.h"
#include "core/records/material_record.h"
#include "core/records/release_record.h"

#include <span>

namespace torvik {

/// Brings a release of the older form, with its shorter release and load numbers, to the current one.
void normalizeRelease(ReleaseRecord& release);

/// Equal in all that a user can enter. Case and padding count only in the item name.
bool materialsEqual(const MaterialRecord& a, const MaterialRecord& b);

/// Gives every line the number of its place.
void setLineNumbers(std::span<BarlineRecord> lines);

/// Closes the gap and fills the end with cleared lines. A range that is not within the list only renumbers.
void deleteBarLineRange(std::span<BarlineRecord> lines, LineNo first, LineNo last);

} // namespace torvik
