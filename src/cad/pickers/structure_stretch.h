#pragma once

#include <functional>
#include <optional>

#include "barlist/list/field.h"
#include "cad/geometry/plane.h"
#include "core/lengths/units.h"
#include "core/records/barline_record.h"
#include "core/records/companion_records.h"

namespace torvik {

class Drawing;
class DrawingLink;
class Prompter;
struct ReleaseContents;
struct Shop;

/// Changes a structure's size inputs, and for a left or bottom edge its recorded corner, as a drag from `base` to
/// `to` across the drawing moves one of its edges. False, with nothing changed, when a side or the diameter would
/// come to 0 or less.
bool dragStructureEdge(BarlineRecord& functionLine, CallRecord& call, Point base, Point to, Units units);

/// Draws a structure again after its lines have changed: its outline, its bars and its callout.
using RedrawStructure = std::function<void(LineNo functionLine)>;

/// The -Stretch- button on a structure drawn for a function line of the call: the detailer drags one of its edges,
/// or for a pre-stretched range nothing, and its lines are generated and drawn again; a refused drag changes nothing.
/// Gives the line that it handled; nothing when the command is to end without one.
std::optional<LineNo> stretchStructure(int callNo, Drawing& drawing, DrawingLink& screen, ReleaseContents& contents,
                                       const Shop& shop, Prompter& prompter, const RedrawStructure& redraw);

} // namespace torvik
