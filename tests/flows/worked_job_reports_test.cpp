#include "core/numbers/number_text.h"
#include "core/settings/preferences.h"
#include "program_for_cases.h"
#include "screens/jobs/jobs_screen.h"
#include "support/bent_line.h"
#include "support/job_lines.h"
#include "support/qt/running_program.h"
#include "support/straight_line.h"

#include <QTableWidget>
#include <QTest>
#include <optional>
#include <utility>

namespace torvik {
namespace {

/// A line of the report's width with each text written from its column, from 1.
struct Columns {
    explicit Columns(std::size_t width) : text(width, ' ') {}
    Columns& at(std::size_t column, std::string_view value) {
        text.replace(column - 1, std::min(value.size(), text.size() - column + 1),
                     value.substr(0, text.size() - column + 1));
        return *this;
    }
    std::string text;
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (const std::string& line : split(replaceAll(text, "\r\n", "\n"), '\n')) lines.push_back(line);
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

struct ListingCase {
    const char* name;
    bool onlyTagged;                   ///< "Show Only Releases With a Tag Date".
    bool tagDateColumn;                ///< "Print Tag Date instead of Order # ?".
    bool tons;                         ///< "Show Tons rather than Lbs".
    const char* detailer;              ///< The BY initials typed, or "" for all.
    std::vector<std::string> expected; ///< The report from its column 21 of the title line on.
};

std::string heading(const char* third, const char* unit) {
    return Columns(78)
        .at(1, "JOB#")
        .at(10, "RLS NO.")
        .at(23, third)
        .at(32, "CUSTOMER")
        .at(41, "DESCRIPTION")
        .at(75, unit)
        .text;
}

std::string release(const char* number, const char* third, const char* description, std::size_t weightColumn,
                    const char* weight, const char* code = "") {
    Columns line(78);
    line.at(1, "1234").at(10, number).at(23, third).at(32, "HARBOR C").at(41, description);
    if (*code) line.at(71, code);
    return line.at(weightColumn, weight).text;
}

const std::string title = "RELEASE LISTING FROM 03/01/26 THRU 03/31/26";
const std::string pageEnd = "PAGE 1";

// One job, contractor "HARBOR CONSTRUCTION", with five releases:
//   1234-1   tagged 03/10/26, order A17, BY AB,  FOOTINGS, 600 shipped straight + 399 unshipped bent = 999 lb
//   1234-2   tagged 03/31/26, order B2,  BY JTK, WALLS, material EP, 1,200 lb unshipped straight
//   1234-EST tagged 03/15/26, 5,000 lb: the job's estimate, never listed
//   1234-3   tagged 04/01/26, past the range: never listed
//   1234-4   tag date "ASAP", BY JTK, PIERS, 300 lb: listed only when releases without a tag date are asked for
// Tag dates 03/01/26 thru 03/31/26; both ends belong to the range. Each line: job at 1, release at 10, the third
// column at 23, the contractor's first 8 characters at 32, the description at 41; pounds 8 wide ending at 78, or
// tons (the whole part of (pounds + 1000) / 2000) 6 wide at 73 with a material code other than B at 71. The total:
// "TOTALS" at 63 and the pounds 9 wide at 70, or "TOTALS" at 67 and the tons of the summed pounds at 73.
const ListingCase listingCases[] = {
    {"PoundsOfTheTaggedReleasesInTheRangeAndTheirTotal",
     true,
     false,
     false,
     "",
     {title, "", "", "", heading("ORDER#", " LBS"), "", release("1234-1", "A17", "FOOTINGS", 71, "     999"),
      release("1234-2", "B2", "WALLS", 71, "    1200"), "", Columns(78).at(63, "TOTALS").at(70, "     2199").text}},
    // 999 lb is 0 tons and 1,200 lb is 1; the total is that of 2,199 lb, 1 ton.
    {"TonsOfEachReleaseAndOfTheSummedPounds",
     true,
     false,
     true,
     "",
     {title, "", "", "", heading("ORDER#", "TONS"), "", release("1234-1", "A17", "FOOTINGS", 73, "     0"),
      release("1234-2", "B2", "WALLS", 73, "     1", "EP"), "", Columns(78).at(67, "TOTALS").at(73, "     1").text}},
    // Initials typed in small letters match a BY field held in capitals; the title names them as typed.
    {"ADetailersInitialsMatchInAnyCase",
     true,
     false,
     false,
     "jtk",
     {title + " jtk", "", "", "", heading("ORDER#", " LBS"), "", release("1234-2", "B2", "WALLS", 71, "    1200"), "",
      Columns(78).at(63, "TOTALS").at(70, "     1200").text}},
    // Asked for, the release tagged "ASAP" is listed; in the tag-date column its word is no date and shows nothing.
    {"AReleaseWithAWordForItsTagDateIsListedWhenAskedFor",
     false,
     true,
     false,
     "",
     {title, "", "", "", heading("TAGDATE", " LBS"), "", release("1234-1", "03/10/26", "FOOTINGS", 71, "     999"),
      release("1234-2", "03/31/26", "WALLS", 71, "    1200"), release("1234-4", "", "PIERS", 71, "     300"), "",
      Columns(78).at(63, "TOTALS").at(70, "     2499").text}},
};

void PrintTo(const ListingCase& listing, std::ostream* out) {
    *out << listing.name;
}

class ReleaseListing : public ProgramForCases<ListingCase> {};

ReleaseRecord releaseOf(const char* number, const char* tagged, const char* order, const char* by, const char* usage) {
    ReleaseRecord release;
    release.releaseNumber = number;
    release.oldReleaseNumber = number;
    release.dateTagged = tagged;
    release.orderNo = order;
    release.inputBy = by;
    release.materialUsage = usage;
    return release;
}

TEST_P(ReleaseListing, ListsTheReleasesAsWorkedOut) {
    const ListingCase& listing = GetParam();
    Workstation& workstation = station();
    JobRecord job = jobNumbered("1234");
    job.customer = "HARBOR CONSTRUCTION";
    workstation.store.saveJobs(std::vector{job});
    std::vector<ReleaseRecord> releases{
        releaseOf("1234-1", "03/10/26", "A17", "AB", "FOOTINGS"), releaseOf("1234-2", "03/31/26", "B2", "JTK", "WALLS"),
        releaseOf("1234-EST", "03/15/26", "", "", "ESTIMATE"), releaseOf("1234-3", "04/01/26", "", "", "LATE"),
        releaseOf("1234-4", "ASAP", "", "JTK", "PIERS")};
    releases[0].weightTotals.at(20, WeightColumn::ShippedStraight) = 600;
    releases[0].weightTotals.at(20, WeightColumn::UnshippedBent) = 399;
    releases[1].weightTotals.at(20, WeightColumn::UnshippedStraight) = 1200;
    releases[1].matCode = "EP";
    releases[2].weightTotals.at(20, WeightColumn::UnshippedStraight) = 5000;
    releases[3].weightTotals.at(20, WeightColumn::UnshippedStraight) = 700;
    releases[4].weightTotals.at(20, WeightColumn::UnshippedStraight) = 300;
    workstation.store.saveReleases("1234", releases);

    std::vector<std::string> report;
    const auto yesNo = [](bool yes) { return yes ? "y" : "n"; };
    dialogs.expect("frmRivavivir", [&](QDialog& screen) {
        dialogs.type("Enter Starting Job Line", "{Enter}")
            .type("Enter Ending Job Line", "{Enter}")
            .type("Show Only Releases With a Tag Date", yesNo(listing.onlyTagged))
            .type("Enter Starting Tag Date", "03/01/26{Enter}")
            .type("Enter Ending Tag Date", "03/31/26{Enter}")
            .type("Enter Starting Order Date", "{Enter}")
            .type("Print Fab Date", "n")
            .type("Print Tag Date", yesNo(listing.tagDateColumn))
            .type("Enter Starting Delivery Date", "{Enter}")
            .type("Enter Starting Fab Date", "{Enter}")
            .type("Show Tons rather than Lbs", yesNo(listing.tons))
            .type("just one detailer", std::string(listing.detailer) + "{Enter}")
            .type("Show Shipper #", "n")
            .type("Show Delivery Date", "n")
            .expect("frmViewfilebig",
                    [&](QDialog& viewer) {
                        report = linesOf(workstation.disk.read(workstation.shop.settings.reportFile));
                        viewer.close();
                    })
            .type("Export Releases Report to File", "n")
            .type("Printout Releases Report", "n");
        clickButton(screen, "cmdSavejobs");
        typeKeys("{Esc}");
    });
    JobsScreenMemory memory;
    showJobsScreen(workstation, memory, nullptr);

    ASSERT_EQ(report.size(), listing.expected.size()) << join(report, "\n");
    EXPECT_EQ(report[0].size(), 78U);
    EXPECT_EQ(report[0].substr(20, report[0].size() - 20 - pageEnd.size()).find_last_not_of(' '),
              listing.expected[0].size() - 1);
    EXPECT_EQ(report[0].substr(20, listing.expected[0].size()), listing.expected[0]);
    EXPECT_TRUE(report[0].ends_with(pageEnd)) << report[0];
    for (std::size_t n = 1; n < report.size(); ++n) EXPECT_EQ(report[n], listing.expected[n]) << "line " << n + 1;
}

INSTANTIATE_TEST_SUITE_P(Worked, ReleaseListing, testing::ValuesIn(listingCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// The size and bend chart's questions, up to whether to include all of job 1234's releases: every job line, order
/// date and delivery date, shipped and unshipped, in pounds or linear feet without line counts, rebar and the rest;
/// the tag dates from and thru those typed, or all where none are; the material typed; the stock lengths typed, or
/// none and quantities in place of linear feet; and that question answered `allReleases`.
DialogScript& answerSizeBendChart(DialogScript& dialogs, std::optional<std::pair<const char*, const char*>> tagDates,
                                  const std::string& material, const char* stockLengths, bool allReleases) {
    dialogs.type("Enter Starting Job Line", "{Enter}")
        .type("Enter Ending Job Line", "{Enter}")
        .type("Enter Starting Order Date", "{Enter}");
    if (tagDates)
        dialogs.type("Enter Starting tag Date", std::string(tagDates->first) + "{Enter}")
            .type("Enter Ending Tag Date", std::string(tagDates->second) + "{Enter}");
    else
        dialogs.type("Enter Starting tag Date", "{Enter}");
    dialogs.type("Enter Starting Delivery Date", "{Enter}")
        .type("Unshipped, Shipped, or All", "{Enter}")
        .type("Select Material", material + "{Enter}")
        .type("Show Tons rather than Lbs or Linear Feet", "n")
        .type("Show Bar Line Counts", "n")
        .type("Show Stock Length Columns", stockLengths ? "y" : "n");
    if (stockLengths)
        dialogs.type("Enter from 1 to 4 Stock Lengths", std::string(stockLengths) + "{Enter}");
    else
        dialogs.type("Show Quantity rather than Linear Feet", "y");
    return dialogs.type("Show Rebar Only", "n")
        .type("Optional: To exclude", "{Enter}")
        .type("Include all releases for job 1234 in this report?", allReleases ? "y" : "n");
}

struct ChartCase {
    const char* name;
    const char* stockLengths;            ///< Typed for the stock columns, or nullptr to answer No to them.
    std::vector<std::string> stockHeads; ///< The stock column heads, in order.
    const char* line272;                 ///< Columns 41 on of preference line 272 afterwards, right-trimmed.
};

// Worked by hand from the chart's dialogue. A comma is put after the answer and entries are taken up to each comma
// while the comma is not the first character, at most four; each entry's label is its text trimmed. Only when the
// first length is above 0 does preference line 272 take the answer, blank-filled to 40, in its columns 41 to 80.
// The chart heads every column "--   " + name + "   --" 20 characters apart: TOTAL, each stock column as
// "STOCK " + label, then STRAIGHT.
const ChartCase chartCases[] = {
    {"TwoStockLengthsMakeTwoColumnsAndAreRemembered", "20,30", {"--   STOCK 20   --", "--   STOCK 30   --"}, "20,30"},
    {"AnEmptyEntryEndsTheStockLengths", "20,,30", {"--   STOCK 20   --"}, "20,,30"},
    {"AnAnswerThatBeginsWithACommaGivesNoStockColumnAndKeepsTheLine", ",20", {}, nullptr},
    {"NoStockColumnsAskedForKeepTheLine", nullptr, {}, nullptr},
};

void PrintTo(const ChartCase& chart, std::ostream* out) {
    *out << chart.name;
}

class SizeBendChart : public ProgramForCases<ChartCase> {};

// One job line, 1234 "HARBOR" of "ACME"; tag dates from 1/5/26 thru 03/31/26, material ep. Heading 2 is the order,
// tag and delivery texts and the shipped text joined by ", ", then ", Material = " and the code: the start date
// rewritten as 01/05/26, the code upper-cased. The range 1 to 1 is every job line: "For All Jobs"; being one line,
// it asks whether to include all of the job's releases. The chart is 12 + 20 characters a column group wide (92
// with no stock column), and a title longer than that is cut at its end.
TEST_P(SizeBendChart, HeadsItsColumnsAsAnswered) {
    const ChartCase& chart = GetParam();
    Workstation& workstation = station();
    JobRecord job = jobNumbered("1234", "HARBOR");
    job.customer = "ACME";
    workstation.store.saveJobs(std::vector{job});
    const std::string parms = preferencesPath("PARMS.TXT", workstation.disk);
    const std::string line272Before = split(workstation.disk.read(parms), '\n').at(271);

    std::string report;
    dialogs.expect("frmRivavivir", [&](QDialog& screen) {
        answerSizeBendChart(dialogs, std::pair{"1/5/26", "03/31/26"}, "ep", chart.stockLengths, true)
            .expect("frmViewfilebig",
                    [&](QDialog& viewer) {
                        report = workstation.disk.read(workstation.shop.settings.reportFile);
                        viewer.close();
                    })
            .type("Totals Chart", "n");
        clickButton(screen, "cmdJobselectedrelstotalchart");
        typeKeys("{Esc}");
    });
    JobsScreenMemory memory;
    showJobsScreen(workstation, memory, nullptr);

    EXPECT_TRUE(contains(report, "For All Jobs")) << report;
    const std::string heading2 = "For All Order Dates, For Tag Dates 01/05/26 thru 03/31/26, For All Delivery Dates, "
                                 "** Shipped & Unshipped **   , Material = EP";
    const std::size_t width = 92 + 20 * chart.stockHeads.size();
    EXPECT_TRUE(contains(report, heading2.substr(0, width) + (heading2.size() < width ? " " : "\r\n"))) << report;
    std::string heads = "--   TOTAL      --";
    for (const std::string& head : chart.stockHeads) heads += "  " + head;
    heads += "  --   STRAIGHT   --";
    EXPECT_TRUE(contains(report, heads)) << report;

    const std::string line272 = split(workstation.disk.read(parms), '\n').at(271);
    EXPECT_EQ(line272.substr(0, 40), line272Before.substr(0, 40));
    const auto valueOf = [](const std::string& line) { return trimNulls(replaceAll(line.substr(40), "\r", "")); };
    EXPECT_EQ(valueOf(line272), chart.line272 ? chart.line272 : valueOf(line272Before));
}

INSTANTIATE_TEST_SUITE_P(Worked, SizeBendChart, testing::ValuesIn(chartCases),
                         [](const auto& info) { return std::string(info.param.name); });

using SizeBendChartTotals = RunningProgram;

// A stock column takes the straight rebar of exactly its length out of STRAIGHT, while TOTAL keeps it; a bent line
// of that length stays in its bent class. Release 1234-1: 10 #4 of 20-00 and 4 #4 of 12-00 straight, 3 #4 bent of
// 20-00. With the stock length 20: TOTAL 17 pieces, STOCK 20 10, STRAIGHT 4, the two bent classes 3 between them; the
// weights at the #4's 0.668 lb a foot, rounded: TOTAL 308 ft, 206 lb; STOCK 20 200 ft, 134 lb; STRAIGHT 48 ft, 32 lb;
// bent 60 ft, 40 lb. A weight of 0 is a blank cell.
TEST_F(SizeBendChartTotals, MoveStraightBarsOfAStockLengthIntoItsColumn) {
    start();
    Workstation& workstation = application->workstation();
    const JobRecord job = jobNumbered("1234", "HARBOR");
    workstation.store.saveJobs(std::vector{job});
    ReleaseRecord release;
    release.releaseNumber = release.oldReleaseNumber = "1234-1";
    workstation.store.saveReleases("1234", std::vector{release});
    BarlineRecord bent = bentLine("17", dimsOf("B480 C480"), "4");
    bent.qty = 3;
    bent.tagLen = bent.cutLen = 20 * quartersPerFoot;
    workstation.store.saveBarList(
        barListFilePath("1234-1", workstation.shop.settings), {job, release},
        std::vector{straightLine(10, "4", 20 * quartersPerFoot), straightLine(4, "4", 12 * quartersPerFoot), bent});

    std::string report;
    dialogs.expect("frmRivavivir", [&](QDialog& screen) {
        answerSizeBendChart(dialogs, std::nullopt, "", "20", true)
            .expect("frmViewfilebig",
                    [&](QDialog& viewer) {
                        report = workstation.disk.read(workstation.shop.settings.reportFile);
                        viewer.close();
                    })
            .type("Totals Chart", "n");
        clickButton(screen, "cmdJobselectedrelstotalchart");
        typeKeys("{Esc}");
    });
    JobsScreenMemory memory;
    showJobsScreen(workstation, memory, nullptr);

    // Each group of the row holds its pieces and then its weight, 20 characters a group after the 13 of the size.
    std::vector<double> total;
    for (const std::string& line : linesOf(report)) {
        if (!line.starts_with("Total")) continue;
        const std::string row = fitWidth(line, 13 + 5 * 20);
        for (std::size_t group = 0; group < 5; ++group) {
            total.push_back(leadingNumber(trimNulls(row.substr(13 + 20 * group, 8))));
            total.push_back(leadingNumber(trimNulls(row.substr(21 + 20 * group, 10))));
        }
    }
    ASSERT_EQ(total.size(), 10U) << report;
    EXPECT_EQ(std::vector(total.begin(), total.begin() + 6), (std::vector<double>{17, 206, 10, 134, 4, 32})) << report;
    EXPECT_EQ(total[6] + total[8], 3) << report;
    EXPECT_EQ(total[7] + total[9], 40) << report;
}

struct PickCase {
    const char* name;
    std::vector<std::string> steps; ///< A release's row (0, 1, 2) to click, or the name of a button, or "close".
    double pieces;                  ///< Of the chart's Total row; -1 when no chart comes.
    double pounds;
};

// Worked by hand from the release selection dialog. A click on a row lists its release unless it is listed
// already; Select ALL lists every release in file order; Okay and the close box keep the list, Cancel ends the
// report. Releases: 1234-1 10 #4 of 20-00 (200 ft), 1234-2 4 #4 of 12-00 (48 ft), 1234-3 3 #4 bent of 20-00
// (60 ft); at 0.668 lb a foot, rounded.
const PickCase pickCases[] = {
    // 1234-3 and 1234-1, the second click on 1234-1 refused: 13 pieces, 260 ft, 174 lb.
    {"TwoPickedReleasesAreTotalledOnce", {"2", "0", "0", "cmdOkay"}, 13, 174},
    // Select ALL after a pick lists all three: 17 pieces, 308 ft, 206 lb.
    {"SelectAllListsEveryRelease", {"1", "cmdSelectallmand1", "cmdOkay"}, 17, 206},
    // Unselect ALL empties the list; then 1234-2 alone, the close box as Okay: 4 pieces, 48 ft, 32 lb.
    {"TheCloseBoxKeepsTheListAsOkayDoes", {"cmdSelectallmand1", "cmdUnselectallCommand2", "1", "close"}, 4, 32},
    // Cancel: no chart.
    {"CancelEndsTheReport", {"0", "cmdCancel"}, -1, 0},
};

void PrintTo(const PickCase& pick, std::ostream* out) {
    *out << pick.name;
}

class ChartOfPickedReleases : public ProgramForCases<PickCase> {};

TEST_P(ChartOfPickedReleases, TotalsTheReleasesPicked) {
    const PickCase& pick = GetParam();
    Workstation& workstation = station();
    const JobRecord job = jobNumbered("1234", "HARBOR");
    workstation.store.saveJobs(std::vector{job});
    std::vector<ReleaseRecord> releases(3);
    BarlineRecord bent = bentLine("17", dimsOf("B480 C480"), "4");
    bent.qty = 3;
    bent.tagLen = bent.cutLen = 20 * quartersPerFoot;
    const std::vector<std::vector<BarlineRecord>> lists{
        {straightLine(10, "4", 20 * quartersPerFoot)}, {straightLine(4, "4", 12 * quartersPerFoot)}, {bent}};
    for (int n = 0; n < 3; ++n)
        releases[n].releaseNumber = releases[n].oldReleaseNumber = "1234-" + std::to_string(n + 1);
    workstation.store.saveReleases("1234", releases);
    for (int n = 0; n < 3; ++n)
        workstation.store.saveBarList(barListFilePath(releases[n].releaseNumber.trimmed(), workstation.shop.settings),
                                      {job, releases[n]}, lists[n]);

    std::string report;
    dialogs.expect("frmRivavivir", [&](QDialog& screen) {
        answerSizeBendChart(dialogs, std::nullopt, "", nullptr, false).expect("frmRelselect", [&](QDialog& picker) {
            auto& grid = widgetNamed<QTableWidget>(picker, "zgrid");
            for (const std::string& step : pick.steps) {
                if (step == "close")
                    picker.close();
                else if (step.starts_with("cmd"))
                    clickButton(picker, QString::fromStdString(step));
                else
                    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                                      grid.visualRect(grid.model()->index(std::stoi(step), 0)).center());
            }
        });
        if (pick.pieces >= 0)
            dialogs
                .expect("frmViewfilebig",
                        [&](QDialog& viewer) {
                            report = workstation.disk.read(workstation.shop.settings.reportFile);
                            viewer.close();
                        })
                .type("Totals Chart", "n");
        clickButton(screen, "cmdJobselectedrelstotalchart");
        typeKeys("{Esc}");
    });
    JobsScreenMemory memory;
    showJobsScreen(workstation, memory, nullptr);
    if (pick.pieces < 0) return;

    EXPECT_TRUE(contains(report, "For Selected Releases, For All Order Dates")) << report;
    bool found = false;
    for (const std::string& line : linesOf(report)) {
        if (!line.starts_with("Total")) continue;
        found = true;
        const std::string row = fitWidth(line, 13 + 4 * 20);
        EXPECT_EQ(leadingNumber(trimNulls(row.substr(13, 8))), pick.pieces) << report;
        EXPECT_EQ(leadingNumber(trimNulls(row.substr(21, 10))), pick.pounds) << report;
    }
    EXPECT_TRUE(found) << report;
}

INSTANTIATE_TEST_SUITE_P(Worked, ChartOfPickedReleases, testing::ValuesIn(pickCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace torvik
