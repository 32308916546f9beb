#include "core/lines/function_codes.h"
#include "core/lines/line_compare.h"
#include "print/barlist/barlist_printout.h"
#include "support/function_keys.h"
#include "support/function_lines.h"
#include "support/qt/running_program.h"
#include "support/recording_printer.h"

#include <QLabel>

namespace torvik {
namespace {

// A footing, a wall and a column, typed as a detailer types them: comment lines, straight bars, bent bars with their
// legs, dowels and ties.
constexpr auto imperialByHand =
    "c{Enter}Footing F1{Enter}"
    "{Enter}24{Enter}6{Enter}19-06{Enter}{Enter}{Enter}{Enter}Bottom, long way{Enter}"
    "{Enter}24{Enter}5{Enter}{Enter}{Enter}501{Enter}17{Enter}Top{Enter}1{Enter}19-04{Enter}1{Enter}"
    "{Enter}52{Enter}5{Enter}{Enter}{Enter}502{Enter}2{Enter}Dowels{Enter}-10{Enter}4-09{Enter}{Enter}"
    "c{Enter}Wall W1{Enter}"
    "{Enter}52{Enter}5{Enter}11-08{Enter}{Enter}{Enter}{Enter}Verticals{Enter}"
    "c{Enter}Column C1{Enter}"
    "{Enter}8{Enter}8{Enter}14-06{Enter}{Enter}{Enter}{Enter}Verticals{Enter}"
    "{Enter}15{Enter}4{Enter}{Enter}{Enter}402{Enter}T1{Enter}Ties{Enter}"
    "-{Enter}1-09{Enter}1-09{Enter}1-09{Enter}1-09{Enter}-{Enter}{Enter}";
constexpr auto metricByHand =
    "c{Enter}Footing F2{Enter}"
    "{Enter}12{Enter}15{Enter}2400{Enter}{Enter}{Enter}{Enter}Bottom{Enter}"
    "{Enter}10{Enter}15{Enter}{Enter}{Enter}151{Enter}17{Enter}Top{Enter}300{Enter}2300{Enter}300{Enter}"
    "c{Enter}Wall W2{Enter}"
    "{Enter}20{Enter}15{Enter}3500{Enter}{Enter}{Enter}{Enter}Verticals{Enter}"
    "c{Enter}Column C2{Enter}"
    "{Enter}4{Enter}25{Enter}4000{Enter}{Enter}{Enter}{Enter}Verticals{Enter}"
    "{Enter}12{Enter}10{Enter}{Enter}{Enter}101{Enter}T1{Enter}Ties{Enter}"
    "-{Enter}400{Enter}400{Enter}400{Enter}400{Enter}-{Enter}{Enter}";

struct ByCode {
    FunctionCode code;
    PopupAnswers answers;
    std::string size{}; ///< asked before the pop-up, of codes that are no whole element
};

/// A bar that the day makes, found by its note, with the count and length that the rules give.
struct ExpectedBar {
    std::string note;
    int qty;
    Length tagLen;
};

/// The lines typed by hand, then the footing, wall and column by function code, with the answers that the pop-up takes.
struct DayOfJob {
    std::string byHand;
    std::vector<ByCode> byCode;
    std::vector<ExpectedBar> bars;
};

const DayOfJob imperialDay{
    imperialByHand,
    {{FunctionCode::Fpad, {{1, "F6"}, {3, "6-00"}, {4, "6-00"}, {5, "2-00"}, {10, "5"}, {13, "1-00"}}},
     {FunctionCode::Panl, {{1, "20-00"}, {2, "12-00"}, {3, "-02"}, {6, "4"}, {7, "4"}, {8, "1-00"}, {9, "1-00"}}},
     {FunctionCode::Colm,
      {{1, "1-06"},
       {2, "1-06"},
       {3, "-02"},
       {4, "1-06"},
       {5, "1-06"},
       {10, "12-00"},
       {11, "8"},
       {15, "3-04"},
       {16, "8"},
       {17, "2"},
       {18, "2"},
       {25, "2"},
       {26, "2"},
       {33, "3"},
       {34, "T2"},
       {38, "1-00"},
       {53, "Y"}}}},
    // 20-00 by 12-00 less 2" all round at 12": (236" - 1) \ 12" + 2 bars of 11-08.
    {{"Top", 24, feet(21, 4)}, {"VRT @ 12\"", 21, feet(11, 8)}, {"HOR @ 12\"", 13, feet(19, 8)}},
};
const DayOfJob metricDay{
    metricByHand,
    {{FunctionCode::Fcon,
      {{2, "CF2"},
       {3, "600"},
       {4, "300"},
       {11, "3"},
       {12, "15"},
       {13, "6000"},
       {14, "600"},
       {19, "10"},
       {20, "300"},
       {23, "75"},
       {33, "15000"}}},
     {FunctionCode::Line, {{1, "15000"}, {2, "3000"}, {3, "300"}, {4, "6000"}, {5, "600"}, {9, "50"}}, "15"},
     {FunctionCode::Colm,
      {{1, "400"},
       {2, "400"},
       {3, "40"},
       {4, "400"},
       {5, "400"},
       {10, "3600"},
       {11, "25"},
       {15, "1000"},
       {16, "25"},
       {17, "2"},
       {18, "2"},
       {25, "2"},
       {26, "2"},
       {33, "10"},
       {34, "T2"},
       {38, "300"},
       {53, "Y"}}}},
    // A run of 15000 less 50 at each end takes two bars of 6000 lapped 600, and a short one of 3500 + 600.
    {{"Top", 10, 2900},
     {"11 runs @ 300, Lap 600", 22, 6000},
     {"1 run=2x6m + 1 SHORT", 11, 4100},
     {"Bot trv @ 300mm", 51, 450}},
};

class WorkingDayFlow : public RunningProgram {
protected:
    /// From the release picker to the jobs screen, where both jobs and their first releases are made.
    void makesTheJobs() {
        dialogs.expect("Enter Release Number", [](QDialog&) { typeKeys("{Shift+Tab}{Enter}1234-1{Enter}{Enter}"); })
            .type("one or more jobs", "{Enter}")
            .type("frmRivavivir", "1234{Enter}Harbor Bridge{Enter}{Enter}{Enter}{F1}"
                                  "+5678{Enter}Metro Tower{Enter}{Enter}H{Enter}M{Enter}{F1}{Esc}")
            .type("Size Mode: Use I", "y")
            .type("Length Mode: Use I", "y");
        addsFirstRelease("1234");
        dialogs.type("Size Mode: Use I", "n").type("Length Mode: Use I", "n");
        addsFirstRelease("5678");
        opensNewRelease();
        window().chooseFirstRelease();
    }

