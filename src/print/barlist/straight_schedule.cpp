/*
 * Lists the straight rebar in three side-by-side columns per page, filled downwards and then to
 * the right. Every item, blank separator and vary-group text gets its position from takePlace,
 * which counts the places used and starts pages and column headings as they are needed. A page is
 * begun only when something asks for a place, so a list without straight rebar prints none.
 */
#include "core/lines/line_kinds.h"
#include "core/lines/vary_groups.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "print/barlist/line_cells.h"
#include "print/barlist/schedules.h"

namespace torvik {
namespace {

constexpr int itemsInGroup = 33;
constexpr int itemsOnPage = 3 * itemsInGroup;
constexpr double groupWidth = 25;

class StraightSchedule {
public:
    StraightSchedule(BarlistSheet& sheet, PageHeading& heading, std::string note)
        : sheet_(sheet), heading_(heading), list_(sheet.list()), note_(std::move(note)) {}

    void print() {
        for (std::size_t i = 0; i < list_.lines.size() && sheet_.reached(i); ++i) {
            const BarlineRecord& line = list_.lines[i];
            if (!lineIsBent(line) && barSizeNumber(line.szGr) != 0 && lineIsRebar(line, list_.shop)) printLine(i);
        }
    }

private:
    void printLine(std::size_t index) {
        const BarlineRecord& line = list_.lines[index];
        const bool headsGroup = list_.varyGroupMessages && isFirstOfVaryGroup(list_.lines, index);
        // A blank item sets off a new vary group or size, compared with the previous list line and
        // the last printed size. Sorting must be on, and a column never opens with the blank.
        const bool apart = index > 0 && (headsGroup || line.varyGroup != list_.lines[index - 1].varyGroup ||
                                         !sameText(line.szGr, lastSize_));
        if (apart && !list_.shop.sorting.doNotSort && used_ % itemsInGroup != 0) printItem({});
        if (headsGroup) printVaryGroupText(index);
        printItem(straightItemCells(line, list_));
        // A view, not a copy: the list's lines must stay unchanged while the schedule prints.
        lastSize_ = line.szGr;
    }

    /// It is never the last item of a column, nor the last but one of a page.
    void printVaryGroupText(std::size_t index) {
        // With 97 of the 99 places used, the rest of the page is passed over. With 32 used, the
        // last place of the first column is skipped and the text opens the second.
        if (used_ + 1 >= itemsOnPage - 1)
            used_ = itemsOnPage;
        else if ((used_ + 1) % itemsInGroup == 0)
            ++used_;
        const PagePoint at = takePlace();
        sheet_.printRow({sheet_.text(varyGroupText(list_.lines, index), at.x + 4, at.y)}, at.y,
                        {at.x, at.x + groupWidth});
    }

    void printItem(const ListCells& cells) { printBox(cells, takePlace()); }

    PagePoint takePlace() {
        if (used_ == itemsOnPage) used_ = 0;
        if (used_ == 0) {
            heading_.startPage({.title = "** STRAIGHT BAR SCHEDULE **", .note = note_});
            // Cleared once the first page has it, so that later pages start without the note.
            note_.clear();
        }
        const int group = used_ / itemsInGroup;
        // The group is worked out before the count moves on. With 34 used this gives group 1, row
        // 1: x is 25 and y is firstRow + 4.
        const int row = used_++ % itemsInGroup;
        const PagePoint top{groupWidth * group, 1.0 * list_.form.firstRow};
        if (row == 0) {
            ListCells headings{{"", "QTY", "SIZE", "LNGTH", "MARK"}};
            headings[ListCells::weight] = weightHeading(list_);
            printBox(headings, top);
        }
        return {top.x, top.y + 2 * (row + 1)};
    }

    void printBox(const ListCells& cells, PagePoint at) {
        ListColumns columns;
        columns[ListCells::quantity] = {at.x + 4, PrintAlign::Right};
        // A size of more than four characters ends further right, which gives it more room.
        columns[ListCells::size] = {at.x + (cells[ListCells::size].size() > 4 ? 9.5 : 8), PrintAlign::Right};
        columns[ListCells::length] = {at.x + 14, PrintAlign::Right};
        columns[ListCells::mark] = {at.x + 15, PrintAlign::Left};
        columns[ListCells::weight] = {at.x + 24, PrintAlign::Right};
        const std::array rules{at.x + 1.5, at.x + 4.5, at.x + 9.5, at.x + 14.75, at.x + 20.5};
        // The first rule, at 1.5, is left out unless the form has a check-off rule.
        const auto drawn = std::span(rules).subspan(list_.form.checkOffRule ? 0 : 1);
        sheet_.printRow(sheet_.cellTexts(cells, columns, at.y), at.y, {at.x, at.x + groupWidth, drawn});
    }

    BarlistSheet& sheet_;
    PageHeading& heading_;
    const PlannedBarlist& list_;
    std::string note_;
    int used_ = 0; ///< The places of this page that are filled or passed over.
    std::string_view lastSize_;
};

} // namespace

void printStraightBarSchedule(BarlistSheet& sheet, PageHeading& heading, const std::string& note) {
    StraightSchedule(sheet, heading, note).print();
}

} // namespace torvik
