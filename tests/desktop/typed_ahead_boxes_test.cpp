#include "program_on_desktop.h"

#include "core/lengths/units.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <thread>

// A day's list typed at a detailer's pace on a small display, with the boxes that leaving a line raises answered as
// they come: what was typed ahead of a box goes where it was typed once the box closes, in its order and once, or
// nowhere, and never into a later line or a later box.
namespace torvik {
namespace {

/// Of each case, in all: TORVIK_DESKTOP_RUNS, or 10.
int runs() {
    const char* chosen = std::getenv("TORVIK_DESKTOP_RUNS");
    return chosen && *chosen ? std::max(1, std::stoi(chosen)) : 10;
}

class TypedAheadOfBoxes : public ProgramOnDesktop {
protected:
    void SetUp() override {
        startAt(1024, 768);
        if (IsSkipped()) return;
        random_.seed(desktopSeed() + seedOffset());
        makeJobAndOpenRelease();
    }

    virtual unsigned seedOffset() const { return 0; }

    Millis randomDelay(int from, int to) { return Millis(std::uniform_int_distribution<int>(from, to)(random_)); }

    /// At a detailer's pace.
    void typeFast(std::string_view text) { desktop_->type(withEnters(text), Millis(40)); }

    /// At a detailer's pace, and then a look at the screen.
    void typeLine(std::string_view text) {
        typeFast(text);
        std::this_thread::sleep_for(look);
    }
};

/// One program for each run, each at a delay of its own: the question comes once in a home.
class TypedAheadOfTheCopyFieldsNotice : public TypedAheadOfBoxes, public testing::WithParamInterface<int> {
protected:
    unsigned seedOffset() const override { return static_cast<unsigned>(GetParam()); }
};

// The first bar line under a new comment asks whether comments stop the copying of fields, and its No is followed by a
// notice. The next three lines are typed at once after that No, in one run that goes on through the notice's showing:
// they wait for it, since nobody who saw it would have typed on, and once it is answered stand whole under the comment.
TEST_P(TypedAheadOfTheCopyFieldsNotice, LinesTypedOnThroughItStandWhole) {
    if (IsSkipped()) return;
    typeLine("c|Footing F1, see detail 3/S-201|");
    typeLine("|24|6|19-06||||Bottom, long way|");
    typeLine("|40||11-06||||Bottom, short way|");
    typeLine("|24|5|||501|17|Top, long way|1|19-04|1|");
    typeLine("|52||||502|2|Wall dowels|-10|4-09||");
    typeFast("c|Wall W1|");
    ASSERT_TRUE(answer("Copy Fields from prior barline", "n"));
    std::this_thread::sleep_for(randomDelay(0, 200));
    typeFast("|52|5|11-08||||Verticals each face|");
    typeFast("|26|4|24-08||||Horizontals each face|");
    typeFast("|26||||401|17|End bars|2|-10|2|");
    ASSERT_TRUE(answer("Setup Preference 581", "\n")) << traces();
    const std::vector<BarlineRecord> lines = saved(9);
    ASSERT_EQ(lines.size(), 9u) << describeLines(lines) << "\n" << traces();
    EXPECT_TRUE(isComment(lines[5], "Wall W1")) << describeLines(lines);
    EXPECT_TRUE(isBar(lines[6], 52, "5", feet(11, 8)) && lines[6].comment.trimmed() == "Verticals each face")
        << describeLines(lines);
    EXPECT_TRUE(isBar(lines[7], 26, "4", feet(24, 8)) && lines[7].comment.trimmed() == "Horizontals each face")
        << describeLines(lines);
    EXPECT_TRUE(lines[8].qty == 26 && lines[8].szGr.trimmed() == "4" && lines[8].mark.trimmed() == "401" &&
                lines[8].typ.trimmed() == "17" && lines[8].comment.trimmed() == "End bars")
        << describeLines(lines);
    EXPECT_TRUE(answeredUnseenByTrace().empty()) << traces();
}

INSTANTIATE_TEST_SUITE_P(Run, TypedAheadOfTheCopyFieldsNotice, testing::Range(0, 5));

// A bent line identical to the first but for its mark asks whether to take that mark; its No, typed once it is seen,
// brings up the offer to stop asking, and a comment line is typed on at any moment after. The offer takes none of the
// comment, not even a letter that it has no use for, and once it is answered the comment stands whole on the next line.
TEST_F(TypedAheadOfBoxes, ACommentAfterTheIdenticalLineQuestion) {
    if (IsSkipped()) return;
    typeLine("|10|5|||501|17||1|4|1|");
    // The question of copying fields past a comment, answered once for the whole run.
    typeFast("c|FIRST|");
    ASSERT_TRUE(answer("Copy Fields from prior barline", "n"));
    ASSERT_TRUE(answer("Setup Preference 581", "\n"));
    for (int run = 1; run <= runs(); ++run) {
        const std::string mark = std::to_string(501 + run);
        typeFast("|10|5|||" + mark + "|17||1|4|1|");
        ASSERT_TRUE(answer("Identical Line found", "n")) << "run " << run << "\n" << traces();
        std::this_thread::sleep_for(randomDelay(0, 800));
        typeFast("c|Column C" + std::to_string(run) + "|");
        // Its No asks whether to stop asking, which the comment, typed on without a look, does not answer.
        ASSERT_TRUE(answer("Same bar found, different Marks", "n")) << "run " << run << "\n" << traces();
        ASSERT_FALSE(Desktop::within(seen, [&] { return desktop_->window("Function Codes").has_value(); }))
            << "run " << run << ": the comment opened the function codes\n"
            << traces();
        const auto count = static_cast<std::size_t>(2 + 2 * run);
        const std::vector<BarlineRecord> lines = saved(count);
        ASSERT_EQ(lines.size(), count) << "run " << run << describeLines(lines) << "\n" << traces();
        const BarlineRecord& bent = lines[count - 2];
        EXPECT_TRUE(bent.qty == 10 && bent.mark.trimmed() == mark && bent.typ.trimmed() == "17")
            << "run " << run << describeLines(lines);
        EXPECT_TRUE(isComment(lines.back(), "Column C" + std::to_string(run))) << "run " << run << describeLines(lines);
    }
    EXPECT_TRUE(answeredUnseenByTrace().empty()) << traces();
}

// A question on data answered by a click on its button, and the next line typed on a moment later, as the answer
// brings up the next question: that click ends the question as a key would, so what is typed after it waits and
// goes in whole, and no key of it is dropped as typed for the question that is gone.
TEST_F(TypedAheadOfBoxes, ALineTypedOnRightAfterAClickOnTheAnswersButton) {
    if (IsSkipped()) return;
    typeLine("|10|5|||501|17||1|4|1|");
    const std::size_t from = traced();
    const auto clickButton = [&](std::string_view box, const std::string& button) {
        awaitSeen(box);
        const Rect place = placeOf(button);
        desktop_->click(place.x + place.width / 2, place.y + place.height / 2);
        return desktop_->awaitGone(box);
    };
    for (int run = 1; run <= runs(); ++run) {
        const std::string mark = std::to_string(501 + run);
        typeFast("|10|5|||" + mark + "|17||1|4|1|");
        ASSERT_TRUE(clickButton("Identical Line found", "No")) << "run " << run << "\n" << traces();
        // Typed on within a quarter of a second of the click.
        std::this_thread::sleep_for(randomDelay(50, 200));
        typeFast("|24|3|19-06||||Bottom|");
        ASSERT_TRUE(clickButton("Same bar found, different Marks", "No")) << "run " << run << "\n" << traces();
        std::this_thread::sleep_for(randomDelay(50, 200));
        typeFast("|3|4|5-00+");
        const auto count = static_cast<std::size_t>(1 + 3 * run);
        const std::vector<BarlineRecord> lines = saved(count);
        ASSERT_EQ(lines.size(), count) << "run " << run << describeLines(lines) << "\n" << traces();
        EXPECT_TRUE(lines[count - 3].mark.trimmed() == mark && lines[count - 3].typ.trimmed() == "17")
            << "run " << run << describeLines(lines);
        EXPECT_TRUE(isBar(lines[count - 2], 24, "3", feet(19, 6)) && lines[count - 2].comment.trimmed() == "Bottom")
            << "run " << run << describeLines(lines);
        EXPECT_TRUE(isBar(lines.back(), 3, "4", feet(5))) << "run " << run << describeLines(lines);
    }
    EXPECT_EQ(droppedSince(from), "");
    EXPECT_TRUE(answeredUnseenByTrace().empty()) << traces();
}

// A click on the entry of a question on data gives it the keyboard and leaves its proposal standing whole: the letter
// typed next replaces it, so that the question takes that answer and is not asked again, and the rest of the line,
// typed ahead of it, goes on.
TEST_F(TypedAheadOfBoxes, AClickOnTheEntryOfAQuestionKeepsItsProposal) {
    if (IsSkipped()) return;
    typeFast("|10|5|||601|17||1|4|1|");
    awaitSeen("Mark does not match size");
    ASSERT_TRUE(giveKeyboardTo("Mark does not match size", "entry")) << traces();
    desktop_->type("m\n", Millis(40));
    ASSERT_TRUE(desktop_->awaitGone("Mark does not match size")) << traces();
    EXPECT_FALSE(Desktop::within(seen, [&] { return desktop_->window("Mark does not match size").has_value(); }))
        << "asked again\n"
        << traces();
    // M makes the mark that of the line's size.
    const std::vector<BarlineRecord> lines = saved(1);
    ASSERT_EQ(lines.size(), 1u) << describeLines(lines) << "\n" << traces();
    EXPECT_TRUE(lines[0].qty == 10 && lines[0].mark.trimmed() == "501" && lines[0].typ.trimmed() == "17")
        << describeLines(lines);
}

// The release box is what the program's start asks for: a release number and its Enters typed as the picker comes up,
// before a person could have seen it, at a steady pace with no pause, open the release: none of them is taken as one
// meant for the screen behind, which nobody had seen either.
TEST_F(TypedAheadOfBoxes, ReleaseTypedAsTheProgramStarts) {
    if (IsSkipped()) return;
    for (const int pace : {40, 150, 300}) {
        restartWith({});
        ASSERT_TRUE(
            Desktop::within(Millis(30000), [&] { return desktop_->window("Enter Release Number").has_value(); }));
        const std::size_t from = traced();
        // Enter goes from the release box to Okay, and the second one opens the release.
        desktop_->type("1234-1\n\n", Millis(pace));
        EXPECT_TRUE(Desktop::within(Millis(10000), [&] { return desktop_->window("Text Height").has_value(); }))
            << pace << " ms a key\n"
            << traces();
        // The release of the Enter that opened the release went with the box: no key pressed is dropped.
        EXPECT_EQ(droppedSince(from), "") << pace << " ms a key\n" << traces();
    }
}

} // namespace
} // namespace torvik
