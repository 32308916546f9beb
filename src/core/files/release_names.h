#pragma once

#include <string>
#include <string_view>

namespace torvik {

class Prompter;
struct Settings;
struct Shop;

/// The file name in capitals, without ".DAT". It keeps a ".DET".
std::string releaseNameFromDatPath(std::string_view path);
/// The file name in capitals, without ".DAT" or ".DET".
std::string releaseNameFromBarListPath(std::string_view path);

/// What stands before the first dash, or the fixed count of characters that the shop gives its job numbers.
std::string jobNumberFromReleaseName(std::string_view nameOrPath, const Settings& settings);
/// A release number without its job number, for printing: 1234-A-1 of job 1234 is A-1.
std::string shortReleaseNumber(std::string_view release, std::string_view jobNumber, const Settings& settings);

/// A release whose weight the reports subtract.
bool isRsRelease(std::string_view release, const Settings& settings);
/// A release that totals and reports skip.
bool isEstimateRelease(std::string_view release, const Shop& shop);

/// False, after telling the user, for a release whose name ends as those that the shop keeps without a bar list.
bool mayCreateBarList(std::string_view nameOrPath, const Settings& settings, Prompter& prompter);

} // namespace torvik
