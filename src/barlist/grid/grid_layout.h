#pragma once

#include "barlist/list/field.h"

#include <string>
#include <vector>

namespace torvik {

struct Shop;

struct GridMode {
    bool accessories = false;
    bool recutting = false;
};

struct BarColumn {
    Field field;
    std::string header;
    int width = 0; ///< In characters.
    int limit = 0; ///< How many characters can be typed; 0 locks the column.
    bool rightAligned = false;
    bool appends = false; ///< Typing adds to the cell's text instead of replacing it.
    std::string prompt;
};

/// The columns that the bar-list grid shows in one mode, from left to right.
class GridLayout {
public:
    GridLayout(GridMode mode, Units units, const Shop& shop);

    GridMode mode() const { return mode_; }
    const std::vector<BarColumn>& columns() const { return columns_; }
    /// How many columns stay in place while the others scroll sideways.
    int frozenCount() const;

    /// The place of a field's column, from 0. A comment starts in the column after Code.
    std::optional<int> indexOf(Field field) const;
    /// The field itself, or the next one that has a column.
    Field shown(Field field) const;
    std::optional<Field> after(Field field) const;
    std::optional<Field> before(Field field) const;
    /// Where the entry of a line starts.
    Field entryField() const { return entryField_; }

    /// The column of shown(field); a comment has one of its own.
    const BarColumn& column(Field field) const;

private:
    GridMode mode_;
    Field entryField_;
    std::vector<BarColumn> columns_;
    BarColumn comment_{Field::Comment, "", 50, 50, false, true, ""};
};

} // namespace torvik
