/*
 * Makes the texts of a line's cells for the landscape list and places them on the sheet.
 * bentCells() fills them by number: 1 to 5 for quantity, size, length, mark and type, 6 to 16 for
 * dimensions, one for the weight, and 0 for an R that shares F's column. printFitted() and
 * printPlain() turn the filled cells into a row at the positions of cellX(); the headings go the
 * same way and so stand over their columns.
 */
#include "print/barliststyles/landscape_copy.h"

#include "barlist/totals/report_texts.h"
#include "barlist/totals/weighing.h"
#include "bends/catalogue/bend_code.h"
#include "bends/letters/count_text.h"
#include "core/lengths/length_rounding.h"
#include "core/lengths/length_text.h"
#include "core/lines/line_kinds.h"
#include "core/materials/coatings.h"
#include "core/materials/print_texts.h"
#include "core/numbers/number_format.h"
#include "core/numbers/whole_numbers.h"
#include "core/sizes/bar_size.h"
#include "core/sizes/size_text.h"
#include "core/text/text.h"
#include "print/barlist/line_cells.h"
#include "print/barlist/printout_texts.h"
#include "print/barliststyles/landscape_heading.h"
#include "print/page/text_metrics.h"

#include <algorithm>

namespace torvik::landscapeList {

namespace {

constexpr double dimensionPitch = 5 + 2.0 / 12;
constexpr double firstDimensionX = 42.9;
constexpr double weightX = 99;
constexpr double halfInch = 720;
constexpr double nudge = 1.75;
/// F and R share F's column, one above the other, set small enough that they stay apart and a cell's margin inside
/// the rules above and below the line.
constexpr double stackedSize = 7;
constexpr double stackedFRise = -0.33;
constexpr double stackedRDrop = 0.5;

constexpr std::size_t fCell = 11;

// Cells below 6 need a case of their own, as cell - 6 is unsigned. Cell 6 stands at 42.9 and cell
// 16 at 42.9 + 10 * 5.167 = 94.57, short of the weight at 99.
double cellX(std::size_t cell) {
    switch (cell) {
    case 0: return cellX(fCell);
    case 1: return 5;
    case 2: return 10;
    case 3: return 24;
    case 4: return 31;
    case 5: return 34;
    case weightCell: return weightX;
    default: return firstDimensionX + static_cast<double>(cell - 6) * dimensionPitch;
    }
}

PrintAlign cellAlign(std::size_t cell) {
    return cell == 2 || cell == 5 ? PrintAlign::Left : PrintAlign::Right;
}

} // namespace

std::string LandscapeCopy::lengthText(const BarlineRecord& line) const {
    Length length = roundLenIfSet(line.tagLen, units_.job, shop_);
    // The cut length replaces the rounded tag length as it stands; a line without one keeps its
    // tag length.
    if (list_.choices.cutLengths && line.cutLen > 0) length = line.cutLen;
    std::string text = lenTextRoundedOther(length, units_.convertsLengths(), units_.job, shop_);
    return settings_.barListFractionMarks && units_.showsFeet() ? quarterFractionText(text, shop_) : text;
}

PrintTexts LandscapeCopy::printTexts(const BarlineRecord& line) const {
    return sizeGradeLookup(line.szGr, list_.release.grade.trimmed(), units_.job, shop_);
}

// A material text that differs from the size is printed as it is. Where the two are equal, the
// size gets " SM" after it, unless the shop wants it plain.
std::string LandscapeCopy::altNameText(const PrintTexts& texts) const {
    if (!sameText(texts.size, texts.material)) return texts.material;
    return trimNulls(texts.size) + (settings_.altSizePlainText ? "" : " SM");
}

std::string LandscapeCopy::sizeText(const BarlineRecord& line) const {
    const PrintTexts texts = printTexts(line);
    if (!lineIsRebar(line, shop_))
        return stripGradeNumbers(addCoatingToText(texts.material, line, list_.release, shop_), settings_);
    std::string size;
    if (lineSizeIsAltName(line)) {
        size = altNameText(texts);
    } else if (!list_.release.grade.blank()) {
        // A grade on the release leaves the size without one, to match the heading SIZE in place
        // of SZ/GR. Later choices overwrite earlier ones, so bar numbers win over the long text.
        size = barSizeTextDefault(texts.size, units_.job, shop_);
        if (units_.showsMillimetresAsFeet()) size = barSizeTextLong(texts.size, true, units_.job, shop_);
        if (units_.showsBarNumbers(settings_))
            size = "#" + std::to_string(sizeModeConvert(barSizeNumber(texts.size), units_.job));
    } else {
        size = appendGradeText(barSizeText(texts.size, units_.job, shop_), texts.grade);
    }
    return stripGradeNumbers(addCoatingToText(size, line, list_.release, shop_), settings_);
}

// dims is passed apart from the line, as bentCells() may have exchanged F and R in its copy.
std::string LandscapeCopy::dimensionText(const BarlineRecord& line, const Dimensions& dims, Dim dim) const {
    std::string text = trimNulls(lenTextDualUnits(dims[dim], units_.convertsLengths(), units_.job, shop_));
    text = shapeDimText(text, dims, dim, BendCode(line.typ), units_.job, shop_);
    text = appendDimMark(text, dim, line.holdDims, true);
    return settings_.barListFractionMarks && units_.showsFeet() ? quarterFractionText(text, shop_) : text;
}

LineCells LandscapeCopy::bentCells(const BarlineRecord& line) const {
    LineCells cells;
    cells[1] = numberField(line.qty, 5);
    cells[2] = sizeText(line);
    cells[3] = lengthText(line);
    cells[4] = line.mark.trimmed();
    cells[5] = safeRight("   " + rTrimNulls(line.typ.raw()), 3) + labourCodeLabel(line);
    Dimensions dims = line.dim;
    // A lone R moves to F and prints there at full size. What is left in R then has an F beside
    // it, which printFitted() needs in order to print it.
    if (dims[Dim::R] > 0 && dims[Dim::F] == 0) std::swap(dims[Dim::F], dims[Dim::R]);
    // Millimetres printed in feet and inches may show the odd eighth that the quarters leave over.
    const bool eighths = list_.printEighths && settings_.eighthsQuestion && units_.showsMillimetresAsFeet();
    for (const Dim dim : allDims) {
        if (dims[dim] == 0) continue;
        const std::size_t cell = dim == Dim::R ? 0 : static_cast<std::size_t>(slotOf(dim)) + 5;
        cells[cell] = dimensionText(line, dims, dim);
        if (!eighths || dim == Dim::R) continue;
        OddEighths odd = oddEighthsResidue(dims[dim], cells[cell], false, shop_);
        cells[cell] = std::move(odd.text);
        cells.eighths[cell] = odd.eighths;
    }
    cells[weightCell] = weightText(printedLineWeight(line, list_));
    return cells;
}

void LandscapeCopy::printFitted(const LineCells& cells, double y, bool ruled) {
    std::vector<StyledCell> row;
    for (std::size_t cell = 1; cell < cells.texts.size(); ++cell) {
        if (isBlank(cells[cell])) continue;
        double x = cellX(cell);
        const double width = sheet_.text(trimNulls(cells[cell]), 0, 0).width;
        // A wide size, aligned left, moves from 10 to 8.25, and a wide mark, aligned right, from
        // 31 to 32.75, which leaves more room for the length between them.
        if (cell == 2 && width > halfInch) x -= nudge;
        if (cell == 4 && width > halfInch) x += nudge;
        // Cell 0 has no turn of its own, as the loop starts at 1: R is printed here, below F. The
        // continue keeps eighths off the small stacked texts.
        if (cell == fCell && !isBlank(cells[0])) {
            row.push_back({cells[cell], x, cellAlign(cell), stackedFRise, stackedSize});
            row.push_back({cells[0], x, cellAlign(cell), stackedRDrop, stackedSize});
            continue;
        }
        row.push_back({cells[cell], x, cellAlign(cell)});
        const bool dimension = cell >= 6 && cell <= 16;
        // Eighths go with plain figures: "2-06" is tested as "206" and passes, while a dimension
        // with a letter mark does not.
        if (dimension && list_.printEighths && isNumericText(replaceAll(trimNulls(cells[cell]), "-", "")))
            row.back().eighths = cells.eighths[cell];
    }
    // The spans below point into this vector, so it must live until both calls are done.
    const std::vector<double> rules = bentLineRules();
    sheet_.printRow(row, y, 0, StyledSheet::width, ruled ? std::span<const double>(rules) : std::span<const double>());
    sheet_.lineBox(y, 0, StyledSheet::width, ruled ? std::span<const double>(rules) : std::span<const double>());
}

// Goes by characters, not by measured width: a size of 9 characters moves from 10 to 7, and one of
// 10 or more without a length beside it to 6. Cell 0 is not printed, so a row with a stacked R
// belongs to printFitted().
void LandscapeCopy::printPlain(const LineCells& cells, double y, bool ruled) {
    std::vector<StyledCell> row;
    for (std::size_t cell = 1; cell < cells.texts.size(); ++cell) {
        if (isBlank(cells[cell])) continue;
        double x = cellX(cell);
        const std::size_t length = trimNulls(cells[2]).size();
        if (cell == 2 && length > 8) x -= isBlank(cells[3]) && length > 9 ? 4 : 3;
        row.push_back({cells[cell], x, cellAlign(cell)});
    }
    const std::vector<double> rules = bentLineRules();
    if (ruled) {
        sheet_.printRow(row, y, 0, StyledSheet::width, rules);
        sheet_.lineBox(y, 0, StyledSheet::width, rules);
    } else {
        sheet_.printRow(row, y);
        sheet_.lineBox(y, 0, StyledSheet::width);
    }
}

void LandscapeCopy::printBentHeadings() {
    LineCells cells;
    cells[1] = "QTY";
    cells[2] = list_.release.grade.blank() ? "SZ/GR" : "SIZE";
    cells[3] = list_.choices.cutLengths ? "CUTLEN" : "LENGTH";
    cells[4] = "MARK";
    cells[5] = "TYP";
    for (const Dim dim : allDims) {
        if (dim == Dim::R) continue;
        cells[static_cast<std::size_t>(slotOf(dim)) + 5] =
            dim == Dim::F ? "F/R  " : std::string(1, letterOf(dim)) + "   ";
    }
    // Hidden weights leave a blank cell, which printFitted() skips.
    cells[weightCell] = hidesWeights() ? "" : std::string(units_.weightUnit());
    printFitted(cells, sheet_.lineY(), true);
}

// Cells 5 to 16 stay blank, yet the row keeps the rules of the bent lines.
void LandscapeCopy::printMeshHeadings() {
    LineCells cells;
    cells[1] = "QTY";
    cells[2] = "MESH";
    cells[3] = "LENGTH";
    cells[4] = "MARK";
    cells[weightCell] = hidesWeights() ? "" : std::string(units_.weightUnit());
    printFitted(cells, sheet_.lineY(), true);
}

} // namespace torvik::landscapeList
