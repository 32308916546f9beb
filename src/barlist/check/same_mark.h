#pragma once

#include "core/records/barline_record.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

// Lines that carry the same mark stand for the same bar.

class Prompter;
struct Shop;

/// The bar of `source` with all that belongs to the place of `target` in the list, in its function group and in the
/// drawing.
BarlineRecord barInPlaceOf(const BarlineRecord& source, const BarlineRecord& target);

/// The first line from `start` on, other than `excluded`, with exactly this mark; 0 for none or a blank mark.
LineNo nextLineWithMark(std::string_view mark, LineNo excluded, std::span<const BarlineRecord> lines, LineNo start = 1);

/// Tells the detailer that line `number` must give up its mark, which other lines hold with other data.
void demandNewMark(std::string_view mark, LineNo number, Prompter& prompter);

/// Offers to give the other lines of its mark the data of line `edited`, and returns the lines so overwritten.
/// When the detailer declines, the edited line's mark becomes renamedMark, so that the conflict stays in sight. A line
/// of renamedMark waits for a mark of its own, and has no other lines to agree with.
std::vector<LineNo> applyToMatchingMarks(std::span<BarlineRecord> lines, LineNo edited, Units units, const Shop& shop,
                                         Prompter& prompter);

/// The same for a command outside the grid, whose question also offers Cancel: nothing when the detailer takes it (or
/// Esc), and then the lines are as they were, for the command to take back the change that it made.
std::optional<std::vector<LineNo>> applyToMatchingMarksOrGiveUp(std::span<BarlineRecord> lines, LineNo edited,
                                                                Units units, const Shop& shop, Prompter& prompter);

struct MatchingMarkNote {
    std::string note;
    bool noNoteChosen = false; ///< The detailer was asked, and wants none.
};

/// The note for a line that has just taken its data from its mark. Asks when the mark's lines disagree.
MatchingMarkNote chooseMatchingMarkNote(std::span<const BarlineRecord> lines, LineNo line, Prompter& prompter);

} // namespace torvik
