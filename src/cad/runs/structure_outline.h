#pragma once

#include <optional>

#include "barlist/edit/drawing_link.h"
#include "cad/adapter/drafting.h"
#include "core/records/barline_record.h"

namespace torvik {

struct Units;

/// Where a structure's outline stands: its base point, and its turn in degrees about it.
struct OutlineAt {
    Point base{};
    double rotation = 0;
    /// The structure's length runs along the first side; otherwise along the second.
    bool lengthOnFirstSide = true;
};

/// The outline of a function line's structure in plan, in drawing units, before it is turned: a rectangle from the
/// base point, a circle about it, or a regular polygon from the left end of its bottom side.
std::optional<Shape> structureOutlineShape(const BarlineRecord& line, const OutlineAt& at, Units units);

/// Draws it as a structure outline tagged with the line's call; nothing for a code that has none.
std::optional<Handle> drawStructureOutline(Drafting& drafting, const BarlineRecord& line, const OutlineAt& at,
                                           Units units);

/// Fills the size inputs of a function line from the outline picked for it: the two sides of a rectangle, a
/// circle's diameter or radius, a pad's size across. True when the first side rises at less than 90 degrees.
bool proposeStructureInputs(BarlineRecord& line, const PickedShape& outline, Units units);

} // namespace torvik
