/*
 * Takes each detailing function code through its life in the running program: entered, answered,
 * changed, saved and found again after a restart. A table gives each code its answers, a change
 * and the piece counts expected before and after; the parameterized test pairs a row with the
 * program's own code table by position. Dialog answers are queued before the keys that open the
 * dialogs, since the dialogs run while those keys are being typed. The tests after it cover
 * closing the screen behind an open dialog, the prompt under the grid, and typing over a code.
 */
#include "barlist/functions/popup/function_popup.h"
#include "barlist/functions/prompts/prompt.h"
#include "core/lines/line_weight.h"
#include "support/function_keys.h"
#include "support/function_lines.h"
#include "support/qt/running_program.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace torvik {
namespace {

// Says what the test expects of the marks: none before or after the change, some after it, or the
// same ones as before it. Kept also queues a yes to the question whether to match them.
enum class Marks {
    None,  ///< The bars are straight, or left for the detailer to mark.
    Fresh, ///< The changed bars are marked anew, without a question.
    Kept,  ///< Only their number changes, so their old marks are offered.
};

// One row of the table. Empty answers end the test once the code has been entered. For LINE the
// answers give 22 + 11 = 33 pieces; changing input 2 from 10-00 to 5-00 leaves 12 + 6 = 18.
struct CodeCase {
    std::string code;
    PopupAnswers answers{}; ///< As the pop-up shows them.
    int pieces = 0;
    // Holds just the inputs that are typed anew; the others keep what answers gave them.
    PopupAnswers change{};
    int piecesAfter = 0;
    Marks marks = Marks::None;
};

// Answers shared by several codes, keyed by the number of the input in the pop-up. Changing one of
// these sets changes each row that uses it, so the piece counts of those rows have to be worked
// out again.
const PopupAnswers mat = {{1, "30-00"}, {2, "10-00"}, {3, "1-00"}, {4, "20-00"}, {5, "2-00"}};
const PopupAnswers ties = {{1, "2-04"}, {2, "1-10"}, {3, "10-04"}, {4, "1-00"}, {6, "-02"}};
const PopupAnswers hoops = {{1, "2-04"}, {2, "10-04"}, {3, "1-00"}, {4, "20-00"}, {5, "1-06"}, {7, "-02"}};

// Inserting does not replace a key that is there, so on a clash the first set wins. Whoever wants
// the changed answers to count must pass them first.
PopupAnswers with(PopupAnswers answers, const PopupAnswers& more) {
    answers.insert(more.begin(), more.end());
    return answers;
}

// clang-format off
const CodeCase codeCases[] = {
    {"NONE"},
    {"LINE", {{1, "50-00"}, {2, "10-00"}, {3, "1-00"}, {4, "20-00"}, {5, "2-00"}, {9, "-02"}}, 22 + 11, {{2, "5-00"}}, 12 + 6},
    {"GRID", with(mat, {{6, "1-00"}}), 22 + 31, {{12, "2"}}, 44 + 62, Marks::Kept},
    {"VARY", {{1, "10-00"}, {2, "6-00"}, {3, "4-00"}, {4, "1-00"}}, 5, {{4, "2-00"}}, 3},
    {"DNUT", {{1, "12-00"}, {2, "11-00"}, {3, "1-00"}, {4, "20-00"}, {5, "2-00"}}, 5 + 4, {{2, "12-00"}}, 5, Marks::Fresh},
    {"CIRC", {{1, "10-00"}, {2, "2-00"}}, 4, {{8, "2"}}, 8},
    {"RADI", {{1, "10-00"}, {2, "1-00"}}, 64, {{2, "2-00"}}, 33},
    {"SPRL", {{1, "2-06"}, {2, "10-00"}, {3, "-06"}}, 2, {{7, "+2"}}, 2},
    {"MESH", {{1, "40-00"}, {2, "20-00"}, {3, "10"}}, 6, {{2, "10-00"}}, 3},
    {"RTI", ties, 11, {{4, "-06"}}, 21, Marks::Kept},
    {"RTIS", ties, 11, {{4, "-06"}}, 21, Marks::Kept},
    {"CTI", hoops, 11, {{3, "-06"}}, 21, Marks::Kept},
    {"CTIS", hoops, 11, {{3, "-06"}}, 21, Marks::Kept},
    {"3RT", ties, 3 * 11, {{4, "-06"}}, 3 * 21},
    {"3RTS", ties, 3 * 11, {{4, "-06"}}, 3 * 21},
    {"BDT", ties, 2 * 11, {{4, "-06"}}, 2 * 21},
    {"BDTS", ties, 2 * 11, {{4, "-06"}}, 2 * 21},
    {"COLV", {{1, "30-00"}, {4, "20-00"}, {5, "2-00"}, {6, "8"}}, 16, {{6, "4"}}, 8},
    {"BEAM", {{1, "13"}, {2, "-02"}, {3, "1-00"}, {4, "10-00"}, {5, "1-00"}, {9, "5"}, {10, "6"}, {13, "3"}, {14, "1-00"},
              {15, "2-00"}, {24, "1-00"}, {30, "GB1"}, {31, "2"}, {32, "2"}}, 4 + 11, {{31, "3"}}, 5 + 11, Marks::Fresh},
    {"PANL", {{1, "20-00"}, {2, "12-00"}, {3, "-02"}, {6, "4"}, {7, "4"}, {8, "2-00"}, {9, "2-00"}, {56, "-06"}, {58, "P1"}},
     7 + 11, {{32, "2"}}, 14 + 22},
    {"GRIX", with(mat, {{10, "4"}, {11, "2-00"}}), 22 + 16, {{16, "2"}}, 44 + 32},
    {"MLEN", {{1, "4-06"}, {2, "1-00"}, {4, "10-00"}, {5, "2-06"}, {10, "-03"}}, 5, {{2, "2-00"}}, 3},
    {"OCTA", {{4, "2-00"}, {5, "20-00"}, {11, "10-00"}}, 12, {{7, "2"}}, 24},
    {"CMUV", {{1, "12-00"}, {3, "20-00"}, {4, "4-00"}, {6, "4-00"}, {7, "2-00"}}, 6 * 3, {{4, "2-00"}}, 11 * 3},
    {"MACR", {{3, "4"}, {4, "1"}, {5, "10-00"}, {6, "1-00"}}, 4, {{3, "6"}}, 6},
    {"C"},
    {"HEXA", {{2, "4-00"}, {4, "2-00"}, {5, "20-00"}}, 8, {{7, "2"}}, 16},
    // A range is laid over an outline that the detailer picks in the drawing: tests/cad/runs lay one.
    {"RANG", {}, 0, {}, 0},
    {"ELLI", {{1, "12-00"}, {2, "8-00"}, {5, "60-00"}, {6, "2-00"}}, 5, {{5, "20-00"}}, 4, Marks::Fresh},
    {"DRPR", {{1, "30-00"}, {2, "-03"}, {3, "-03"}, {4, "2-06"}, {5, "-03"}, {7, "6"}, {8, "8"}, {10, "60-00"}, {45, "1-00"},
              {53, "3"}, {55, "4"}}, 6 + 31, {{7, "8"}}, 8 + 31, Marks::Kept},
    {"COLM", {{1, "1-06"}, {2, "1-06"}, {3, "-02"}, {4, "1-06"}, {5, "1-06"}, {10, "12-00"}, {11, "8"}, {15, "3-04"},
              {16, "8"}, {17, "2"}, {18, "2"}, {25, "2"}, {26, "2"}, {33, "3"}, {34, "T2"}, {38, "1-00"}, {53, "Y"}},
     4 + 13, {{38, "-06"}}, 4 + 25, Marks::Kept},
    {"FCON", {{2, "CF1"}, {3, "2-00"}, {4, "1-00"}, {11, "3"}, {12, "5"}, {13, "20-00"}, {14, "2-00"}, {19, "4"}, {20, "1-00"},
              {23, "-03"}, {33, "50-06"}, {51, "-06"}}, 9 + 51, {{11, "4"}}, 12 + 51},
    {"STIF", {{1, "2"}, {2, "1-00"}, {3, "10-00"}, {26, "5"}, {29, "3"}, {35, "-06"}, {38, "1-00"}}, 4 + 11, {{1, "3"}},
     6 + 11, Marks::Kept},
    {"FPAD", {{1, "F6"}, {3, "6-00"}, {4, "6-00"}, {5, "2-00"}, {10, "5"}, {13, "1-00"}}, 2 * 7, {{13, "-06"}}, 2 * 12},
};
// clang-format on

/// The test's parameter is the code's place in the pick list.
class FunctionCodeFlow : public RunningProgram, public testing::WithParamInterface<std::size_t> {
protected:
    /// Every other code is picked from the list.
    void enterCode() {
        // Even places use the list and odd ones type the code, so both ways are covered without
        // running each code twice: GRID at place 2 is picked, LINE at place 1 is typed.
        const bool picked = GetParam() % 2 == 0;
        if (picked) {
            std::string downs;
            // The pick list opens on its first row, so the place in the table is also the number
            // of Down keys: GRID takes two.
            for (std::size_t row = 0; row < GetParam(); ++row) downs += "{Down}";
            dialogs.type("functionCodeList", downs + "{Enter}");
        }
        // The answers are queued in the order in which the program asks, so the questions before
        // the pop-up stand above the pop-up's own.
        if (code == FunctionCode::Sprl) dialogs.type("Enter quantity", "2{Enter}");
        if (code == FunctionCode::Panl) dialogs.type("PANL Initialization", "{Enter}").type("Panel ID", "{Enter}");
        // Codes that count as elements are not asked for one bar size ahead of the pop-up, and
        // MESH takes a mesh style in place of a bar number.
        if (!example.answers.empty() && !fcnIndexIsElement(code))
            dialogs.type("Bar Size", code == FunctionCode::Mesh ? "SW2.1{Enter}" : "5{Enter}");
        if (code == FunctionCode::Rang) {
            // The drawing asks for the outline; without one the detailer gives the size up.
            dialogs.type("Bar Size", "5{Enter}");
            // Must be set up before the code is typed, because the pick starts while those keys
            // are still being handled.
            cancelTheNextPickInTheDrawing();
            dialogs.type("Try again to pick", "n")
                .type("you must pick a structure", "{Enter}")
                .type("Bar Size", "{Enter}");
        }
        if (!example.answers.empty()) dialogs.type("functionInputs", keysFor(code, example.answers));
        // Comes last, as these keys open the dialogs queued above. A question mark in place of a
        // code opens the pick list.
        typeKeys((picked ? "?" : example.code) + "{Enter}");
    }

