#pragma once

#include <optional>

#include "barlist/list/field.h"

namespace torvik {

class Drawing;
class DrawingLink;
class Prompter;
struct ReleaseContents;
struct Shop;

/// Lets the detailer select callouts in the drawing and writes one value into the F column of their lines, all of
/// them or only the black or the non-black ones, and colours their callouts. True when lines were changed.
bool setFColumnFromSelection(Drawing& drawing, DrawingLink& screen, ReleaseContents& contents, const Shop& shop,
                             Prompter& prompter);

/// Reports the F values, calls and lines behind what the detailer selects, and what they weigh. Gives the first of
/// the lines; nothing when the detailer gives up selecting or the selection touches no line.
std::optional<LineNo> showSelectedCalls(Drawing& drawing, DrawingLink& screen, const ReleaseContents& contents,
                                        const Shop& shop, Prompter& prompter);

} // namespace torvik
