#include "limits.h"

#include <fmt/core.h>
#include <fmt/format.h>

#include <algorithm>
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
        {"save the list, against a plain atomic write", "save", 2.10, "plainWrite"},
        {"recompute every line, against a plain computation", "recompute", 17.2, "plainCompute"},
        {"total the list, against a plain total", "total", 3.18, "plainTotal"},
        {"sort and accumulate, against a plain sort", "sort", 1.24, "plainSort"},
        {"scan for mark conflicts, against a plain pass", "scanMarks", 0.65, "plainPass"},
        {"lay out the printed bar list, against a plain pass", "layOut", 20, "plainPass"},
        {"placing list to PDF, against the bar list", "placingListPdf", 2, "barListPdf"},
        {"start to the picker, against a bare dialog", "startToPicker", 1.5, "startBarePicker"},
        {"start to the picker, against an empty window", "startToPicker", 0, "startEmptyWindow", "ms", false},
        {"load a drawing of 50,000 entities, against parsing its file", "loadDrawing", 11.0, "readDrawingFile"},
        {"save a drawing of 50,000 entities, against writing its file", "saveDrawing", 1.29, "writeDrawingFile"},
        {"open a release of 2,000 callouts, against DXF", "openCalloutRelease", 2, "loadCalloutDrawing"},
        {"redraw one callout among 2,000, against a bare Page Down", "redrawCallout", 1.4, "barePageDown"},
        {"mouse move, ghost over 50,000, against none", "ghostOverPlan", 1.5, "plainPickOverPlan"},
        {"RANG over a 60 x 40 m slab, against as many lines", "rangeRun", 8.63, "rangePlainLines"},
        {"peak memory, the list opened and saved", "peakMemory", 175, "", "MB"},
        {"job weight summary of 200 releases, against threaded reads", "jobWeightSummary", 8.8,
         "readReleaseListsOnThreads"},
        {"database save and load, against COPY in and out", "databaseSaveLoad", 2.3, "databaseCopyBothWays"},
        {"connect to the database and ask, against a plain connection", "databaseConnect", 2.27, "plainConnect"},
    };
    // Ten times as many lines take about ten times as long, each pass from memory.
    const std::pair<std::string, double> tenfold[] = {{"load", 12.5},  {"save", 12.7},  {"recompute", 11.8},
                                                      {"total", 11.6}, {"sort", 12.65}, {"scanMarks", 14.2},
                                                      {"layOut", 14.0}};
    for (const auto& [work, most] : tenfold) {
        const std::string fromMemory = work + fromMemorySuffix;
        limits.push_back(
            {work + " from memory, against a list a tenth as long", fromMemory, most, fromMemory + tenthSuffix});
    }
    return limits;
}

/// A figure that stands this much above the last run's is pointed out, within its limit or not.
constexpr double notableRise = 0.2;
/// A figure whose repetitions spread this much or more is pointed out: it cannot tell a fault from the computer.
constexpr double widestSpread = 0.2;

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

struct Row {
    std::string_view work;
    std::string figure{};
    std::string baseline{};
    std::string times{};
    std::string spread{};
    std::string iteration{}; ///< The baseline's, where there is one.
    std::string limit{};
    std::string last{};
    std::string verdict{};
};

void printRow(const Row& row) {
    fmt::print("{:64}{:>12}{:>12}{:>9}{:>8}{:>12}{:>10}{:>10}  {}\n", row.work, row.figure, row.baseline, row.times,
               row.spread, row.iteration, row.limit, row.last, row.verdict);
}

/// How the figure stands beside the last run's: empty when it is about the same or lower.
std::string riseSince(double figure, std::optional<double> last) {
    if (!last || *last <= 0 || figure <= *last * (1 + notableRise)) return "";
    return fmt::format("ROSE {:.0f}%", (figure / *last - 1) * 100);
}

