#pragma once

#include <string>

#include "cad/drawing/drawing.h"
#include "core/records/barline_record.h"

namespace torvik {

struct Shop;
struct Units;

/// Gives a PANL line the size of a drawn panel: the extents of its outline, the peak of a sloped top, and the
/// rectangles (up to four) and the circle inside it as its openings. What was found, to tell the detailer.
std::string panlInitFromPolyline(BarlineRecord& panel, const Drawing& drawing, const Handle& outline, Units units,
                                 const Shop& shop);

} // namespace torvik
