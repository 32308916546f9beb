#pragma once

#include "barlist/list/field.h"

namespace torvik {

class DrawingLink;
class Prompter;
struct ReleaseContents;
struct Shop;

/// What the grid's clicks and the misc. menu do in the drawing: the checks and questions, and then the link's call.
class DrawingActions {
public:
    DrawingActions(ReleaseContents& release, DrawingLink& drawing, const Shop& shop, Prompter& prompter)
        : release_(release), drawing_(drawing), shop_(shop), prompter_(prompter) {}

    /// Draws the line's bar to scale, and leaves its callout alone.
    void drawBar(LineNo line);
    /// Draws the bar as the line's callout, in place of the one that it has.
    void drawBarAsCallout(LineNo line);

    void moveCallout(LineNo line);
    void blinkCallout(LineNo line);
    void colorByFValue(LineNo line);
    void eraseTextCallout(LineNo line);

    void countEntities();
    /// Returns the first line behind the last selection.
    std::optional<LineNo> showSelectedCalls();

private:
    bool canDraw(const BarlineRecord& line);
    void refuseAsCallout(std::string_view reason);

    ReleaseContents& release_;
    DrawingLink& drawing_;
    const Shop& shop_;
    Prompter& prompter_;
};

} // namespace torvik
