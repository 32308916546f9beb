#include "print/reports/job_weight_reports.h"
#include "print/reports/summary_totals.h"

#include "core/settings/preferences.h"
#include "report_fixture.h"
#include "support/straight_line.h"

#include <gmock/gmock.h>

namespace torvik {
namespace {

using testing::Contains;
using testing::Not;

struct SummaryCase {
    const char* name;
    std::vector<BarlineRecord> lines; ///< The one production list of release 1234-1.
    const char* dropGrades;           ///< "Estimate: drop Gr60 from sizes", as the preference line holds it.
    std::vector<std::string> shown;
    std::vector<std::string> notShown;
};

BarlineRecord epoxy(BarlineRecord line) {
    line.ep = "EP";
    return line;
}

// A #5 bar weighs 1.043 lb a foot, a #4 0.668. The totals page titles itself in the job's unit, one row for each
// size labelled by its size and grade, then the total row with its tons, (pounds + 1) / 2000 shown to three decimals
// without a leading nought, and above it the averages: the total weight over the linear feet of the rebar, to four
// decimals, and the bar sizes weighted by their weights, to two.
const SummaryCase summaryCases[] = {
    // 48 ten-foot #5 bars: 480 feet, 500.64 lb, 501 whole pounds, (501 + 1) / 2000 = .251 tons; 1.043 lb a foot,
    // size 5.
    {"OneSizeItsTonsAndItsAverages",
     {straightLine(48, "5", 480, "A1")},
     "N",
     {"** TOTALS PAGE (LBS) **", "#5 Gr 60", "Total .251 Tons", "Average Lbs per Linear Feet = 1.0430",
      "Average Rebar Size = 5.00"},
     {}},
    // The shop that drops the grade texts labels the row by its size alone.
    {"TheGradeTextLeftOff", {straightLine(48, "5", 480, "A1")}, "Y", {"#5 ", "Total .251 Tons"}, {"#5 Gr 60"}},
    // With ten #4 bars of 10 feet beside them, 66.8 lb: sizes weighted (500.64 x 5 + 66.8 x 4) / 567.44 = 4.882,
    // and in whole pounds (501 x 5 + 67 x 4) / 568 = 4.882 as well.
    {"TwoSizesAveragedByWeight",
     {straightLine(48, "5", 480, "A1"), straightLine(10, "4", 480, "B1")},
     "N",
     {"#5 Gr 60", "#4 Gr 60", "Average Rebar Size = 4.88"},
     {}},
    // The same 48 bars coated EP: an EPOXY section, its row marked EP, its total "TOT EPOXY .251 T" and its own
    // averages; no BLACK section, for nothing is black; then the section of all coatings, its title "TOT ALL", the
    // row without a code and the total "TOT ALL .251 T".
    {"CoatedBarsInTheirOwnSection",
     {epoxy(straightLine(48, "5", 480, "A1"))},
     "N",
     {"EPOXY", "#5 Gr 60 EP", "TOT EPOXY .251 T", "EP ONLY: Average Lbs per Linear Feet = 1.0430",
      "EP ONLY: Average Rebar Size = 5.00", "TOT ALL", "#5 Gr 60", "TOT ALL .251 T",
      "Average Lbs per Linear Feet = 1.0430"},
     {"BLACK", "Total .251 Tons"}},
};

void PrintTo(const SummaryCase& worked, std::ostream* out) {
    *out << worked.name;
}

class WorkedWeightSummary : public ReportFixture, public testing::WithParamInterface<SummaryCase> {};

TEST_P(WorkedWeightSummary, PrintsAsWorkedOut) {
    const SummaryCase& worked = GetParam();
    changePreference(test.workstation, &Settings::estListDropGradeText, worked.dropGrades);
    putReleases({release("1234-1")});
    test.store.saveBarList(releaseListPath("1234-1", ListKind::Barlisting, settings), {job, {}}, worked.lines,
                           ProgramMode::Barlisting);
    prompter.answer("Job Tracking Report?", Answer::No)
        .type("For a particular Job #", "1234")
        .answer("Detailing Files (.DET)", Answer::No)
        .answer("Include all releases", Answer::Yes);
    std::vector<JobRecord> jobs{job};
    JobReportMemory memory;
    runJobWeightSummary({jobs, job, 1}, memory, desk);

    ASSERT_EQ(printer.documents.size(), 1U);
    std::vector<std::string> texts;
    for (const Page& page : printer.documents[0].pages)
        for (const TextOp& op : page.all<TextOp>()) texts.push_back(op.text);
    for (const std::string& text : worked.shown) EXPECT_THAT(texts, Contains(text)) << join(texts, "|");
    for (const std::string& text : worked.notShown) EXPECT_THAT(texts, Not(Contains(text)));
}

INSTANTIATE_TEST_SUITE_P(Worked, WorkedWeightSummary, testing::ValuesIn(summaryCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace torvik