    void cancelTheNextPickInTheDrawing() {
        // The window owns the timer, so it goes with the window if the drawing never asks.
        auto* poll = new QTimer(&window());
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll] {
            // While the detailing window is in front, the drawing is not waiting for a pick yet;
            // the timer tries again 20 ms later.
            if (window().inFront()) return;
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->objectName() != "drawingWindow" || !top->isVisible()) continue;
                QTest::keyClick(top, Qt::Key_Escape);
                // One Escape is enough. A timer left running would cancel later picks as well.
                poll->deleteLater();
                return;
            }
        });
        poll->start(20);
    }

    void changeAnswer() {
        if (code == FunctionCode::Sprl) dialogs.type("Enter quantity", "2{Enter}");
        // Types the changed inputs alone into a pop-up that already holds the earlier answers.
        dialogs.type("functionInputs", keysFor(code, example.change));
        if (example.marks == Marks::Kept) dialogs.type("Match Marks?", "y");
        // Goes back to the code's cell and types the same code over it, which asks the questions
        // again.
        typeKeys((code == FunctionCode::Rang ? "{Left}" : "{Home}") + example.code + "{Enter}");
    }

    double pieces() {
        double sum = 0;
        for (const BarlineRecord& line : list().lines()) sum += lineTotalPieces(line);
        return sum;
    }

    // Lines without a mark are left out, so an empty result means that no line has one.
    Texts marks() {
        Texts given = marksOf(list().lines());
        std::erase(given, "");
        return given;
    }

    QString weight() {
        // The total is brought up to date by this button, so it is pressed before the label is
        // read.
        clickButton(window(), "cmTotwtrefresh");
        return widgetNamed<QLabel>(window(), "txtWtrunningtotal").text();
    }

    // Saves before closing, then starts a new program on the same data and takes the release that
    // its picker offers.
    void saveAndReopen() {
        clickButton(window(), "cmdSavefile");
        ASSERT_TRUE(window().close());
        start();
        picks("");
        keepsTextHeight();
        window().chooseFirstRelease();
    }

    // The same index reads both tables, so the rows of codeCases have to stand in the order of
    // functionCodeTable.
    const CodeCase& example = codeCases[GetParam()];
    const FunctionCode code = functionCodeTable()[GetParam()].code;
};

