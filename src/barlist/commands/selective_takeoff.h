#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace torvik {

struct ReleaseContents;
struct Workstation;

struct TakeoffRequest {
    std::string barList;       ///< The production list to write, or blank.
    std::string detailingFile; ///< A detailing file instead. With `allValues`, "+DET" asks for both kinds.
    std::string value;         ///< What the lines to take off have in their F column.
    bool replace = true;       ///< Or append.
    bool allValues = false;    ///< One list for every value in the F column, each asked for by name.
};

/// Asked before the job's releases are written, as the opening of their screen asks where their file holds other
/// values than the rows: false where the detailer leaves both as they are.
using SettleReleases = std::function<bool(std::string_view jobNumber)>;

/// Copies the lines of one F value, or of each, into other lists, and offers to add the new ones to the job's
/// releases. The open list, whose file is `ownPath`, stays as it is.
void detailingSelectiveTakeoff(const ReleaseContents& open, std::string_view ownPath, const TakeoffRequest& request,
                               const SettleReleases& settleReleases, Workstation& workstation);

} // namespace torvik
