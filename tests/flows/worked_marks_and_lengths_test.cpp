#include "core/files/data_paths.h"
#include "core/lines/function_codes.h"
#include "support/function_keys.h"
#include "support/qt/running_program.h"
#include "support/straight_line.h"

#include <QTableView>
#include <QTest>

// Worked out by hand and typed into the real detailing screen: a line that takes another line's edit by their shared
// mark stays its function's bar, and the grid shows every length whole.
namespace torvik {
namespace {

class WorkedGrid : public RunningProgram {
protected:
    QTableView& grid() { return widgetNamed<QTableView>(window(), "zgrid"); }
    QModelIndex cellUnder(const QString& header, int line) {
        const QAbstractItemModel& page = *grid().model();
        int column = 0;
        while (column < page.columnCount() && page.headerData(column, Qt::Horizontal) != header) ++column;
        return page.index(line - 1, column);
    }
    std::string textUnder(const QString& header, int line) {
        return cellUnder(header, line).data().toString().trimmed().toStdString();
    }
    void typeInto(const QString& header, int line, const std::string& keys) {
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, grid().visualRect(cellUnder(header, line)).center());
        typeKeys(keys);
    }
};

struct SharedMarkCase {
    const char* name;
    FunctionCode code;
    PopupAnswers answers;
    const char* asked; ///< A question that the generator asks, and its answer.
    const char* answer;
    const char* header; ///< The column of the edit, and what is typed.
    const char* typed;
    Dim edited;
    // After the edit, on every line of the mark:
    Length after;   ///< the edited dimension,
    Length overall; ///< the overall width O,
    Length tagLen;  ///< and the tag and cut lengths.
    Length cutLen;
};

void PrintTo(const SharedMarkCase& worked, std::ostream* out) {
    *out << worked.name;
}

// A #5 panel 20-00 by 12-00, 2 inches clear, one door 3-00 by 7-00 at 1-00 from the left and 2-06 up, five diagonal
// bars of 4-00 given to its lower and upper left corners (3 and 2). Both run out past the panel's edge a foot away,
// so each is bent (type 3): a crank C of 47 rising H = K = 33 (47 / 1.414 = 33.2) and a leg D of 145, O = D + K =
// 178, 4-00 in all; they are alike, so both are marked 501. D typed 3-00 on a new line of mark 501: D = 144; O comes to
// 144 + 33 = 177, within 1 % of the 178 there, which stands; the tag length C + D = 191 quarters goes to the whole
// inch, up for three quarters: 192, 4-00. Its one bend takes nothing off, as the generated bars have it (cut = tag).
// Three #5 runs of 10-00 (20-00 stock, 2-00 laps) hooked 4-00 at both ends: its bars (type 2, A = G = 4-00, B =
// 10-00, no O) share mark 501: a tag of 4-00 + 10-00 + 4-00 = 18-00 (864) and a cut of 852, the tag less the deductions
// of its two 90-degree bends of a #5 bar, 12 quarters, whatever B is. B typed 12-00 (576): tag 4-00 + 12-00 + 4-00 =
// 20-00 (960), cut 960 - 12 = 948.
// clang-format off
const SharedMarkCase sharedMarkCases[] = {
    {"PanelDiagonals", FunctionCode::Panl,
     {{1, "20-00"}, {2, "12-00"}, {3, "-02"}, {13, "3-00"}, {14, "7-00"}, {15, "1-00"}, {16, "2-06"}, {23, "4-00"},
      {28, "5"}, {29, "5"}},
     "Opening #1", "{Ctrl+A}12{Enter}", "  D  ", "3-00", Dim::D, 144, 178, 192, 192},
    {"HookedRuns", FunctionCode::Line,
     {{1, "10-00"}, {4, "20-00"}, {5, "2-00"}, {6, "3"}, {7, "4-00"}, {8, "4-00"}},
     nullptr, nullptr, "  B  ", "12-00", Dim::B, 576, 0, 960, 948},
};
// clang-format on

class SharedMark : public WorkedGrid, public testing::WithParamInterface<SharedMarkCase> {
protected:
    void typeFunction(const std::string& keys, const PopupAnswers& answers) {
        const SharedMarkCase& worked = GetParam();
        // A new line asks first how it starts; a line typed again over its code only its inputs.
        if (!answers.empty() && worked.code == FunctionCode::Panl)
            dialogs.type("PANL Initialization", "{Enter}").type("Panel ID", "{Enter}");
        else if (!answers.empty())
            dialogs.type("Bar Size", "5{Enter}");
        dialogs.type("functionInputs", answers.empty() ? "{PgDown}" : keysFor(worked.code, answers));
        if (worked.asked) dialogs.type(worked.asked, worked.answer);
        typeKeys(keys);
    }
    std::vector<LineNo> linesOfMark501() {
        std::vector<LineNo> found;
        for (LineNo at = 1; at <= list().size(); ++at)
            if (list()[at].mark.trimmed() == "501") found.push_back(at);
        return found;
    }
};

TEST_P(SharedMark, KeepsEachLineTheBarOfItsFunction) {
    const SharedMarkCase& worked = GetParam();
    openRelease();
    typeFunction(std::string(functionCodeText(worked.code)) + "{Enter}", worked.answers);
    const std::vector<LineNo> bars = linesOfMark501();
    ASSERT_FALSE(bars.empty());
    std::vector<BarlineRecord> before;
    for (const LineNo at : bars) before.push_back(list()[at]);
    const int group = list()[1].functionGroup;
    ASSERT_GT(group, 0);
    for (const BarlineRecord& bar : before) ASSERT_EQ(bar.functionGroup, group);

    // The new line is the blank one that follows the function's bars.
    LineNo added = 1;
    while (added <= list().size() && list()[added].functionGroup == group) ++added;
    ASSERT_EQ(added, list().size());
    ASSERT_TRUE(list()[added].szGr.blank());
    shop().settings.markCopyOffer = true;
    typeInto("Qty", added, "1{Enter}");
    dialogs.type("Copy from Line", "y");
    typeInto("Mark", added, "501{Enter}");
    dialogs.type("Change ALL Matching Mark Lines -- Mark 501", "y");
    typeInto(worked.header, added, std::string(worked.typed) + "{Enter}");

    for (std::size_t i = 0; i < bars.size(); ++i) {
        const BarlineRecord& bar = list()[bars[i]];
        SCOPED_TRACE(bars[i]);
        EXPECT_EQ(bar.dim[worked.edited], worked.after);
        EXPECT_EQ(bar.dim[Dim::O], worked.overall);
        EXPECT_EQ(bar.tagLen, worked.tagLen);
        EXPECT_EQ(bar.cutLen, worked.cutLen);
        EXPECT_EQ(bar.functionGroup, group);
        EXPECT_EQ(bar.qty, before[i].qty);
        EXPECT_EQ(bar.comment, before[i].comment);
        EXPECT_EQ(bar.callNo, before[i].callNo);
    }
    EXPECT_EQ(list()[added].dim[worked.edited], worked.after);
    EXPECT_EQ(list()[added].tagLen, worked.tagLen);
    EXPECT_EQ(list()[added].functionGroup, 0);

    // The function puts its own bars back in their places, as its inputs make them; the new line stays as typed.
    const int size = list().size();
    typeInto("Code", 1, "");
    typeFunction("{Home}" + std::string(functionCodeText(worked.code)) + "{Enter}", {});
    EXPECT_EQ(list().size(), size);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        EXPECT_EQ(list()[bars[i]].functionGroup, group);
        EXPECT_EQ(list()[bars[i]].dim, before[i].dim);
    }
    EXPECT_EQ(list()[added].dim[worked.edited], worked.after);
    EXPECT_EQ(list()[added].functionGroup, 0);
}

