#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

struct JobRecord;
struct ReleaseRecord;

/// A value as the documents send it: double quotes removed, trimmed, and escaped as a JSON string's content.
std::string trackerValueText(std::string_view text);

/// The job document of a job master line; weights in tons, tenths of a ton in an estimate.
std::string jobTrackerJobJson(const JobRecord& job, bool estimating);
/// The release document; `jobNumber` is sent as it is given.
std::string jobTrackerReleaseJson(const ReleaseRecord& release, std::string_view jobNumber, bool estimating);
/// The document that carries an uploaded PDF as Base64 text.
std::string jobTrackerUploadDocument(std::string_view releaseNumber, std::string_view jobNumber,
                                     std::string_view base64Text);
std::string jobTrackerLoginJson(std::string_view user, std::string_view password);

/// The first line of a reply's text as a message may show it: the service's words, with every control character as a
/// blank, trimmed and cut to 200 characters.
std::string replyFirstLine(std::string_view reply);

/// The token of a login reply, or nothing when the reply refuses the login or holds none.
std::string cutLoginToken(std::string_view reply);

struct OutdatedRelease {
    std::string jobNumber;
    std::string releaseNumber;
    std::string deliveryDate; ///< As the service wrote it.
};
/// The releases of an outdated-releases reply whose delivery date is a date, in reply order.
std::vector<OutdatedRelease> readOutdatedReleases(std::string_view reply);

/// RFC 4648 Base64 on one line.
std::string base64Text(std::string_view bytes);

/// A name as one segment of an address: percent-encoded. Nothing for a name that cannot be one ("." or "..").
std::optional<std::string> addressSegment(std::string_view name);

} // namespace torvik
