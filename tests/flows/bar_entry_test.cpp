/*
 * Drives the detailing screen with typed keys and mouse clicks, then checks the grid's text, the
 * bar list behind it and the cursor. Answers to boxes are lined up in dialogs before the keys that
 * bring the boxes up, so their order must follow the order in which the boxes appear. Rows in the
 * grid helpers count from 1 on the page shown, while list() and the cursor count lines of the
 * whole release.
 */
#include "support/qt/running_program.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace torvik {
namespace {

constexpr Length foot = quartersPerFoot;
constexpr Length inch = quartersPerInch;

/// Keys typed into the real detailing screen.
class BarEntryFlow : public RunningProgram {
protected:
    QTableView& grid() { return widgetNamed<QTableView>(window(), "zgrid"); }
    bool shows(const char* widget) { return widgetNamed(window(), widget).isVisible(); }
    Cell cursor() { return window().cursorCell(); }

    // Columns are found by their heading, because switching to accessories changes the headings.
    // The heading must match exactly, blanks included, as in "  A  ". One that is not found leaves
    // column one past the last.
    QModelIndex cellUnder(const QString& header, int row) {
        const QAbstractItemModel& page = *grid().model();
        int column = 0;
        while (column < page.columnCount() && page.headerData(column, Qt::Horizontal) != header) ++column;
        return page.index(row - 1, column);
    }
    std::string textUnder(const QString& header, int row) {
        return cellUnder(header, row).data().toString().trimmed().toStdString();
    }
    void click(const QString& header, int row) {
        // The click goes to the viewport, since visualRect gives its place in the viewport's
        // coordinates. The cell must be on the page shown.
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, grid().visualRect(cellUnder(header, row)).center());
    }
    std::string textInBox(const QDialog& dialog, const char* box) {
        return widgetNamed<QLineEdit>(dialog, box).text().toStdString();
    }
};

TEST_F(BarEntryFlow, StraightBarsAreTypedOnTheNumberPad) {
    openRelease();
    // The keys are those of a number pad: + ends a line early, 3*4 is worked out to 12, an empty
    // Enter at the size repeats the 5 above, and the point in 7.063 stands for the dash.
    typeKeys("{Enter}12{Enter}5{Enter}20-6+{Enter}3*4{Enter}{Enter}7.063+");
    EXPECT_EQ(quantities(), (Quantities{12, 12, 0}));
    EXPECT_EQ(list()[1].tagLen, 20 * foot + 6 * inch);
    EXPECT_EQ(textUnder("Sz/Gr", 2), "5");
    EXPECT_EQ(textUnder("TagLen", 2), "7-063");
    EXPECT_EQ(cursor(), (Cell{3, Field::Code}));
    EXPECT_EQ(widgetNamed<QLabel>(window(), "txtWhichline").text(), " 3 Lines");
}

TEST_F(BarEntryFlow, TheColumnsAreHeadedAsTheShopKnowsThem) {
    openRelease();
    QStringList headers;
    for (int column = 0; column < grid().model()->columnCount(); ++column)
        headers << grid().model()->headerData(column, Qt::Horizontal).toString();
    // The other tests look cells up by these texts, so a changed heading breaks them too.
    EXPECT_EQ(headers,
              (QStringList{"F",     "L",      "Ep",     "Ca#",   "C",     "X",     "Rq",    "Lin",   "Code",  "Qty",
                           "Sz/Gr", "TagLen", "CutLen", "Mark",  "Typ",   "Note",  "  A  ", "  B  ", "  C  ", "  D  ",
                           "  E  ", "  F  ",  "  G  ",  "  J  ", "  O  ", "  H  ", "  K  ", "  R  "}));
}

TEST_F(BarEntryFlow, ARefusedOrAbandonedEntryLeavesTheCellAsItWas) {
    // Each of the counting lines has its own line number as its quantity, so a quantity tells
    // which line is where.
    openRelease(countingLines(2));
    typeKeys("{Enter}100000{Down}100000{F12}9{Esc}");
    EXPECT_EQ(cursor(), (Cell{1, Field::Qty}));
    EXPECT_EQ(textUnder("Qty", 1), "1");
    EXPECT_TRUE(shows("cmdMiscmenu"));
}

