/*
 * Prints the lines that are not rebar as one schedule, in the order of list.lines, and ends at the
 * first index for which sheet.reached is false.
 */
#include "core/lines/line_kinds.h"
#include "print/barlist/list_cursor.h"
#include "print/barlist/schedules.h"

namespace torvik {

void printMeshSchedule(BarlistSheet& sheet, PageHeading& heading, const std::string& note) {
    const PlannedBarlist& list = sheet.list();
    ListCells headings{{"", "QTY", "SZ/GR", "LNGTH", "MARK"}};
    headings[ListCells::weight] = weightHeading(list);
    ListCursor cursor(sheet, heading, "** MESH AND ACCESSORIES SCHEDULE **", headings, note);

    for (std::size_t i = 0; i < list.lines.size() && sheet.reached(i); ++i) {
        // Skipped before room is made, so a rebar line never starts a page.
        if (lineIsRebar(list.lines[i], list.shop)) continue;
        cursor.makeRoomForLine();
        cursor.printItemRow(list.lines[i]);
    }
}

} // namespace torvik
