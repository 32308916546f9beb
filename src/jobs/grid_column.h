#pragma once

#include <string>
#include <vector>

namespace torvik {

/// One column of a record grid.
struct GridColumn {
    int field = 0; ///< the number by which the rules know it, wherever a custom layout puts it
    std::string title{};
    int width = 10;    ///< characters
    int maxLength = 0; ///< how many characters can be typed; 0 sets no limit
    bool rightAligned = false;
    bool locked = false;
    bool hidden = false;
    std::string prompt{};
    std::vector<std::string> choices{}; ///< when there are any, the cell is a drop-down list
};

/// A cell by its line, from 1, and its column's field number.
struct GridCell {
    int line = 0;
    int field = 0;
    bool operator==(const GridCell&) const = default;
};

} // namespace torvik
