#pragma once

#include "core/records/barline_record.h"

#include <algorithm>

namespace torvik {

/// The lines that the grid shows. Pages lie end to end from the present one, wherever that begins.
struct Pager {
    LineNo top = 1;
    int rows = 25;

    constexpr LineNo bottom() const { return top + rows - 1; }
    constexpr bool shows(LineNo line) const { return line >= top && line <= bottom(); }

    /// The first line of the page that holds `line`.
    constexpr LineNo pageTopIndex(LineNo line) const {
        const int intoPage = ((line - top) % rows + rows) % rows;
        return std::max(line - intoPage, 1);
    }

    bool operator==(const Pager&) const = default;
};

} // namespace torvik
