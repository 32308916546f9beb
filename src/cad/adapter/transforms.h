#pragma once

#include <optional>
#include <set>

#include "barlist/edit/drawing_link.h"
#include "cad/adapter/drafting.h"

// Angles are degrees. A handle that names nothing is passed over: the detailer may have erased the entity.
namespace torvik {

void moveEntity(Drawing& drawing, const Handle& entity, Point by);
void rotateEntityByHandle(Drawing& drawing, const Handle& entity, Point about, double angle);
void scaleEntity(Drawing& drawing, const Handle& entity, Point about, double factor);
/// `about` is the first vertex of the structure's outline.
void scaleByDrawingScale(Drafting& drafting, const Handle& entity, Point about);

struct CallMove {
    Point by{};
    CalloutPart part = CalloutPart::Everything;
    /// The call's outline goes along, although it is not linked.
    bool withStructure = false;
    /// A callout just drawn is being put in its place. The call's whole record follows, whichever part moves.
    bool placing = false;
    /// Each entity ends at the right edge of a field this wide.
    std::optional<double> rightAlignIn{};
};

/// The entities that moveCall moves.
std::set<Handle> entitiesMoved(const Drafting& drafting, int callNo, const CallMove& move);
/// Moves a call's entities and brings its record along. False when none of them is in the drawing.
bool moveCall(Drafting& drafting, int callNo, const CallMove& move);

} // namespace torvik
