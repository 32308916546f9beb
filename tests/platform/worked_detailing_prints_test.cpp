#include "core/settings/preferences.h"
#include "core/text/text.h"
#include "print/detailing/detailing_printout.h"
#include "support/barlist_bench.h"
#include "support/qt/pdf_pages.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

/// The detailing printouts as they reach paper: written to PDF and read back, each page's text on one line.
struct DetailingPaper : BarlistBench {
    DetailingPaper() { writePreference(shop, &Settings::totalsChartOnPageOne, "N"); }
};

struct DetailingCase {
    const char* name;
    std::vector<BarlineRecord> lines;
    std::function<void(DetailingChoices&)> choose;
    const char* noQuarters;            ///< "Placing list: no quarter inches", as the preference line holds it.
    std::vector<std::string> shown;    ///< Texts of the printout, each as it reads on its page.
    std::vector<std::string> notShown; ///< Texts found on no page.
};

BarlineRecord marked(std::string_view mark, int quantity = 10, Length length = 480) {
    return straightLine(quantity, "4", length, mark);
}

const DetailingCase detailingCases[] = {
    // A placing list whose page numbers are suppressed reads "Page " and four underscores where the number was.
    {"SuppressedPageNumbersLeaveBlanks",
     {marked("S1")},
     [](DetailingChoices& c) { c.suppressPageNumbers = true; },
     "N",
     {"Page ____"},
     {"Page 1"}},
    // First line 2 and last line 2 of three lines: only the second line's mark is printed.
    {"OnlyTheChosenLinesArePrinted",
     {marked("S1"), marked("S2"), marked("S3")},
     [](DetailingChoices& c) {
         c.firstLine = c.lastLine = 2;
         c.totalsPage = false;
     },
     "N",
     {"10 #4 10-00 S2"},
     {"S1", "S3"}},
    // An imperial job printed in metric sizes: bar #5 is named by its soft-metric size, 16, on its line and on the
    // totals page.
    {"AnImperialJobInMetricSizes",
     {straightLine(12, "5", 480, "A1")},
     [](DetailingChoices& c) { c.imperialSizes = false; },
     "N",
     {"12 #16 10-00 A1"},
     {"#5 "}},
    // With quarter inches left off, 10'-0 3/4" ("10-003") keeps its feet and inches, "10-00", and a length of
    // whole inches, 10-00, is left as it stands.
    {"QuarterInchesLeftOffKeepTheInches",
     {marked("Q1", 10, 483), marked("W1", 20, 480)},
     [](DetailingChoices& c) { c.totalsPage = false; },
     "Y",
     {"10 #4 10-00 Q1", "20 #4 10-00 W1"},
     {"10-003", "10-0 "}},
    // A cut sheet's pages are neither counted nor numbered.
    {"TheCutSheetCarriesNoPageNumber",
     {marked("S1")},
     [](DetailingChoices& c) {
         c.layout = DetailingLayout::CutSheet;
         c.totalsPage = false;
     },
     "N",
     {"REBAR CUT SHEET & SHIPPING LIST", "10 #4 10-00 S1"},
     {"Page 1", "Page ____"}},
};

void PrintTo(const DetailingCase& worked, std::ostream* out) {
    *out << worked.name;
}

class WorkedDetailingPrints : public testing::TestWithParam<DetailingCase>, public DetailingPaper {};

TEST_P(WorkedDetailingPrints, PrintAsWorkedOut) {
    const DetailingCase& worked = GetParam();
    writePreference(shop, &Settings::detailingNoQuarters, worked.noQuarters);
    request.lines = worked.lines;
    const DetailingRelease release{request.job, request.release, request.lines, imperialUnits};
    printDetailingLists(release, workstation, printer, [&](DetailingChoices choices) {
        worked.choose(choices);
        return choices;
    });
    ASSERT_FALSE(printer.documents.empty());
    const auto pages = pagesOnPaper(printer.documents.back());
    ASSERT_FALSE(pages.empty());
    const std::string all = join(pages, "\n");
    for (const std::string& text : worked.shown) EXPECT_NE(all.find(text), std::string::npos) << text << "\n" << all;
    for (const std::string& page : pages)
        for (const std::string& text : worked.notShown)
            EXPECT_EQ(page.find(text), std::string::npos) << text << "\n" << page;
}

INSTANTIATE_TEST_SUITE_P(Worked, WorkedDetailingPrints, testing::ValuesIn(detailingCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace torvik
