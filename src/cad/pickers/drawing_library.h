#pragma once

#include <optional>
#include <string>

#include "barlist/list/field.h"

namespace torvik {

class Drawing;
class DrawingLink;
struct ReleaseContents;
struct Workstation;

/// 1 to export, 2 to import, 0 for neither.
int askLibraryChoice(Workstation& workstation);

/// What a library drawing is taken from and brought into.
struct LibraryPlace {
    Drawing& drawing;
    DrawingLink& screen;
    ReleaseContents& contents;
    Workstation& workstation;
    std::string detailingFile; ///< As it was saved before the command.
};

/// Stores the release's drawing, its detailing file and its two tables under a title in the library folder: files,
/// whatever the mode keeps the release in. The marks that pair each entity with its handle are taken off the open
/// drawing again whatever happens. True when stored; a failure is told with its cause, and leaves no drawing in the
/// library without its detailing file.
bool exportLibraryDrawing(LibraryPlace& place);

/// Brings a library drawing in at a point that the user picks, and appends its lines, links and calls past those of
/// the open release. Gives the new last line; nothing when nothing came in, and then nothing that it added stays. In a
/// database it names the lines that the rows will not keep.
std::optional<LineNo> importLibraryDrawing(LibraryPlace& place);

} // namespace torvik
