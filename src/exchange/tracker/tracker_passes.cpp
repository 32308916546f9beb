#include "core/doors/clock.h"
#include "core/doors/prompter.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "exchange/tracker/job_tracker.h"

#include <utility>

namespace torvik {
namespace {

/// Marks a pass as under way until it ends. A notice that the pass shows lets the window events through, and a pass
/// that one of them started would stand its own notices behind the first, which the user can then not reach.
class PassUnderWay {
public:
    explicit PassUnderWay(bool& busy) : busy_(&busy), was_(std::exchange(busy, true)) {}
    ~PassUnderWay() { *busy_ = was_; }
    PassUnderWay(const PassUnderWay&) = delete;
    PassUnderWay& operator=(const PassUnderWay&) = delete;

private:
    bool* busy_;
    bool was_;
};

/// The uploads run on every pass, the delivery dates at most once in this time.
constexpr double secondsBetweenSyncs = 5;
constexpr double secondsBetweenCellLeaveRuns = 1200;

} // namespace

void JobTracker::startupSync() {
    if (!inUse() || !hasToken()) return;
    uploadPending();
    const double now = station_.clock.monotonicSeconds();
    if (!lastDeliverySync_ || now - *lastDeliverySync_ > secondsBetweenSyncs) {
        syncDeliveryDates();
        lastDeliverySync_ = station_.clock.monotonicSeconds();
    } else if (station_.shop.settings.debugJtm) {
        station_.prompter.play(Sound::Beep);
    }
}

void JobTracker::syncAndSendPending() {
    if (busy_) return;
    const PassUnderWay pass(busy_);
    startWork();
    telling([this] {
        startupSync();
        if (inUse() && hasToken()) sendPendingJobs();
    });
}

void JobTracker::releasesScreenActivated() {
    if (busy_) return;
    const PassUnderWay pass(busy_);
    startWork();
    telling([this] { startupSync(); });
}

void JobTracker::detailingCellLeft() {
    const double now = station_.clock.monotonicSeconds();
    if (lastCellLeaveRun_ && now - *lastCellLeaveRun_ <= secondsBetweenCellLeaveRuns) return;
    lastCellLeaveRun_ = now;
    syncAndSendPending();
}

} // namespace torvik
