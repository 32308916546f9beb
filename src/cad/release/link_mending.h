#pragma once

#include <string_view>

namespace torvik {

class Drawing;
struct DrawingCompanions;
struct Workstation;

/// Compares the links of a release that has just been opened with its drawing. Where they disagree (a link to an
/// entity that the drawing lacks or that carries another call's number, a link table cut short or holding records
/// that are no links) it says so in one message and makes the links again from the call numbers that the entities
/// carry. Either way, no handle that a link or a call names is ever given to a new entity.
void mendLinksWithDrawing(DrawingCompanions& companions, Drawing& drawing, std::string_view entityLinkPath,
                          Workstation& workstation);

} // namespace torvik
