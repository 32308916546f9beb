#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "barlist/list/field.h"
#include "cad/drawing/entity.h"

namespace torvik {

class Drawing;
class DrawingLink;
class Prompter;
struct ReleaseContents;
struct Shop;

/// The title of the copy's questions and messages, and of the question whether to make another.
inline constexpr std::string_view copyMirrorTitle = "Copy/Mirror Callout(s) from Cad Screen selection";

/// What one press of the Copy button keeps from its first copy for the next, and what the detailer has said about
/// adding lines at the end for as long as the program runs.
struct CalloutCopies {
    std::vector<Handle> source; ///< What the user selected.
    bool mirror = false;
    Point base{};

    bool addAtEndQuitAsking = false;
    bool addAtEndAskedOnce = false;
};

struct CalloutCopy {
    bool made = false;
    LineNo cursor = 0; ///< Where the grid's cursor goes: the line that stood at the insertion point.
};

/// Copies, or copies and mirrors, the callouts that the user selects in the drawing with all that belongs to them,
/// each under a new call number, and inserts copies of their bar lines before `insertAt` or at the end. Copy 1 of a
/// press selects and asks; later ones reuse that and ask only for new points. A copy that fails part-way takes back
/// all that it added.
CalloutCopy copyCallouts(int copyNumber, LineNo insertAt, CalloutCopies& copies, Drawing& drawing, DrawingLink& screen,
                         ReleaseContents& contents, const Shop& shop, Prompter& prompter);

} // namespace torvik