TEST_P(FunctionCodeFlow, IsAnsweredChangedAndFoundAgainAfterARestart) {
    // A code added to one table alone would shift or overrun the pairs, so the sizes are compared
    // before anything else.
    ASSERT_EQ(std::size(codeCases), functionCodeTable().size());
    openRelease();
    // The total of the list before any bars, to compare with later.
    const QString noWeight = weight();
    enterCode();
    ASSERT_EQ(functionCodeOf(list()[1]), code);
    // NONE, C and RANG have no answers here and are done once the line holds their code.
    if (example.answers.empty()) return;

    const Texts firstMarks = marks();
    const QString firstWeight = weight();
    ASSERT_EQ(pieces(), example.pieces);
    EXPECT_EQ(firstMarks.empty(), example.marks == Marks::None);
    EXPECT_EQ(firstWeight != noWeight, example.pieces > 0);

    changeAnswer();
    ASSERT_EQ(pieces(), example.piecesAfter);
    // Catches what the count cannot: SPRL has 2 pieces before and after its change, but their
    // weight differs.
    EXPECT_EQ(weight() != firstWeight, example.pieces > 0);
    // Fresh marks need only exist. In the other cases the marks must equal the first ones, which
    // for None means that both are empty.
    EXPECT_TRUE(example.marks == Marks::Fresh ? !marks().empty() : marks() == firstMarks);

    // Taken before the restart, as list() afterwards reads the new program's window.
    const Texts bars = barsOf(list().lines());
    saveAndReopen();
    EXPECT_EQ(barsOf(list().lines()), bars);
    // Built straight from the line that was read back, so its texts come from the saved answers
    // and not from a pop-up left over from before.
    const FunctionPopup reopened(list()[1], window().contents().release, window().contents().units(), shop());
    // The change is passed first and so wins: for LINE, input 2 must read 5-00, not the 10-00 of
    // the first answers.
    for (const auto& [input, text] : with(example.change, example.answers))
        EXPECT_EQ(reopened.text(input), text) << "input " << input;
}