TEST_F(BarEntryFlow, AClickStoresTheEntryAndCutAndPasteMoveOne) {
    openRelease(countingLines(3));
    typeKeys("{Enter}42");
    click("Note", 2);
    // Tab stores the note and Shift+Tab comes back to it, so that the cut takes the whole cell and
    // not part of an entry.
    typeKeys("Top bars{Tab}{Shift+Tab}{Ctrl+X}{Up}{Ctrl+V}{Enter}");
    EXPECT_EQ(list()[1].qty, 42);
    EXPECT_EQ(textUnder("Note", 1), "Top bars");
    EXPECT_EQ(textUnder("Note", 2), "");
}

TEST_F(BarEntryFlow, ABentBarGoesThroughThePopupAndItsMarkBringsItBack) {
    openRelease();
    // The + typed inside 1-+0 does not end the line here. The dimension counts as 1-0, as the tag
    // length shows: 1-0, 2-6 and 1-0 make 4-06.
    typeKeys("{Enter}8{Enter}4{Enter}{Enter}{Enter}401{Enter}17{Enter}{Enter}1-+0{Enter}2-6{Enter}");
    EXPECT_TRUE(shows("Zgriddims") && shows("imgBendpic"));
    typeKeys("1-0{Enter}");
    EXPECT_FALSE(shows("Zgriddims") || shows("imgBendpic"));
    EXPECT_EQ(textUnder("TagLen", 1), "4-06");
    EXPECT_EQ(cursor(), (Cell{2, Field::Code}));

    shop().settings.markCopyOffer = true;
    // The mark is already in its cell when the box asks whether to copy the bar that has the same
    // mark.
    dialogs.expect("Copy from Line # 1", [this](QDialog&) {
        EXPECT_EQ(textUnder("Mark", 2), "401");
        typeKeys("y");
    });
    typeKeys("{Enter}3{Enter}{Enter}{Enter}{Enter}401{Enter}+");
    EXPECT_EQ(quantities(), (Quantities{8, 3, 0}));
    EXPECT_EQ(list()[2].dim, list()[1].dim);
    EXPECT_EQ(list()[2].tagLen, 4 * foot + 6 * inch);
}

TEST_F(BarEntryFlow, ClosingInThePopupSavesTheBarWithItsNewLength) {
    openRelease();
    // No Enter follows 2-6, so closing has to store the entry still in hand: 1-0 and 2-6 make 3-6.
    typeKeys("{Enter}8{Enter}4{Enter}{Enter}{Enter}401{Enter}17{Enter}{Enter}1-0{Enter}2-6");
    ASSERT_TRUE(window().close());
    // The release is opened again after a new start, so the length checked is the one that was
    // saved.
    start();
    picks("");
    keepsTextHeight();
    window().chooseFirstRelease();
    EXPECT_EQ(list()[1].tagLen, 3 * foot + 6 * inch);
}

TEST_F(BarEntryFlow, ACommentSpansItsLineAndSurvivesPaging) {
    openRelease(countingLines(30));
    click("Lin", 2);
    typeKeys("{Ins}{Enter}c{Enter}Grid A+B{PgDown}");
    EXPECT_EQ(cursor().line, 26);
    typeKeys("{PgUp}{Down}{Enter}, north{Enter}");
    EXPECT_EQ(list()[2].commentExpanded.trimmed(), "Grid A+B, north");
    EXPECT_EQ(cursor(), (Cell{3, Field::Code}));
    // The span's row counts from 0, so row 1 here is the same line as row 2 in cellUnder.
    EXPECT_GT(grid().columnSpan(1, cellUnder("Qty", 2).column()), 1);
}

TEST_F(BarEntryFlow, LinesAreInsertedDeletedMovedAndCopied) {
    openRelease(countingLines(4));
    // Ins is pressed in two columns, yet the list grows by one line, which holds the quantity of
    // the line above it.
    typeKeys("{Down}{Left}{Ins}{Right}{Ins}");
    EXPECT_EQ(quantities(), (Quantities{1, 1, 2, 3, 4}));

    // Enter alone keeps the line and only the y deletes it, so two presses of Del take away one
    // line.
    dialogs.type("Delete Line  2", "{Enter}").type("Delete Line  2", "y");
    typeKeys("{Left}{Del}{Del}");
    EXPECT_EQ(quantities(), (Quantities{1, 2, 3, 4}));

    dialogs.type("Move Lines Function", "3,4{Enter}").type("Are you SURE", "y");
    typeKeys("{Home}{Enter}m{Enter}");
    EXPECT_EQ(quantities(), (Quantities{3, 4, 1, 2}));

    dialogs.type("Copy Lines Function", "{Esc}").type("Copy Lines Function", "4{Enter}").type("Are you SURE", "y");
    click("Qty", 2);
    typeKeys("c{Enter}");
    EXPECT_EQ(textUnder("Qty", 2), "4");
    click("Qty", 2);
    typeKeys("c{Enter}");
    EXPECT_EQ(quantities(), (Quantities{3, 2, 4, 1, 2}));
}

