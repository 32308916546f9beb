#pragma once

#include <optional>
#include <string>

namespace torvik {

/// One exchange with the job-tracking service. Bodies are JSON in the files' character set.
struct TrackerRequest {
    std::string method; ///< GET, POST, PUT or DELETE.
    std::string url;
    std::string authorization; ///< Empty for none.
    std::string body;
};

struct TrackerReply {
    std::optional<int> status; ///< Nothing when no reply came: no service, a refused certificate, a time-out.
    std::string body;
    std::string failure;    ///< Why there is no reply, or why it is incomplete; empty when it came whole.
    bool cancelled = false; ///< The user left the wait: no reply, and no further request of the same work.

    bool answered() const { return status.has_value() && failure.empty(); }
    /// A whole reply with a status of success.
    bool succeeded() const { return answered() && *status >= 200 && *status < 300; }
};

/// How requests reach the service. It waits for the reply, and gives up after its time-out or when the user cancels
/// the wait.
class TrackerTransport {
public:
    virtual ~TrackerTransport() = default;
    virtual TrackerReply send(const TrackerRequest& request) = 0;
};

} // namespace torvik