using FunctionDialogFlow = RunningProgram;

// Closing the screen behind the list or the pop-up would lose what they are about to give the line.
TEST_F(FunctionDialogFlow, TheScreenStaysOpenUntilTheListOrThePopupIsLeft) {
    openRelease();
    // Queues a dialog that tries to close the window behind it, checks that the window is still
    // there and then types on. The keys are captured by value because the step runs after this
    // helper has returned.
    const auto closesScreen = [this](const char* dialog, const char* keys) {
        dialogs.expect(dialog, [this, keys](QDialog&) {
            window().windowHandle()->close();
            EXPECT_TRUE(window().isVisible());
            typeKeys(keys);
        });
    };
    closesScreen("functionCodeList", "{Esc}");
    // This notice appears while the list is still open, in answer to the attempt to close.
    dialogs.type("Please leave the detailing function code list", "{Enter}");
    typeKeys("?{Enter}");
    dialogs.type("Detailing Function: VARY", "5{Enter}");
    closesScreen("functionInputs", "10-00{Enter}6-00{Enter}4-00{Enter}1-00{PgDown}");
    dialogs.type("Please leave the detailing function code", "{Enter}");
    typeKeys("VARY{Enter}");
    EXPECT_EQ(functionCodeOf(list()[1]), FunctionCode::Vary);
    EXPECT_EQ(list().size(), 1 + 1 + 5 + 1); // a heading and (48" - 1) \ 12" + 2 runs, then a new line
    // With no dialog open, the same window closes.
    EXPECT_TRUE(window().close());
}

