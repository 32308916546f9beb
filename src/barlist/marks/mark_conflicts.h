#pragma once

#include "core/records/barline_record.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

class Prompter;

/// The mark of a line that must get another, so that the conflict stays in sight until the detailer gives it one.
inline constexpr std::string_view renamedMark = "Changeme";

/// Whether two lines that carry one mark are one bar, as the conflict scan holds them: what they count, their F
/// column and, with `ignoreNotes`, their notes may differ.
bool sameBarOfMark(const BarlineRecord& a, const BarlineRecord& b, bool ignoreNotes, Units units);

/// Lines of one mark must describe one bar. Holds lines `firstLine` to `lastLine` (from 1) against the whole list,
/// and offers to rename each that does not to renamedMark. Returns the numbers of the lines renamed.
std::vector<LineNo> markConflictScan(std::span<BarlineRecord> lines, LineNo firstLine, LineNo lastLine,
                                     bool ignoreNotes, Units units, Prompter& prompter);

/// The lines (from 1) whose mark another line carries with another bar, as markConflictScan() finds them before it
/// asks anything: a difference in notes (unless `ignoreNotes`) or in cut length counts too.
std::vector<LineNo> linesOfMarksWithTwoBars(std::span<const BarlineRecord> lines, bool ignoreNotes, Units units);

/// Where a mark of newly generated varying bars already stands for another shape: "A12 on line 57".
/// The edited line (from 1) and the two above it are the entry itself and do not count.
std::optional<std::string> varyMarkConflict(std::span<const BarlineRecord> generated,
                                            std::span<const BarlineRecord> lines, LineNo editedLine);

} // namespace torvik
