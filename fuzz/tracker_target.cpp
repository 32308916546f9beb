// A reply of the job tracker's service: the whole input is the reply's body, read as a login reply and as a list of
// outdated releases. A token is one JSON string's content, and every release read has a date.
#include "exchange/tracker/tracker_json.h"
#include "fuzz/fuzzed_workstation.h"
#include "fuzz/targets.h"

namespace torvik {
namespace {

void run(std::string_view input, const TestWorkstation&) {
    std::string token;
    if (unlessRefused([&] { token = cutLoginToken(input); }))
        requireInvariant(token.find('"') == std::string::npos, "a token holds no quote");
    std::vector<OutdatedRelease> releases;
    if (!unlessRefused([&] { releases = readOutdatedReleases(input); })) return;
    for (const OutdatedRelease& release : releases) {
        requireInvariant(!release.deliveryDate.empty(), "a release read has a delivery date");
        requireInvariant(input.find(release.deliveryDate) != std::string_view::npos ||
                             release.deliveryDate.size() == 10,
                         "a delivery date is one that the reply gave");
    }
}

/// Dates as the service gives them, none, and ones that are no date.
constexpr const char* someReleases = R"([{"jobNo":"2471","releaseNo":"2471-03","deliveryDate":"2026-04-02T00:00:00Z"},)"
                                     R"({"jobNo":"2471","releaseNo":"2471-04","deliveryDate":null},)"
                                     R"({"jobNo":"88","releaseNo":"88-1","deliveryDate":"someday!!"},)"
                                     R"({"jobNo":"9","releaseNo":"9-1","deliveryDate":"05/06/2026"}])";

std::vector<std::string> seeds(const TestWorkstation&) {
    return {
        R"({"user":"ann","token":"abc123","expires":1})",
        "False",
        R"({"token":"a\"b\\c\u0041"})",
        someReleases,
        R"([{"jobNo":9,"releaseNo":[1,2],"deliveryDate":{"a":"2026-01-01"}}])",
        "<html>Service Unavailable</html>",
    };
}

} // namespace

FuzzTarget trackerTarget() {
    return {"tracker", run, seeds};
}

} // namespace torvik
