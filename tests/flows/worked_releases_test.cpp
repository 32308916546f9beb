#include "program_for_cases.h"
#include "screens/releases/releases_screen.h"
#include "support/job_lines.h"
#include "support/qt/running_program.h"

#include "screens/common/record_grid.h"

#include <QRect>
#include <QTest>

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

class ReleaseSorts : public ProgramForCases<SortCase> {};

std::string releaseNumbersOf(std::span<const ReleaseRecord> releases) {
    std::vector<std::string> numbers;
    for (const ReleaseRecord& release : releases)
        if (!release.releaseNumber.blank()) numbers.push_back(release.releaseNumber.trimmed());
    return join(numbers, ",");
}

TEST_P(ReleaseSorts, ReachTheReleaseFileInTheirOrder) {
    const SortCase& sort = GetParam();
    Workstation& workstation = station();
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

using ReleaseVerticalView = RunningProgram;

/// A line of the vertical view: 75 dots, the heading from column 1 and the value from column 18.
std::string viewLine(std::string_view heading, std::string_view value) {
    std::string line(75, '.');
    line.replace(0, heading.size(), heading);
    line.replace(17, value.size(), value);
    return line;
}

// A right click on a release lists its grid's visible columns, one a line, in the grid's order: without the bid
// item columns, the 32 columns less Desc and SAC BidItem make 30 lines. Heading and value are upper-cased; dots
// stand wherever neither reaches. The caption is "View RELEASE ", the text of column 1 and the exit note.
TEST_F(ReleaseVerticalView, ListsTheVisibleColumnsOnLinesOfDots) {
    start();
    Workstation& workstation = application->workstation();
    const JobRecord job = jobNumbered("1234");
    workstation.store.saveJobs(std::vector{job});
    ReleaseRecord release;
    release.releaseNumber = release.oldReleaseNumber = "1234-1";
    release.materialUsage = "footings";
    release.inputBy = "jtk";
    release.note[0] = "east wall";
    workstation.store.saveReleases("1234", std::vector{release});
    workstation.store.saveBarList(barListFilePath("1234-1.DET", workstation.shop.settings), {job, release}, {});

    std::vector<std::string> lines;
    std::string caption;
    dialogs.expect("frmRelmaster", [&](QDialog& screen) {
        dialogs.expect("View RELEASE", [&](QDialog& viewer) {
            caption = viewer.windowTitle().toStdString();
            lines = split(replaceAll(workstation.disk.read(workstation.shop.settings.reportFile), "\r\n", "\n"), '\n');
            viewer.close();
        });
        RecordGrid& grid = widgetNamed<RecordGrid>(screen, "Zgrid");
        const QPoint cell = grid.visualRect(grid.model()->index(0, 0)).center();
        QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, cell);
        typeKeys("{Esc}");
    });
    QRect geometry;
    showReleasesScreen(job, 1, geometry, workstation, nullptr);

    EXPECT_EQ(caption, "View RELEASE 1234-1   . . . . . .     (Click on X to EXIT) > > > > ");
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    ASSERT_EQ(lines.size(), 30U);
    EXPECT_EQ(lines[0], viewLine("REL. #", "1234-1"));
    EXPECT_EQ(lines[1], viewLine("MATERIAL USAGE", "FOOTINGS"));
    EXPECT_EQ(lines[9], viewLine("DWG #", ""));
    EXPECT_EQ(lines[16], viewLine("BY", "JTK"));
    EXPECT_EQ(lines[17], viewLine("NOTE # 1", "EAST WALL"));
    EXPECT_EQ(lines[29], viewLine("LOAD #", ""));
}

} // namespace
} // namespace torvik
