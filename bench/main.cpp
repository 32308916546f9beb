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

/// Keeps each repetition's figure, and shows each median as it comes.
class RepetitionReporter : public benchmark::ConsoleReporter {
public:
    RepetitionReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string& name = run.run_name.function_name;
            if (run.error_occurred) {
                if (measured.failed.insert(name).second) ConsoleReporter::ReportRuns({run});
            } else if (run.run_type == Run::RT_Iteration) {
                const auto began = run.counters.find(beganCounter);
                measured.repetitions[name].push_back(
                    {figureOf(run), began == run.counters.end() ? 0 : began->second.value});
            } else if (run.aggregate_name == "median") {
                Run shown = run;
                shown.counters.erase(beganCounter);
                ConsoleReporter::ReportRuns({shown});
            }
        }
    }

    Measurements measured;

private:
    static double figureOf(const Run& run) {
        const auto memory = run.counters.find("MB");
        if (memory != run.counters.end()) return memory->second.value;
        const auto passes = run.counters.find(passesCounter);
        return run.GetAdjustedRealTime() / (passes == run.counters.end() ? 1 : passes->second.value);
    }
};

/// Repetitions are shuffled, so that whatever else the computer does falls on a figure and its baseline alike, and
/// each lasts long enough that a moment of other work spoils it little. The user's own arguments come later, and so
/// prevail.
bool initializeBenchmarks(int argc, char** argv) {
    std::string usual[] = {"--benchmark_repetitions=11", "--benchmark_min_time=0.3",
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

    RepetitionReporter reporter;
    if (benchmark::RunSpecifiedBenchmarks(&reporter) == 0) return EXIT_FAILURE;
    // Under the build folder, so that each computer and each build is held against its own last run.
    const std::filesystem::path lastRun = QCoreApplication::applicationDirPath().toStdString() + "/last-run.txt";
    return holdAgainstLimits(reporter.measured, lastRun) ? EXIT_SUCCESS : EXIT_FAILURE;
}
