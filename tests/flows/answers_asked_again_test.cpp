#include "support/qt/drawing_points.h"
#include "support/qt/grid_cells.h"
#include "support/qt/running_program.h"
#include "support/straight_line.h"

#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

// A box that takes one of a few answers, asked again after one that it would not take, says why in words over its
// own text, and takes the answer typed next.
namespace torvik {
namespace {

class AnswersAskedAgain : public RunningProgram {
protected:
    void SetUp() override { typePointsWhenAsked(hand, points); }
    QTableView& grid() { return widgetNamed<QTableView>(window(), "zgrid"); }

    QStringList points;
    QTimer hand;
};

/// What each of the box's lines says.
QStringList labelTexts(const QDialog& box) {
    QStringList texts;
    for (const QLabel* label : box.findChildren<QLabel*>()) texts << label->text();
    return texts;
}

/// Whether a line of `again` says `why` over the text of a line of `first`.
bool saysWhyOver(const QStringList& again, const QStringList& first, const std::string& why) {
    return std::ranges::any_of(again, [&](const QString& line) {
        return std::ranges::any_of(first, [&](const QString& own) {
            return !own.isEmpty() && line == QString::fromStdString(why) + "\n\n" + own;
        });
    });
}

TEST_F(AnswersAskedAgain, SayWhyTheAnswerWasNotTaken) {
    openRelease({straightLine(4, "5", 480), straightLine(6, "5", 480)});
    struct Row {
        const char* box;
        /// What comes before the box: the boxes on its way, each with what the user does there.
        std::function<void()> before;
        /// Brings the box up.
        std::function<void()> start;
        std::string refused;
        std::string why;
        std::string answer;
        /// What the answer taken did, once the command is over.
        std::function<void()> check = {};
    };
    const auto openMenu = [this] { clickButton(window(), "cmdMiscmenu"); };
    const Row rows[] = {
        // 3 cancels.
        {"Export or Import", [] {}, [this] { clickButton(window(), "cmdLibrary"); }, "7{Enter}",
         "1, 2 or 3, please: 7 is none of them.", "3{Enter}"},
        // The lines' quantities doubled.
        {"TIMES (X field) or REQUIRED or Quantity",
         [this] {
             choosesFromMenu("cmdMultordivide")
                 .type("Multiply/Divide a Group", "1{Enter}2{Enter}2{Enter}{Enter}")
                 .type(" thru", "y");
         },
         openMenu, "7{Enter}", "X, R, Q or C, please: 7 is none of them.", "q{Enter}",
         [this] {
             EXPECT_EQ(quantities(), (Quantities{8, 12}));
         }},
        // Choice 5 cancels.
        {"Revert to", [this] { choosesFromMenu("cmdReverttobackup"); }, openMenu, "9{Enter}",
         "A number from 1 to 5, please: 9 is none of them.", "5{Enter}"},
        // Line 1's bar drawn as its callout, and its code clicked with the right button; an empty answer moves nothing.
        {"Callout # 1",
         [this] {
             points = {"0,0", "@10,0"};
             dialogs.type("Draw bar in", "{Enter}");
             doubleClicks(grid(), 1, "Typ");
             ASSERT_TRUE(points.empty());
         },
         [this] { QTest::mouseClick(grid().viewport(), Qt::RightButton, {}, cellOf(grid(), 1, "Code")); }, "5{Enter}",
         "1, 2 or 3, please: 5 is none of them.", "{Backspace}{Enter}", [this] { EXPECT_TRUE(points.empty()); }},
        // A span with an E, which would be a power of ten; typed again over the proposal, 10-00 at 1-00 counts 11 bars
        // for line 1.
        {"Span/Spacing Function", [] {},
         [this] {
             QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellOf(grid(), 1, "Qty"));
             typeKeys("SS{Enter}");
         },
         "10-0E,1-00{Enter}",
         "The span 10-0E cannot be read: a length is feet, or feet, a dash and inches, as 10-06, and holds no E or D.",
         "10-00,1-00{Enter}", [this] { EXPECT_EQ(quantities().front(), 11); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.box);
        QStringList first;
        QStringList again;
        row.before();
        dialogs
            .expect(row.box,
                    [&](QDialog& box) {
                        first = labelTexts(box);
                        typeKeys(row.refused);
                    })
            .expect(row.box, [&](QDialog& box) {
                again = labelTexts(box);
                typeKeys(row.answer);
            });
        row.start();
        // The reason stands over the box's own text, which is kept.
        EXPECT_TRUE(saysWhyOver(again, first, row.why)) << again.join("\n|\n").toStdString();
        if (row.check) row.check();
    }
}

} // namespace
} // namespace torvik
