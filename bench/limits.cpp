#include "limits.h"

#include <fmt/core.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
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

/// A figure that stands this much above the last run's is pointed out, within its limit or not.
constexpr double notableRise = 0.2;

/// Each work's figure, against its baseline where it has one, as the last run on this computer left it: one line
/// each, the figure and then the work.
std::map<std::string, double> readLastRun(const std::filesystem::path& path) {
    std::map<std::string, double> figures;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        double figure = 0;
        std::string work;
        if (fields >> figure && std::getline(fields >> std::ws, work)) figures[work] = figure;
    }
    return figures;
}

/// Those that this run did not measure are kept as the last run left them.
void writeLastRun(const std::filesystem::path& path, const std::map<std::string, double>& figures) {
    const std::filesystem::path written = path.string() + ".new";
    {
        std::ofstream file(written);
        for (const auto& [work, figure] : figures) file << fmt::format("{:.4f} {}\n", figure, work);
        if (!file.flush()) return;
    }
    std::error_code ignored;
    std::filesystem::rename(written, path, ignored);
}

void printRow(std::string_view work, std::string_view figure, std::string_view baseline, std::string_view times,
              std::string_view limit, std::string_view last, std::string_view verdict) {
    fmt::print("{:64}{:>12}{:>12}{:>9}{:>10}{:>10}  {}\n", work, figure, baseline, times, limit, last, verdict);
}

/// How the figure stands beside the last run's: empty when it is about the same or lower.
std::string riseSince(double figure, std::optional<double> last) {
    if (!last || *last <= 0 || figure <= *last * (1 + notableRise)) return "";
    return fmt::format("ROSE {:.0f}%", (figure / *last - 1) * 100);
}

bool holdAgainst(const Limit& limit, const std::map<std::string, double>& medians,
                 std::map<std::string, double>& lastRun) {
    const bool relative = !limit.baseline.empty();
    if (!medians.contains(limit.benchmark) || (relative && !medians.contains(limit.baseline))) return true;

    const double figure = medians.at(limit.benchmark);
    const double baseline = relative ? medians.at(limit.baseline) : 1;
    const bool within = !limit.held || figure <= limit.most * baseline;
    // A ratio changes less than its figure with what else the computer does.
    const double compared = figure / baseline;
    const auto before = lastRun.find(limit.work);
    const std::optional<double> last = before == lastRun.end() ? std::nullopt : std::optional(before->second);
    lastRun[limit.work] = compared;

    const auto amount = [&limit](double value) { return fmt::format("{:.2f} {}", value, limit.unit); };
    const auto shown = [&](double value) { return relative ? fmt::format("{:.2f} x", value) : amount(value); };
    const std::string rise = riseSince(compared, last);
    const std::string verdict = limit.held ? (within ? "ok" : "OVER") : "";
    printRow(limit.work, amount(figure), relative ? amount(baseline) : "", relative ? shown(compared) : "",
             limit.held ? fmt::format("{} {}", limit.most, relative ? "x" : limit.unit) : "", last ? shown(*last) : "",
             rise.empty() || verdict.empty() ? verdict + rise : verdict + ", " + rise);
    return within;
}

} // namespace

bool holdAgainstLimits(const Measurements& measured, const std::filesystem::path& lastRunFile) {
    std::map<std::string, double> lastRun = readLastRun(lastRunFile);
    fmt::print("\n");
    printRow("work", "median", "baseline", "ratio", "limit", "last run", "");
    bool allWithin = true;
    for (const Limit& limit : limits()) allWithin = holdAgainst(limit, measured.medians, lastRun) && allWithin;
    for (const std::string& benchmark : measured.failed) printRow(benchmark, "", "", "", "", "", "FAILED");
    writeLastRun(lastRunFile, lastRun);
    return allWithin && measured.failed.empty();
}

} // namespace torvik
