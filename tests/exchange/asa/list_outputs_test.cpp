/*
 * Holds the outputs of a bar list to one rule: while a mark names two different bars, nothing is
 * made and one message says which lines are meant. Each entry of outputCases sets one output going
 * on a fresh ListOutputs and returns whether it made something; the single parameterised test then
 * compares the message, a common text with the entry's own words in it. A new output joins by
 * adding an entry.
 */
#include "barlist/commands/print_selection.h"
#include "barlist/grid/asa_offer.h"
#include "barlist/list/release_contents.h"
#include "core/files/file_access.h"
#include "exchange/asa/asa_export.h"
#include "print/detailing/detailing_printout.h"
#include "support/recording_printer.h"
#include "support/starter_shop.h"
#include "support/stored_release.h"
#include "support/straight_line.h"

#include <gtest/gtest.h>

#include <functional>

namespace torvik {
namespace {

/// Mark 401 stands for a bar of 10-00 on line 1 and one of 12-00 on line 3; line 2 is still to be marked.
struct ListOutputs {
    ListOutputs() {
        release.job.jobNumber = "1234";
        release.release.releaseNumber = "1234-7";
        list[3].tagLen = 12 * quartersPerFoot;
    }

    DetailingRelease detailing() const { return {release.job, release.release, list.lines(), imperialUnits}; }

    TestWorkstation station;
    RecordingPrinter printer;
    ReleaseContents release;
    BarList list{{tenFootBars(2, "401"), tenFootBars(3, "Changeme"), tenFootBars(4, "401")}};
};

struct OutputCase {
    const char* name;
    const char* title;
    const char* nothing; ///< how the closing sentence begins
    const char* again;   ///< and how it ends
    /// Runs the output; true when it made something.
    std::function<bool(ListOutputs&)> run;
};

// Each output of the list names the mark of two bars, and the line still to be marked, in the same words, and makes
// nothing of it: no page goes to the printer, and no exchange file is written.
const OutputCase outputCases[] = {
    {"BarList", "Barlist NOT Printed", "Nothing is printed", "print again",
     [](ListOutputs& o) {
         // The chooser accepts whatever it is offered, so an empty result cannot come from a user
         // who cancelled; stoppedByMarks says that the marks were the cause.
         const LinesToPrint chosen =
             chooseLinesToPrint(o.list, imperialUnits, o.station.shop, o.station.prompter, [](auto&) { return true; });
         EXPECT_TRUE(chosen.stoppedByMarks);
         return chosen.lines.has_value();
     }},
    {"PlacementList", "Detailing List NOT Printed", "Nothing is printed", "print again",
     [](ListOutputs& o) {
         printDetailingLists(o.detailing(), o.station, o.printer, [](DetailingChoices choices) { return choices; });
         // An opened printer dialog counts as much as a printed document: the marks have to be
         // checked before the printer is asked for.
         return !o.printer.dialogs.empty() || !o.printer.documents.empty();
     }},
    {"LabelList", "Detailing List NOT Printed", "Nothing is printed", "print again",
     [](ListOutputs& o) {
         printDetailingLists(o.detailing(), o.station, o.printer, [](DetailingChoices choices) {
             choices.layout = DetailingLayout::LabelList;
             return choices;
         });
         return !o.printer.dialogs.empty() || !o.printer.documents.empty();
     }},
    {"BendingDetails", "Detailing List NOT Printed", "Nothing is printed", "print again",
     [](ListOutputs& o) {
         printBendingDetails(o.detailing(), o.station, o.printer);
         return !o.printer.dialogs.empty() || !o.printer.documents.empty();
     }},
    {"ExchangeFile", "File Creation", "No file is created", "create the file again",
     [](ListOutputs& o) {
         const std::string path = storeRelease("1234-7", {o.list.lines().begin(), o.list.lines().end()}, o.station);
         // The prompts get their answers, so a missing answer cannot be what keeps the file from
         // being made.
         o.station.prompter.type("Comment/Address Record # 1", "").type("3B Reference", "");
         const bool written = asaFileCreate({"AB", "L1.A", "1234", "7"}, path, o.release, o.station);
         // Looked up here as well, since the return value alone would not show a file left behind.
         EXPECT_FALSE(fileIsThere("C:\\ASAFILES\\L1.A", o.station.disk));
         return written;
     }},
};

class ListOutput : public testing::TestWithParam<OutputCase> {};

TEST_P(ListOutput, MakesNothingWhileAMarkNamesTwoBars) {
    const OutputCase& c = GetParam();
    ListOutputs outputs;
    EXPECT_FALSE(c.run(outputs));
    const ScriptedPrompter& prompter = outputs.station.prompter;
    // One message covers both findings, the mark of two bars first and the mark still to be given
    // after it.
    ASSERT_EQ(prompter.messages.size(), 1U);
    EXPECT_EQ(prompter.messages[0].title, c.title);
    EXPECT_EQ(prompter.messages[0].text,
              std::string("Mark 401 names more than one bar: Lines 1, 3\n\nChangeme, a Mark still to be given: Line 2"
                          "\n\n") +
                  c.nothing +
                  " while a mark names more than one bar. Make the lines of each mark named above one bar (edit one "
                  "of them and answer Yes to \"Change ALL Matching Mark Lines\"), or give some of them another mark, "
                  "then " +
                  c.again + ".");
    EXPECT_TRUE(prompter.questions.empty()) << prompter.questions.front().title;
}

// The prefix is empty and the entry's name becomes the test's, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(, ListOutput, testing::ValuesIn(outputCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace torvik
