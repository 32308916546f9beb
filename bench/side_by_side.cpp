/*
 * Runs each work's passes in turn in every round of one benchmark, adds up the time of each work
 * apart, and reports its mean time per pass as a counter.
 */
#include "benchmarks.h"
#include "limits.h"

namespace torvik {

void timeSideBySide(benchmark::State& state, std::vector<NamedPass>& works) {
    std::vector<std::chrono::steady_clock::duration> spent(works.size());
    for ([[maybe_unused]] auto round : state) {
        for (std::size_t at = 0; at < works.size(); ++at) {
            const Pass& pass = works[at].pass;
            for (int n = 0; n < pass.times; ++n) {
                // The preparation stays off the clock, which starts only once it is done.
                pass.before();
                const auto began = std::chrono::steady_clock::now();
                const Refusal refused = pass.run();
                spent[at] += std::chrono::steady_clock::now() - began;
                if (refused) return state.SkipWithError((works[at].name + ": " + *refused).c_str());
            }
        }
    }
    for (std::size_t at = 0; at < works.size(); ++at) {
        // 20 rounds of 2 passes that took 80 ms in all give 80 / (20 * 2) = 2 ms a pass.
        const double ms = std::chrono::duration<double, std::milli>(spent[at]).count();
        state.counters[std::string(workTimeCounter) + works[at].name] =
            ms / (static_cast<double>(state.iterations()) * works[at].pass.times);
        state.counters[std::string(workPassesCounter) + works[at].name] = works[at].pass.times;
    }
}

} // namespace torvik
