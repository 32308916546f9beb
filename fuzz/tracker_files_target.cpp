// The job tracker's own files. The first line picks one:
//   0  the pending-jobs file (WPZjobspending.txt), the rest of the input, sent to a service that takes every third
//      record; a job that stays in the file is one that the file listed.
//   1  the file whose date is that of the last delivery-date sync (relupdlastchecked.txt): the next line gives its
//      date as six numbers, the year as years after 1970, and the rest is the service's list of outdated releases.
//      No release is lost or added, and a sync last made before today asks the service.
//   2  the user's login settings (tracker.conf), the rest of the input, read from a file that only its owner may read;
//      the login that is sent, in the files' character set, is a JSON object that gives back the user and password as
//      the settings hold them.
#include "core/files/data_paths.h"
#include "core/numbers/whole_numbers.h"
#include "core/text/text.h"
#include "core/text/text_lines.h"
#include "exchange/tracker/job_tracker.h"
#include "fuzz/fuzzed_workstation.h"
#include "fuzz/targets.h"
#include "platform/qt_text.h"
#include "platform/tracker_network.h"
#include "support/stored_release.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <unistd.h>

namespace torvik {
namespace {

constexpr const char* base = "https://tracker.test/";

/// Takes the login and the outdated releases; of the other records it takes all but every third, which finds no
/// service, or none when it is down.
class CannedService : public TrackerTransport {
public:
    TrackerReply send(const TrackerRequest& request) override {
        if (request.url.ends_with("users/login")) {
            loginBody = request.body;
            return {200, R"({"token":"T0K"})", ""};
        }
        if (request.url.find("releases/outdated/") != std::string::npos) {
            ++outdatedAsked;
            return {200, outdated, ""};
        }
        if (down || ++requests % 3 == 0) return {std::nullopt, "", "1  Connection refused"};
        if (request.method == "GET") return {404, "", ""};
        return {201, request.body, ""};
    }

    std::string loginBody;
    std::string outdated = "[]";
    int outdatedAsked = 0;
    bool down = false;

private:
    int requests = 0;
};

BarListHeader headerOf(std::string_view release) {
    BarListHeader header = headerOfRelease(release);
    header.job.jobNumber = release.substr(0, release.find('-'));
    return header;
}

/// The jobs and releases that the service is told of.
struct TrackedShop {
    explicit TrackedShop(const TestWorkstation& starter) : station("", starter) {
        station.disk = starter.disk;
        station.shop.settings.jobTrackerInUse = true;
        station.shop.settings.jobTrackerUrl = base;
        std::vector<JobRecord> jobs;
        for (const char* release : {"1234-1", "88-1", "2471-03"}) {
            const BarListHeader header = headerOf(release);
            jobs.push_back(header.job);
            station.store.saveReleases(header.job.jobNumber.trimmed(), {&header.release, 1});
        }
        station.store.saveJobs(jobs);
    }

    std::string pendingPath() const { return tracker.trackerFolder() + "WPZjobspending.txt"; }

