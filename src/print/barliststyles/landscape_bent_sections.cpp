/*
 * Prints one section of bent lines, given as indexes into lines_, starting on a new page.
 * printBentLine advances the sheet's line count, sets a message or an empty row between groups and
 * turns the page, while bentPrinted_ and previousSize_ carry over what went before.
 */
#include "print/barliststyles/landscape_copy.h"

#include "barlist/totals/report_texts.h"
#include "barlist/totals/weighing.h"
#include "core/lines/line_kinds.h"
#include "core/lines/vary_groups.h"
#include "core/materials/coatings.h"
#include "core/text/text.h"
#include "print/barliststyles/landscape_heading.h"

namespace torvik::landscapeList {

namespace {

constexpr int closeToPageEnd = 5;

} // namespace

void LandscapeCopy::printBentSection(const std::vector<std::size_t>& section, StyledSection kind) {
    if (section.empty()) return;
    section_ = kind;
    bentPrinted_ = false;
    newListPage();
    for (const std::size_t i : section) printBentLine(i, i == section.back());
    sheet_.lineCount += 2;
}

void LandscapeCopy::printBentLine(std::size_t i, bool last) {
    const BarlineRecord& line = lines_[i];
    const bool startsVary = varyMessages() && isFirstOfVaryGroup(lines(), i);
    const bool sizeChanged = i > 0 && !sameText(line.szGr, previousSize_);
    const int count = sheet_.lineCount;
    // A change of size gets an empty ruled row, but not while the count is 0 or at the limit, nor
    // before the section's first row.
    if (startsVary || (bentPrinted_ && count != 0 && count < sheet_.lineLimit() && sizeChanged)) {
        ++sheet_.lineCount;
        if (startsVary) {
            LineCells cells;
            cells[2] = varyGroupText(lines(), i) + " ";
            printFitted(cells, sheet_.lineY(), false);
        } else {
            printFitted({}, sheet_.lineY(), true);
        }
    } else {
        bentPrinted_ = true;
    }
    ++sheet_.lineCount;
    printFitted(bentCells(line), sheet_.lineY(), true);
    previousSize_ = line.szGr.trimmed();

    if (last) {
        // The last line turns no page; it records whether five or fewer lines are left.
        endedNearPageEnd_ = sheet_.lineCount >= sheet_.lineLimit() - closeToPageEnd;
    } else if (sheet_.lineCount >= sheet_.lineLimit() - 1 || lightBreakAfter_ == i) {
        newListPage();
    }
}

} // namespace torvik::landscapeList
