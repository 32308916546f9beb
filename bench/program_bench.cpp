#include "benchmarks.h"
#include "installation.h"

#include <QDir>
#include <QProcess>

namespace torvik {
namespace {

constexpr int patienceMs = 60'000;

/// Starts a program with the probe in it, and waits for the probe's answer. Empty when none comes.
/// The time that the program then takes to end does not count.
QByteArray askProbe(const QString& program, const QString& subject, const Installation& site, benchmark::State& state) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TORVIK_HOME", QDir(site.home.path()).absolutePath());
    environment.insert("QT_PLUGIN_PATH", PROBE_PLUGINS);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, {"-plugin", "probe:" + subject});
    process.waitForReadyRead(patienceMs);
    state.PauseTiming();
    process.waitForFinished(patienceMs);
    state.ResumeTiming();
    return process.readAllStandardOutput().trimmed();
}

auto startUntilPainted(const char* program, const char* window) {
    return [=](benchmark::State& state, const Installation& site) {
        for ([[maybe_unused]] auto round : state)
            if (askProbe(program, window, site, state) != "painted")
                return state.SkipWithError("the window never came");
    };
}

void peakMemory(benchmark::State& state, const Installation& site) {
    double kilobytes = 0;
    for ([[maybe_unused]] auto round : state) kilobytes = askProbe(TORVIK_PROGRAM, "memory", site, state).toDouble();
    if (kilobytes == 0) state.SkipWithError("the release was never opened");
    state.counters["MB"] = kilobytes * 1024 / 1e6;
}

/// Each repetition starts each program this many times: with five, the start to the picker against an empty window's
/// came to 2.47 in one run and 3.01 in another.
constexpr int startsARepetition = 10;

} // namespace

void addProgramBenchmarks(Installation& installation) {
    addBenchmark("startEmptyWindow", startUntilPainted(EMPTY_WINDOW_PROGRAM, "emptyWindow"), installation)
        .Iterations(startsARepetition);
    addBenchmark("startBarePicker", startUntilPainted(BARE_PICKER_PROGRAM, "barePicker"), installation)
        .Iterations(startsARepetition);
    addBenchmark("startToPicker", startUntilPainted(TORVIK_PROGRAM, "CADfrmzgetrelno"), installation)
        .Iterations(startsARepetition);
    addBenchmark("peakMemory", peakMemory, installation).Iterations(1);
}

} // namespace torvik
