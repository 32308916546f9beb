/*
 * Checks the list of recently used releases, its sorting and its printed report. A test writes the
 * list file, loads it, and then saves a choice or sorts. A line holds the release, names and a
 * date from column 70 on, and saving builds each line anew from the release it names.
 */
#include "jobs/picker/recent_releases.h"

#include "core/files/text_file.h"
#include "support/job_with_releases.h"

namespace torvik {
namespace {

constexpr auto listFile = R"(C:\QUENRA\SYSTEM\MISC\LASTRELZ.TXT)";
constexpr auto backupFile = R"(C:\QUENRA\SYSTEM\MISC\LASTRELZ.BAK)";

struct RecentList : JobWithReleases {
    void start(const Texts& lines) {
        writeLines(listFile, lines, test.disk);
        recent.load();
    }
    Texts releases() const {
        Texts numbers;
        for (const std::string& line : recent.lines()) numbers.push_back(releaseOfRecentLine(line));
        return numbers;
    }
    RecentReleases recent{test};
};

TEST_F(RecentList, ChoiceGoesOnTopAndEveryLineIsMadeAfresh) {
    // The disk's clock is set before the release is stored, so its line shows this time, five past
    // midnight, as 12:05 AM.
    test.disk.today = {2025, 12, 31, 0, 5, 0};
    putReleases({release("1234-1", "PIER 1, NORTH")});
    start({"GONE;old text", "   ", "1234-1"});

    recent.save(" 1234-1 ");

    // The chosen release moves to the top instead of appearing twice, and the blank line is
    // dropped. A comma in a name becomes an underscore. The text of the missing release is put in
    // upper case, its semicolon becomes a blank, and it is cut to 12 characters.
    EXPECT_EQ(readLines(listFile, test.disk),
              (Texts{"1234-1       HARBOR BRIDGE             PIER 1_ NORTH                  12/31/25 12:05 AM ",
                     padRight("GONE OLD TEX", 70) + "03/17/26 10:30 AM "}));
    EXPECT_EQ(test.disk.read(backupFile), test.disk.read(listFile));
}

TEST_F(RecentList, IsWrittenOnlyWhenTheNeededReleaseExistsAndKeepsAHundred) {
    putReleases({release("1234-1")});
    Texts many;
    for (int i = 1; i <= 150; ++i) many.push_back("R" + std::to_string(i));
    start(many);

    recent.save("1234-9");
    // For a copy it is the source that must exist, so 1234-1 being there does not help.
    recent.save("1234-1,COPY 1234-9");
    EXPECT_EQ(readLines(listFile, test.disk), many);

    recent.save("1234-2,copy 1234-1");
    recent.load();
    ASSERT_EQ(releases().size(), 100U);
    EXPECT_EQ(releases().front(), "1234-2");
    // The new line and R1 to R99 make the hundred; R100 to R150 fall off.
    EXPECT_EQ(releases().back(), "R99");
}

TEST_F(RecentList, DateSortGoesByRealTimeAndTurnsRound) {
    const auto dated = [](const char* name, const char* time) { return padRight(name, 70) + time; };
    start({dated("NIGHT", "12/31/03 11:45 PM"), dated("NOON", "12/31/03 12:30 PM"), dated("OLD", "01/15/99  3:00 PM"),
           dated("NINE", "12/31/03  9:00 AM"), dated("EARLY", "12/31/03 12:10 AM")});

    recent.sort(RecentReleaseOrder::FileDate);
    // Compared as text, 12:10 AM would come after 9:00 AM, and 2003 would not reliably follow
    // 1999.
    EXPECT_EQ(releases(), (Texts{"OLD", "EARLY", "NINE", "NOON", "NIGHT"}));
    recent.sort(RecentReleaseOrder::Release);
    EXPECT_EQ(releases().front(), "EARLY");
    // The second sort by date runs backwards, even with another sort in between.
    recent.sort(RecentReleaseOrder::FileDate);
    EXPECT_EQ(releases().front(), "NIGHT");
}

TEST(ReleasesReport, TwentySixLinesTakeTwoPages) {
    const auto report = releasesReportLines(std::vector<std::string>(26, std::string(88, 'x')), {2026, 3, 7});

    // Page 1 has 2 heading lines and 25 releases, page 2 has 2 heading lines and 1 release: 27 + 3
    // = 30. The second page therefore starts at index 27.
    ASSERT_EQ(report.size(), 30U);
    EXPECT_EQ(report[27], "\f" + padRight("Torvik Releases Listing", 39) + "Report Printed 03-07-2026      PAGE 2  ");
    EXPECT_EQ(report[1].find("Date"), 70U);
    EXPECT_EQ(report[2].size(), 78U);
}

} // namespace
} // namespace torvik
