#pragma once

#include <string>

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

/// Copies the lines of one F value, or of each, into other lists, and offers to add the new ones to the job's
/// releases. The open list, whose file is `ownPath`, stays as it is.
void detailingSelectiveTakeoff(const ReleaseContents& open, std::string_view ownPath, const TakeoffRequest& request,
                               Workstation& workstation);

} // namespace torvik
