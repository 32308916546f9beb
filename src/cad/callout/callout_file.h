#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "barlist/list/bar_list.h"
#include "cad/callout/callout_choices.h"
#include "core/doors/prompter.h"
#include "core/lengths/units.h"

namespace torvik {

struct ReleaseRecord;
struct Shop;

/// A callout as `callout.TXT` holds it. Each table row also knows its call and the bar line it shows, which the file
/// itself keeps only for the rows of detailing and varying-group callouts.
struct CalloutFile {
    struct Row {
        std::string text; ///< As written, cells parted by commas.
        int callNo = 0;
    };

    bool boxes = false;
    std::string title;
    /// Line 3 under a title: a cell of one blank per column.
    std::optional<std::string> blankCells;
    std::vector<Row> rows;
    /// The lines that the detailer picked in the drawing for a bend schedule.
    std::optional<std::vector<LineNo>> pickedLines;

    /// The lines of the file, each ending in CR LF.
    std::string text() const;
};

/// What writing a callout needs besides the choices.
struct CalloutSource {
    BarList& list;
    const ReleaseRecord& release;
    Units units;
    const Shop& shop;
    Prompter& prompter;
    /// The detailing screen shows its lengths in the other unit system.
    bool lengthModeOther = false;
    bool reverseSizeMode = false;
    /// Asks the detailer to pick callouts in the drawing; the bar lines behind them.
    std::function<std::optional<std::vector<LineNo>>()> pickLinesInDrawing{};
    /// The typing of the command that places the callout: given up before a box tells that no line is taken.
    Prompter::CommandTyping* typing = nullptr;
};

/// The file for the lines `startLine` to `endLine` of the choices, which a few formats change as they are written.
/// Nothing when no line is taken, or a question about the lines is answered blank. Empty lines of the range become
/// comment lines of the list when comment lines are included.
std::optional<CalloutFile> writeCalloutFile(CalloutChoices& choices, const CalloutSource& source);

} // namespace torvik
