/*
 * Turns typed text into a function code and answers what kind of code a line has. fcnCodeIndex()
 * first tries the text as a complete code, then hands it to fcnAbbrevIndex(), which tries the
 * favourites and finally the first table entry that begins with it. functionCodeOf() applies this
 * to a line's stored code, and the tests on lines build on it.
 */
#include "core/lines/function_codes.h"

#include "core/lines/f_column.h"

#include <algorithm>

namespace torvik {
namespace {

using enum FunctionCode;

// The order decides what an ambiguous short form means, because the first match wins: RT finds RTI
// and not RTIS. A new entry placed earlier can take abbreviations away from those after it.
constexpr FunctionCodeEntry table[] = {
    {None, "NONE: YOU ENTER THE LENGTH OF THE BAR"},
    {Line, "Line: PARALLEL RUNS OF LAPPED STOCK BARS"},
    {Grid, "Grid: RECTANGULAR MAT, SAME BARS EACH WAY"},
    {Vary, "Vary: RUNS THAT VARY IN LENGTH ACROSS A SPAN"},
    {Dnut, "Dnut: DONUT SHAPE (CONCENTRIC CIRCLES)"},
    {Circ, "CIrc: CIRCULAR AREA SPANNED 1-WAY BY PARALLEL BARS"},
    {Radi, "RAdi: BARS RADIATE OUT FROM THE CENTER OF A CIRCLE"},
    {Sprl, "Sprl: SPIRAL BARS COMPUTATION"},
    {Mesh, "Mesh: WIRE MESH COMPUTATION FOR SHEETS OR ROLLS"},
    {Rti, "RTi : RECTANGULAR TIE (NOT SEISMIC)"},
    {Rtis, "RTIS: RECTANGULAR TIE (SEISMIC)"},
    {Cti, "CTi : CIRCULAR TIE (NOT SEISMIC)"},
    {Ctis, "CTIS: CIRCULAR TIE (SEISMIC)"},
    {ThreeRt, "3Rt : SET OF 3 RECTANGULAR TIES (NOT SEISMIC)"},
    {ThreeRts, "3RTS: SET OF 3 RECTANGULAR TIES (SEISMIC)"},
    {Bdt, "BDt : BOX TIE AND DIAMOND TIE (NOT SEISMIC)"},
    {Bdts, "BDTS: BOX TIE AND DIAMOND TIE (SEISMIC)"},
    {Colv, "COLv: COLUMN VERTICAL WITH LAP"},
    {Beam, "Beam: GRADE BEAM WITH BARS AND TIES"},
    {Panl, "Panl: TILT-UP PANEL WITH OPENINGS"},
    {Grix, "GRix: RECTANGULAR MAT, DIFFERENT BARS EACH WAY"},
    {Mlen, "MLen: BAR LENGTH IS THE SUM OF SEVERAL LENGTHS"},
    {Octa, "Octa: RECTANGULAR GRID OVER OCTAGON W/EDGE BARS"},
    {Cmuv, "CMuv: CONCRETE MASONRY WALL VERTICAL BARS"},
    {Macr, "MAcr: BAR LENGTH FROM A MACRO FORMULA"},
    {Comment, "C   : COMMENT LINE ONLY (OTHERWISE, LINE IS EMPTY)"},
    {Hexa, "Hexa: RECTANGULAR GRID OVER HEXAGON W/EDGE BARS"},
    {Rang, "Rang: RECTANGULAR GRID OVER ANY SHAPE"},
    {Elli, "Elli: CONCENTRIC ELLIPSES (OVAL RUNS OF BARS)"},
    {Drpr, "DRpr: DRILLED PIER (CAISSON)"},
    {Colm, "COlm: COLUMN WITH VERTICALS, DOWELS AND TIES"},
    {Fcon, "FCon: FTG CONT, W/CONT BARS, TRANSV, DWL, STANDEE"},
    {Stif, "STif: STIFFENER CAGES OF A PANEL"},
    {Fpad, "FPad: SPREAD FOOTING WITH MATS AND STANDEES"},
};

/// Short forms that belong to the code most used, and not to the first that begins so.
constexpr FunctionCodeEntry favourites[] = {
    {Fcon, "FC"}, {Colm, "CO"}, {Grix, "GR"}, {Beam, "B"}, {Comment, "C"}, {Rang, "R"}, {Elli, "E"},
};

constexpr std::size_t codeWidth = decltype(BarlineRecord::code)::width;

/// Whether the entry's first `count` characters, less trailing blanks, are the upper-case `text`.
bool beginsWith(const FunctionCodeEntry& entry, std::size_t count, std::string_view text) {
    // Trailing blanks are dropped from the listed part, so a typed RTI matches the RTI entry but
    // not RTIS. Only the listed side is put in capitals here; the typed text must arrive in
    // capitals.
    return std::ranges::equal(trimmedView(entry.text.substr(0, count)), text,
                              [](char listed, char typed) { return upperCase(listed) == typed; });
}

// With a count of 0 and an empty text the first entry matches, which is how a blank comes out as
// None.
FunctionCode firstBeginningWith(std::size_t count, std::string_view text) {
    const auto* found = std::ranges::find_if(table, [&](const auto& entry) { return beginsWith(entry, count, text); });
    return found == std::end(table) ? Unknown : found->code;
}

} // namespace

std::span<const FunctionCodeEntry> functionCodeTable() {
    return table;
}

std::string functionCodeText(FunctionCode code) {
    const auto* found = std::ranges::find(table, code, &FunctionCodeEntry::code);
    return found == std::end(table) ? std::string() : trimUpper(found->text.substr(0, codeWidth));
}

FunctionCode fcnAbbrevIndex(std::string_view text, bool labelsInCodeColumn) {
    const std::string typed = trimUpper(text);
    // Without this, 3 would find 3RT, the first entry that begins with it.
    if (typed == "3" && labelsInCodeColumn) return Unknown;
    const auto* favourite = std::ranges::find(favourites, typed, &FunctionCodeEntry::text);
    // As many characters are compared as were typed, so GRI finds Grid, while GR has already gone
    // to Grix as a favourite.
    return favourite != std::end(favourites) ? favourite->code : firstBeginningWith(typed.size(), typed);
}

FunctionCode fcnCodeIndex(std::string_view text, bool labelsInCodeColumn) {
    const std::string typed = trimUpper(text);
    // Compared over the full code width, so an incomplete code fails here: COL finds nothing, and
    // then as an abbreviation finds COLV.
    const FunctionCode inFull = typed.size() >= 3 ? firstBeginningWith(codeWidth, typed) : Unknown;
    return inFull != Unknown ? inFull : fcnAbbrevIndex(typed, labelsInCodeColumn);
}

FunctionCode functionCodeOf(const BarlineRecord& line) {
    return line.code.blank() ? None : fcnCodeIndex(line.code);
}

bool lineHasFcnCode(const BarlineRecord& line) {
    // Relies on Unknown and None being the first two enumerators, so text that is no code counts
    // as having none.
    return functionCodeOf(line) > None;
}

bool fcnIndexIsElement(FunctionCode code) {
    return code == Beam || code == Panl || code == Drpr || code == Colm || code == Fcon || code == Stif || code == Fpad;
}

bool fcnIndexIsElementOrRang(FunctionCode code) {
    return fcnIndexIsElement(code) || code == Rang;
}

int drawChoiceInput(FunctionCode element) {
    return element == Panl ? 47 : 49;
}

void lineDrawingLinksClear(BarlineRecord& line, bool clearFColumn) {
    if (clearFColumn) clearLineRelOrF(line);
    line.callNo = 0;
    line.calloutOnDrawing = false;
    line.functionGroup = 0;
    line.cadEntityHandle = "";
    // The draw choice sits in input 47 for a panel and 49 for the other elements, so the line's
    // code must still be in place at this point. Lines that are no element keep their inputs.
    if (const FunctionCode code = functionCodeOf(line); fcnIndexIsElement(code))
        line.dfInputs[drawChoiceInput(code)] = 0;
}

} // namespace torvik