double median(std::vector<double> values) {
    std::ranges::sort(values);
    const std::size_t half = values.size() / 2;
    return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

/// The largest less the smallest, over the median.
double spreadOf(const std::vector<double>& values) {
    const auto [least, most] = std::ranges::minmax(values);
    return (most - least) / median(values);
}

std::vector<double> figuresOf(const std::vector<Repetition>& repetitions) {
    std::vector<double> figures;
    for (const Repetition& repetition : repetitions) figures.push_back(repetition.figure);
    return figures;
}

std::vector<double> iterationsOf(const std::vector<Repetition>& repetitions) {
    std::vector<double> times;
    for (const Repetition& repetition : repetitions) times.push_back(repetition.figure * repetition.passes);
    return times;
}

/// Each repetition of the figure over one of the baseline's, taken in the order in which they began: of all the ways
/// to pair them each once, that which puts the two of each pair nearest to each other in time, so that they saw as
/// nearly as they can the same load on the computer. One slow repetition of the baseline spoils one pair only.
std::vector<double> pairedRatios(std::vector<Repetition> figures, std::vector<Repetition> baselines) {
    std::ranges::sort(figures, {}, &Repetition::began);
    std::ranges::sort(baselines, {}, &Repetition::began);
    std::vector<double> ratios;
    for (std::size_t n = 0; n < std::min(figures.size(), baselines.size()); ++n)
        ratios.push_back(figures[n].figure / baselines[n].figure);
    return ratios;
}

bool holdAgainst(const Limit& limit, const std::map<std::string, std::vector<Repetition>>& repetitions,
                 std::map<std::string, double>& lastRun) {
    const bool relative = !limit.baseline.empty();
    if (!repetitions.contains(limit.benchmark) || (relative && !repetitions.contains(limit.baseline))) return true;

    const std::vector<double> figures = figuresOf(repetitions.at(limit.benchmark));
    // A ratio changes less than its figure with what else the computer does.
    std::vector<double> compared = figures;
    if (relative) compared = pairedRatios(repetitions.at(limit.benchmark), repetitions.at(limit.baseline));
    if (compared.empty()) return true;
    const double figure = median(compared);
    const bool within = !limit.held || figure <= limit.most;
    const auto before = lastRun.find(limit.work);
    const std::optional<double> last = before == lastRun.end() ? std::nullopt : std::optional(before->second);
    lastRun[limit.work] = figure;

    const auto amount = [&limit](double value) { return fmt::format("{:.2f} {}", value, limit.unit); };
    const auto shown = [&](double value) { return relative ? fmt::format("{:.2f} x", value) : amount(value); };
    const double spread = spreadOf(compared);
    std::vector<std::string> words;
    if (limit.held) words.emplace_back(within ? "ok" : "OVER");
    if (spread >= widestSpread) words.emplace_back("WIDE");
    if (const std::string rise = riseSince(figure, last); !rise.empty()) words.push_back(rise);
    Row row{.work = limit.work,
            .figure = amount(median(figures)),
            .spread = fmt::format("{:.0f}%", spread * 100),
            .limit = limit.held ? fmt::format("{} {}", limit.most, relative ? "x" : limit.unit) : "",
            .last = last ? shown(*last) : "",
            .verdict = fmt::format("{}", fmt::join(words, ", "))};
    if (relative) {
        const std::vector<Repetition>& baseline = repetitions.at(limit.baseline);
        row.baseline = amount(median(figuresOf(baseline)));
        row.times = shown(figure);
        row.iteration = amount(median(iterationsOf(baseline)));
    }
    printRow(row);
    return within;
}

} // namespace

bool holdAgainstLimits(const Measurements& measured, const std::filesystem::path& lastRunFile) {
    std::map<std::string, double> lastRun = readLastRun(lastRunFile);
    fmt::print("\n");
    printRow({"work", "median", "baseline", "ratio", "spread", "iteration", "limit", "last run"});
    bool allWithin = true;
    for (const Limit& limit : limits()) allWithin = holdAgainst(limit, measured.repetitions, lastRun) && allWithin;
    for (const std::string& benchmark : measured.failed) printRow({.work = benchmark, .verdict = "FAILED"});
    writeLastRun(lastRunFile, lastRun);
    return allWithin && measured.failed.empty();
}

} // namespace torvik