// The line under the grid follows the cursor through the questions, and goes back to the column's text after them.
TEST_F(FunctionDialogFlow, TheLineUnderTheGridSaysWhatEachQuestionTakes) {
    openRelease();
    const auto prompt = [this] { return widgetNamed<QLabel>(window(), "FieldPrompt").text().toStdString(); };
    const std::string codeColumn = prompt();
    std::vector<std::string> shown;
    dialogs.type("Bar Size", "5{Enter}");
    dialogs.expect("functionInputs", [&](QDialog&) {
        shown.push_back(prompt());
        typeKeys("50-00{Enter}");
        shown.push_back(prompt());
        // Two Enters pass over input 3 and stop at input 4.
        typeKeys("{Enter}{Enter}");
        shown.push_back(prompt()); // the stock length
        typeKeys("{Esc}");
    });
    typeKeys("LINE{Enter}");
    // Stops here if the pop-up never ran, since the lines below index into shown.
    ASSERT_EQ(shown.size(), 3U);
    EXPECT_TRUE(shown[0].starts_with("LINE 1: Length  - a length, 25-6 is 25 ft 6 in.")) << shown[0];
    EXPECT_TRUE(shown[1].starts_with("LINE 2: Span  - a length")) << shown[1];
    EXPECT_TRUE(shown[2].starts_with("LINE 4: Stock  - a length, 25-6 is 25 ft 6 in, or - for the stock length"))
        << shown[2];
    EXPECT_EQ(prompt(), codeColumn);
}

// Typing over a function line's code is how its questions are asked again: the cell shows what is typed until Enter,
// and the line keeps its code and its bars unless the answers change them.
TEST_F(FunctionDialogFlow, AnyLetterOverTheCodeAsksTheQuestionsAgainAndKeepsTheCode) {
    openRelease();
    dialogs.type("Bar Size", "5{Enter}");
    dialogs.type("functionInputs", "50-00{Enter}10-00{Enter}1-00{PgDown}");
    typeKeys("LINE{Enter}");
    const std::size_t lines = list().size();
    // X and Z begin no code of the table, C is a code itself, M begins several, and l is LINE's
    // own letter in lower case.
    for (const char* letter : {"X", "l", "C", "M", "Z"}) {
        // Counted anew for each letter, so a pop-up that opens twice or not at all is told with
        // the letter that caused it.
        int asked = 0;
        dialogs.expect("functionInputs", [&](QDialog&) {
            ++asked;
            typeKeys("{Esc}");
        });
        typeKeys(std::string("{Home}") + letter + "{Enter}");
        EXPECT_EQ(asked, 1) << letter;
        EXPECT_EQ(functionCodeOf(list()[1]), FunctionCode::Line) << letter;
        EXPECT_EQ(list().size(), lines) << letter;
    }
}

// The range leaves out its end, so the places run from 0 to the last row. The code becomes the
// test's name, which must therefore be letters and digits and differ in each row.
INSTANTIATE_TEST_SUITE_P(EveryCode, FunctionCodeFlow, testing::Range<std::size_t>(0, std::size(codeCases)),
                         [](const auto& place) { return codeCases[place.param].code; });

} // namespace
} // namespace torvik
