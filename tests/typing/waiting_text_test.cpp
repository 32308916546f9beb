#include "typing/waiting_text.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace torvik::typing {
namespace {

/// Each character of `keys` typed, with `{Enter}`, `{Left}` and the like for a key by its name and `{click}` for a
/// click.
std::vector<Waiting> typed(const std::string& keys) {
    std::vector<Waiting> waiting;
    for (std::size_t at = 0; at < keys.size(); ++at) {
        if (keys[at] != '{') {
            waiting.push_back({Waiting::Kind::Typed, std::string(1, keys[at])});
            continue;
        }
        const std::size_t end = keys.find('}', at);
        const std::string name = keys.substr(at + 1, end - at - 1);
        waiting.push_back(name == "click" ? Waiting{Waiting::Kind::Click, {}} : Waiting{Waiting::Kind::Named, name});
        at = end;
    }
    return waiting;
}

TEST(WaitingText, IsWhatWaitsWithItsCountAndOnlyItsEndsOnceItIsLong) {
    const std::string digits = "12345678901234567890123456";
    const struct {
        std::string keys;
        std::string expected;
    } cases[] = {
        {"", ""},
        {"5", "5: 1 key"},
        {"24{Enter}6", "24 Enter 6: 4 keys"},
        {"{Tab}{Esc}{Space}{Left}", "Tab Esc Space Left: 4 keys"},
        {"2{click}34455", "2 a click 34455: 6 keys, 1 click"},
        {"{click}", "a click: 1 click"},
        // Up to 30 + 3 + 20 characters it is shown whole, as it would be no shorter cut.
        {std::string(53, 'x'), std::string(53, 'x') + ": 53 keys"},
        {std::string(54, 'x'), std::string(30, 'x') + " \x85 " + std::string(20, 'x') + ": 54 keys"},
        // The 30th character falls in "Enter" and the 20th from the end in "Left": neither name is cut.
        {digits + "{Enter}" + std::string(400, '9') + "{Left}1234567890123456",
         digits + " \x85 1234567890123456: 444 keys"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.keys.substr(0, 40));
        EXPECT_EQ(waitingText(typed(each.keys)), each.expected);
    }
}

// Only a count as what waits is written ends in one, whatever stands before it.
TEST(WaitingText, TheCountIsFoundAtTheEndOfALineOnly) {
    constexpr auto none = std::string_view::npos;
    const struct {
        std::string_view line;
        std::size_t count;
    } cases[] = {
        {"24 Enter 6: 4 keys", 10},
        {"2 a click 34455: 6 keys, 1 click", 15},
        {"a click: 1 click", 7},
        {"Not taken, typed while \"Point\" was open: Up: 1 key", 43},
        {"Answer with Alt+Y or Alt+N, or click.", none},
        {"Typed ahead, waiting until what is in front is done (Alt+Backspace takes it back):", none},
        {"3 keys", none},
        {"Not taken: keys", none},
        {"Taken back: 12 keys, x clicks", none},
    };
    for (const auto& each : cases) EXPECT_EQ(countBegins(each.line), each.count) << each.line;
}

TEST(WaitingText, TheQuestionsLineSaysHowToAnswerAndWhatWaitsOnlyWhileSomethingWaits) {
    const std::vector<std::string> yesNo = {"Alt+Y", "Alt+N"};
    EXPECT_EQ(questionLine({}, yesNo), "Answer with Alt+Y or Alt+N, or click.");
    EXPECT_EQ(questionLine({}, {}), "Answer with a click.");
    EXPECT_EQ(questionLine({}, {"Alt+O"}), "Answer with Alt+O, or click.");
    EXPECT_EQ(questionLine({}, {"Alt+Y", "Alt+N", "Alt+C"}), "Answer with Alt+Y, Alt+N or Alt+C, or click.");
    EXPECT_EQ(questionLine(typed("24{Enter}6"), yesNo), "Answer with Alt+Y or Alt+N, or click.\n"
                                                        "Your typing waits (Alt+Backspace takes it back):\n"
                                                        "24 Enter 6: 4 keys");

    const std::string intoThePick = typedOnSentence(yesPicksAgain());
    EXPECT_EQ(questionLine(typed("0,-900{Enter}"), yesNo, intoThePick),
              "Answer with Alt+Y or Alt+N, or click.\n"
              "Your typing waits (Alt+Backspace takes it back):\n"
              "0,-900 Enter: 7 keys\nYes sends it into the pick, No drops it.");
    EXPECT_EQ(questionLine({}, yesNo, intoThePick), "Answer with Alt+Y or Alt+N, or click.");

    // A box that takes keys once it could be read, or only tells, says nothing of the typing until something waits.
    EXPECT_EQ(waitsLine({}, "OK drops it"), "");
    EXPECT_EQ(waitsLine(typed("5{Enter}"), "OK drops it"),
              "Your typing waits (Alt+Backspace takes it back):\n5 Enter: 2 keys\nOK drops it.");
}

// What each answer does with what waits is said in the words of the question's own buttons, those that do the same
// named together.
TEST(WaitingText, EachAnswerSaysWhatItDoesWithWhatWaits) {
    const struct {
        TypedOnAnswers answers;
        std::string said;
    } cases[] = {
        {{}, ""},
        {yesPicksAgain(), "Yes sends it into the pick, No drops it"},
        {droppedAt(Answer::Cancel, Buttons::OkCancel), "OK sends it on, Cancel drops it"},
        {droppedAt(Answer::Cancel, Buttons::YesNoCancel), "Yes and No send it on, Cancel drops it"},
        {droppedAt(Answer::No, Buttons::YesNoCancel), "Yes sends it on, No drops it, Cancel sends it on"},
        {{{"Y", TypedOnGoes::On},
          {"S", TypedOnGoes::On},
          {"M", TypedOnGoes::On},
          {"N", TypedOnGoes::UnreadDropped},
          {"Cancel", TypedOnGoes::UnreadDropped}},
         "Y, S and M send it on, N and Cancel drop what was typed before this could be read"},
    };
    for (const auto& each : cases) EXPECT_EQ(typedOnSentence(each.answers), each.said);
}

TEST(WaitingText, TheScreensSayWhatTheTypingWaitsFor) {
    EXPECT_EQ(screenLine("Mark does not match size", typed("24{Enter}6")),
              "Typed ahead, waiting until \"Mark does not match size\" is answered (Alt+Backspace takes it back):\n"
              "24 Enter 6: 4 keys");
    EXPECT_EQ(screenLine("Say \"when\"", typed("1")),
              "Typed ahead, waiting until \"Say 'when'\" is answered (Alt+Backspace takes it back):\n1: 1 key");
    EXPECT_EQ(screenLine("", typed("1")),
              "Typed ahead, waiting until what is in front is done (Alt+Backspace takes it back):\n1: 1 key");
    EXPECT_EQ(screenLine("Mark does not match size", {}), "");
    // A wait or a progress bar is over, not answered.
    EXPECT_EQ(
        overLine("the wait for \"Job Tracker\"", typed("24{Enter}")),
        "Typed ahead, to go on after the wait for \"Job Tracker\" (Alt+Backspace takes it back):\n24 Enter: 3 keys");
    EXPECT_EQ(overLine("\"Printing\"", {}), "");
}

} // namespace
} // namespace torvik::typing
