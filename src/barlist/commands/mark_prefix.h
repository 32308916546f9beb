#pragma once

#include "barlist/commands/line_range.h"

namespace torvik {

struct CadSettings;

struct MarkPrefixRequest {
    LineRange lines;
    std::string prefix;
    bool add = true;                  ///< Or remove.
    bool letterToRightOfSize = false; ///< 601 with A is 6A01, not A601.
};

/// Changes the marks of a range and scans it for conflicts. When one mark would grow too long, none is changed.
ListCommandResult markPrefixAsk(BarList& list, const MarkPrefixRequest& request, Units units, Prompter& prompter);

/// A mark as callouts show it: with "MK" in front where the shop wants that.
std::string mkMarkPrefixMaybe(std::string_view mark, const CadSettings& cad);

} // namespace torvik
