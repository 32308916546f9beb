#pragma once

#include <string_view>

namespace torvik {

struct JobRecord;
struct ReleaseRecord;

/// The job-tracking service, as the screens and the rules below it reach it. Each call does nothing while the
/// tracker is not in use; a failure is its own business and never reaches the caller.
class TrackerLink {
public:
    virtual ~TrackerLink() = default;

    virtual void jobChanged(const JobRecord& job) = 0;
    virtual void jobDeleted(std::string_view jobNumber) = 0;
    virtual void releaseChanged(const ReleaseRecord& release, std::string_view jobNumber) = 0;
    virtual void releaseDeleted(std::string_view releaseNumber, std::string_view jobNumber) = 0;
    /// The releases screen came to the front: waiting documents go out, delivery dates come back.
    virtual void releasesScreenActivated() = 0;
    /// At start-up and when the jobs screen loads: the same, then the jobs that waited while the tracker was off.
    virtual void syncAndSendPending() = 0;
    /// A cell of the detailing grid was left; now and then that runs syncAndSendPending().
    virtual void detailingCellLeft() = 0;
};

} // namespace torvik
