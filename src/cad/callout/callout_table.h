#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/records/barline_record.h"

namespace torvik {

/// The callout table that a file holds.
struct CalloutTable {
    bool boxes = false;
    std::string title;
    int columns = 0;
    struct Row {
        std::vector<std::string> cells; ///< Exactly `columns` of them.
        bool wide = false;              ///< Its first field is over 40 characters long.
        std::string firstField;         ///< Untrimmed.
        LineNo linkedLine = 0;
    };
    std::vector<Row> rows;
};

CalloutTable readCalloutTable(std::string_view fileText);

} // namespace torvik
