#include "screens/releases/releases_screen.h"
#include "support/job_lines.h"
#include "support/qt/running_program.h"

#include <QRect>

namespace torvik {
namespace {

/// A release line as the screen shows it.
struct ReleaseLine {
    const char* number;
    const char* orderNo = "";
    const char* dateTagged = "";
};

struct SortCase {
    const char* name;
    bool releasesDescending; ///< Preference line 36 blank or "Y"; "N" sorts up.
    const char* button;
    std::vector<std::pair<const char*, const char*>> answers; ///< Each question, with the keys that answer it.
    std::vector<ReleaseLine> releases;
    const char* expected; ///< The release numbers of the saved release file, in order.
};

// Worked by hand from the sort rules of the releases screen.
const SortCase sortCases[] = {
    // Every short number has at most one letter, so each keys as its digits before the letter right-aligned in 12,
    // the letter (or a blank), and the digits after it in 12, each character as its three-digit code: a blank
    // (032) is below every digit, so 2 < 2A < 9 < 10 < 10A. Line 36 "N": smallest first.
    {"ReleaseNumbersRunUpWhenLine36IsN",
     false,
     "cmdSortbyrelno",
     {},
     {{"1234-2"}, {"1234-10"}, {"1234-10A"}, {"1234-2A"}, {"1234-9"}},
     "1234-2,1234-2A,1234-9,1234-10,1234-10A"},
    // Line 36 blank: largest first.
    {"ReleaseNumbersRunDownByDefault",
     true,
     "cmdSortbyrelno",
     {},
     {{"1234-2"}, {"1234-10"}, {"1234-10A"}, {"1234-2A"}, {"1234-9"}},
     "1234-10A,1234-10,1234-9,1234-2A,1234-2"},
    // Order numbers smallest first compare as text (neither holds a point): 1234 before 987, a blank one last.
    {"OrderNumbersCompareAsTextWithTheBlankLast",
     true,
     "cmdSortorderororderdate",
     {{"Sort By Order Number Rather", "y"}, {"Smallest FIRST", "y"}},
     {{"1234-1"}, {"1234-2", "987"}, {"1234-3", "1234"}},
     "1234-3,1234-2,1234-1"},
    // Tag dates most recent first: 02/01/03 keys 2003 and 01/15/99 keys 1999; no tag date is last.
    {"TagDatesMostRecentFirstWithNoDateLast",
     true,
     "cmdSorttagdate",
     {{"Most Recent FIRST", "y"}},
     {{"1234-1", "", "01/15/99"}, {"1234-2"}, {"1234-3", "", "02/01/03"}},
     "1234-3,1234-1,1234-2"},
};

void PrintTo(const SortCase& sort, std::ostream* out) {
    *out << sort.name;
}

class ReleaseSorts : public RunningProgram, public testing::WithParamInterface<SortCase> {};

std::string releaseNumbersOf(std::span<const ReleaseRecord> releases) {
    std::vector<std::string> numbers;
    for (const ReleaseRecord& release : releases)
        if (!release.releaseNumber.blank()) numbers.push_back(release.releaseNumber.trimmed());
    return join(numbers, ",");
}

TEST_P(ReleaseSorts, ReachTheReleaseFileInTheirOrder) {
    const SortCase& sort = GetParam();
    start();
    Workstation& workstation = application->workstation();
    workstation.shop.settings.releaseSortDescending = sort.releasesDescending;
    const JobRecord job = jobNumbered("1234");
    workstation.store.saveJobs(std::vector{job});
    std::vector<ReleaseRecord> releases;
    for (const ReleaseLine& line : sort.releases) {
        ReleaseRecord& release = releases.emplace_back();
        release.releaseNumber = line.number;
        release.oldReleaseNumber = line.number;
        release.orderNo = line.orderNo;
        release.dateTagged = line.dateTagged;
    }
    workstation.store.saveReleases("1234", releases);
    for (const ReleaseRecord& release : releases)
        workstation.store.saveBarList(
            barListFilePath(release.releaseNumber.trimmed() + ".DET", workstation.shop.settings), {job, release}, {});

    dialogs.expect("frmRelmaster", [&](QDialog& screen) {
        for (const auto& [question, keys] : sort.answers) dialogs.type(question, keys);
        clickButton(screen, sort.button);
        typeKeys("{Esc}");
    });
    QRect geometry;
    showReleasesScreen(job, 1, geometry, workstation, nullptr);
    EXPECT_EQ(releaseNumbersOf(workstation.store.loadReleases("1234")), sort.expected);
}

INSTANTIATE_TEST_SUITE_P(Worked, ReleaseSorts, testing::ValuesIn(sortCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace torvik
