#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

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

/// `suffix` ends each name.
void addListBenchmarks(Installation& installation, const std::string& suffix);
void addDrawingBenchmarks(Installation& installation);
void addProgramBenchmarks(Installation& installation);
void addWindowBenchmarks(Installation& installation);
/// Writes its own list into the installation's release. What the benchmarks share lives while the result is held.
std::shared_ptr<void> addReleaseBenchmarks(Installation& installation);
struct DatabaseSite;
/// Only where a PostgreSQL server is installed. The server runs while the result is held.
std::shared_ptr<DatabaseSite> addDatabaseBenchmarks(Installation& installation);

} // namespace torvik
