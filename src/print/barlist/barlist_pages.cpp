/*
 * Lays one copy of a bar list on the canvas: the body, then the totals page or the stock chart in
 * its place, all through one sheet that keeps the page and bar-list numbers.
 */
#include "print/barlist/barlist_pages.h"

#include "barlist/totals/line_quantities.h"
#include "print/barlist/schedules.h"
#include "print/barlist/totals_page.h"

namespace torvik {
namespace {

void printCopyBody(BarlistSheet& sheet, PageHeading& heading, const std::string& note) {
    const PlannedBarlist& list = sheet.list();
    if (!list.form.isPlainList() || list.form.isStyle235()) return printScheduleLines(sheet, heading, note);

    // Worked out afresh at each call: the note goes to the straight bars or the mesh only while no
    // page has been counted before them.
    const auto noteIfFirst = [&] { return sheet.pageNumber() == 0 ? note : ""; };
    if (scanLineKinds(list.lines, list.shop).hasBent) printScheduleLines(sheet, heading, note);
    printStraightBarSchedule(sheet, heading, noteIfFirst());
    printMeshSchedule(sheet, heading, noteIfFirst());
}

} // namespace

std::optional<int> layOutBarlist(Canvas& canvas, const PlannedBarlist& list, const std::string& note, int barListNumber,
                                 Progress& progress) {
    BarlistSheet sheet(canvas, list, barListNumber, progress);
    PageHeading heading(sheet);
    const bool hasTotals = list.form.isPlainList();
    if (!hasTotals || !list.choices.onlyTotalsPage) printCopyBody(sheet, heading, note);
    // A cancelled copy has no number to return, and its totals are left out.
    if (sheet.cancelled()) return std::nullopt;

    if (list.stockChart)
        printStockChart(sheet, heading);
    else if (hasTotals)
        printTotalsPage(sheet, heading);
    sheet.finish();
    return sheet.barListNumber();
}

} // namespace torvik
