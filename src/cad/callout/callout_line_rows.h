#pragma once

#include "cad/callout/callout_rows.h"

#include <vector>

// The callouts that write each line as a text of its own: the detailing callout, a varying group and condensed range
// bars.
namespace torvik {

class CalloutCells;

/// Each line's text, tagged with the bar line that it shows.
void writeDetailingRows(CalloutFile& file, std::vector<CalloutWorkLine>& work, const CalloutCells& cells);

/// One row from the group's first line to its last, under the heading.
void writeVaryGroupRow(CalloutFile& file, std::vector<CalloutWorkLine>& work, const CalloutCells& cells);

/// The bars of the range, four to a row under the size and heading of their first line, those from the first line whose
/// structure names FH on in a part of their own; with `spliceNote`, a note of the grouped splices at the head.
void writeCondensedRows(CalloutFile& file, std::vector<CalloutWorkLine>& work, bool spliceNote,
                        const CalloutCells& cells);

} // namespace torvik
