/*
 * Makes one text line per visible column of a grid line, saves them as the report file, then shows
 * the same lines in a viewer and gives the focus back to the grid.
 */
#include "screens/jobs/vertical_view_window.h"

#include "core/files/text_file.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "screens/common/record_grid.h"
#include "screens/preview/text_viewer.h"

namespace torvik {

void showVerticalView(VerticalViewOf kind, const RecordTable& table, int line, RecordGrid& grid,
                      Workstation& workstation) {
    std::vector<std::string> lines;
    for (const GridColumn& column : grid.columns())
        if (!column.hidden) lines.push_back(verticalViewLine(kind, column.title, table.cellText({line, column.field})));
    writeLines(workstation.shop.settings.reportFile, lines, workstation.disk);
    // The caption takes its value from the grid's first column, hidden or not, so the grid needs
    // at least one column.
    viewTextAtRightEdge(verticalViewCaption(kind, table.cellText({line, grid.columns().front().field})), lines,
                        grid.window());
    grid.setFocus();
}

} // namespace torvik
