#pragma once

#include "core/records/job_record.h"
#include "core/records/release_record.h"
#include "print/page/canvas.h"

#include <string>
#include <string_view>
#include <vector>

// A bend-type sheet is a catalogue of pictures, one cell for each type.
namespace torvik {

struct Workstation;
class Printer;

/// The wide papers of placing lists have a heading and a grid of their own.
enum class BendSheetPaper { Plain, Wide11x17, Wide85x14 };

/// A sheet at the end of a release's printout.
struct BendSheetRequest {
    /// Picture names as distinctBendPictures() gives them; a blank one leaves its cell empty.
    std::vector<std::string> types;
    std::string heading;
    BendSheetPaper paper = BendSheetPaper::Plain;
    /// Only plain landscape pages show these.
    JobRecord job{};
    ReleaseRecord release{};
    /// How far a placing list has moved its texts to the right, in tenths of an inch.
    double textOffset = 0;
};

/// Lays the sheet out on further pages of the canvas, in its paper. On plain landscape paper it first asks for notes.
void appendBendSheet(Canvas& canvas, const BendSheetRequest& request, Workstation& workstation);

/// Prints the types as a document of their own, sorted by family. False when the user declines the first question.
bool printBendTypes(const std::vector<std::string>& types, Workstation& workstation, Printer& printer);

/// Orders numbered types, stirrups, ties, the B series, other lettered types and end treatments.
std::string bendSheetSortKey(std::string_view name);
std::vector<std::string> inBendSheetOrder(const std::vector<std::string>& types);

} // namespace torvik