    void addsFirstRelease(const std::string& job) {
        dialogs.type("Job " + job + " RELEASES", "1{Esc}")
            .type("Add New Release " + job + "-", "y")
            .type("Create Detailing (.det) file for: " + job + "-1?", "y");
    }

    /// A release without a drawing asks how to start one.
    void opensNewRelease() { keepsTextHeight().type("Browse for Prototype", "n"); }

    void details(const DayOfJob& day) {
        typeKeys(day.byHand);
        for (const auto& [code, answers, size] : day.byCode) {
            if (code == FunctionCode::Panl) dialogs.type("PANL Initialization", "{Enter}").type("Panel ID", "{Enter}");
            if (!size.empty()) dialogs.type("Detailing Function: ", size + "{Enter}");
            dialogs.type("functionInputs", keysFor(code, answers));
            typeKeys(functionCodeText(code) + "{Enter}");
        }
    }

    /// The bar list from the menu, as far as its preview, which shows the number of its pages.
    void prints(const std::string& pages) {
        dialogs.expect("CADfrmMiscmenu", [](QDialog& menu) {
            clickButton(menu, "cmdPrintbarlist");
            menu.close();
        });
        dialogs.type("Sorting is strongly recommended", "n")
            .type("Barlist Printout Choices", "{Enter}")
            .type("Printer Dialog Box", "{Enter}")
            .type("Enter Note Line", "{Enter}")
            .expect("Print Preview",
                    [&pages](QDialog& preview) {
                        EXPECT_TRUE(contains(shownText(preview), pages)) << shownText(preview);
                        preview.close();
                    })
            .type("Create asa barlist file", "n");
        clickButton(window(), "cmdMiscmenu");
    }

