#include "core/files/text_file.h"
#include "core/settings/preferences.h"
#include "support/qt/pdf_pages.h"
#include "support/qt/running_program.h"
#include "support/straight_line.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>

namespace torvik {
namespace {

constexpr Length feet(int whole, int inches = 0) {
    return (whole * 12 + inches) * 4;
}

/// Ten straight #5 bars of 20 feet, marked S1.
BarlineRecord straightFives() {
    return straightLine(10, "5", feet(20), "S1");
}

/// Four #4 bars of type 17, B 2-00 and C 3-06, marked A1.
BarlineRecord bentFours() {
    BarlineRecord line = straightLine(4, "4", feet(5, 6), "A1");
    line.typ = "17";
    line.dim[Dim::B] = feet(2);
    line.dim[Dim::C] = feet(3, 6);
    return line;
}

std::string rightTrimmed(std::string line) {
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

/// Each item written from its column, counted from 1, as the check list places its items.
struct Columns {
    Columns& at(std::size_t column, std::string_view value) {
        if (text.size() < column - 1) text.resize(column - 1, ' ');
        text.replace(column - 1, value.size(), value);
        return *this;
    }
    std::string text;
};

/// The real program, its bar list printed from the misc menu and read back as the foreman gets it.
class WorkedPrintouts : public RunningProgram {
protected:
    QTemporaryDir folder;
    QString pdf;

    /// Through the printout choices, as `choose` sets them, to the preview, whose pages go to a PDF file; returns the
    /// pages' texts with their blanks run together.
    std::vector<std::string> prints(std::function<void(QDialog&)> choose, bool checkList = false,
                                    std::optional<std::string> pageReply = {},
                                    std::function<void(QDialog&)> inPreview = {}, bool zeroLines = false) {
        dialogs.expect("CADfrmMiscmenu", [](QDialog& menu) {
            clickButton(menu, "cmdPrintbarlist");
            menu.close();
        });
        if (answersBeforeSort) answersBeforeSort();
        dialogs.type("Sorting is strongly recommended", "n")
            .expect("Barlist Printout Choices", [choose](QDialog& choices) {
                choose(choices);
                clickButton(choices, "cmdOkay");
            });
        if (answersAfterChoices) answersAfterChoices();
        if (zeroLines) dialogs.type("Include lines with QTY=0 ?", "y");
        if (checkList) dialogs.type("Printing For Checklist", "y");
        dialogs.type("Printer Dialog Box", "{Enter}");
        if (!checkList && asksNoteLine) dialogs.type("Enter Note Line", "{Enter}");
        dialogs
            .expect("Print Preview",
                    [this, inPreview](QDialog& preview) {
                        shownInPreview = shownText(preview);
                        if (inPreview) inPreview(preview);
                        clickButton(preview, "cmdPrint");
                        if (preview.isVisible()) preview.close();
                    })
            .expect("Print Page(s)",
                    [this, pageReply](QDialog& box) {
                        auto& reply = *box.findChild<QLineEdit*>();
                        proposedPages = reply.text().toStdString();
                        if (pageReply) reply.setText(QString::fromStdString(*pageReply));
                        typeKeys("{Enter}");
                    })
            .expect("Save as PDF File", [this](QDialog& dialog) {
                auto& files = static_cast<QFileDialog&>(dialog);
                files.setDirectory(folder.path());
                files.selectFile("printout.pdf");
                pdf = files.selectedFiles().value(0);
                static_cast<QDialog&>(files).accept();
            });
        dialogs.type("Create asa barlist file", "n");
        clickButton(window(), "cmdMiscmenu");

        std::vector<std::string> pages = pdfPages(pdf);
        std::erase(pages, "");
        return pages;
    }

    static void check(QDialog& choices, const char* name) {
        widgetNamed<QAbstractButton>(choices, name).setChecked(true);
    }

    std::vector<std::string> checkListFile() {
        Workstation& station = application->workstation();
        std::vector<std::string> lines;
        for (const std::string& line :
             split(replaceAll(station.disk.read(station.shop.settings.miscFolder + "BLREP.TXT"), "\r\n", "\n"), '\n'))
            lines.push_back(rightTrimmed(line));
        return lines;
    }

    std::string shownInPreview;
    std::string proposedPages;
    /// What the printout tells before it asks to sort, answered here.
    std::function<void()> answersBeforeSort;
    /// Questions that the chosen printout asks after the choices, answered here.
    std::function<void()> answersAfterChoices;
    /// Only the line lists of styles 1 and 2 ask for a note line.
    bool asksNoteLine = true;
};

// The check list writes a line's number in 3 and its quantity in 5 characters, right-aligned, then the size as it
// stands under SZ/GR at column 10 (not run into the quantity, where 10 bars of #5 would read "105") and a blank;
// the tag length ends at column 24 and the cut length at 31, each in the grid form of a length (feet right-aligned
// in 2, "-", two inch digits and a blank for no quarter); the mark and a blank follow at once, the type at column 42
// and each bend dimension from column 46 as its letter, ":" and the length in 6, then a blank.
// 10 #5 @ 20-00 S1:  "  1" "   10" " 5 " | "20-00 " at 19 | "20-00 " at 26 | "S1 " at 32.
// 4 #4 @ 5-06 A1, type 17, B 2-00 C 3-06: "  2" "    4" " 4 " | " 5-06 " at 19 and 26 | "A1 " | "17" at 42 |
// "B: 2-00  " and "C: 3-06  " from 46.
// The summary adds the lines' weights, each in whole pounds, #5 at 1.043 and #4 at 0.668 lb a foot: 200 ft of #5 =
// 208.6 -> 209 lb, 22 ft of #4 = 14.696 -> 15 lb, so TOTALS has 14 pieces and 224 lb, the quantity in 7 at column 15
// and the weight in 7 at 22; STRAIGHT the same at 29 and 36: 10 and 209.
// With a scrap of 5 % each material's weight becomes the whole part of 1.05 times it (219.45 -> 219, 15.75 -> 15)
// and the TOTALS row the sum of the material rows: 234.
// A size whose grade is 100 (the release's grade when the size names none) is followed by " FX".
// Asked whether to include lines of quantity 0, Yes lists such a line with its quantity "    0".
struct CheckListCase {
    const char* name;
    double scrap;
    std::vector<std::string> expected; ///< Lines that the file must hold, blanks at their ends cut.
    const char* grade = "";
    bool zeroBentLine = false;
};

const CheckListCase checkListCases[] = {
    {"AStraightLineAndABentLineInTheirColumns",
     0,
     {"       Job Name: HARBOR SCHOOL",
      "LIN  QTY SZ/GR   LENGTH CUTLEN    MARK   TYP ----------- DIMENSIONS ------------", std::string(80, '*'),
      Columns().at(1, "  1   10 5 ").at(19, "20-00 ").at(26, "20-00 ").at(32, "S1").text,
      Columns()
          .at(1, "  2    4 4 ")
          .at(19, " 5-06 ")
          .at(26, " 5-06 ")
          .at(32, "A1 ")
          .at(42, "17")
          .at(46, "B: 2-00  C: 3-06")
          .text,
      "                       IMPERIAL WEIGHT SUMMARY (LBS)"}},
    {"TheTotalsRowSumsTheLinesWholePounds", 0, {Columns().at(1, "TOTALS").at(15, "     14    224     10    209").text}},
    {"AScrapPercentageIsAddedToEachMaterialInWholePounds",
     5,
     {Columns().at(1, "TOTALS").at(15, "     14    234     10    219").text}},
    {"AGradeOfOneHundredIsMarkedFX",
     0,
     {Columns().at(1, "  1   10 5 FX ").at(19, "20-00 ").at(26, "20-00 ").at(32, "S1").text},
     "100"},
    {"ALineOfNoBarsIsListedWhenAskedFor",
     0,
     {Columns().at(1, "  2    0 4 ").at(19, " 5-06 ").at(26, " 5-06 ").at(32, "A1 ").at(42, "17").text},
     "",
     true},
};

class WorkedCheckList : public WorkedPrintouts, public testing::WithParamInterface<CheckListCase> {};

TEST_P(WorkedCheckList, WritesTheListAsWorkedOut) {
    const CheckListCase& worked = GetParam();
    BarlineRecord bent = bentFours();
    if (worked.zeroBentLine) bent.qty = 0;
    start();
    Workstation& station = application->workstation();
    BarListHeader header = headerOfRelease("1234-1");
    header.release.grade = worked.grade;
    station.store.saveBarList(barListFilePath("1234-1", shop().settings), header, std::vector{straightFives(), bent});
    if (worked.scrap > 0) changePreference(station, &Settings::weightMarkup, worked.scrap);
    picks("1234-1");
    keepsTextHeight().type("Browse for Prototype", "n");
    window().chooseFirstRelease();
    prints([](QDialog& choices) { check(choices, "chkChecklist"); }, true, std::nullopt, {}, worked.zeroBentLine);
    const std::vector<std::string> file = checkListFile();
    for (const std::string& line : worked.expected) {
        const auto found =
            std::ranges::find_if(file, [&line](const std::string& written) { return written.starts_with(line); });
        EXPECT_NE(found, file.end()) << "missing: [" << line << "]\n" << join(file, "\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Worked, WorkedCheckList, testing::ValuesIn(checkListCases),
                         [](const auto& info) { return std::string(info.param.name); });

bool holds(const std::string& page, std::string_view text) {
    return page.find(text) != std::string::npos;
}

// The check list heads a page with eight lines (an empty one, the page line, job name, material, an empty one, the
// column heads, the stars and an empty one) and starts a new page, after a line holding only a form feed, once 45
// lines have been counted. The text printer puts a file's line i at row i + 2 of six to the inch, and a line after
// one printed below 9.45 inches (row 57 and on) starts a new page at the next line that is not blank.
// 46 lines: 8 + 45 lines fill rows 3 to 55, the form feed line breaks the page, and page 2 begins " Page 2".
// 45 lines: no form feed; the summary's empty line and title take rows 56 and 57, the title is below the bottom, so
// the empty line after it stays on page 1 and the class titles begin page 2.
TEST_F(WorkedPrintouts, ACheckListOfFortySixLinesBreaksAfterTheFortyFifthWithAFormFeed) {
    openRelease(std::vector<BarlineRecord>(46, straightFives()));
    const auto pages = prints([](QDialog& choices) { check(choices, "chkChecklist"); }, true);
    EXPECT_TRUE(contains(shownInPreview, "Page 1 of 2")) << shownInPreview;
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_TRUE(holds(pages[0], "45 10 5 20-00 20-00 S1")) << pages[0];
    EXPECT_FALSE(holds(pages[0], " 46 ")) << pages[0];
    EXPECT_TRUE(pages[1].starts_with("Page 2 Checklist Printout Release 1234-1")) << pages[1];
    EXPECT_TRUE(holds(pages[1], "46 10 5 20-00 20-00 S1 IMPERIAL WEIGHT SUMMARY (LBS)")) << pages[1];
    const std::vector<std::string> file = checkListFile();
    const auto feed = std::ranges::find(file, "\f");
    ASSERT_NE(feed, file.end());
    EXPECT_TRUE(std::next(feed)->starts_with(" Page 2  Checklist Printout Release 1234-1")) << *std::next(feed);
}

TEST_F(WorkedPrintouts, ACheckListTooLongForItsPageGoesOnAtTheTopOfTheNext) {
    openRelease(std::vector<BarlineRecord>(45, straightFives()));
    const auto pages = prints([](QDialog& choices) { check(choices, "chkChecklist"); }, true);
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_TRUE(pages[0].ends_with("45 10 5 20-00 20-00 S1 IMPERIAL WEIGHT SUMMARY (LBS)")) << pages[0];
    EXPECT_TRUE(pages[1].starts_with("TOTAL STRAIGHT LIGHT BENT HEAVY BENT SIZE Qty Weight")) << pages[1];
    EXPECT_FALSE(holds(pages[1], "Page 2")) << pages[1];
}

// The portrait bar list ends with its totals page: the title, the four class titles, and a row per size and the
// TOTALS row, each cell's pieces and weight rounded to whole numbers. The lines weigh whole pounds: 209 (#5) and 15
// (#4). A scrap percentage adds to each size the whole part of (100 + p) / 100 of its weight and sums TOTALS anew.
// "ONLY Totals Page" prints that page and no line. Style 1 prints the bent bars, the straight bar schedule and the
// totals each from a page of their own: three pages for both kinds, two for straight bars alone.
// A hard metric job prints kilograms: 10 bars of 10 at 6000 mm are 10 x 6000 x 0.15748 / 48 = 196.85 ft of bar at
// 0.527 lb a foot, 103.7 -> 104 lb, times 0.4536 = 47.2 -> 47 kg; a second summary in pounds follows, of the TOTALS
// row alone, 47.17 x 2.2046 = 104.
struct TotalsCase {
    const char* name;
    bool metric;
    double scrap;
    bool onlyTotals;
    std::vector<std::string> lastPage; ///< Texts of the last page, blanks run together.
    std::size_t pages;
};

const TotalsCase totalsCases[] = {
    {"TheTotalsPageSumsTheLinesByClass",
     false,
     0,
     false,
     {"IMPERIAL WEIGHT SUMMARY (LBS)", "TOTAL STRAIGHT LIGHT BENT HEAVY BENT", "TOTALS 14 224 10 209 4 15"},
     3},
    {"AScrapPercentageIsAddedToEachSizeInWholePounds", false, 5, false, {"TOTALS 14 234 10 219 4 15"}, 3},
    {"OnlyTheTotalsPageLeavesTheLinesOut", false, 0, true, {"TOTALS 14 224 10 209 4 15"}, 1},
    {"AMetricJobPrintsKilogramsAndItsTotalInPounds",
     true,
     0,
     false,
     {"METRIC WEIGHT SUMMARY (KG)", "TOTALS 10 47 10 47", "IMPERIAL WEIGHT SUMMARY (LBS) TOTALS 10 104 10 104"},
     2},
};

class WorkedTotalsPage : public WorkedPrintouts, public testing::WithParamInterface<TotalsCase> {};

TEST_P(WorkedTotalsPage, PrintsTheTotalsAsWorkedOut) {
    const TotalsCase& worked = GetParam();
    start();
    Workstation& station = application->workstation();
    BarListHeader header = headerOfRelease("1234-1");
    std::vector<BarlineRecord> lines{straightFives(), bentFours()};
    if (worked.metric) {
        header.job.szIsh = "H";
        header.job.lenIm = "M";
        lines = {straightLine(10, "10", 6000, "S1")};
    }
    station.store.saveBarList(barListFilePath("1234-1", shop().settings), header, lines);
    if (worked.scrap > 0) changePreference(station, &Settings::weightMarkup, worked.scrap);
    picks("1234-1");
    keepsTextHeight().type("Browse for Prototype", "n");
    window().chooseFirstRelease();

    const bool onlyTotals = worked.onlyTotals;
    const auto pages = prints(
        [onlyTotals](QDialog& choices) {
            check(choices, "optStandardbarlist");
            if (onlyTotals) check(choices, "chkTotalspageonly");
        },
        false);
    ASSERT_EQ(pages.size(), worked.pages) << join(pages, "\n----\n");
    for (const std::string& text : worked.lastPage) {
        EXPECT_TRUE(holds(pages.back(), text)) << text << "\n" << pages.back();
    }
    if (worked.onlyTotals) {
        EXPECT_FALSE(holds(pages.back(), "S1")) << pages.back();
    }
}

INSTANTIATE_TEST_SUITE_P(Worked, WorkedTotalsPage, testing::ValuesIn(totalsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The preview proposes "1," and the page count with its leading blank. A reply's comma at its end is cut off, a lone
// number n reads as n,n; the last page is cut to the count, and a first page below 1 or above the last becomes 1;
// a reply without a usable comma (one at its start) prints every page. The check list of 46 lines has 2 pages, the
// second beginning "Page 2".
struct PageRangeCase {
    const char* name;
    const char* reply;
    std::vector<int> pages; ///< The pages that the PDF holds.
};

const PageRangeCase pageRangeCases[] = {
    {"ANumberAndACommaPrintThatPage", "2,", {2}},        {"ALastPageBeyondTheCountIsCutToIt", "2,40", {2}},
    {"AFirstPageAfterTheLastBecomesOne", "5,2", {1, 2}}, {"ALoneNumberBeyondTheCountPrintsAll", "7", {1, 2}},
    {"ACommaAtTheStartPrintsAll", ",2", {1, 2}},
};

class WorkedPageRange : public WorkedPrintouts, public testing::WithParamInterface<PageRangeCase> {};

TEST_P(WorkedPageRange, PrintsThePagesAsWorkedOut) {
    const PageRangeCase& worked = GetParam();
    openRelease(std::vector<BarlineRecord>(46, straightFives()));
    const auto pages = prints([](QDialog& choices) { check(choices, "chkChecklist"); }, true, worked.reply);
    EXPECT_EQ(proposedPages, "1, 2");
    ASSERT_EQ(pages.size(), worked.pages.size());
    for (std::size_t n = 0; n < pages.size(); ++n) {
        const std::string page = "Page " + std::to_string(worked.pages[n]) + " Checklist";
        EXPECT_TRUE(pages[n].starts_with(page)) << page << "\n" << pages[n];
    }
}

INSTANTIATE_TEST_SUITE_P(Worked, WorkedPageRange, testing::ValuesIn(pageRangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The preview reads "Page 1 of 2" and Show All is off; Page DOWN shows page 2; Page DOWN on the last page keeps it;
// Show All reads " 2 Pages" and "Show All is ON"; Show All again returns to page 1; Page UP there keeps page 1.
TEST_F(WorkedPrintouts, ThePreviewTurnsItsPagesAndShowsThemAll) {
    openRelease(std::vector<BarlineRecord>(46, straightFives()));
    std::vector<std::string> labels;
    prints([](QDialog& choices) { check(choices, "chkChecklist"); }, true, std::nullopt,
           [&labels](QDialog& preview) {
               const auto label = [&preview] {
                   return widgetNamed<QLabel>(preview, "Label2").text().toStdString() + "|" +
                          widgetNamed<QAbstractButton>(preview, "cmdShowallonoroff").text().toStdString();
               };
               labels.push_back(label());
               for (const char* button :
                    {"cmdPagedn", "cmdPagedn", "cmdShowallonoroff", "cmdShowallonoroff", "cmdPageup"}) {
                   clickButton(preview, button);
                   labels.push_back(label());
               }
           });
    EXPECT_EQ(labels, (std::vector<std::string>{"Page 1 of 2|Show All is OFF", "Page 2 of 2|Show All is OFF",
                                                "Page 2 of 2|Show All is OFF", " 2 Pages|Show All is ON",
                                                "Page 1 of 2|Show All is OFF", "Page 1 of 2|Show All is OFF"}));
}

// The bend schedule asks "Print Heading for this Bend Schedule", asks for no note line and prints the bent lines
// under "** BENDING SCHEDULE **" without their quantity or weight and with no totals page; a list without bent lines
// has nothing for it, which "No Bars For Printout" says, and nothing is printed.
TEST_F(WorkedPrintouts, TheBendSchedulePrintsTheBentLinesWithoutTotals) {
    openRelease({straightFives(), bentFours()});
    answersAfterChoices = [this] { dialogs.type("Print Heading for this Bend Schedule", "n"); };
    asksNoteLine = false;
    const auto pages = prints([](QDialog& choices) { check(choices, "optBendschedule"); });
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_TRUE(
        holds(pages[0], "** BENDING SCHEDULE ** SZ/GR LNGTH MARK TYP A B C D E F/R G J O H K #4 5-06 A1 17 2-00 3-06"))
        << pages[0];
    EXPECT_FALSE(holds(pages[0], "QTY")) << pages[0];
    EXPECT_FALSE(holds(pages[0], "S1")) << pages[0];
    EXPECT_FALSE(holds(pages[0], "WEIGHT SUMMARY")) << pages[0];
}

TEST_F(WorkedPrintouts, ABendScheduleOfStraightBarsAloneHasNoBarsToPrint) {
    openRelease({straightFives()});
    dialogs
        .expect("CADfrmMiscmenu",
                [](QDialog& menu) {
                    clickButton(menu, "cmdPrintbarlist");
                    menu.close();
                })
        .type("Sorting is strongly recommended", "n")
        .expect("Barlist Printout Choices",
                [](QDialog& choices) {
                    check(choices, "optBendschedule");
                    clickButton(choices, "cmdOkay");
                })
        .type("Print Heading for this Bend Schedule", "n")
        .type("No Bars For Printout", "{Enter}")
        .type("Create asa barlist file", "n");
    clickButton(window(), "cmdMiscmenu");
}

// The DOT schedule lists every line in one list, in the list's order, under "**** BAR SCHEDULE ****" with quantities
// and no weight column, and has no totals page. Its size cell is the size with the grade (" Gr" and the grade), and a
// straight line's type cell reads "STR".
TEST_F(WorkedPrintouts, TheDotScheduleListsEveryLineWithoutWeights) {
    openRelease({straightFives(), bentFours()});
    asksNoteLine = false;
    const auto pages = prints([](QDialog& choices) { check(choices, "optDotschedule"); });
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_TRUE(holds(pages[0], "**** BAR SCHEDULE **** QTY SZ/GR LNGTH MARK TYP A B C D E F/R G J O H K "
                                "10 #5 Gr60 20-00 S1 STR 4 #4 Gr60 5-06 A1 17 2-00 3-06"))
        << pages[0];
    for (const char* absent : {" LB ", "209", "WEIGHT SUMMARY"}) EXPECT_FALSE(holds(pages[0], absent)) << absent;
}

// The landscape list's summary by size puts its classes in the order HEAVY BENT, LIGHT BENT, STRAIGHT, TOTAL, each
// with its pieces and weight: the #4 type 17 bars are bent (4 and 15 lb), the #5 bars straight (10 and 209 lb), and
// TOTALS 14 bars and 224 lb.
TEST_F(WorkedPrintouts, TheLandscapeListSumsItsSizesByClass) {
    openRelease({straightFives(), bentFours()});
    asksNoteLine = false;
    const auto pages = prints([](QDialog& choices) { check(choices, "optLandscapebarlist"); });
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_TRUE(holds(pages[0], "HEAVY BENT LIGHT BENT STRAIGHT TOTAL")) << pages[0];
    EXPECT_TRUE(holds(pages[0], "TOTALS 4 15 10 209 14 224")) << pages[0];
}

// Lines 1 and 2 are mark 501 of #5, 20-00 and 21-00. A No at each of the scan's questions leaves the mark on both,
// and the bar list is not printed, nor is its exchange file offered; a Yes at the first renames line 1 "Changeme", and
// the printed list shows mark 501 once, at 21-00, and line 1 as Changeme at 20-00. At 1.043 lb a foot, 200 feet of #5
// weigh 208.6 -> 209 lb and 210 feet 219.03 -> 219 lb.
TEST_F(WorkedPrintouts, AMarkOfTwoBarsIsNotPrintedUntilTheScanSettlesIt) {
    openRelease({straightLine(10, "5", feet(20), "501"), straightLine(10, "5", feet(21), "501")});
    const auto scans = [this](std::vector<std::string> answers) {
        dialogs.expect("CADfrmMiscmenu", [](QDialog& menu) {
            clickButton(menu, "cmdErrorandadjustmentscan");
            menu.close();
        });
        for (const std::string& keys : answers) dialogs.type("Mark Conflict 501", keys);
        dialogs.type("All Lines Have been Scanned", "{Enter}");
        clickButton(window(), "cmdMiscmenu");
    };
    scans({"n", "n"});
    std::string refusal;
    dialogs
        .expect("CADfrmMiscmenu",
                [](QDialog& menu) {
                    clickButton(menu, "cmdPrintbarlist");
                    menu.close();
                })
        .expect("Barlist NOT Printed", [&refusal](QDialog& box) {
            refusal = shownText(box);
            typeKeys("{Enter}");
        });
    clickButton(window(), "cmdMiscmenu");
    EXPECT_TRUE(contains(refusal, "Mark 501 names more than one bar: Lines 1, 2")) << refusal;

    scans({"y"});
    answersBeforeSort = [this] { dialogs.type("Changeme, a Mark still to be given: Line 1", "{Enter}"); };
    const auto pages = prints([](QDialog&) {});
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_TRUE(holds(pages[0], "MARK LB 10 #5 20-00 Changeme 209 10 #5 21-00 501 219")) << pages[0];
    EXPECT_EQ(pages[0].find("501"), pages[0].rfind("501")) << pages[0];
}

// The placing list from the menu and the Bent button's bending details refuse mark 501 of two bars in the bar list's
// words before the printer is asked for: no printer dialog, no preview, no file.
TEST_F(WorkedPrintouts, TheDetailingPrintoutsRefuseAMarkOfTwoBarsAlike) {
    openRelease({straightLine(10, "5", feet(20), "501"), straightLine(10, "5", feet(21), "501")});
    std::vector<std::string> refusals;
    const auto refused = [&refusals](QDialog& box) {
        refusals.push_back(shownText(box));
        typeKeys("{Enter}");
    };
    dialogs
        .expect("CADfrmMiscmenu",
                [](QDialog& menu) {
                    clickButton(menu, "cmdPrintplacementlist");
                    menu.close();
                })
        .expect("Detailing Printout Choices", [](QDialog& choices) { clickButton(choices, "cmdOkay"); })
        .expect("Detailing List NOT Printed", refused);
    clickButton(window(), "cmdMiscmenu");
    dialogs.expect("Detailing List NOT Printed", refused);
    clickButton(window(), "cmdzBendingdetails");

    ASSERT_EQ(refusals.size(), 2U);
    for (const std::string& refusal : refusals) {
        EXPECT_TRUE(contains(refusal, "Mark 501 names more than one bar: Lines 1, 2")) << refusal;
        EXPECT_TRUE(contains(refusal, "Nothing is printed while a mark names more than one bar.")) << refusal;
    }
}

// The totals chart is viewed cut at its 84th character: each line of the report file is a row, its first 84
// characters in the first column and the rest in the second; the caption is the title and "  --  View File, then
// Click on X to Exit"; the Print Screen button shows and the Exit button does not.
TEST_F(WorkedPrintouts, TheTotalsChartIsViewedCutAtItsEightyFourthCharacter) {
    openRelease({straightFives(), bentFours()});
    std::vector<std::string> report;
    dialogs
        .expect("CADfrmMiscmenu",
                [](QDialog& menu) {
                    clickButton(menu, "cmdViewotalschart");
                    menu.close();
                })
        .type("Show Quantity rather than Linear Feet", "y")
        .expect("frmViewfilebig", [this, &report](QDialog& viewer) {
            Workstation& station = application->workstation();
            report = split(replaceAll(station.disk.read(station.shop.settings.reportFile), "\r\n", "\n"), '\n');
            if (!report.empty() && report.back().empty()) report.pop_back();
            EXPECT_EQ(viewer.windowTitle().toStdString(), "Totals Chart  --  View File, then Click on X to Exit");
            const auto* exit = viewer.findChild<QWidget*>("cmdExit");
            EXPECT_TRUE(exit == nullptr || !exit->isVisible());
            EXPECT_EQ(widgetNamed<QAbstractButton>(viewer, "cmdPrintscreen").text().toStdString(), "Print Screen");
            const QAbstractItemModel& grid = *widgetNamed<QAbstractItemView>(viewer, "zgrid").model();
            ASSERT_EQ(grid.rowCount(), static_cast<int>(report.size()));
            ASSERT_EQ(grid.columnCount(), 2);
            for (int row = 0; row < grid.rowCount(); ++row) {
                const std::string& line = report[static_cast<std::size_t>(row)];
                EXPECT_EQ(grid.index(row, 0).data().toString().toStdString(), rightTrimmed(line.substr(0, 84)));
                EXPECT_EQ(grid.index(row, 1).data().toString().toStdString(),
                          rightTrimmed(line.size() > 84 ? line.substr(84) : ""));
            }
            viewer.close();
        });
    clickButton(window(), "cmdMiscmenu");
    EXPECT_GT(report.size(), 3U);
}

} // namespace
} // namespace torvik