TEST_F(BarEntryFlow, KeysTurnThePages) {
    openRelease(countingLines(60));
    const struct {
        const char* keys;
        const char* topLine;
        LineNo line;
    } steps[] = {{"{End}", "1", 25},   {"{Down}", "26", 26}, {"{PgDown}", "51", 51}, {"{PgDown}", "51", 51},
                 {"{Up}", "26", 50},   {"{Home}", "26", 26}, {"{Home}", "1", 1},     {"{End}{End}", "36", 60},
                 {"{PgUp}", "11", 11}, {"{PgUp}", "1", 1}};
    for (const auto& [keys, topLine, line] : steps) {
        typeKeys(keys);
        EXPECT_EQ(textUnder("Qty", 1), topLine) << keys;
        EXPECT_EQ(cursor().line, line) << keys;
    }
    // Paging past the last line must not add lines.
    EXPECT_EQ(list().size(), 60);
}

TEST_F(BarEntryFlow, F12LeavesTheGridAloneAndClosingBringsTheMainScreenBack) {
    openRelease(countingLines(30));
    const QSize main = window().size();
    click("Qty", 12);
    typeKeys("99{F12}");
    EXPECT_EQ(grid().model()->rowCount(), 5);
    EXPECT_FALSE(shows("cmdMiscmenu"));
    EXPECT_TRUE(window().windowTitle().endsWith("Main Screen"));
    EXPECT_EQ(textUnder("Qty", 2), "99");
    EXPECT_EQ(cursor(), (Cell{12, Field::Code}));

    // Closing in the small view is refused and brings back the full screen instead. The events are
    // run before the size is compared, so that the change of layout has taken effect.
    EXPECT_FALSE(window().close());
    QCoreApplication::processEvents();
    EXPECT_EQ(grid().model()->rowCount(), 25);
    EXPECT_EQ(window().size(), main);
}

TEST_F(BarEntryFlow, TheMenusSaveLeavesTheCursorOnItsNewLine) {
    openRelease(countingLines(1));
    typeKeys("+{Enter}");
    choosesFromMenu("cmdMiscmenuexit");
    clickButton(window(), "cmdMiscmenu");
    typeKeys("7{Enter}");
    EXPECT_EQ(quantities(), (Quantities{1, 7}));
}

TEST_F(BarEntryFlow, AFunctionCodeAsksItsInputsAndMakesItsBars) {
    openRelease();
    // A span of 10 feet at a spacing of 1 foot has 10 spaces and so takes 11 bars, each 18 feet
    // long.
    dialogs.type("Bar Size", "5{Enter}").type("functionInputs", "18{Enter}10{Enter}1{PgDown}");
    typeKeys("line{Enter}");
    EXPECT_EQ(quantities(), (Quantities{0, 11, 0}));
    EXPECT_EQ(textUnder("TagLen", 2), "18-00");
    EXPECT_EQ(cursor(), (Cell{3, Field::Code}));

    // A copy of the list is kept, because the inputs are asked again and changed to 12 before Esc
    // gives them up. The bars made earlier must stay as they were.
    const BarList made = list();
    dialogs.type("functionInputs", "12{Enter}{Esc}");
    typeKeys("{Home}x{Enter}");
    EXPECT_EQ(quantities(), (Quantities{0, 11, 0}));
    EXPECT_EQ(list()[2], made[2]);
}

TEST_F(BarEntryFlow, TheCalculatorsFillTheirCells) {
    openRelease();
    // Half a spacing in from each edge, 10 by 5 feet leave 9 by 4 spaces.
    dialogs.type("Pick Area", "n").expect("frmQtycalc", [this](QDialog& calculator) {
        typeKeys("10{Enter}5{Enter}1{Enter}1{Enter}");
        // 9 spaces take 10 bars and 4 spaces take 5, which makes 50.
        EXPECT_EQ(textInBox(calculator, "txtTotalquantity"), "50");
        clickButton(calculator, "cmdClose");
    });
    dialogs.type("Pick Length", "n")
        .type("frmLencalc", "10{Enter}{Down}{Down}0-2{Enter}[1-6]{Enter}{Enter}{Enter}{Enter}");
    typeKeys("{Enter}q{Enter}5{Enter}--{Enter}");
    EXPECT_EQ(list()[1].qty, 50);
    // The 0-2 is taken off the 10 feet and the length in brackets is added: 10-0 less 0-2 plus 1-6
    // is 11-4.
    EXPECT_EQ(list()[1].tagLen, 11 * foot + 4 * inch);
}

