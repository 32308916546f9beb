#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "barlist/edit/drawing_link.h"
#include "cad/drawing/drawing.h"

namespace torvik {

/// How many of the selected entities there are of each kind, and how many match the filter: a whole text, a text
/// ending in "*" for a part of one, or "BLOCK" and a block's name. The filter is matched without regard to case.
struct SelectionCounts {
    int total = 0;
    std::vector<std::pair<EntityKind, int>> kinds; ///< In the order of the report, only those found.
    int textMatches = 0;
    int blockMatches = 0;
};

SelectionCounts countSelection(const Drawing& drawing, const std::vector<Handle>& selected, std::string_view filter);

/// The report of what the user selected: the total, each kind found, and the matches of the filter.
EntityCount countEntitiesReport(const Drawing& drawing, const std::vector<Handle>& selected, std::string_view filter);

/// The box around what the entities ink, as a zoom to them frames it: a text by its letters, without the blanks
/// after its last one. Those whose box is all at the origin are left out; empty when none gives one.
Box selectionSetExtents(const Drawing& drawing, const std::vector<Handle>& entities);

/// The closed outlines, circles and ellipses whose reference point lies inside the window, edges included: a closed
/// polyline by its lowest vertex, a circle or an ellipse by its centre. Circles that show bars in section are never
/// taken.
std::vector<Handle> selectOutlineAndOpenings(const Drawing& drawing, const Box& window);

/// Which side of a four-sided outline was picked, counted from 1, and how its sides measure.
struct PickedSide {
    int index = 0;
    double firstLength = 0;
    double secondLength = 0;
    double pickedLength = 0;
    /// The picked side rises at 0 to just under 90 degrees, whichever way it was drawn.
    bool rises0To89 = false;
};

/// Nothing unless the outline has four vertices. A pick as near to two sides takes the first.
std::optional<PickedSide> rectanglePickedIndex(const std::vector<Point>& vertices, Point picked);

} // namespace torvik