    FuzzedWorkstation station;
    CannedService service;
    JobTracker tracker{station.workstation, service, {"ann", "secret"}, {}};
};

void sendPending(std::string_view file, const TestWorkstation& starter) {
    TrackedShop shop(starter);
    shop.station.disk.put(shop.pendingPath(), file);
    unlessRefused([&] { shop.tracker.sendPendingJobs(); });
    if (!shop.station.disk.has(shop.pendingPath())) return;
    const std::vector<std::string> listed = textLines(file);
    for (const std::string& kept : textLines(shop.station.disk.read(shop.pendingPath()))) {
        requireInvariant(std::ranges::any_of(listed, [&](const std::string& each) { return trimNulls(each) == kept; }),
                         "a job kept for later is one that the file listed");
    }
}

void syncDates(std::string_view input, const TestWorkstation& starter) {
    TrackedShop shop(starter);
    const DateTime checked = momentOf(takeUpTo('\n', input));
    shop.station.disk.put(shop.tracker.trackerFolder() + "relupdlastchecked.txt", "", checked);
    shop.service.outdated = input;
    unlessRefused([&] { shop.tracker.syncDeliveryDates(); });
    for (const char* job : {"1234", "88", "2471"})
        requireInvariant(shop.station.store.loadReleases(job).size() == 1, "a sync loses and adds no release");
    const DateTime now = shop.station.clock.now();
    if (std::tie(checked.year, checked.month, checked.day) < std::tie(now.year, now.month, now.day))
        requireInvariant(shop.service.outdatedAsked == 1, "a sync last made before today asks the service once");
}

std::filesystem::path settingsFile() {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("torvik-fuzz-tracker-" + std::to_string(getpid()) + ".conf");
    return file;
}

void logIn(std::string_view settings, const TestWorkstation& starter) {
    const std::filesystem::path file = settingsFile();
    std::filesystem::remove(file);
    std::ofstream(file, std::ios::binary) << settings;
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    setenv("TORVIK_TRACKER_CONFIG", file.c_str(), 1);
    for (const char* name : {"TORVIK_TRACKER_USER", "TORVIK_TRACKER_PASSWORD", "TORVIK_TRACKER_TIMEOUT"})
        unsetenv(name);
    const TrackerConfiguration configuration = readTrackerConfiguration();
    std::filesystem::remove(file);
    requireInvariant(configuration.refusal.isEmpty(), "a file that only its owner reads is used");

    TrackedShop shop(starter);
    JobTracker tracker{shop.station.workstation, shop.service, configuration.login, {}};
    tracker.login();
    const QJsonDocument sent = QJsonDocument::fromJson(toQString(shop.service.loginBody).toUtf8());
    requireInvariant(sent.isObject(), "the login sent is a JSON object");
    requireInvariant(fromQString(sent.object().value("userName").toString()) == configuration.login.user &&
                         fromQString(sent.object().value("passWord").toString()) == configuration.login.password,
                     "the login sent is the one that the settings hold");
}

void run(std::string_view input, const TestWorkstation& starter) {
    const std::string_view file = takeUpTo('\n', input);
    switch (file.empty() ? '0' : file.front()) {
    case '1': return syncDates(input, starter);
    case '2': return logIn(input, starter);
    default: return sendPending(input, starter);
    }
}

/// The pending-jobs file as a tracker that lost the service writes it, one job kept twice.
std::string pendingFile(const TestWorkstation& starter) {
    TrackedShop shop(starter);
    shop.service.down = true;
    for (const char* release : {"1234-1", "88-1", "1234-1", "2471-03"}) shop.tracker.jobChanged(headerOf(release).job);
    return shop.station.disk.read(shop.pendingPath());
}

std::vector<std::string> seeds(const TestWorkstation& starter) {
    return {
        "0\n" + pendingFile(starter),
        "0\n\r\n\r\n 88 \r\n9999\r\n\r\n",
        // 1 March 2026 and 1 August 2020, before the clock's day.
        std::string("1\n56 3 1 8 30 0\n") +
            R"([{"jobNo":"2471","releaseNo":"2471-03","deliveryDate":"2026-04-02T00:00:00Z"},)"
            R"({"jobNo":"88","releaseNo":"88-1","deliveryDate":null},{"jobNo":"..","releaseNo":"1234-1"}])",
        "1\n50 8 1 0 0 0\nTRUE",
        "2\nuser=ann\npassword=s3\"cr\\et\ntimeout=20\n",
        "2\n# the shop's login\n  USER = Ann Ore \r\npassword=\x01\xC3\xA9=\n\nca=/etc/ssl/extra.pem\n",
    };
}

} // namespace

FuzzTarget trackerFilesTarget() {
    return {"tracker_files", run, seeds};
}

} // namespace torvik
