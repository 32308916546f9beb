#pragma once

#include "exchange/tracker/job_tracker.h"
#include "exchange/tracker/tracker_transport.h"

#include <QString>

#include <memory>

class QNetworkAccessManager;

namespace torvik {

/// The job tracker's requests over HTTPS. Certificates are checked against the system's authorities and, where
/// given, those of one more file.
class NetworkTrackerTransport : public TrackerTransport {
public:
    /// A request that has no whole reply after `timeoutSeconds` is given up; a time longer than a timer holds (some
    /// 24 days) is cut to what it holds. Until then the user may leave the wait (`OutsideWait`).
    explicit NetworkTrackerTransport(int timeoutSeconds, const QString& extraAuthoritiesFile = {});
    ~NetworkTrackerTransport() override;

    /// How long a request is waited for.
    int timeoutSeconds() const { return timeoutSeconds_; }

    TrackerReply send(const TrackerRequest& request) override;

private:
    std::unique_ptr<QNetworkAccessManager> network_;
    int timeoutSeconds_;
    QString authoritiesFile_;
};

/// How this user reaches the job tracker: login, time-out and authorities, from the environment
/// (TORVIK_TRACKER_USER, TORVIK_TRACKER_PASSWORD, TORVIK_TRACKER_TIMEOUT, TORVIK_TRACKER_CA) or else from the file
/// that TORVIK_TRACKER_CONFIG names, by default tracker.conf in the user's configuration folder for Torvik, of
/// lines "user=", "password=", "timeout=" and "ca=". A file that others may read is not used. A time-out longer than a
/// timer holds is the longest that it holds.
struct TrackerConfiguration {
    TrackerLogin login;
    int timeoutSeconds = 30;
    QString authoritiesFile;
    QString refusal; ///< Why the file was not used; empty when it was, or when there is none.
};
TrackerConfiguration readTrackerConfiguration();

/// UTC minus local time now, in minutes.
int localTimeZoneBiasMinutes();

} // namespace torvik
