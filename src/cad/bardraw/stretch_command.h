#pragma once

#include "barlist/list/field.h"
#include "cad/pickers/structure_stretch.h"

#include <optional>

namespace torvik {

class Drawing;
class DrawingLink;
class Prompter;
struct ReleaseContents;
struct Shop;

/// The -Stretch- button: the detailer picks a drawn bar and drags one of its legs longer or shorter, and
/// may go on with another. `screen` draws the changed bar again. The other lines of its mark are held to it as a grid
/// edit holds them, and drawn again when they take its bar. Gives the last line that it changed or looked at.
/// A structure picked instead is stretched, and `redrawStructure` draws it again.
std::optional<LineNo> stretchBarsAndStructures(Drawing& drawing, DrawingLink& screen, ReleaseContents& contents,
                                               const Shop& shop, Prompter& prompter,
                                               const RedrawStructure& redrawStructure);

} // namespace torvik
