#include "print/reports/weight_summary_heading.h"

#include "core/numbers/rounding.h"
#include "core/settings/settings.h"
#include "core/text/text.h"

namespace torvik {
namespace {

/// The first heading stands left of the company lines. One too long for that room, such as a job's with the
/// shipped state behind it, is broken at its widest gap, and its second part goes on the row below.
void printFirstHeading(SummaryGrid& grid, const WeightSummaryRequest& request, double column) {
    const std::string& heading = request.heading1;
    const double room = (30 - column) * twipsPerTenth - grid.canvas.textWidth(" ");
    std::size_t gap = std::string::npos;
    std::size_t widest = 1;
    for (std::size_t at = heading.find("  "); at != std::string::npos; at = heading.find("  ", at + 1)) {
        const std::size_t end = heading.find_first_not_of(' ', at);
        if (end == std::string::npos) break;
        if (end - at > widest) {
            widest = end - at;
            gap = at;
        }
        at = end;
    }
    if (grid.canvas.textWidth(heading) <= room || gap == std::string::npos)
        return grid.textAt(heading, column, 1, false);
    grid.textAt(trimNulls(heading.substr(0, gap)), column, 1, false);
    grid.textAt(trimNulls(heading.substr(gap)), column, 2, false);
}

/// The report title ends the row of the last company line. Where the two would meet, as a long title does with
/// a long line, the title stands on the free row below, so that neither covers the other.
int titleRow(const SummaryGrid& grid, const WeightSummaryRequest& request, const SummaryHeading& heading) {
    if (heading.wideLogo) return 5;
    const std::string& last = heading.company[4];
    const double companyEnd = 30 * twipsPerTenth + grid.canvas.textWidth(last.substr(0, last.find('!')));
    const double titleStart = 75 * twipsPerTenth - grid.canvas.textWidth(request.title);
    return companyEnd + grid.canvas.textWidth(" ") <= titleStart ? 5 : 6;
}

/// A kind's heading, its dashes shortened at both ends until it keeps a margin from the next one in the face of
/// the page.
std::string kindHeading(const SummaryGrid& grid, int col) {
    std::string heading(summaryKindColumns[col - 1].heading);
    const double room = summaryKindStep * twipsPerTenth - cellMargin;
    while (grid.canvas.textWidth(heading) > room && heading.size() > 2 && heading.front() == '-' &&
           heading.back() == '-')
        heading = heading.substr(1, heading.size() - 2);
    return heading;
}

} // namespace

void printSummaryTitle(SummaryGrid& grid, const WeightSummaryRequest& request, const SummaryHeading& heading,
                       const Settings& settings, bool kilograms) {
    std::string caption = kilograms ? "(KG)" : "(LBS)";
    if (settings.customerStyle101) caption = "(KG)";
    const std::string pageTitle = "** TOTALS PAGE " + caption + " **";
    const double leftColumn = roundHalfEven(grid.shift);
    if (!heading.wideLogo && heading.smallLogo) {
        const double width = settings.logoWidth > 0 ? settings.logoWidth : 0.75;
        const double height = settings.logoHeight > 0 ? settings.logoHeight : 0.75;
        grid.canvas.drawImage(PageBox::sized(1.7 * twipsPerInch, 0, width * twipsPerInch, height * twipsPerInch),
                              heading.smallLogo);
    }
    grid.textAt(pageTitle, 30, summaryHeadingRows - 4, false);
    if (heading.wideLogo) {
        const double width = settings.headingPictureWidth > 0 ? settings.headingPictureWidth : 3.0;
        const double height = settings.headingPictureHeight > 0 ? settings.headingPictureHeight : 1.0;
        grid.canvas.drawImage(PageBox::sized((3.7 - width / 2) * twipsPerInch, 0.1 * twipsPerInch, width * twipsPerInch,
                                             height * twipsPerInch),
                              heading.wideLogo);
    } else {
        for (int line = 0; line < 5; ++line) {
            const std::string& text = heading.company[line];
            grid.textAt(line == 4 ? text.substr(0, text.find('!')) : text, 30, line + 1, false);
        }
    }
    grid.textAt(request.title, 75, titleRow(grid, request, heading), true);
    printFirstHeading(grid, request, leftColumn);
    grid.textAt(lTrimNulls(request.heading2), leftColumn, 5, false);
    grid.textAt(heading.dateText, 75, 2, true);
    const JobRecord& job = request.job;
    if (!job.bidDate.blank()) grid.textAt("Bid Date " + std::string(job.bidDate.raw()), leftColumn, 6, false);
    if (settings.estimatingListJobNote)
        for (int note = 0; note < 4; ++note) grid.textAt(job.eNotes[note].trimmed(), leftColumn, 7 + note, false);
}

void printSummaryColumnHeadings(SummaryGrid& grid, const WeightSummaryRequest& request, int row) {
    for (int col = 1; col <= 5; ++col)
        grid.textAtLine(kindHeading(grid, col), 23 + summaryKindStep * (col - 1), row, true);
    const int line = row + 2;
    grid.textAtLine("SIZE", 1, line);
    const bool ticks = request.fixedPage && !request.grandTotals;
    for (int col = 1; col <= 5; ++col) {
        grid.textAtLine(request.piecesNotPercent ? "Qty" : "%", 15 + 13 * (col - 1), line, true);
        if (ticks && col >= 2 && col <= 4) grid.textAtLine(col == 2 ? "C" : "C B", 16 + 13 * (col - 1), line);
        grid.textAtLine("Weight", 23 + 13 * (col - 1), line, true);
    }
}

} // namespace torvik