    QString weight() {
        clickButton(window(), "cmTotwtrefresh");
        return widgetNamed<QLabel>(window(), "txtWtrunningtotal").text().trimmed();
    }

    /// What the list's summary page prints, through a printer that keeps it.
    std::vector<std::string> summaryPage() {
        RecordingPrinter printer;
        const ReleaseContents& open = window().contents();
        dialogs.type("Enter Note Line", "{Enter}");
        const std::span<const BarlineRecord> lines = open.list.lines();
        printBarList({open.job, open.release, {lines.begin(), lines.end()}}, application->workstation(), printer,
                     [](const PrintoutChoices& preset) { return preset; });
        return printer.documents.empty() ? std::vector<std::string>{} : textsOf(printer.documents.back().pages.back());
    }

    void hasItsBars(const DayOfJob& day) {
        for (const ExpectedBar& bar : day.bars) {
            const auto noted = [&bar](const BarlineRecord& line) { return line.comment.trimmed() == bar.note; };
            const auto found = std::ranges::find_if(list().lines(), noted);
            ASSERT_NE(found, list().lines().end()) << bar.note;
            EXPECT_EQ(std::pair(found->qty, found->tagLen), std::pair(bar.qty, bar.tagLen)) << bar.note;
        }
    }

    /// The list without the blank line that waits at its end, which is not kept.
    std::vector<BarlineRecord> entered() {
        std::vector<BarlineRecord> lines(list().lines().begin(), list().lines().end());
        while (!lines.empty() && lineIsEmpty(lines.back(), window().contents().units())) lines.pop_back();
        return lines;
    }

    void reopens(const std::string& release) {
        ASSERT_TRUE(window().close());
        start();
        picks(release);
        keepsTextHeight();
        window().chooseFirstRelease();
    }
};

// The weight of a line is pieces x feet x pounds per foot, in whole pounds; the running weight of a metric job is their
// sum in kilograms, cut down to the whole kilogram. Imperial: 703 + 534 + 303 + 633 + 310 + 78 by hand,
// 80 FPAD, 164 + 171 PANL and 164 + 26 COLM = 3166 lb. Metric: 100 + 100 + 242 + 138 + 38 by hand,
// 125 + 42 + 40 FCON, 457 + 156 LINE and 159 + 34 COLM = 1631 lb = 739.8 kg.
TEST_F(WorkingDayFlow, TwoJobsAreDetailedPrintedClosedAndFoundAgain) {
    start();
    makesTheJobs();
    // The first bar line after a comment line asks this once, for good.
    dialogs.type("Copy Fields from prior barline", "n").type("Setup Preference 581", "{Enter}");
    details(imperialDay);
    hasItsBars(imperialDay);
    EXPECT_EQ(weight(), "3,166 lbs");
    prints("Page 1 of 3");
    const std::vector<BarlineRecord> imperial = entered();

    picks("5678-1");
    opensNewRelease();
    clickButton(window(), "cmdNewrelease");
    ASSERT_EQ(window().contents().release.releaseNumber.trimmed(), "5678-1");
    details(metricDay);
    hasItsBars(metricDay);
    EXPECT_EQ(weight(), "739 kg");
    prints("Page 1 of 3");
    const std::vector<BarlineRecord> metric = entered();

    reopens("5678-1");
    EXPECT_EQ(entered(), metric);
    EXPECT_TRUE(std::ranges::count(summaryPage(), "1631"));
    reopens("1234-1");
    EXPECT_EQ(entered(), imperial);
    EXPECT_TRUE(std::ranges::count(summaryPage(), "3166"));
}

} // namespace
} // namespace torvik
