#pragma once

#include "cad/adapter/drafting.h"
#include "cad/bentbar/bent_bar.h"

#include <optional>

namespace torvik {

struct CalloutChoices;
struct DrawingCompanions;

/// Where a bar goes, and what is kept of it.
struct BarDrawRequest {
    Point insertion{};
    /// The bar's first leg runs from the insertion point towards here.
    Point alignment{};
    /// A callout: the call's record keeps the place, angle and view, what is drawn is tagged with the call, and the
    /// line is marked as drawn.
    bool record = false;
    /// With `record`: the view is the call's own and the angle `storedAngle`, as when a callout is drawn again.
    bool useStoredView = false;
    double storedAngle = 0;
    bool noLabel = false;
    /// Tags with the line's call number without recording.
    bool useCallNo = false;
    BarView view = BarView::Section;
};

/// What was drawn. A failed sweep keeps the flat bar.
struct DrawnBar {
    Handle bar;
    std::optional<Handle> label;
    bool swept = false;
};

/// The views that the call's record keeps are the ones asked for when `useStoredView` is on.
BarView storedBarView(const DrawingCompanions& companions, const BarlineRecord& line);

/// Draws the prepared bar, labels it and, for a callout, records it. `choices` are those of the last callout, which
/// the call's record takes up as a drawn bar's.
DrawnBar drawPreparedBar(Drafting& drafting, DrawingCompanions& companions, BarlineRecord& line,
                         const PreparedBar& prepared, const BarDrawRequest& request, const CalloutChoices& choices,
                         Units units, const Shop& shop);

/// Draws a recorded bar again where its call's record put it, in the call's view and at its angle, with its label.
DrawnBar redrawRecordedBar(Drafting& drafting, DrawingCompanions& companions, BarlineRecord& line,
                           const PreparedBar& prepared, BarView view, const CalloutChoices& choices, Units units,
                           const Shop& shop);

/// Replaces a drawn centre line by a round bar along it. False, with the centre line kept and nothing else left
/// behind, when it cannot be swept.
bool drawBars3d(Drafting& drafting, Handle& bar, const BarlineRecord& line, Units units);

} // namespace torvik
