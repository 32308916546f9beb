#pragma once

#include "barlist/edit/edit_engine.h"
#include "barlist/grid/entry_navigator.h"
#include "barlist/list/cell_text.h"

#include <optional>

namespace torvik {

/// What the screen does around the cursor's moves.
class EntryListener {
public:
    virtual ~EntryListener() = default;

    /// Brings the grid up to date, because a question may follow that speaks of what it shows.
    virtual void showEntryState() = 0;
    /// The time to refresh the running weight.
    virtual void aboutToLeaveLine() = 0;
    /// The time to autosave.
    virtual void cellLeft() = 0;
};

/// What the user has made of the cell under the cursor.
struct Typing {
    std::optional<std::string> text; ///< Nothing when the cell was not edited.
    MaterialPick pick;
};

/// The dimensions of one bent line, asked one under the other.
struct DimensionPopup {
    std::vector<Dim> dims;
    int row = 0;
    BarlineRecord opened; ///< The line as it was then.
};

/// The cursor of the bar-list grid. Every key runs one sequence: commit what was typed, stay if that is refused,
/// check the line if it is left, move, autosave.
class EntryController {
public:
    EntryController(ReleaseContents& release, Workstation& workstation, EditEngine& engine, DrawingLink& drawing,
                    EntryListener& listener);

    Cell cursor() const { return cursor_; }
    const Pager& page() const { return page_; }
    const GridLayout& layout() const { return layout_; }
    UnitView unitView() const { return view_; }
    const std::optional<DimensionPopup>& popup() const { return popup_; }
    bool hasAccLines() const { return hasAccLines_; }
    /// Read-only, or a look at the other units.
    bool locked() const;
    /// The column under the cursor; with the pop-up open, that of its current dimension.
    const BarColumn& currentColumn() const;

    void press(GridKey key, const Typing& typing = {});
    /// Commits the cell and closes the pop-up, as a click elsewhere does. False when the entry is refused.
    bool finishEntry(const Typing& typing = {});
    /// Commits the pop-up's current dimension, and goes to another.
    void choosePopupRow(int row, const Typing& typing);
    /// One past the last line starts a new line; further down means the last line.
    void moveTo(Cell target);
    /// Where a click takes the cursor: leaving the cell for another is a leave as a key's is, and the time to autosave.
    void clickTo(Cell target);
    void scrollTo(LineNo top);
    /// Back onto a blank line at the end that a save has dropped, without checking the last line once more.
    void returnToNewLine(Field field) { arriveAt({list_.size() + 1, field}); }

    /// On the first line of a list that has just been loaded.
    void startRelease();
    /// After a command that may have shortened the list.
    void keepInList();
    /// Lays the grid out anew, for these modes and the present units and preferences. Given a page's first line, the
    /// grid shows that page where it holds the cursor's line.
    void setUpGrid(GridMode mode, int rows, std::optional<LineNo> top = std::nullopt);
    void setUnitView(UnitView view) { view_ = view; }

private:
    EditOutcome commit(const Typing& typing);
    void navigate(GridKey key, bool repeated, const EditOutcome& outcome);
    void stepOn(GridKey key, const EditOutcome& outcome);
    void goToNextLine();
    LineNo leaveLineFor(LineNo target);
    void arriveAt(Cell target);
    void turnPageTo(LineNo line);

    void openPopup();
    void pressInPopup(GridKey key, const Typing& typing);
    bool commitInPopup(const Typing& typing);
    void closePopup();

    void insertKey();
    void deleteKey();

    ReleaseContents& release_;
    BarList& list_;
    Workstation& workstation_;
    EditEngine& engine_;
    DrawingLink& drawing_;
    EntryListener& listener_;

    GridLayout layout_;
    Pager page_;
    Cell cursor_;
    UnitView view_;
    std::optional<DimensionPopup> popup_;
    std::optional<GridKey> lastKey_;
    bool hasAccLines_ = false;
    LineNo linesWhenScanned_ = 0; ///< The list is searched for accessories only when its length has changed.
    int linesToPass_ = 0;         ///< Finished lines that entries have put under the cursor's line.
};

} // namespace torvik
