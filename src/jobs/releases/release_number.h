#pragma once

#include <cstdint>
#include <string_view>

namespace torvik {

class ReleaseList;
struct Workstation;

enum class ReleaseNumberOutcome : std::uint8_t { Stored, Refused, Deleted };

/// What typing into a Rel. # cell does. A first number is checked and stored; another number renames the release
/// with its files and its drawing; an emptied cell deletes the release, its bar lists and its drawing. A rename that
/// fails is undone.
ReleaseNumberOutcome enterReleaseNumber(ReleaseList& list, int line, std::string_view typed,
                                        std::string_view drawingExtension, Workstation& station);

/// For shops that ask for it, a warning about each release whose number does not start with the job's.
void warnOfForeignReleaseNumbers(const ReleaseList& list, Workstation& station);

} // namespace torvik
