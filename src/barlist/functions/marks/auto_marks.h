#pragma once

#include <span>
#include <vector>

#include "core/records/barline_record.h"

namespace torvik {

class Prompter;
struct ReleaseRecord;
struct Shop;

/// The lines among which newly generated bars get their marks.
struct MarkSurroundings {
    std::span<const BarlineRecord> list; ///< Without the function line's old bars, so that their marks are free again.
    LineNo functionLine = 0;
    std::span<const BarlineRecord> prior; ///< Those old bars.
};

/// Marks the generated lines that need a mark, from the next free one or the panel's ID, and offers to take over the
/// marks of identical bars.
void fcnLinesAutoMark(std::vector<BarlineRecord>& generated, const MarkSurroundings& around,
                      const ReleaseRecord& release, Units units, const Shop& shop, Prompter& prompter);

/// Moves each generated line whose mark belongs to a different bar on to the next number, until its mark is free or
/// belongs to the same bar. Where no further mark fits, the conflict is left for the file scan.
void renumberConflictingMarks(std::vector<BarlineRecord>& generated, std::span<const BarlineRecord> list, Units units);

} // namespace torvik
