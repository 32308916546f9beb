#pragma once

#include "barlist/list/bar_list.h"
#include "barlist/list/field.h"

#include <set>

// The lines of one callout share a call number, which also keys the call's record and tags its entities in the
// drawing. A line with 0 is in no callout.
namespace torvik {

struct ReleaseContents;
struct Shop;

/// The highest call number in use, 0 when there is none.
int callNoHigh(const BarList& list);
/// The call number after `highest`. The files hold it in 16 bits; past that this throws.
std::int16_t callNoAfter(int highest);
/// The highest number in the detailing labels of the bar lines.
int labelNoHigh(const BarList& list);

/// From the first to the last line that carries the number; nothing when none does.
std::optional<LineRange> linesOfCallout(const BarList& list, int callNo);
bool isCalloutOnDrawing(const BarList& list, int callNo);
void showThisCallToBeOnDrawing(BarList& list, int callNo);
/// The calls, other than `redoneCallNo`, that draw the bar of line `number`'s mark for its other lines: their drawn
/// bars and callouts, but the detailing callouts (below), which are rewritten where they stand.
std::set<int> otherCalloutsOfMark(const ReleaseContents& contents, LineNo number, int redoneCallNo);
/// The detailing callouts, other than `redoneCallNo`, of the other lines of line `number`'s mark. Each of their rows
/// shows its own line's count and mark, and with some settings its size and length, so they too show what the mark's
/// lines became.
std::set<int> detailingCalloutsOfMark(const ReleaseContents& contents, LineNo number, int redoneCallNo);
/// Gives each line without a call number one of its own.
void assignMissingCallNumbers(BarList& list);

/// Whether the shop lists the lines of this function code's callouts from last to first.
bool calloutReverseOrderOfLines(std::string_view code, const Shop& shop);

/// Which part of a broken schedule, from 0, a row falls in. Row 1 is the heading; up to 4 rows break nothing.
int scheduleBreakNumber(int row, int scheduleBreakRows);

} // namespace torvik
