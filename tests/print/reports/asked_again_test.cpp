#include "barlist/commands/print_selection.h"
#include "barlist/list/release_contents.h"
#include "bends/entry/length_entry.h"
#include "cad/callout/callout_file.h"
#include "cad/calls/call_selection.h"
#include "cad/pickers/selection_commands.h"
#include "cad/session/drawing_settings.h"
#include "core/lines/f_column.h"
#include "core/settings/preferences.h"
#include "print/detailing/detailing_printout.h"
#include "print/reports/comparison_reports.h"
#include "print/reports/job_report.h"
#include "print/reports/job_weight_reports.h"
#include "print/reports/production_report.h"
#include "print/reports/summary_totals.h"
#include "report_fixture.h"
#include "support/bent_line.h"
#include "support/scripted_link.h"
#include "support/stored_release.h"
#include "support/test_drawing.h"

#include <functional>
#include <stdexcept>
#include <tuple>

// A box asked again after an answer that it does not take says why over its own text, in words of what the box takes,
// as its own text asks for it, and of what was typed.
namespace torvik {
namespace {

/// A job of one release with a production list, on a workstation of its own.
struct Bench {
    Bench() {
        job.jobNumber = "1234";
        job.szIsh = "I";
        job.lenIm = "I";
        jobs = {job};
        test.store.saveJobs(jobs);
        ReleaseRecord release;
        release.releaseNumber = "1234-1";
        test.store.saveReleases("1234", std::vector{release});
        test.store.saveBarList(releaseListPath("1234-1", ListKind::Barlisting, test.shop.settings), {job, release},
                               std::vector{tenFootBars(10)}, ProgramMode::Barlisting);
    }
    JobsInHand inHand() { return {jobs, jobs.front(), 1}; }

