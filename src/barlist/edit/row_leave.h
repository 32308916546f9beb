#pragma once

#include "barlist/edit/edit_context.h"
#include "barlist/functions/arc_split.h"

namespace torvik {

/// The checks that make sense only once the detailer is done with a line. None of them holds the cursor back.
void runRowLeaveChecks(LineNo number, EditContext& context);

/// Offers the other lines of line `number`'s mark its bar, which has changed, or renames its mark.
void keepMarkConsistent(LineNo number, EditContext& context);

/// Redraws the callouts that edits have made stale. `number` is the line being left, or 0.
void redoCalloutsOnLeaving(LineNo number, EditContext& context);

/// Offers to ship a flat arc straight, and to split one that is too high for a truck. With `ringAllowed` a long hoop
/// may become the lines of a ring, which are returned for one hoop.
ArcBarSplit offerArcShipping(BarlineRecord& line, const std::string& label, bool ringAllowed, EditContext& context);

/// offerArcShipping for line `number`, holding the other lines of its mark to the bar that it became, as after an
/// edit. True when the lines of a ring have taken the line's place.
bool shipArcBarHoldingItsMark(LineNo number, const std::string& label, bool ringAllowed, EditContext& context);

/// "Type 17, Mark 501 May be too wide, width = ...".
std::string tooWideText(const BarlineRecord& line, Length width, Units units, const Shop& shop);

/// The error sound, and a warning under the title "Line  12 WARNING!".
void warnOfLine(LineNo number, const std::string& text, Prompter& prompter);

} // namespace torvik
