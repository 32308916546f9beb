#pragma once

#include "barlist/grid/drawing_actions.h"
#include "barlist/grid/entry_controller.h"

#include <functional>

namespace torvik {

/// What the mouse does in the bar-list grid. The cell that was being typed in has been committed by then.
class GridClicks {
public:
    /// The windows and list-wide commands that a click can call up.
    struct Commands {
        std::function<void()> showCursor;
        std::function<void(std::string_view code)> showFunctionCodeGuide;
        std::function<void()> findTextInNotes;
    };

    GridClicks(EntryController& controller, ReleaseContents& release, Workstation& workstation, DrawingLink& drawing,
               Commands commands);

    void click(Cell cell);
    void doubleClick(Cell cell);
    void rightClick(Cell cell);

private:
    /// The first of two clicks on call numbers, which together choose the lines of a callout.
    struct FirstClick {
        LineNo line = 0;
        double seconds = 0;
    };

    void clickCallNumber(LineNo line);
    void askLineToJumpTo();
    LineNo runRightClick(Cell cell);

    EntryController& controller_;
    ReleaseContents& release_;
    Workstation& workstation_;
    DrawingLink& drawing_;
    DrawingActions actions_;
    Commands commands_;
    std::optional<FirstClick> firstClick_;
};

/// Tells what a length that a cell shows in `shownIn` is in the other unit; nothing for an empty cell.
void showLengthConversion(std::string_view shown, Units shownIn, const Shop& shop, Prompter& prompter);

} // namespace torvik
