#pragma once

#include <array>
#include <string>
#include <string_view>

namespace torvik {

struct ReleaseRecord;
struct Shop;
struct Workstation;

/// A character that the heading of a bar list shows large, in a colour.
struct ReleaseColorCode {
    std::string colorName = " "; ///< One blank for no colour.
    std::string character;

    bool operator==(const ReleaseColorCode&) const = default;
};

/// Only one company style has the third.
using ReleaseColorCodes = std::array<ReleaseColorCode, 3>;

/// The codes that a release keeps in its note lines 9 and 8.
ReleaseColorCodes releaseColorCodesOf(const ReleaseRecord& release, const Shop& shop);

/// The codes in the header of the release's bar-list file; blank ones when that cannot be read.
ReleaseColorCodes fillBarListPrintCells(std::string_view releaseName, Workstation& workstation);

} // namespace torvik
