#include "limits.h"

#include <fmt/core.h>

#include <utility>
#include <vector>

namespace torvik {
namespace {

struct Limit {
    std::string work;
    std::string benchmark;
    double most = 0;
    std::string baseline{}; ///< With one, `most` is how many times its figure.
    std::string_view unit = "ms";
    bool held = true; ///< False for a figure that is shown beside another's limit, and not held to its own.
};

std::vector<Limit> limits() {
    std::vector<Limit> limits = {
        {"Page Down, against a bare QTableView", "pageDown", 1.5, "barePageDown"},
        {"commit a quantity and leave the row, against a bare Page Down", "commitQuantity", 1.5, "barePageDown"},
        {"commit a dimension and leave the row, against a bare Page Down", "commitDimension", 1.5, "barePageDown"},
        {"commit a mark and leave the row, against a bare Page Down", "commitMark", 1.5, "barePageDown"},
        {"load the list, against a plain read", "load", 4.5, "plainRead"},
        {"save the list, against a plain atomic write", "save", 2.7, "plainWrite"},
        {"recompute every line, against a plain pass", "recompute", 7.5, "plainPass"},
        {"total the list, against a plain pass", "total", 0.37, "plainPass"},
        {"sort and accumulate, against a plain pass", "sort", 2.6, "plainPass"},
        {"scan for mark conflicts, against a plain pass", "scanMarks", 0.65, "plainPass"},
        {"lay out the printed bar list, against a plain pass", "layOut", 20, "plainPass"},
        {"placing list to PDF, against the bar list", "placingListPdf", 2, "barListPdf"},
        {"start to the picker, against a bare dialog", "startToPicker", 1.5, "startBarePicker"},
        {"start to the picker, against an empty window", "startToPicker", 0, "startEmptyWindow", "ms", false},
        {"load a drawing of 50,000 entities, against reading its file", "loadDrawing", 135, "readDrawingFile"},
        {"save a drawing of 50,000 entities, against writing its file", "saveDrawing", 3.1, "writeDrawingFile"},
        {"open a release of 2,000 callouts, against DXF", "openCalloutRelease", 2, "loadCalloutDrawing"},
        {"redraw one callout among 2,000, against a bare Page Down", "redrawCallout", 1.4, "barePageDown"},
        {"mouse move, ghost over 50,000, against none", "ghostOverPlan", 1.5, "plainPickOverPlan"},
        {"mouse move, ghost over 50,000, against empty", "ghostOverPlan", 0, "ghostOverEmpty", "ms", false},
        {"RANG over a 60 x 40 m slab, against as many lines", "rangeRun", 8, "rangePlainLines"},
        {"peak memory, the list opened and saved", "peakMemory", 175, "", "MB"},
        {"job weight summary of 200 releases, against reading them", "jobWeightSummary", 3, "readReleaseLists"},
        {"database save and load, against COPY", "databaseSaveLoad", 3, "databaseCopy"},
        {"connect to the database and ask, against a plain connection", "databaseConnect", 2.5, "plainConnect"},
    };
    // Ten times as many lines take about ten times as long.
    const std::pair<std::string, double> tenfold[] = {{"load", 15}, {"save", 12.5},    {"recompute", 14}, {"total", 14},
                                                      {"sort", 15}, {"scanMarks", 15}, {"layOut", 15}};
    for (const auto& [work, most] : tenfold)
        limits.push_back({work + ", against a list a tenth as long", work, most, work + tenthSuffix});
    return limits;
}

void printRow(std::string_view work, std::string_view figure, std::string_view baseline, std::string_view times,
              std::string_view limit, std::string_view verdict) {
    fmt::print("{:64}{:>12}{:>12}{:>9}{:>10}  {}\n", work, figure, baseline, times, limit, verdict);
}

bool holdAgainst(const Limit& limit, const std::map<std::string, double>& medians) {
    const bool relative = !limit.baseline.empty();
    if (!medians.contains(limit.benchmark) || (relative && !medians.contains(limit.baseline))) return true;

    const double figure = medians.at(limit.benchmark);
    const double baseline = relative ? medians.at(limit.baseline) : 1;
    const bool within = !limit.held || figure <= limit.most * baseline;
    const auto amount = [&limit](double value) { return fmt::format("{:.2f} {}", value, limit.unit); };
    printRow(limit.work, amount(figure), relative ? amount(baseline) : "",
             relative ? fmt::format("{:.2f} x", figure / baseline) : "",
             limit.held ? fmt::format("{} {}", limit.most, relative ? "x" : limit.unit) : "",
             limit.held ? (within ? "ok" : "OVER") : "");
    return within;
}

} // namespace

bool holdAgainstLimits(const Measurements& measured) {
    fmt::print("\n");
    printRow("work", "median", "baseline", "ratio", "limit", "");
    bool allWithin = true;
    for (const Limit& limit : limits()) allWithin = holdAgainst(limit, measured.medians) && allWithin;
    for (const std::string& benchmark : measured.failed) printRow(benchmark, "", "", "", "", "FAILED");
    return allWithin && measured.failed.empty();
}

} // namespace torvik