INSTANTIATE_TEST_SUITE_P(WorkedByHand, SharedMark, testing::ValuesIn(sharedMarkCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct LongLengthCase {
    const char* name;
    bool metric;
    const char* typed;
    Length stored;
    const char* shown;
    const char* shownInTheOtherUnit; ///< By the Length Mode button.
};

void PrintTo(const LongLengthCase& worked, std::ostream* out) {
    *out << worked.name;
}

// A TagLen cell takes six characters typed, so of 9999-99 the last 9 is not taken: 9999-9 is 9999 feet and 9 inches,
// (9999 x 12 + 9) x 4 = 479988 quarters, whose grid form is 9999-09 and a blank for no quarter. 10007 is feet,
// 10007 x 48 = 480336, 10007-00. In a metric job a point reads metres: 9999.9 is 9999900 mm, seven figures.
// The Length Mode button shows the other unit: quarters x 25.4 / 4 to the nearest millimetre (479988 gives 3047923.8,
// 480336 gives 3050133.6), millimetres x 4 x 0.03937 to the nearest quarter (999999 gives 157479.8, 157480 quarters,
// 3280 ft 10 in; 9999900 gives 1574784.25, 32808 ft 0 in).
const LongLengthCase longLengthCases[] = {
    {"FourFiguresOfFeetAndTwoOfInches", false, "9999-99", 479988, "9999-09", "3047924"},
    {"FiveFiguresOfFeet", false, "10007", 480336, "10007-00", "3050134"},
    {"SixFiguresOfMillimetres", true, "999999", 999999, "999999", "3280-10"},
    {"SevenFiguresOfMillimetres", true, "9999.9", 9999900, "9999900", "32808-00"},
};

class LongLength : public WorkedGrid, public testing::WithParamInterface<LongLengthCase> {};

TEST_P(LongLength, IsStoredByTheLengthRulesAndShownWhole) {
    const LongLengthCase& worked = GetParam();
    start();
    BarListHeader header = headerOfRelease("1234-1");
    if (worked.metric) {
        header.job.lenIm = "M";
        header.job.szIsh = "S";
    }
    Workstation& station = application->workstation();
    const std::vector lines{straightLine(1, worked.metric ? "16" : "5", worked.metric ? 3000 : 10 * 48)};
    station.store.saveBarList(barListFilePath("1234-1", shop().settings), header, lines);
    picks("1234-1");
    keepsTextHeight().type("Browse for Prototype", "n");
    window().chooseFirstRelease();
    ASSERT_EQ(window().contents().units().metric(), worked.metric);

    typeInto("TagLen", 1, std::string(worked.typed) + "{Enter}");
    EXPECT_EQ(list()[1].tagLen, worked.stored);
    EXPECT_EQ(textUnder("TagLen", 1), worked.shown);
    dialogs.type("Reverse Length Mode", "n");
    clickButton(window(), "cmdLenmode");
    EXPECT_EQ(textUnder("TagLen", 1), worked.shownInTheOtherUnit);
    EXPECT_EQ(list()[1].tagLen, worked.stored);
}

INSTANTIATE_TEST_SUITE_P(WorkedByHand, LongLength, testing::ValuesIn(longLengthCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace torvik
