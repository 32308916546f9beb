#include "benchmarks.h"
#include "installation.h"
#include "limits.h"
#include "report_bench.h"
#include "screens/common/theme.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QTemporaryFile>

#include <fmt/core.h>

#include <charconv>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace torvik {
namespace {

/// Keeps each repetition's figure, and tells the rounds as they end.
class RepetitionReporter : public benchmark::ConsoleReporter {
public:
    RepetitionReporter() : ConsoleReporter(OO_None) {}

    /// The computer is described once, before the first round.
    bool ReportContext(const Context& context) override {
        return std::exchange(describedComputer_, true) || ConsoleReporter::ReportContext(context);
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string& name = run.run_name.function_name;
            if (run.error_occurred) {
                if (measured.failed.insert(name).second) ConsoleReporter::ReportRuns({run});
            } else if (run.run_type == Run::RT_Iteration) {
                const auto began = run.counters.find(beganCounter);
                const double start = began == run.counters.end() ? 0 : began->second.value;
                bool sideBySide = false;
                for (const auto& [counter, value] : run.counters) {
                    if (!counter.starts_with(workTimeCounter)) continue;
                    const std::string work = counter.substr(workTimeCounter.size());
                    measured.repetitions[work].push_back(
                        {value.value, start, passesOf(run, std::string(workPassesCounter) + work)});
                    sideBySide = true;
                }
                if (!sideBySide) measured.repetitions[name].push_back({figureOf(run), start, passesOf(run)});
            }
        }
    }

    void Finalize() override { fmt::print(stderr, "round {} done\n", ++rounds_); }

    Measurements measured;

private:
    bool describedComputer_ = false;
    int rounds_ = 0;

    /// How many passes of its work each iteration made, by the counter of that name.
    static double passesOf(const Run& run, const std::string& counter = passesCounter) {
        const auto passes = run.counters.find(counter);
        return passes == run.counters.end() ? 1 : passes->second.value;
    }

    static double figureOf(const Run& run) {
        const auto memory = run.counters.find("MB");
        if (memory != run.counters.end()) return memory->second.value;
        return run.GetAdjustedRealTime() / passesOf(run);
    }
};

/// Each round runs every benchmark once, in the order in which they were added, so that a figure and its baseline,
/// added side by side, are timed seconds apart, and the same spell of other work on the computer falls on both: taken
/// in turn over the whole run, as shuffled repetitions are, the two of a pair stood minutes apart, and a spell that
/// slowed the computer by a half for half a minute fell on one of them only. Each repetition lasts long enough that a
/// moment of other work spoils it little. "--benchmark_repetitions" gives the number of rounds; the user's other
/// arguments come after ours, and so prevail. Zero rounds when the arguments are refused.
int initializeBenchmarks(int argc, char** argv) {
    constexpr std::string_view repetitions = "--benchmark_repetitions=";
    int rounds = 11;
    std::string usual[] = {"--benchmark_repetitions=1", "--benchmark_min_time=0.3"};
    std::vector<char*> arguments{argv[0]};
    for (std::string& argument : usual) arguments.push_back(argument.data());
    for (char** argument = argv + 1; argument != argv + argc; ++argument) {
        const std::string_view given = *argument;
        if (!given.starts_with(repetitions)) {
            arguments.push_back(*argument);
            continue;
        }
        const std::string_view count = given.substr(repetitions.size());
        if (std::from_chars(count.data(), count.data() + count.size(), rounds).ptr != count.data() + count.size() ||
            rounds < 1) {
            fmt::print(stderr, "{}: the number of rounds is a whole number from 1\n", given);
            return 0;
        }
    }
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    return benchmark::ReportUnrecognizedArguments(count, arguments.data()) ? 0 : rounds;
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
    const int rounds = initializeBenchmarks(argc, argv);
    if (rounds == 0) return EXIT_FAILURE;
    QTemporaryFile screen;
    chooseScreen(screen);
    QApplication qt(argc, argv);
    applyTheme(qt);

    Installation longest(maxBarLines);
    Installation tenth(maxBarLines / 10);
    addListBenchmarks(longest, tenth);
    Installation callouts(0);
    const auto release = calloutRelease(callouts);
    addWindowBenchmarks(longest, *release);
    addReleaseBenchmarks(*release);
    addDrawingBenchmarks(longest);
    addProgramBenchmarks(longest);
    const auto database = addDatabaseBenchmarks(longest);
    ReleasedJob released(tenth);
    addReportBenchmarks(released);

    RepetitionReporter reporter;
    for (int round = 0; round < rounds; ++round)
        if (benchmark::RunSpecifiedBenchmarks(&reporter) == 0) return EXIT_FAILURE;
    // Under the build folder, so that each computer and each build is held against its own last run.
    const std::filesystem::path lastRun = QCoreApplication::applicationDirPath().toStdString() + "/last-run.txt";
    return holdAgainstLimits(reporter.measured, lastRun) ? EXIT_SUCCESS : EXIT_FAILURE;
}
