/*
 * Turns one line of a bar list into the texts of its row, without placing or printing them. Each
 * of the three row functions looks up the size texts and adds the coating, length, mark and weight
 * as its kind of row needs them. What a cell shows depends on the form, the shop's settings and
 * the units of the job. For a bar's row the caller works out the weight with printedLineWeight()
 * and passes it in, so that it can also add it up.
 */
#include "print/barlist/line_cells.h"

#include "barlist/totals/report_texts.h"
#include "barlist/totals/weighing.h"
#include "bends/catalogue/bend_types.h"
#include "bends/letters/count_text.h"
#include "core/lengths/length_rounding.h"
#include "core/lengths/length_text.h"
#include "core/lines/accessories.h"
#include "core/lines/line_kinds.h"
#include "core/materials/coatings.h"
#include "core/materials/print_texts.h"
#include "core/numbers/number_format.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/sizes/size_text.h"

namespace torvik {
namespace {

PrintTexts printTextsOf(const BarlineRecord& line, const PlannedBarlist& list) {
    return sizeGradeLookup(line.szGr, list.release.grade.trimmed(), list.units.job, list.shop);
}

std::string withCoating(std::string_view size, const BarlineRecord& line, const PlannedBarlist& list) {
    return addCoatingToText(size, line, list.release, list.shop);
}

std::string barNumberText(std::string_view size, Units units) {
    return "#" + std::to_string(sizeModeConvert(barSizeNumber(size), units));
}

/// The heading names the release's grade, so a row names a grade only when the release has none.
std::string rebarSizeText(const PrintTexts& texts, const PlannedBarlist& list) {
    const Units units = list.units.job;
    // With no grade on the release, the size is returned here with the line's own grade, and none
    // of the steps below apply.
    if (list.release.grade.blank()) return appendGradeText(barSizeText(texts.size, units, list.shop), texts.grade);

    std::string size = barSizeTextDefault(texts.size, units, list.shop);
    if (list.units.showsMillimetresAsFeet())
        size = stripMetricSuffix(replaceAll(upperCase(barSizeTextLong(texts.size, true, units, list.shop)), "MM", ""));
    if (!size.starts_with('#') && list.units.showsBarNumbers(list.shop.settings))
        size = barNumberText(texts.size, units);
    // Grade B60 does show in the row, as a B right behind the size: "#5" becomes "#5B".
    return sameText(list.release.grade, "B60") ? trimNulls(size) + "B" : size;
}

std::string sizeCell(const BarlineRecord& line, bool rebar, const PlannedBarlist& list) {
    const PrintTexts texts = printTextsOf(line, list);
    // A line whose size is an alternative name prints that name as it stands, without unit
    // conversion or grade. A line that is no rebar prints its material instead.
    std::string size = !rebar ? texts.material : lineSizeIsAltName(line) ? texts.size : rebarSizeText(texts, list);
    size = withCoating(size, line, list);
    if (rebar && list.shop.settings.customerStyle101) size = stripMetricSuffix(size);
    if (list.form.bendSchedule) size = replaceAll(replaceAll(size, "Gr420", ""), "Gr60", "");
    // Only a text of more than 7 characters is squeezed: "#5 Gr60 EP" becomes "#5G60EP", while "#5
    // Gr60" has just 7 and stays.
    if (list.form.unitPricing && size.size() > 7) size = replaceAll(replaceAll(size, " ", ""), "Gr", "G");
    return size;
}

// The cut length is used only if it was chosen and is above zero. Otherwise the tag length stands
// in, and only that one is rounded here.
Length printedLength(const BarlineRecord& line, const PlannedBarlist& list) {
    if (list.choices.cutLengths && line.cutLen > 0) return line.cutLen;
    return roundLenIfSet(line.tagLen, list.units.job, list.shop);
}

/// Feet and inches in the shop's way of writing them. Millimetres pass unchanged.
std::string styledLength(std::string text, const PlannedBarlist& list) {
    if (!list.units.showsFeet()) return text;
    if (list.shop.settings.barListFractionMarks) text = quarterFractionText(text, list.shop);
    return list.form.companyCentred ? dropInchZero(text) : text;
}

std::string lengthCell(const BarlineRecord& line, const PlannedBarlist& list) {
    return styledLength(
        lenTextRoundedOther(printedLength(line, list), list.units.convertsLengths(), list.units.job, list.shop), list);
}

std::string typeCell(const BarlineRecord& line, const BarlistForm& form) {
    // The type is padded to three characters, so that short and long types line up and the labour
    // code starts at the same place behind them. A straight bar has no type to show.
    if (lineIsBent(line)) return padLeft(rTrimNulls(line.typ), 3) + labourCodeLabel(line);
    return form.dotSchedule ? "STR" : trimNulls(labourCodeLabel(line));
}

std::string dimensionText(Length length, const PlannedBarlist& list) {
    return trimNulls(lenTextDualUnits(length, list.units.convertsLengths(), list.units.job, list.shop));
}

// `dims` must come from printedDimensions(), not from the line, since a radius may stand in for F
// or J there. The hold marks are still looked up under the letter of the column.
std::string dimensionCell(const BarlineRecord& line, const BendCode& code, const Dimensions& dims, Dim dim,
                          const PlannedBarlist& list) {
    // The fraction mark takes the place of the last digit, so it goes in before anything is added behind.
    std::string text = styledLength(dimensionText(dims[dim], list), list);
    text = shapeDimText(text, dims, dim, code, list.units.job, list.shop);
    text = appendDimMark(text, dim, line.holdDims, true);
    if (list.form.isBelowStyle4() && !list.form.unitPricing)
        text = specialBendTypeNote(text, dims, code, dim, list.shop);
    return text;
}

// An empty text leaves the cell blank on forms that hide weights and on schedules.
std::string weightText(double weight, const BarlistForm& form) {
    return form.hidesWeights() || form.isSchedule() ? "" : numberField(weight, 6);
}

/// A bar with both F and R has no column left for R, which then takes the weight's.
std::string weightCell(const BarlineRecord& line, double weight, const PlannedBarlist& list) {
    const BarlistForm& form = list.form;
    if (form.companyCentred && !form.bannerWeights) return {};
    // The same test as in printedDimensions(), which leaves F alone in just this case. Change both
    // together, or the radius is printed twice or not at all.
    if (!form.isStyle125() || !lineIsBent(line) || line.dim[Dim::F] <= 0 || line.dim[Dim::R] <= 0)
        return weightText(weight, form);
    const std::string radius = styledLength(dimensionText(line.dim[Dim::R], list), list);
    // A radius under a foot loses its zero: "0-6" is printed as "R -6". It appears even on a form
    // that hides weights.
    return "R " + (radius.starts_with("0-") ? radius.substr(1) : radius);
}

} // namespace

double printedLineWeight(const BarlineRecord& line, const PlannedBarlist& list) {
    return list.units.printedWeight(lineWeightWithMarkup(line, list.release, list.units.job, list.shop));
}

// A form with item numbers has a column for R, so nothing moves there. A centred form shows a
// positive radius under J. Others show it under F, so that F 0 and R 300 print 300 in that column.
// On style 125 with F 200 and R 300, F keeps its 200 and weightCell() prints the radius. R itself
// stays set in the result, and barRowCells() skips it.
Dimensions printedDimensions(const BarlineRecord& line, const BarlistForm& form) {
    if (!lineIsBent(line)) return {};
    Dimensions dims = line.dim;
    const Length radius = dims[Dim::R];
    if (radius == 0 || form.itemNumbers) return dims;
    if (form.companyCentred) {
        if (radius > 0) dims[Dim::J] = radius;
    } else if (!(dims[Dim::F] > 0 && radius > 0 && form.isStyle125())) {
        dims[Dim::F] = radius;
    }
    return dims;
}

bool isNoteRow(const BarlineRecord& line, const PlannedBarlist& list) {
    return list.shop.settings.customerStyle101 && line.qty == 0 && line.szGr.blank();
}

ListCells barRowCells(const BarlineRecord& line, double weight, const PlannedBarlist& list) {
    const BarlistForm& form = list.form;
    ListCells cells;
    // The row is still printed and takes its item number, but has no other cells.
    if (form.itemNumbers && isNoteRow(line, list)) return cells;

    const bool rebar = lineIsRebar(line, list.shop);
    if (!form.bendSchedule) cells[ListCells::quantity] = numberField(line.qty, 5);
    cells[ListCells::size] = sizeCell(line, rebar, list);
    if (rebar) cells[ListCells::length] = lengthCell(line, list);
    if (rebar && form.secondLength) {
        // The flag is reversed against the first length, so the second column shows the same
        // length in the other unit.
        cells[ListCells::extra] =
            lenTextDualUnits(printedLength(line, list), !list.units.convertsLengths(), list.units.job, list.shop);
    }
    cells[ListCells::mark] = line.mark.trimmed();
    cells[ListCells::type] = typeCell(line, form);

    const Dimensions dims = printedDimensions(line, form);
    const BendCode code(line.typ);
    for (const Dim dim : allDims) {
        // A zero dimension leaves its column blank. R gets a cell of its own only on a form with
        // item numbers; elsewhere it has already been moved to another column.
        if (dims[dim] != 0 && (dim != Dim::R || form.itemNumbers))
            cells[ListCells::of(dim)] = dimensionCell(line, code, dims, dim, list);
    }
    if (!form.itemNumbers) cells[ListCells::weight] = weightCell(line, weight, list);
    return cells;
}

ListCells itemRowCells(const BarlineRecord& line, const PlannedBarlist& list) {
    ListCells cells;
    cells[ListCells::weight] = weightText(printedLineWeight(line, list), list.form);
    // An accessory is described by one text in the size column, so it has no quantity, length or
    // mark of its own. The weight set above is kept.
    if (lineIsAcc(line)) {
        cells[ListCells::size] = accessoryLineText(line, !list.units.convertsLengths(), !list.form.hidesWeights(),
                                                   list.units.job, list.shop);
        return cells;
    }
    cells[ListCells::quantity] = numberField(line.qty, 5);
    cells[ListCells::size] = withCoating(printTextsOf(line, list).material, line, list);
    cells[ListCells::length] = lengthCell(line, list);
    // Fitting the mark to 8 characters makes the labour codes of all mesh rows start at the same
    // place.
    cells[ListCells::mark] = fitWidth(line.mark.trimmed(), 8) + labourCodeLabel(line);
    return cells;
}

ListCells straightItemCells(const BarlineRecord& line, const PlannedBarlist& list) {
    const Units units = list.units.job;
    const std::string size = printTextsOf(line, list).size;
    std::string shown = lineSizeIsAltName(line) ? size : stripMetricSuffix(barSizeTextDefault(size, units, list.shop));
    // Where bar numbers are shown they replace either text above, the alternative name included.
    if (list.units.showsBarNumbers(list.shop.settings)) shown = barNumberText(size, units);

    ListCells cells;
    cells[ListCells::quantity] = numberField(line.qty, 5);
    cells[ListCells::size] = withCoating(shown, line, list);
    cells[ListCells::length] = lengthCell(line, list);
    // A line without a mark shows no labour code either.
    if (!line.mark.blank()) cells[ListCells::mark] = line.mark.trimmed() + labourCodeLabel(line);
    cells[ListCells::weight] = weightText(printedLineWeight(line, list), list.form);
    return cells;
}

} // namespace torvik
