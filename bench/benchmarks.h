#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace torvik {

struct Installation;

/// The counter that tells when a repetition began, in seconds of the monotonic clock.
inline constexpr auto beganCounter = "began";

/// Registers `work`, which is handed the state and `subject`. Its time is that which the detailer waits, disk and all.
template <class Work, class Subject>
benchmark::internal::Benchmark& addBenchmark(const std::string& name, Work work, Subject& subject) {
    const auto run = [work, &subject](benchmark::State& state) {
        const std::chrono::duration<double> began = std::chrono::steady_clock::now().time_since_epoch();
        work(state, subject);
        state.counters[beganCounter] = began.count();
    };
    return *benchmark::RegisterBenchmark(name.c_str(), run)->UseRealTime()->Unit(benchmark::kMillisecond);
}

/// Empty when a pass went through; otherwise why it refused.
using Refusal = std::optional<std::string>;
inline constexpr Refusal passed;

/// One pass of a work, and what is done before each outside its time.
struct Pass {
    std::function<Refusal()> run;
    int times = 1; ///< How many passes a round makes.
    std::function<void()> before = [] {};
};

/// A work timed beside others, under its own name.
struct NamedPass {
    std::string name;
    Pass pass;
};

/// Goes through the works in each round, one after the other, each its passes, each timed on its own: a figure and its
/// baseline are then timed within a second of each other, and the same spell of other work on the computer falls on
/// both sides of their ratio. Each work's time for one pass stands as a benchmark of its own name.
void timeSideBySide(benchmark::State& state, std::vector<NamedPass>& works);

/// Each work on the longest list beside its baseline, and each that is held to ten times its time on the list a tenth
/// as long on both lists, each pass from memory: their names end in `fromMemorySuffix`, and then `tenthSuffix`.
void addListBenchmarks(Installation& longest, Installation& tenth);
void addDrawingBenchmarks(Installation& installation);
void addProgramBenchmarks(Installation& installation);
/// A release of callouts, drawn at its first use.
struct CalloutRelease;
/// Writes its own list into the installation's release. What the benchmarks share lives while the result is held.
std::shared_ptr<CalloutRelease> calloutRelease(Installation& installation);
/// One callout's redraw, as a pass to be timed beside others: the release opens when the pass is made, and closes when
/// the last copy of the pass is gone.
Pass redrawCallout(CalloutRelease& subject);
/// Page Down and each commit beside Page Down in a bare table, and the callout's redraw beside the same.
void addWindowBenchmarks(Installation& installation, CalloutRelease& callouts);
void addReleaseBenchmarks(CalloutRelease& subject);
struct DatabaseSite;
/// Only where a PostgreSQL server is installed. The server runs while the result is held.
std::shared_ptr<DatabaseSite> addDatabaseBenchmarks(Installation& installation);

} // namespace torvik