TEST_F(BarEntryFlow, ALengthTheCalculatorsCannotReadStaysInItsBoxAndIsToldOf) {
    openRelease();
    struct Case {
        const char* box;
        const char* typed; // the keys that leave the box
        std::string shows;
        // The length as the message names it, without the brackets that stay in the box.
        std::string named;
    };
    // The handlers below hold this by reference and run only during the typeKeys at the end, so it
    // must live until then.
    const auto check = [this](QDialog& calculator, const std::vector<Case>& cases) {
        const auto& notes = widgetNamed<QLabel>(calculator, "txtInstructions");
        for (const Case& row : cases) {
            SCOPED_TRACE(row.typed);
            typeKeys(row.typed);
            EXPECT_EQ(textInBox(calculator, row.box), row.shows);
            EXPECT_TRUE(notes.text().startsWith(QString::fromStdString(
                "The length " + row.named + " cannot be read: a length is feet, or feet, a dash and inches")))
                << notes.text().toStdString();
        }
        // Put right, the box is no longer told of.
        typeKeys("{Up}1{Enter}");
        EXPECT_FALSE(notes.text().contains("cannot be read"));
        clickButton(calculator, "cmdClose");
    };
    dialogs.type("Pick Area", "n").expect("frmQtycalc", [&](QDialog& calculator) {
        check(calculator, {{"txtLenspacing", "10{Enter}5{Enter}1E{Enter}", "1E", "1E"}});
    });
    dialogs.type("Pick Length", "n").expect("frmLencalc", [&](QDialog& calculator) {
        check(calculator,
              {{"txtLength", "10E{Enter}", "10E", "10E"}, {"txtClr1", "{Down}{Down}[1-0D]{Enter}", "[1-0D]", "1-0D"}});
    });
    typeKeys("{Enter}q{Enter}5{Enter}--{Enter}");
}

TEST_F(BarEntryFlow, TheScaleCalculatorRemembersItsBoxes) {
    openRelease();
    // Esc closes the calculator with 1/8 just typed. The second opening types no numbers, so its
    // results can come only from the remembered boxes.
    choosesFromMenu("cmdPlottopaperhelp")
        .type("frmZZScalecalculator", "24{Enter}36{Enter}{Enter}{Enter}{Enter}1/8{Esc}");
    clickButton(window(), "cmdMiscmenu");

    choosesFromMenu("cmdPlottopaperhelp").expect("frmZZScalecalculator", [this](QDialog& calculator) {
        clickButton(calculator, "cmdRecalculate");
        // An eighth of an inch to the foot is 12 / (1/8) = 96. A sheet side of 36 inches then
        // stands for 3456 inches, or 87782 mm, and one of 24 inches for 2304 inches, or 58522 mm.
        EXPECT_EQ(textInBox(calculator, "txtScalefactor"), "96");
        EXPECT_TRUE(textInBox(calculator, "txtFullscaledrawingdimensions").ends_with("(87782 x 58522 mm)"));
        typeKeys("{Esc}");
    });
    clickButton(window(), "cmdMiscmenu");
}

TEST_F(BarEntryFlow, AccessoriesAndMaterialsHaveTheirOwnAids) {
    openRelease();
    dialogs.type("READ this CAREFULLY", "{Enter}");
    clickButton(window(), "cmdMatlistonoff");
    typeKeys("{Enter}2{Enter}r");
    EXPECT_TRUE(shows("lstMats"));
    // The r brings up the list of materials, and + takes the one chosen there into the cell.
    typeKeys("+");
    EXPECT_FALSE(shows("lstMats"));
    EXPECT_EQ(textUnder("Sz/Gr", 1), "RW1.4");

    clickButton(window(), "cmdAccessoriesonoroff");
    typeKeys("40{Enter}{Enter}LN FT{Enter}12{Enter}Slab bolster{Enter}");
    EXPECT_EQ(textUnder("Sz/Gr", 2), "ACC");
    EXPECT_EQ(textUnder("Accessories Description", 2), "Slab bolster");
    // With accessories on, a new line starts at the quantity and not at the code, which is why the
    // keys above begin with 40 and no Enter.
    EXPECT_EQ(cursor(), (Cell{3, Field::Qty}));
}

} // namespace
} // namespace torvik
