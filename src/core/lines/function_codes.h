#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/records/barline_record.h"

namespace torvik {

/// The codes that make one line stand for a whole group of bars, in the order of the pick list.
enum class FunctionCode {
    // clang-format off
    Unknown, ///< text that is no function code
    None, Line, Grid, Vary, Dnut, Circ, Radi, Sprl, Mesh, Rti, Rtis, Cti, Ctis, ThreeRt, ThreeRts,
    Bdt, Bdts, Colv, Beam, Panl, Grix, Mlen, Octa, Cmuv, Macr, Comment, Hexa, Rang, Elli, Drpr, Colm,
    Fcon, Stif, Fpad,
    // clang-format on
};

struct FunctionCodeEntry {
    FunctionCode code;
    /// As the pick list shows it: the code, whose capitals are its abbreviation, a colon and a title.
    std::string_view text;
};

std::span<const FunctionCodeEntry> functionCodeTable();

/// The code as a line stores it, "RTI" or "BEAM"; empty for Unknown.
std::string functionCodeText(FunctionCode code);

/// The code that `text` spells or abbreviates; None for a blank. In a shop that types detailing
/// labels into the code column, a lone "3" is a label and not 3RT.
FunctionCode fcnAbbrevIndex(std::string_view text, bool labelsInCodeColumn = false);

/// As fcnAbbrevIndex, but a code written out in full always wins.
FunctionCode fcnCodeIndex(std::string_view text, bool labelsInCodeColumn = false);

FunctionCode functionCodeOf(const BarlineRecord& line);

/// True for every code but NONE, the comment code included.
bool lineHasFcnCode(const BarlineRecord& line);

/// BEAM, PANL, DRPR, COLM, FCON, STIF and FPAD: whole structural elements.
bool fcnIndexIsElement(FunctionCode code);

/// The codes whose prompts stand in columns of 25 instead of one row.
bool fcnIndexIsElementOrRang(FunctionCode code);

/// The input in which an element keeps "1=draw, 2=bars also".
int drawChoiceInput(FunctionCode element);

/// Makes a copied line claim nothing of the drawing that belongs to the line it came from.
void lineDrawingLinksClear(BarlineRecord& line, bool clearFColumn);

} // namespace torvik
