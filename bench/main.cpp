#include "benchmarks.h"
#include "installation.h"
#include "limits.h"
#include "report_bench.h"
#include "screens/common/theme.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QTemporaryFile>

#include <cstdlib>

namespace torvik {
namespace {

/// Shows each median as it comes, and keeps it.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string& name = run.run_name.function_name;
            if (run.error_occurred) {
                if (measured.failed.insert(name).second) ConsoleReporter::ReportRuns({run});
            } else if (run.aggregate_name == "median") {
                const auto memory = run.counters.find("MB");
                measured.medians[name] =
                    memory == run.counters.end() ? run.GetAdjustedRealTime() : memory->second.value;
                ConsoleReporter::ReportRuns({run});
            }
        }
    }

    Measurements measured;
};

/// Repetitions are shuffled, so that whatever else the computer does falls on a figure and its baseline alike.
/// The user's own arguments come later, and so prevail.
bool initializeBenchmarks(int argc, char** argv) {
    std::string usual[] = {"--benchmark_repetitions=11", "--benchmark_min_time=0.1",
                           "--benchmark_enable_random_interleaving=true"};
    std::vector<char*> arguments{argv[0]};
    for (std::string& argument : usual) arguments.push_back(argument.data());
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    return !benchmark::ReportUnrecognizedArguments(count, arguments.data());
}

/// Unless QT_QPA_PLATFORM names a display, all windows open on a full-HD screen in memory.
void chooseScreen(QTemporaryFile& description) {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || !description.open()) return;
    // That screen warns of each window that it is asked to raise.
    QLoggingCategory::setFilterRules("default.warning=false");
    description.write(R"({"screens": [{"name": "desk", "width": 1920, "height": 1080, "logicalDpi": 96}]})");
    description.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + description.fileName().toLocal8Bit());
}

} // namespace
} // namespace torvik

int main(int argc, char** argv) {
    using namespace torvik;
    if (!initializeBenchmarks(argc, argv)) return EXIT_FAILURE;
    QTemporaryFile screen;
    chooseScreen(screen);
    QApplication qt(argc, argv);
    applyTheme(qt);

    Installation longest(maxBarLines);
    Installation tenth(maxBarLines / 10);
    addListBenchmarks(longest, "");
    addListBenchmarks(tenth, tenthSuffix);
    addWindowBenchmarks(longest);
    addDrawingBenchmarks(longest);
    addProgramBenchmarks(longest);
    const auto database = addDatabaseBenchmarks(longest);
    ReleasedJob released(tenth);
    addReportBenchmarks(released);
    Installation callouts(0);
    const auto calloutRelease = addReleaseBenchmarks(callouts);

    MedianReporter reporter;
    if (benchmark::RunSpecifiedBenchmarks(&reporter) == 0) return EXIT_FAILURE;
    // Under the build folder, so that each computer and each build is held against its own last run.
    const std::filesystem::path lastRun = QCoreApplication::applicationDirPath().toStdString() + "/last-run.txt";
    return holdAgainstLimits(reporter.measured, lastRun) ? EXIT_SUCCESS : EXIT_FAILURE;
}
