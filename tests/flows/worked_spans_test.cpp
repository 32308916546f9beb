#include "core/text/text.h"
#include "support/qt/drawing_points.h"
#include "support/qt/running_program.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>

// The span and spacing entry and the square root of a length, worked out by hand from their rules and typed into
// the quantity and length cells of the real detailing screen.
namespace torvik {
namespace {

class WorkedSpans : public RunningProgram {
protected:
    void SetUp() override { typePointsWhenAsked(hand, points); }

    QStringList points;
    QTimer hand;
};

struct SpanCase {
    const char* what;
    const char* answer;
    int quantity;
    const char* note;
};

class WorkedSpanAnswers : public WorkedSpans, public testing::WithParamInterface<SpanCase> {};

TEST_P(WorkedSpanAnswers, GiveTheCountOfBarsOverTheSpan) {
    const SpanCase& c = GetParam();
    openRelease();
    dialogs.type("Span/Spacing Function", std::string(c.answer) + "{Enter}");
    typeKeys("{Enter}SS{Enter}");
    EXPECT_EQ(list()[1].qty, c.quantity);
    EXPECT_EQ(list()[1].comment.trimmed(), c.note);
}

// A bar stands at each end of the span and at every full spacing between: (span - 1) div spacing + 2.
INSTANTIATE_TEST_SUITE_P(Worked, WorkedSpanAnswers,
                         testing::Values(
                             // 20-00 is 960 quarters, 1-00 48: 959 div 48 + 2 = 21. A closing N writes the spacing as
                             // the note, "spac " in front of a text of at most 18 characters.
                             SpanCase{"ASpacingInFeetWithItsNote", "20-00,1-00N", 21, "spac 1-00"},
                             // 12 with an inch mark is 12 inches, 48 quarters: 21 again.
                             SpanCase{"ASpacingInInches", "20-00,12\"", 21, ""},
                             // 12 without the mark is 12 feet, 576 quarters: 959 div 576 + 2 = 3.
                             SpanCase{"ASpacingWithoutItsMarkIsFeet", "20-00,12", 3, ""},
                             // Without a spacing after the comma there is no count.
                             SpanCase{"NoSpacingNoCount", "20-00,", 0, ""}),
                         [](const testing::TestParamInfo<SpanCase>& info) { return std::string(info.param.what); });

// "SSP" takes the span from two points of the drawing: 240 inches apart are 960 quarters, offered as "20-00,",
// and 1-00 after it gives 21.
TEST_F(WorkedSpans, APickedSpanIsOfferedForItsSpacing) {
    openRelease();
    points = {"0,0", "240,0"};
    dialogs.expect("Span/Spacing Function", [](QDialog& box) {
        const auto* answer = box.findChild<QLineEdit*>();
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->text(), "20-00,");
        typeKeys("{End}1-00{Enter}");
    });
    typeKeys("{Enter}SSP{Enter}");
    EXPECT_TRUE(QTest::qWaitFor([this] { return window().inFront(); }, 2000));
    EXPECT_TRUE(points.empty());
    EXPECT_EQ(list()[1].qty, 21);
}

struct RootCase {
    const char* what;
    const char* typed;
    Length length;
};

class WorkedRoots : public WorkedSpans, public testing::WithParamInterface<RootCase> {};

TEST_P(WorkedRoots, AreTakenOfTheLengthInFeet) {
    openRelease();
    typeKeys("{Enter}1{Enter}5{Enter}" + std::string(GetParam().typed) + "{Enter}");
    EXPECT_EQ(list()[1].tagLen, GetParam().length);
}

// "SQ" takes the square root of the length in feet, back in quarters rounded half up: Int(sqrt(feet) x 48 + 0.5).
INSTANTIATE_TEST_SUITE_P(Worked, WorkedRoots,
                         testing::Values(
                             // 25 feet: 5 feet, 240 quarters.
                             RootCase{"OfAWholeSquare", "25SQ", 240},
                             // 2 feet: 1.41421 x 48 = 67.88, 68 quarters.
                             RootCase{"RoundedToTheQuarter", "2SQ", 68},
                             // 6-03 is 75 inches, 6.25 feet: 2.5 feet, 120 quarters.
                             RootCase{"OfFeetAndInches", "6-03SQ", 120}),
                         [](const testing::TestParamInfo<RootCase>& info) { return std::string(info.param.what); });

} // namespace
} // namespace torvik
