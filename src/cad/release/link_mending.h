#pragma once

#include <set>
#include <string_view>

namespace torvik {

class BarList;
class Drawing;
class Prompter;
struct DrawingCompanions;
struct ReleaseContents;
struct Workstation;

/// Compares the links of a release that has just been opened with its drawing. Where they disagree (a link to an
/// entity that the drawing lacks or that carries another call's number, a link table cut short or holding records
/// that are no links) it says so in one message and makes the links again from the call numbers that the entities
/// carry. Either way, no handle that a link or a call names is ever given to a new entity.
void mendLinksWithDrawing(DrawingCompanions& companions, Drawing& drawing, std::string_view entityLinkPath,
                          Workstation& workstation);

/// Checks each call record of a release that has just been opened, after its links were mended. A record that no
/// drawing command could have written is made again: as a detailing callout at the place of the first text linked to
/// its call, so that the next redraw of the call draws its callout afresh there; or, when the drawing shows no such
/// text, empty, and its lines are no longer called out. One message gives the counts.
void mendCallsWithDrawing(DrawingCompanions& companions, BarList& list, const Drawing& drawing,
                          Workstation& workstation);

/// The calls that the links name.
std::set<int> linkedCalls(const DrawingCompanions& companions);

/// Both of the above, for a list and companions that have just been read from the files of a release whose drawing is
/// open: at its opening, and when they are read again from a backup or a drive.
void mendCompanionsWithDrawing(ReleaseContents& contents, Drawing& drawing, std::string_view entityLinkPath,
                               Workstation& workstation);

/// The same for a list that has been put back to an earlier save while its drawing stayed open; then the entities of
/// the calls that no line carries any more, and of those that were linked only by the mending and that neither a
/// record nor a line shows called out (drawn after that save), are erased with their links and records, since their
/// numbers are given to the next new calls or their lines no longer know them. One message, about the revert, says
/// what the drawing and its links gave up. True when anything was erased.
bool mendCompanionsAfterRevert(ReleaseContents& contents, Drawing& drawing, std::string_view entityLinkPath,
                               Workstation& workstation);

} // namespace torvik
