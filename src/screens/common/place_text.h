#pragma once

#include <QMargins>
#include <QRect>

#include <optional>
#include <string>

namespace torvik {

/// A window's frame as a file of last choices keeps it: its left, top, width and height, and the widths of its edges
/// where they are known: left, top, right and bottom. Its edges are all 0 where they were not known.
std::string framePlaceText(const QRect& frame, const QMargins& edges);

/// The frame from a text that begins with four whole numbers, the last two above 0; none from any other. What follows
/// them, the edges of the frame when it was kept, is not needed: a frame set is framed again once its edges show.
std::optional<QRect> framePlaceFromText(const std::string& text);

} // namespace torvik
