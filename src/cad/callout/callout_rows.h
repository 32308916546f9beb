#pragma once

#include <vector>

#include "cad/callout/callout_file.h"
#include "core/records/barline_record.h"

namespace torvik {

/// A copy of a bar line, as a callout shows it.
struct CalloutWorkLine {
    BarlineRecord line;
    LineNo source = 0; ///< The bar line it was copied from; 0 for a note taken as it is.
};

/// The parts of a callout that follow from its format and choices.
struct CalloutFileLayout {
    int format = 0;
    bool convert = false;
    bool withHeading = false;
    bool reqColumn = true;    ///< Format 4.
    bool prepColumn = false;  ///< Format 2.
    bool separateFR = false;  ///< Format 2.
    bool lineNumbers = false; ///< Format 5.
    char sizesAnswer = '\0';  ///< Format 2: I, M or B; NUL leaves the sizes alone.
    int ownColumns = 0;
    int columns = 0;
    int noteCell = -1;   ///< From 0; -1 without notes.
    int weightCell = -1; ///< From 0; -1 without weight.
};

/// The columns of a table format before its note, weight and line number columns.
int calloutOwnColumnCount(const CalloutFileLayout& layout, const CalloutChoices& choices);

/// The rows of a callout for its work lines, in the format of the choices; with `spliceNote`, a condensed range's
/// note of its grouped splices at the head.
CalloutFile writeCalloutRows(CalloutChoices& choices, const CalloutSource& source, const CalloutFileLayout& layout,
                             std::vector<CalloutWorkLine>& work, bool spliceNote);

} // namespace torvik
