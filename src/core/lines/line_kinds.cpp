/*
 * Sorts lines into kinds by their size, codes, comments and lengths, working from the line's
 * current fields and storing nothing. The tests build on one another: lineIsPlainFunction() leaves
 * out what lineIsNote() accepts, lineInFunctionGroup() leaves out plain functions, and
 * lineIsCounted() widens lineIsActive() for estimates. A change to one of the inner tests
 * therefore shifts the outer ones.
 */
#include "core/lines/line_kinds.h"

#include "core/lines/function_codes.h"
#include "core/lines/line_weight.h"
#include "core/materials/material_lookup.h"
#include "core/records/barline_record.h"
#include "core/sizes/bar_size.h"

#include <algorithm>

namespace torvik {

bool lineIsBent(const BarlineRecord& line) {
    return !line.typ.blank();
}

bool lineIsRebar(const BarlineRecord& line, const Shop& shop) {
    return isRebarInAnySizeMode(line.szGr, shop);
}

bool lineIsMesh(const BarlineRecord& line, Units units, const Shop& shop) {
    return line.code.raw() == "MESH" ||
           materialCategoryClass(materialIndex(line.szGr, units, shop), shop) == MaterialClass::Mesh;
}

bool lineIsAcc(const BarlineRecord& line) {
    return sameText(line.szGr, "ACC") && !lineHasFcnCode(line);
}

bool lineIsAccessory(const BarlineRecord& line, Units units, const Shop& shop) {
    if (lineIsAcc(line)) return true;
    // A size with a material record must be of the accessory class. One without a record still
    // passes if its size and grade are known.
    const MaterialRecord* material = findMaterial(line.szGr, units, shop);
    return material ? materialCategoryClass(*material) == MaterialClass::Accessory
                    : isSizeGradeKnown(line.szGr, units, shop);
}

bool lineIsNote(const BarlineRecord& line) {
    // These elements keep inputs where other lines keep their long comment.
    if (sameAsAny(line.code, {"PANL", "DRPR", "COLM", "FCON", "STIF"})) return false;
    return sameText(line.code, "C") || !line.commentExpanded.blank();
}

bool lineIsPlainFunction(const BarlineRecord& line) {
    // The code C is a function code too, so notes have to be taken out here. A LINE code with a
    // long comment is also a note and drops out with them.
    return lineHasFcnCode(line) && !lineIsNote(line);
}

bool lineInFunctionGroup(const BarlineRecord& line) {
    return line.functionGroup != 0 && !lineIsPlainFunction(line);
}

bool lineIsActive(const BarlineRecord& line, const Shop& shop) {
    if (lineTotalPieces(line) == 0 || line.szGr.blank() || lineHasFcnCode(line)) return false;
    // Only rebar needs a length, and either of the two will do; other material is active by its
    // pieces and size alone.
    return line.tagLen != 0 || line.cutLen != 0 || !lineIsRebar(line, shop);
}

bool lineIsCounted(const BarlineRecord& line, Units units, const Shop& shop) {
    // lineIsActive() refuses every line with a function code, so an estimate lets them in here,
    // even with no pieces.
    return lineIsActive(line, shop) || (units.estimating() && lineHasFcnCode(line));
}

bool lineHasRecut(const BarlineRecord& line) {
    return line.k9 != 0 || line.rcShopLen != 0 || !line.rcCode.blank();
}

bool lineIsRecut(const BarlineRecord& line) {
    return lineHasRecut(line) && !lineHasFcnCode(line);
}

bool lineIsFabT(const BarlineRecord& line) {
    return sameText(line.fab, "T");
}

bool lineSizeIsAltName(const BarlineRecord& line) {
    return isAltSizeName(line.szGr);
}

bool lineHasJohkDims(const BarlineRecord& line) {
    return line.dim[Dim::J] > 0 || line.dim[Dim::O] > 0 || line.dim[Dim::H] > 0 || line.dim[Dim::K] > 0;
}

bool functionInputsAllZero(const BarlineRecord& line) {
    // Starts at input 1, as the line comparison does, so input 0 is ignored.
    return std::all_of(line.dfInputs.begin() + 1, line.dfInputs.end(), [](std::int32_t input) { return input == 0; });
}

} // namespace torvik
