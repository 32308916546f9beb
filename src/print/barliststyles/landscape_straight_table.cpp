/*
 * Prints the straight bars as a table of columns side by side, going on in a new table when a page
 * is full. Lines are given slots first, and the slots are spread over rows and drawn once the
 * table is full or the lines run out. A slot holds a line index plus one, the negative of that for
 * the text above a vary group, or 0 for an empty box. The sheet's line count stays at the table's
 * top while it is drawn, since rows are counted from there, and is moved on afterwards.
 */
#include "print/barliststyles/landscape_copy.h"

#include "barlist/totals/report_texts.h"
#include "barlist/totals/weighing.h"
#include "bends/catalogue/bend_code.h"
#include "core/lines/line_kinds.h"
#include "core/lines/vary_groups.h"
#include "core/materials/coatings.h"
#include "core/materials/print_texts.h"
#include "core/numbers/number_format.h"
#include "core/sizes/bar_size.h"
#include "core/sizes/size_text.h"
#include "core/text/text.h"
#include "print/barlist/line_cells.h"
#include "print/barlist/printout_texts.h"
#include "print/barliststyles/landscape_heading.h"

#include <cmath>

namespace torvik::landscapeList {

namespace {

constexpr int tableColumns = 3;
// Columns start 34 apart and entries are 32 wide, so gaps of 2 part them and the third ends at 2 *
// 34 + 32 = 100, the sheet's width.
constexpr double tableColumnWidth = 34;
constexpr double tableEntryWidth = 32;
constexpr double tableRules[] = {4.5, 9.5, 16.75, 26};

} // namespace

void LandscapeCopy::startTable() {
    if (sheet_.linesLeft() < 1) newListPage();
    table_ = {std::vector<long>(static_cast<std::size_t>(tableColumns * sheet_.linesLeft()), 0), 0, sheet_.lineCount,
              0};
}

bool LandscapeCopy::place(std::size_t i) {
    const std::size_t before = table_.used;
    const BarlineRecord& line = lines_[i];
    // The size is compared with the line just before in the list, not with the last one placed. A
    // difference leaves an empty slot between the two sizes.
    const bool sizeChanged = i > 0 && lineIsRebar(lines_[i - 1], shop_) && !lineIsBent(lines_[i - 1]) &&
                             !sameText(lines_[i - 1].szGr, line.szGr);
    const bool startsVary = varyMessages() && isFirstOfVaryGroup(lines(), i);
    const std::size_t slots = table_.slots.size();
    if (sizeChanged || startsVary) {
        // A group's text needs a slot after it for its first bar, so it may not take the last one.
        // It has to be turned down before it is stored: flushTable prints whole rows, so a text
        // left in a slot beyond the used ones would still show.
        if (++table_.used > (startsVary ? slots - 1 : slots)) {
            table_.used = before;
            return false;
        }
        table_.slots[table_.used - 1] = startsVary ? -static_cast<long>(i + 1) : 0;
    }
    if (++table_.used > slots) {
        table_.used = before;
        return false;
    }
    table_.slots[table_.used - 1] = static_cast<long>(i + 1);
    return true;
}

std::vector<StyledCell> LandscapeCopy::entryCells(long slot, double x) const {
    if (slot == 0) return {};
    const auto index = static_cast<std::size_t>(std::labs(slot) - 1);
    if (slot < 0) return {{varyGroupText(lines(), index), x + 4}};
    const BarlineRecord& line = lines_[index];
    const std::string mark = line.mark.trimmed();
    const std::string label = labourCodeLabel(line);
    return {
        {numberField(line.qty, 5), x + 4, PrintAlign::Right},
        {straightSizeText(line), x + 9, PrintAlign::Right},
        {lengthText(line), x + 16, PrintAlign::Right},
        {label.empty() ? safeLeft(mark, 8) : safeLeft(mark + label, 12), x + 18},
        {hidesWeights() ? "" : numberField(std::floor(printedLineWeight(line, list_)), 6), x + 31, PrintAlign::Right}};
}

std::string LandscapeCopy::straightSizeText(const BarlineRecord& line) const {
    const PrintTexts texts = printTexts(line);
    if (!lineIsRebar(line, shop_)) return stripGradeNumbers(texts.material, settings_);
    if (lineSizeIsAltName(line))
        return stripGradeNumbers(addCoatingToText(altNameText(texts), line, list_.release, shop_), settings_);
    const bool converted = shop_.variants.customerStyleCheckList && units_.job.sizes == SizeMode::SoftMetric;
    std::string size = stripMetricSuffix(converted ? barSizeTextLong(texts.size, true, units_.job, shop_)
                                                   : barSizeTextDefault(texts.size, units_.job, shop_));
    if (units_.showsBarNumbers(settings_))
        size = "#" + std::to_string(sizeModeConvert(barSizeNumber(texts.size), units_.job));
    if (trimNulls(size).size() > 6 && trimNulls(size).starts_with('#')) size = trimNulls(size).substr(1);
    // With no grade on the release the size carries the line's own grade, and the text built above
    // is replaced.
    if (list_.release.grade.blank()) {
        size = upperCase(appendGradeText(barSizeText(texts.size, units_.job, shop_), texts.grade));
        // Spaces go first, so that GR 60 and GR60 shorten alike. A text of #5 GR60 ends as 5, and
        // #5 GR75 as 5G75.
        size = replaceAll(size, " ", "");
        size = replaceAll(replaceAll(replaceAll(size, "GR", "G"), "G60", ""), "#", "");
        size = replaceAll(size, "AG706", "A706");
        if (size.size() > 4) size = stripMetricSuffix(stripMetricSuffix(size));
    }
    return stripGradeNumbers(addCoatingToText(size, line, list_.release, shop_), settings_);
}

void LandscapeCopy::printEntry(long slot, int column, int row) {
    const double x = column * tableColumnWidth;
    const double y = sheet_.lineY(row);
    std::vector<double> rules;
    // Empty slots and group texts get a box without rules, so a group's text can run across the
    // entry.
    if (slot > 0)
        for (const double rule : tableRules) rules.push_back(x + rule);
    sheet_.printRow(entryCells(slot, x), y, x, x + tableEntryWidth, rules);
    sheet_.lineBox(y, x, x + tableEntryWidth, rules);
}

void LandscapeCopy::printTableHeadings(double x) {
    std::vector<double> rules;
    for (const double rule : tableRules) rules.push_back(x + rule);
    const std::vector<StyledCell> cells{
        {"QTY", x + 4, PrintAlign::Right},
        {"SIZE", x + 9, PrintAlign::Right},
        {"LENGTH", x + 16, PrintAlign::Right},
        {"MARK", x + 18},
        {hidesWeights() ? "" : std::string(units_.weightUnit()), x + 31, PrintAlign::Right}};
    const double y = sheet_.lineY();
    sheet_.printRow(cells, y, x, x + tableEntryWidth, rules);
    sheet_.lineBox(y, x, x + tableEntryWidth, rules);
}

void LandscapeCopy::flushTable() {
    const auto rows = static_cast<int>((table_.used + tableColumns - 1) / tableColumns);
    for (int column = 0; column < tableColumns; ++column) printTableHeadings(column * tableColumnWidth);
    for (int r = 1; r <= rows; ++r) {
        for (int column = 0; column < tableColumns; ++column) {
            // Slots run down each column in turn. With 7 used there are 3 rows: slots 1 to 3 fill
            // the first column, 4 to 6 the second, and 7 stands in the third above two empty
            // boxes.
            const auto slot =
                static_cast<std::size_t>(r) + static_cast<std::size_t>(column) * static_cast<std::size_t>(rows);
            if (slot <= table_.slots.size()) printEntry(table_.slots[slot - 1], column, r);
        }
    }
    // One line is for the headings and one is left free below the entries.
    table_.height = rows + 2;
}

void LandscapeCopy::printStraightSection() {
    if (straight_.empty()) return;
    section_ = StyledSection::Straight;
    if (bent_.empty() || endedNearPageEnd_ || settings_.styledListQtyFlag) newListPage();
    startTable();
    for (std::size_t k = 0; k < straight_.size(); ++k) {
        const bool placed = place(straight_[k]);
        if (placed && table_.used < table_.slots.size()) continue;
        if (table_.used > 0) flushTable();
        if (placed && k + 1 == straight_.size()) {
            // The last line filled the table: what follows goes on under it.
            sheet_.lineCount = table_.start + table_.height;
            return;
        }
        // A line that found no room comes round again on the new page, as the loop's increment
        // undoes this step, even from 0. A line takes at most two slots, so a table of a single
        // row is enough to hold it.
        if (!placed) --k;
        newListPage();
        startTable();
    }
    if (table_.used > 0) flushTable();
    sheet_.lineCount = table_.start + table_.height;
}

} // namespace torvik::landscapeList
