#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace torvik {

struct DateTime;
struct JobRecord;
struct ReleaseContents;
struct Workstation;

/// What a release's two lists weigh, in the job's whole pounds or kilograms; 0 for a list that is missing.
struct TakeoffWeights {
    std::string release;
    std::string materialUsage;
    std::int64_t detailed = 0;
    std::int64_t inProduction = 0;
};

/// Of every release that the open one's job lists, in its order. The open list counts as it is on the screen.
std::vector<TakeoffWeights> takeoffWeights(const ReleaseContents& open, Workstation& workstation);

/// The lines of the Take Off Chart, 78 characters wide.
std::vector<std::string> takeoffChart(const JobRecord& job, const std::vector<TakeoffWeights>& releases,
                                      const DateTime& printed);

} // namespace torvik