    TestWorkstation test;
    ScriptedPrompter& prompter = test.prompter;
    RecordingPrinter printer;
    RecordingViewer viewer;
    ScriptedReportDialogs dialogs;
    ReportDesk desk{test.workstation, printer, viewer, dialogs};
    JobRecord job;
    std::vector<JobRecord> jobs;
    JobReportMemory memory;
};

struct Row {
    /// A part of the box's title or text.
    const char* box;
    std::string refused;
    std::string why;
    /// Typed at the box asked again.
    std::string taken;
    /// Scripts the boxes on the way to it and after it, with `refuse` where it comes, and brings it up.
    std::function<void(Bench&, const std::function<void()>& refuse)> run;
};

/// The boxes up to the lines of the job report, weighed by the tags, which cancels at an empty line range.
void toTheJobReportsLines(ScriptedPrompter& prompter) {
    prompter.answer("Report on Production Barlists (.dat)", Answer::Yes)
        .type("Weights based on Tagged or Delivery Date?", "T")
        .answer("Print 'TAGGED'", Answer::No)
        .type("Sort jobs", "0");
}

/// The boxes of the tracking report from its job lines to the limit of its range.
void toTheTrackingLimit(ScriptedPrompter& prompter) {
    prompter.answer("You will select one", Answer::Ok)
        .type("Enter Starting Job Line #", "1")
        .type("Enter Ending Job Line #", "1");
}

/// Those after it, to the end of the report.
void pastTheTrackingLimit(ScriptedPrompter& prompter) {
    prompter.answer("Detailing Files (.DET)", Answer::No)
        .type("Unshipped, Shipped, or All", "A")
        .answer("Print Total Pieces Quantity", Answer::No)
        .answer("Show Rebar Only", Answer::No)
        .answer("print ONLY the Grand Totals", Answer::No);
}

/// The cut sheet of a line of the bench's release, with no more choices than its preferences ask.
void printCutSheet(Bench& bench) {
    const std::vector lines{tenFootBars(4)};
    ReleaseRecord release;
    release.releaseNumber = "1234-1";
    RecordingPrinter printer;
    bench.prompter.answer("Include the Totals Chart on page one?", Answer::No);
    printDetailingLists({bench.job, release, lines, imperialUnits}, bench.test.workstation, printer,
                        [](DetailingChoices choices) {
                            choices.layout = DetailingLayout::CutSheet;
                            return choices;
                        });
    EXPECT_EQ(printer.documents.size(), 1U);
}

/// The F column set from a selection in the drawing of the callouts of two lines, one black and one epoxy coated: the
/// command asks which of them to set, then the value, once its summary is answered OK.
void setFColumnOfTwoCallouts(Bench& bench, const std::function<void()>& boxes) {
    TestDrawing cad;
    ReleaseContents contents;
    contents.job = bench.job;
    BarlineRecord black = tenFootBars(4);
    BarlineRecord coated = tenFootBars(5);
    coated.ep = "E";
    for (const auto& [line, callNo, at] : {std::tuple{&black, 1, Point{0, 0}}, std::tuple{&coated, 2, Point{0, 30}}}) {
        line->callNo = callNo;
        EntityLinkRecord link;
        link.entityHandle = cad.drawing.add(TextShape{.text = "10 #5", .at = at, .height = 4});
        link.callNumber = callNo;
        contents.companions.entityLinks.push_back(link);
        cad.picker.click(at);
    }
    cad.picker.escape();
    contents.list = BarList({black, coated});
    ScriptedLink screen(contents.list);
    bench.prompter.answer("Weight of All Lines you selected", Answer::Ok);
    boxes();
    bench.prompter.type("You can Color the drawing objects", "");
    EXPECT_TRUE(setFColumnFromSelection(cad.drawing, screen, contents, bench.test.shop, bench.prompter));
    EXPECT_EQ(trimNulls(lineRelOrFText(contents.list[1], bench.test.shop)), "A");
}

TEST(AskedAgain, SaysWhyOverTheBoxsOwnText) {
    const Row rows[] = {
        // "Please Enter your choice below (1-7, or empty)".
        {"Callout Color", "8", "1 to 7, or empty, please: 8 is none of them.", "",
         [](Bench& bench, const auto& refuse) {
             refuse();
             EXPECT_EQ(colorAsk("Color the callouts", "Callout Color", bench.prompter), 0);
         }},
        // A text height is a number more than 0; a width factor one from 0.2 to 4.
        {"Text Height", "0", "0 is no text height: it must be more than 0.", "4",
         [](Bench& bench, const auto& refuse) {
             refuse();
             bench.prompter.type("Text Width Scale Factor", "");
             DrawingSettings settings;
             EXPECT_TRUE(textHeightDialog(settings, TextHeightMode::Ask, nullptr, imperialUnits, bench.test.shop,
                                          bench.prompter));
             EXPECT_EQ(settings.textHeight(), "4");
         }},
        {"Text Width Scale Factor", "5", "5 is not from 0.2 to 4.", ".5",
         [](Bench& bench, const auto& refuse) {
             bench.prompter.type("Text Height", "4");
             refuse();
             DrawingSettings settings;
             EXPECT_TRUE(textHeightDialog(settings, TextHeightMode::Ask, nullptr, imperialUnits, bench.test.shop,
                                          bench.prompter));
             EXPECT_EQ(settings.textWidthFactor(), ".5");
         }},
        // A formula must come to a length; one of no length is none.
        {"Length Formula", "[2-0]-[2-0]",
         "[2-0]-[2-0] comes to no length: a formula, please, whose length is more than 0.", "1-6",
         [](Bench& bench, const auto& refuse) {
             refuse();
             EXPECT_EQ(lengthFormulaDialog({5}, imperialUnits, bench.test.shop, bench.prompter), 18 * quartersPerInch);
         }},
        // The F column holds two characters.
        {"F field value", "123", "At most 2 characters, please: 123 has 3.", "1",
         [](Bench& bench, const auto& refuse) {
             refuse();
             bench.prompter.answer("Sort", Answer::No);
             const BarList list({tenFootBars(4, "", "1"), tenFootBars(5, "", "2")});
             const LinesToPrint chosen = chooseLinesToPrint(list, imperialUnits, bench.test.shop, bench.prompter,
                                                            [](std::vector<BarlineRecord>&) { return true; });
             ASSERT_TRUE(chosen.lines);
             EXPECT_EQ(chosen.lines->size(), 1U);
         }},
        // The F column from a selection: "Enter your choice 1-4 below" of black or not, and "Enter one or two
        // characters".
        {"Black OR Non-Black?", "5", "1, 2, 3 or 4, please: 5 is none of them.", "1",
         [](Bench& bench, const auto& refuse) {
             setFColumnOfTwoCallouts(bench, [&] {
                 refuse();
                 bench.prompter.type("Enter one or two characters", "A");
             });
         }},
        {"Enter one or two characters", "ABC", "At most 2 characters, please: ABC has 3.", "A",
         [](Bench& bench, const auto& refuse) {
             setFColumnOfTwoCallouts(bench, [&] {
                 bench.prompter.type("Black OR Non-Black?", "1");
                 refuse();
             });
         }},
        // "Now enter one of I/M/B", of a bend schedule in the other units.
        {"Bend Schedule Display Sizes Mode", "x", "I, M or B, please: x is none of them.", "B",
         [](Bench& bench, const auto& refuse) {
             refuse();
             BarList list({bentLine("17", dimsOf("B48 C240 D48"))});
             CalloutChoices choices;
             setUpCalloutFormat(choices, 2, bench.test.shop.cad);
             choices.lineCount = choices.startLine = choices.endLine = 1;
             choices.lenImperial = false;
             choices.fabValue = "1";
             const ReleaseRecord release;
             writeCalloutFile(choices, {list, release, imperialUnits, bench.test.shop, bench.prompter});
         }},
        // The placing list's choices: "Enter your choice 1-4 below", and "Please enter your choice below (1-4)".
        {"Placement List Bottom Left Text choice.", "5", "1, 2, 3 or 4, please: 5 is none of them.", "4",
         [](Bench& bench, const auto& refuse) {
             // Set as a preference, which a printout that stores another applies again.
             storePreference(bench.test.workstation, &Settings::placingListBottomTextAsk, 1);
             refuse();
             printCutSheet(bench);
         }},
        {"Print Bend Shape OR REL Field OR Line Weight?", "0", "1, 2, 3 or 4, please: 0 is none of them.", "4",
         [](Bench& bench, const auto& refuse) {
             storePreference(bench.test.workstation, &Settings::placingListShapes, "A");
             storePreference(bench.test.workstation, &Settings::placingListRelColumn, "A");
             refuse();
             printCutSheet(bench);
         }},
        // "Weights: (T)agged lines or release (D)elivery Date (T/D)".
        {"Weights based on Tagged or Delivery Date?", "x", "T or D, please: X is none of them.", "t",
         [](Bench& bench, const auto& refuse) {
             bench.prompter.answer("Report on Production Barlists (.dat)", Answer::Yes);
             refuse();
             bench.prompter.answer("Print 'TAGGED'", Answer::No).type("Sort jobs", "0").type("job start line", "");
             runJobReport(bench.inHand(), bench.memory, bench.desk);
         }},
        // Choices 0 to 3 of how to sort the jobs.
        {"Sort jobs", "4", "0, 1, 2 or 3, please: 4 is none of them.", "1",
         [](Bench& bench, const auto& refuse) {
             bench.prompter.answer("Report on Production Barlists (.dat)", Answer::No);
             refuse();
             bench.prompter.type("job start line", "");
             runJobReport(bench.inHand(), bench.memory, bench.desk);
         }},
        // "(T/D/ALL)"; and then, for all dates, a material code of the list, or ALL, where an empty one cancels.
        {"Use a range of Tag Dates or Delivery Dates or ALL", "S", "T, D or ALL, please: S is none of them.", "ALL",
         [](Bench& bench, const auto& refuse) {
             toTheJobReportsLines(bench.prompter);
             bench.prompter.type("job start line", "1,1");
             refuse();
             bench.prompter.type("Select Material", "");
             runJobReport(bench.inHand(), bench.memory, bench.desk);
         }},
        {"Select Material", "zz", "A material code above, or ALL, please: ZZ is none of them.", "",
         [](Bench& bench, const auto& refuse) {
             toTheJobReportsLines(bench.prompter);
             bench.prompter.type("job start line", "1,1").type("Use a range of Tag Dates", "ALL");
             refuse();
             runJobReport(bench.inHand(), bench.memory, bench.desk);
         }},
        {"If you choose a particular material", "zz", "A material code above, or ALL, please: ZZ is none of them.", "",
         [](Bench& bench, const auto& refuse) {
             bench.prompter.type("Enter Starting Job Line #", "1")
                 .type("Enter Ending Job Line #", "1")
                 .type("Enter Starting Order Date", "ALL")
                 .type("Enter Starting tag Date", "ALL")
                 .type("Enter Starting Delivery Date", "ALL")
                 .type("Unshipped, Shipped, or All", "");
             refuse();
             runSizeBendChart(bench.inHand(), bench.memory, bench.desk);
             EXPECT_TRUE(bench.viewer.shown.empty());
         }},
        // Six breaks in whole feet, separated by commas.
        {"Enter 6 length breaks", "30,35", "30,35 is not 6 length breaks in whole feet, separated by commas.", "",
         [](Bench& bench, const auto& refuse) {
             bench.dialogs.jobPicks.push_back(std::vector<std::string>{"1234"});
             refuse();
             bench.prompter.answer("Production Report", Answer::No);
             runProductionReport(bench.inHand(), bench.memory, bench.desk);
             EXPECT_EQ(bench.memory.productionClassBreaks, "30,35,40,45,50,55");
         }},
        // "Please enter your choice below (0-8)", of which 0 sets no limit; an empty answer is none of them.
        {"Limit Report to a Range", "9", "A number from 0 to 8, please: 9 is none of them.", "0",
         [](Bench& bench, const auto& refuse) {
             toTheTrackingLimit(bench.prompter);
             refuse();
             pastTheTrackingLimit(bench.prompter);
             runJobTrackingReport(bench.inHand(), bench.memory, bench.desk);
             EXPECT_EQ(bench.printer.documents.size(), 2U);
         }},
        {"Limit Report to a Range", "", "A number from 0 to 8, please: nothing was typed.", "0",
         [](Bench& bench, const auto& refuse) {
             toTheTrackingLimit(bench.prompter);
             refuse();
             pastTheTrackingLimit(bench.prompter);
             runJobTrackingReport(bench.inHand(), bench.memory, bench.desk);
         }},
        // A range of dates runs from its first to its last, and one of numbers does not run down: refused at its end,
        // it is asked again from its start.
        {"Enter Ending Order Date Range", "03/01/26",
         "03/10/26 thru 03/01/26 is no range of dates: two dates, please, the first not after the second.", "02/01/26",
         [](Bench& bench, const auto& refuse) {
             toTheTrackingLimit(bench.prompter);
             bench.prompter.type("Limit Report to a Range", "1").type("Enter Starting Order Date Range", "03/10/26");
             refuse();
             bench.prompter.type("Enter Ending Order Date Range", "03/01/26");
             pastTheTrackingLimit(bench.prompter);
             runJobTrackingReport(bench.inHand(), bench.memory, bench.desk);
         }},
        {"Enter Ending Order # Range", "10",
         "20 thru 10 is no range: the ending number must not be below the starting one.", "5",
         [](Bench& bench, const auto& refuse) {
             toTheTrackingLimit(bench.prompter);
             bench.prompter.type("Limit Report to a Range", "5").type("Enter Starting Order # Range", "20");
             refuse();
             bench.prompter.type("Enter Ending Order # Range", "10");
             pastTheTrackingLimit(bench.prompter);
             runJobTrackingReport(bench.inHand(), bench.memory, bench.desk);
         }},
        {"Enter Ending Shipper # Range", "", "A start and an end, please: the end was empty.", "1",
         [](Bench& bench, const auto& refuse) {
             toTheTrackingLimit(bench.prompter);
             bench.prompter.type("Limit Report to a Range", "8").type("Enter Starting Shipper # Range", "1");
             refuse();
             bench.prompter.type("Enter Ending Shipper # Range", "9");
             pastTheTrackingLimit(bench.prompter);
             runJobTrackingReport(bench.inHand(), bench.memory, bench.desk);
         }},
        {"Enter Fab Location", "", "Fab Location, please: nothing was typed.", "SHOP",
         [](Bench& bench, const auto& refuse) {
             toTheTrackingLimit(bench.prompter);
             bench.prompter.type("Limit Report to a Range", "6");
             refuse();
             pastTheTrackingLimit(bench.prompter);
             runJobTrackingReport(bench.inHand(), bench.memory, bench.desk);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.box + (" " + row.refused));
        Bench bench;
        try {
            row.run(bench, [&] { bench.prompter.type(row.box, row.refused).type(row.why, row.taken); });
        } catch (const std::logic_error& box) {
            ADD_FAILURE() << box.what();
        }
        const std::vector<InputRequest>& inputs = bench.prompter.inputs;
        const auto again = std::ranges::find_if(
            inputs, [&](const InputRequest& input) { return input.text.starts_with(row.why + "\n\n"); });
        ASSERT_NE(again, inputs.end()) << "not asked again with why";
        EXPECT_TRUE(std::any_of(inputs.begin(), again, [&](const InputRequest& first) {
            return row.why + "\n\n" + first.text == again->text && first.title == again->title;
        })) << again->text;
    }
}

} // namespace
} // namespace torvik
