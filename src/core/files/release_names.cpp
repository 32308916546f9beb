/*
 * Takes job numbers and short release numbers out of release names or bar-list paths, and answers
 * from a name's ending what kind of release it is and whether it may get a bar list. The settings
 * decide how a name divides: after a fixed number of characters, or at its dashes.
 */
#include "core/files/release_names.h"

#include "core/doors/prompter.h"
#include "core/files/file_names.h"
#include "core/shop.h"
#include "core/text/text.h"

#include <algorithm>

namespace torvik {
namespace {

/// A single remaining character always stays.
void dropLeading(std::string& text, char c) {
    if (text.size() > 1 && text.front() == c) text.erase(0, 1);
}

// With width 4 and two zeros to drop, 1234-005 loses 1234, the dash and both zeros and gives 5,
// while 123400 gives 0, as the last character stays. A name no longer than the job number comes
// back whole.
std::string behindFixedJobNumber(const std::string& release, std::size_t jobWidth, int zerosToDrop) {
    if (release.size() <= jobWidth) return release;
    std::string rest = release.substr(jobWidth);
    dropLeading(rest, '-');
    if (zerosToDrop > 0) rest = trimNulls(rest);
    for (int i = 0; i < zerosToDrop; ++i) dropLeading(rest, '0');
    return rest;
}

} // namespace

std::string releaseNameFromDatPath(std::string_view path) {
    return replaceAll(upperCase(fileNamePart(path)), ".DAT", "");
}

std::string releaseNameFromBarListPath(std::string_view path) {
    return replaceAll(releaseNameFromDatPath(path), ".DET", "");
}

std::string jobNumberFromReleaseName(std::string_view nameOrPath, const Settings& settings) {
    const std::string name = trimNulls(releaseNameFromDatPath(nameOrPath));
    if (settings.fiveCharJobNumber) return safeLeft(name, 5);
    if (settings.threeCharJobNumber) return safeLeft(name, 3);
    if (settings.releaseNumberNoDash) return safeLeft(name, 4);
    // Without a dash the whole name counts as the job number.
    return name.substr(0, name.find('-'));
}

std::string shortReleaseNumber(std::string_view release, std::string_view jobNumber, const Settings& settings) {
    const std::string name = trimNulls(release);
    if (settings.releaseNumberNoDash) return behindFixedJobNumber(name, 4, 2);
    if (settings.fiveCharJobNumber) return behindFixedJobNumber(name, 5, 2);
    // Zeros stay here: 123-005 gives 005.
    if (settings.threeCharJobNumber) return behindFixedJobNumber(name, 3, 0);

    const std::string job = trimNulls(jobNumber);
    // With two dashes or more, the known job number shows where the release begins: 12-34-5 gives
    // 5 for job 12-34, but 34-5 for job 12. The 2 skips the dash and allows for positions that
    // count from 1.
    if (std::ranges::count(name, '-') >= 2 && !job.empty() && sameText(name.substr(0, job.size()), job))
        return safeMid(name, std::ssize(job) + 2);
    // With a single dash, or a job number that is blank or does not match, what follows the last
    // dash counts; a name without one is returned whole.
    const std::size_t lastDash = name.rfind('-');
    return lastDash == std::string::npos ? name : name.substr(lastDash + 1);
}

bool isRsRelease(std::string_view release, const Settings& settings) {
    return settings.rsReleaseSubtract && trimUpper(release).ends_with("RS_");
}

bool isEstimateRelease(std::string_view release, const Shop& shop) {
    return sameText(release, "EST") ||
           (shop.variants.customerStyleEstimateSuffix && trimmedView(release).ends_with('_'));
}

bool mayCreateBarList(std::string_view nameOrPath, const Settings& settings, Prompter& prompter) {
    const std::string& suffix = settings.barListForbiddenSuffix;
    // The empty suffix must be tested first: every name ends with it, so no bar list could be
    // created at all.
    if (suffix.empty() || !trimNulls(releaseNameFromBarListPath(nameOrPath)).ends_with(suffix)) return true;
    prompter.playErrorSound();
    // The answer is not used: whichever button is pressed, the bar list is refused.
    prompter.ask({"Barlist Creation NOT ALLOWED!",
                  suffix + "      (Specified by the Quenra Setup Preference on line 554)\n\n"
                           "Barlist Creation NOT Allowed for any Release with the above suffix.\n\n"
                           "Barlist Creation NOT allowed!",
                  Icon::Warning, Buttons::OkCancel});
    return false;
}

} // namespace torvik
