#pragma once

#include "jobs/grid_column.h"

#include <string>

namespace torvik {

/// A move of a record grid's cursor.
struct CursorMove {
    GridCell from; ///< line 0 when the cursor had no place before
    GridCell to;
    int columnsRight = 0; ///< how far the cursor went in grid columns, hidden ones counted; negative to the left
};

/// The list behind a `RecordGrid`. The grid calls the commands with no editor open and inside the command guard, and
/// redraws itself afterwards: they may ask questions, throw, add and remove lines, and move the cursor.
class RecordTable {
public:
    virtual ~RecordTable() = default;

    virtual int lineCount() const = 0;
    virtual std::string cellText(GridCell cell) const = 0;
    /// Besides the columns that are always locked.
    virtual bool isLocked(GridCell) const { return false; }
    /// Shown in red.
    virtual bool isAlarming(GridCell) const { return false; }
    virtual std::string lineTitle(int line) const { return std::to_string(line); }

    /// The user typed into a cell. Whatever `cellText` gives afterwards is what the cell shows.
    virtual void editCell(GridCell cell, const std::string& typed) = 0;

    /// The cursor is about to go below the last line: a list that grows adds an empty line here.
    virtual void passedLastLine() {}
    /// Insert and Delete, pressed in the first column.
    virtual void insertPressed(int /*line*/) {}
    virtual void deletePressed(int /*line*/) {}
    /// A key is about to turn the page away from this cell.
    virtual void leavingPage(GridCell) {}

    /// The user's key or click is about to move the cursor. False keeps it where it is.
    virtual bool mayMove(const CursorMove&) { return true; }
    /// The user's key or click has moved the cursor. `RecordGrid::moveTo` does not call this.
    virtual void cursorMoved(const CursorMove&) {}
    /// False lets the double click open the cell for typing.
    virtual bool doubleClicked(int /*line*/) { return false; }
    /// The line may be one of the empty rows below the list. The cursor moves there afterwards.
    virtual void rightClicked(int /*line*/) {}
    /// The cursor, the page or the list has changed: the place to update labels. It must not ask anything.
    virtual void gridChanged() {}
};

} // namespace torvik
