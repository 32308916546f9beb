#pragma once

#include "print/barlist/page_heading.h"

namespace torvik {

/// Hands out the rows of a list, and heads a new page whenever the list needs one.
class ListCursor {
public:
    /// `note` stands in the heading of the first page.
    ListCursor(BarlistSheet& sheet, PageHeading& heading, std::string title, ListCells columnHeadings,
               std::string note = {});

    /// Starts a page if there is none yet or this one is full. The rows that belong with a line follow it past the
    /// page length, as far as the paper goes.
    void makeRoomForLine();
    /// Starts a page under another title, without column headings.
    void startSection(std::string title);

    /// The y of the next row, which then counts as printed.
    double takeRow();
    void skipRow() { ++rowsOnPage_; }
    /// Prints the cells as the next row, and returns its y.
    double printRow(const ListCells& cells, const ListColumns& columns, bool ruled);
    double printItemRow(const BarlineRecord& line, double indent = 0);

    bool hasPage() const { return hasPage_; }
    int rowsOnPage() const { return rowsOnPage_; }
    double lastRow() const { return lastRow_; }

private:
    void startPage();
    double nextRow() const;

    BarlistSheet& sheet_;
    PageHeading& heading_;
    const BarlistForm& form_;
    std::string title_;
    std::optional<ListCells> columnHeadings_;
    std::string note_;
    bool hasPage_ = false;
    int rowsOnPage_ = 0;
    double lastRow_ = 0;
};

/// Mesh or an accessory as the row at `y`. An accessory's description runs across the columns.
void printItemRow(BarlistSheet& sheet, const BarlineRecord& line, double y, double indent = 0);

} // namespace torvik
