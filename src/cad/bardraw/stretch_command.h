#pragma once

#include "barlist/list/field.h"

#include <optional>

namespace torvik {

class Drawing;
class DrawingLink;
class Prompter;
struct BarlineRecord;
struct ReleaseContents;
struct Shop;

/// Erases the bar that a line's call has drawn, and draws it again where, how and at the angle that the call's
/// record keeps.
void redrawDrawnBar(Drawing& drawing, ReleaseContents& contents, LineNo line, const Shop& shop, Prompter& prompter);

/// The -Stretch- button for a drawn bar: the detailer picks the bar and drags one of its legs longer or shorter, and
/// may go on with another. Gives the last line that it changed or looked at.
std::optional<LineNo> stretchDrawnBars(Drawing& drawing, DrawingLink& screen, ReleaseContents& contents,
                                       const Shop& shop, Prompter& prompter);

} // namespace torvik
