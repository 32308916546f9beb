#pragma once

#include "core/doors/tracker_link.h"
#include "core/lengths/units.h"
#include "exchange/tracker/tracker_transport.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace torvik {

struct Workstation;

/// Who the client logs in as. It comes from the user's own configuration, never from the shared preferences, and is
/// never shown.
struct TrackerLogin {
    std::string user;
    std::string password;
};

/// One printed tag as the bar-list printouts keep it: tag number, quantity, size, length, mark, bend type, weight,
/// grade, type group and the twelve dimensions A to R.
using PrintedTagRow = std::array<std::string, 21>;

/// The lines of a release's tag-number list.
std::vector<std::string> tagNumberLines(const std::vector<PrintedTagRow>& rows, Units units,
                                        const Workstation& station);

/// The client of the job-tracking service: it keeps the service's jobs and releases in step with the files, uploads
/// the PDFs that wait in its inboxes and brings delivery dates back. Every exchange waits for its reply.
class JobTracker : public TrackerLink {
public:
    struct Hooks {
        /// UTC minus local time, in minutes, daylight saving included.
        std::function<int()> timeZoneBiasMinutes = [] { return 0; };
        /// Ends the program after the user chose to quit.
        std::function<void()> quit = [] {};
    };

    JobTracker(Workstation& station, TrackerTransport& transport, TrackerLogin login, Hooks hooks);

    void jobChanged(const JobRecord& job) override;
    void jobDeleted(std::string_view jobNumber) override;
    void releaseChanged(const ReleaseRecord& release, std::string_view jobNumber) override;
    void releaseDeleted(std::string_view releaseNumber, std::string_view jobNumber) override;
    void releasesScreenActivated() override;
    void syncAndSendPending() override;
    void detailingCellLeft() override;

    bool inUse() const;
    bool hasToken() const { return !token_.empty(); }

    /// Obtains the session's token unless it has one; on failure the user quits or goes on without the tracker.
    void login();
    /// The service's copy; empty when it has none or cannot be asked.
    std::string getJob(std::string_view jobNumber);
    std::string getRelease(std::string_view releaseNumber, std::string_view jobNumber);
    std::string getDocument(const std::string& url, std::string_view jobNumber, std::string_view releaseNumber);
    /// Sends with POST when the service lacks the record, else with PUT. False when it was not taken.
    bool putJob(const JobRecord& job);
    bool putRelease(const ReleaseRecord& release, std::string_view jobNumber);
    bool deleteRecord(std::string_view releaseNumber, std::string_view jobNumber, bool wholeJob);

    /// Failed: it waits for the next pass, as it does when the service did not answer or failed it (Unanswered).
    /// Refused: not to be sent again, by the guard or by the service.
    enum class Upload { Sent, Failed, Unanswered, Refused };
    Upload uploadFile(const std::string& pdfPath, const std::string& servicePath, std::string_view jobNumber,
                      std::string_view releaseNumber);
    /// One pass over the inboxes. A PDF leaves its inbox once it is archived and sent, or refused for good.
    void uploadPending();
    void writeTagNumbers(std::string_view releaseNumber, const std::vector<PrintedTagRow>& rows, Units units);

    void startupSync();
    void syncDeliveryDates();
    /// Sends the jobs of the pending-jobs file; those that fail stay in it.
    void sendPendingJobs();

    std::string trackerFolder() const;

private:
    struct Numbers {
        std::string jobNumber;
        std::string releaseNumber;
        bool needsJob = false;
        bool needsRelease = false;
    };
    /// Logs in, then refuses with the user told when the token or a needed number is missing.
    bool guard(const Numbers& numbers);
    /// A piece of work that a screen asked for begins: nothing is known yet of how its requests go.
    void startWork();
    /// Shows what a file operation of the work could not do; the screen that called goes on.
    void telling(const std::function<void()>& work);
    TrackerReply request(const std::string& method, const std::string& url, const std::string& body = {});
    std::optional<std::string> jobAddress(std::string_view jobNumber) const;
    std::optional<std::string> releaseAddress(std::string_view jobNumber, std::string_view releaseNumber) const;
    /// Sends a record or document, and notes why the service refused it, if it did.
    TrackerReply send(const std::string& method, const std::string& url, const std::string& body = {});
    void failLogin();
    /// A change that the service did not answer, or failed, waits in the pending-jobs file for the next bulk upload.
    void keepForLater(std::string_view jobNumber);
    /// Tells why the service did not answer, once until it takes a record again.
    void tellUnanswered(const std::string& consequence);
    /// Tells of the refusal of the last send, with its status and the first line of its text.
    void tellRefusal(const std::string& what);
    bool splitRunPdf(const std::string& inbox, const std::string& name);
    void uploadInboxFile(int kind, const std::string& inbox, const std::string& name);

    Workstation& station_;
    TrackerTransport& transport_;
    TrackerLogin login_;
    Hooks hooks_;
    std::string token_;
    std::optional<double> lastDeliverySync_;
    std::optional<double> lastCellLeaveRun_;
    bool busy_ = false; ///< A reply is awaited or a pass is under way; the window events meanwhile start no sync.
    /// Why the last request had no reply or the service failed it; what to try again later.
    std::optional<std::string> unanswered_;
    bool toldUnanswered_ = false;
    /// The reply of the wait that the user cancelled in the work under way; what its later requests get.
    std::optional<TrackerReply> cancelled_;
    /// The status and first line of the last send that the service refused; what would be refused again.
    std::optional<std::string> refusal_;
};

} // namespace torvik
