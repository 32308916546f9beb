#pragma once

#include "barlist/list/field.h"
#include "core/lengths/units.h"

#include <memory>
#include <string>
#include <vector>

namespace torvik {

class DrawingLink;
class EntryDialogs;
struct ReleaseContents;
struct Workstation;

/// What the screen does after an entry. It finds the changed lines itself, by looking at the list.
struct EditOutcome {
    bool refused = false;        ///< The error has sounded, and the cursor stays in the cell.
    std::optional<Cell> cursor;  ///< Where the entry puts the cursor, in place of the key's own move.
    bool copiedFromMark = false; ///< The line took over the bar of an existing mark.
    int linesAddedBelow = 0;     ///< Finished lines, such as a note moved down, that the next-line keys pass over.
};

/// The entry of the materials pick list that stood selected while a size was typed.
struct MaterialPick {
    std::string name;
    bool clicked = false;
};

struct RecomputeCounts {
    int bentLines = 0;
    int lengthEnteredLines = 0;
};

/// Makes what is typed take effect in the open release's list. It never reads a cell or moves the cursor.
/// One engine serves the whole run, across releases, because it remembers what the detailer told it to stop asking.
class EditEngine {
public:
    EditEngine(ReleaseContents& release, Workstation& workstation, EntryDialogs& dialogs, DrawingLink& drawing);
    ~EditEngine();

    /// Forgets the work that lines of the last release were waiting for.
    void startRelease();

    /// `line` is a line of the list, and `typed` what the user made of the cell.
    EditOutcome edit(LineNo line, Field field, std::string_view typed, const MaterialPick& pick = {});
    void setComment(LineNo line, std::string_view typed);

    /// The rows of the dimension pop-up, in the shop's order.
    std::vector<Dim> dimensionPrompts(LineNo line) const;
    /// An entry of the pop-up, which changes that dimension alone. False when it is refused.
    bool enterDimension(LineNo line, Dim dim, std::string_view typed);
    /// Checks and recomputes a line that the pop-up has changed.
    EditOutcome finishDimensions(LineNo line);

    /// Fills in what a new line takes over from the bar above it.
    void setSomeFieldsSameAsLineAbove(LineNo line);
    /// The checks on a line that the cursor leaves; they may put several lines in its place.
    void leaveLine(LineNo line);
    /// Redraws the callouts that edits have made stale. leaveLine() ends with this.
    void redoChangedCallouts();

    /// A length typed outside the grid, as a cell would read it in `units`: "--" opens the calculator. 0 for none.
    Length lengthCalculatorForm(std::string_view typed, Units units);

    /// Shows the bars that a function line stands for.
    void showGeneratedLines(LineNo line);
    /// False when the detailer cancelled it.
    bool errorAndAdjustmentScan();
    RecomputeCounts massageAllBentLines();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace torvik
