#include "program_on_desktop.h"

#include <algorithm>
#include <optional>
#include <string>
#include <thread>

// A question on data is answered by Alt and a button's letter, or by a click on it, only once it could be read: a press
// or click that comes sooner was aimed at what stood there before, and is dropped and named, not taken as an answer.
// What was typed past an entry that its answer refuses, before it could be read, is dropped and named too.
namespace torvik {
namespace {

constexpr std::string_view question = "Mark does not match size";
constexpr std::string_view erasing = "WARNING: Erasing Mark";

class ReadBeforeAnswered : public ProgramOnDesktop {
protected:
    void SetUp() override {
        startAt(1024, 768);
        if (IsSkipped()) return;
        makeJobAndOpenRelease();
    }

    /// When the window first showed, looked for more often than a person could act.
    Clock::time_point awaitShown(std::string_view title) {
        const auto end = Clock::now() + Millis(30000);
        while (!desktop_->window(title)) {
            if (Clock::now() > end) throw std::runtime_error("no window " + std::string(title));
            std::this_thread::sleep_for(Millis(2));
        }
        return Clock::now();
    }

    void retypeTheRefusedSize(std::size_t from);
};

enum class Act { AltC, ClickCancel, ClickEntryThenType };

// The mark of a #4 line is entered as 501, and the question that asks about it is met, at each moment from before it
// was mapped to 800 ms after, by Alt+C, a click on its Cancel or a click on its entry with a key typed after. Only the
// acts at 800 ms answer it; the sooner ones leave it standing and are named in its line, and the entry takes no key
// typed after a click that came too soon. The question is then answered No, and the mark erased, for the next round.
TEST_F(ReadBeforeAnswered, AltLettersAndClicksAnswerAQuestionOnlyOnceItCouldBeRead) {
    if (IsSkipped()) return;
    desktop_->type(withEnters("|7|4|||"), Millis(80));
    std::this_thread::sleep_for(look);
    std::optional<Rect> cancel;
    std::optional<Rect> entry;
    const auto clickIn = [&](const Rect& place) {
        desktop_->click(place.x + place.width / 2, place.y + place.height / 2);
    };
    for (const Act act : {Act::AltC, Act::ClickCancel, Act::ClickEntryThenType})
        for (const int after : {-1, 0, 100, 300, 500, 800}) {
            const std::string round = "act " + std::to_string(static_cast<int>(act)) + " at " + std::to_string(after);
            const std::size_t from = traced();
            const auto give = [&] {
                if (act == Act::AltC) return desktop_->press("alt+c");
                clickIn(act == Act::ClickCancel ? *cancel : *entry);
                if (act != Act::ClickEntryThenType) return;
                // As a hand goes from the mouse to the keys.
                std::this_thread::sleep_for(Millis(50));
                desktop_->type("m");
            };
            desktop_->type("501\n");
            // Before the map, where the box came up in an earlier round.
            if (after < 0 && (act == Act::AltC || cancel)) give();
            const Clock::time_point shown = awaitShown(question);
            const std::string step = awaitOpened(question, from);
            if (!cancel) {
                cancel = placeOf("Cancel");
                entry = placeOf("entry");
            }
            if (after >= 0) {
                std::this_thread::sleep_until(shown + Millis(after));
                give();
            }
            const bool answered = act == Act::ClickEntryThenType
                                      ? Desktop::within(Millis(1000),
                                                        [&] {
                                                            const std::vector<std::string> lines = traceLines(from);
                                                            return std::ranges::any_of(lines, [](const std::string& l) {
                                                                return l.find(" deliver ") != std::string::npos &&
                                                                       l.find("QLineEdit#entry@") != std::string::npos;
                                                            });
                                                        })
                                      : Desktop::within(Millis(1000), [&] { return !desktop_->window(question); });
            // On the box, what came too soon is named in its line; a click before the map came on the grid, and waits.
            const bool onTheBox = after >= 0 || act == Act::AltC;
            if (onTheBox) {
                // A loaded computer may show the box to the test late: the act is judged by when the program
                // tells that it came, on the window system's clock, against when the box was mapped.
                const std::optional<double> mapped = momentOf(from, {"mapped"}, step);
                const std::optional<double> given = momentOf(from, {"early", "taken"}, step);
                ASSERT_TRUE(given) << round << "\n" << traces();
                const bool read = mapped && *given - *mapped >= 600;
                EXPECT_EQ(answered, read)
                    << round << ", given " << (mapped ? *given - *mapped : -1) << " ms after the map\n"
                    << traces();
                if (after == 800) {
                    EXPECT_TRUE(answered) << round << "\n" << traces();
                }
                EXPECT_EQ(momentOf(from, {"early"}, step).has_value(), !read) << round << "\n" << traces();
            } else {
                EXPECT_FALSE(answered) << round << "\n" << traces();
            }
            if (!answered) {
                if (!onTheBox || act == Act::ClickEntryThenType) desktop_->press("alt+BackSpace");
                std::this_thread::sleep_until(shown + look);
                desktop_->press("alt+c");
            } else if (act == Act::ClickEntryThenType) {
                desktop_->press("Escape");
            }
            ASSERT_TRUE(desktop_->awaitGone(question)) << round << "\n" << traces();
            ASSERT_TRUE(answer(std::string(erasing), "\n")) << round << "\n" << traces();
            ASSERT_TRUE(awaitKeysPlaced()) << round << "\n" << traces();
        }
    // Nothing of it reached the grid: the line is as typed, with no mark.
    const std::vector<BarlineRecord> lines = saved(1);
    ASSERT_EQ(lines.size(), 1u) << describeLines(lines);
    EXPECT_TRUE(lines[0].qty == 7 && lines[0].szGr.trimmed() == "4" && lines[0].mark.trimmed().empty())
        << describeLines(lines);
}

// Size 31, which the materials lack, brings up its notice; once it has been read, the size "4", three Enters, "501",
// Enter and Alt+C are typed on behind it. Answered, the notice lets the keys go on, and the mark raises its question:
// the Alt+C waited behind the notice, whose one button is OK, and is judged against the question once that is in
// front, by its own time. Pressed before that question could be read, it is named there, and goes neither to the
// question nor, once the question has been answered Y, to the grid.
TEST_F(ReadBeforeAnswered, AnAltLetterTypedBehindANoticeIsNotReplayedPastTheQuestionThatFollows) {
    if (IsSkipped()) return;
    const std::size_t from = traced();
    desktop_->type(withEnters("|6|31|"), Millis(60));
    const std::string notice = awaitOpened("Torvik", from);
    ASSERT_FALSE(notice.empty()) << traces();
    ASSERT_TRUE(Desktop::within(Millis(10000), [&] { return momentOf(from, {"mapped"}, notice).has_value(); }))
        << traces();
    std::this_thread::sleep_for(look);
    desktop_->type(withEnters("4|||501|"), Millis(60));
    desktop_->press("alt+c");
    desktop_->press("alt+o");
    ASSERT_TRUE(awaitEnded(notice)) << traces();
    const std::string step = awaitOpened(question, from);
    ASSERT_FALSE(step.empty()) << traces();
    EXPECT_TRUE(Desktop::within(Millis(5000), [&] { return momentOf(from, {"early"}, step).has_value(); })) << traces();
    ASSERT_TRUE(answer(std::string(question), "y\n")) << traces();
    ASSERT_TRUE(awaitKeysPlaced()) << traces();
    std::string pressOfC;
    for (const std::string& line : traceLines(from)) {
        if (line.find(" key=C press ") != std::string::npos) pressOfC = fieldOf(line, "id");
        EXPECT_FALSE(!pressOfC.empty() && line.find(" deliver id=" + pressOfC + " ") != std::string::npos)
            << line << "\n"
            << traces();
    }
    EXPECT_FALSE(pressOfC.empty()) << traces();
}

// Mark A5 on a #4 line, with "10 Tab 4 Tab" typed on before the question could be read, for the cells after the mark,
// and "401" once it had been read. Answered N, the mark is erased: the keys typed before the question could be read
// are dropped and named, not typed one cell early into the mark, and "401", typed after, goes into the mark.
TEST_F(ReadBeforeAnswered, KeysTypedPastARefusedMarkBeforeItsQuestionCouldBeReadAreDropped) {
    if (IsSkipped()) return;
    const std::size_t from = traced();
    desktop_->type(withEnters("|7|4|||A5|"), Millis(60));
    for (const std::string_view key : {"1", "0", "Tab", "4", "Tab"}) {
        desktop_->press(key);
        std::this_thread::sleep_for(Millis(60));
    }
    awaitSeen(std::string(question));
    desktop_->type("401", Millis(60));
    ASSERT_TRUE(answer(std::string(question), "n\n")) << traces();
    ASSERT_TRUE(answer(std::string(erasing), "\n")) << traces();
    ASSERT_TRUE(awaitKeysPlaced()) << traces();
    desktop_->type("\n");
    const std::string dropped = droppedSince(from);
    EXPECT_NE(dropped.find("typed on past what 'Mark does not match size' refused: 10 Tab 4 Tab"), std::string::npos)
        << dropped << "\n"
        << traces();
    const std::vector<BarlineRecord> lines = saved(1);
    ASSERT_EQ(lines.size(), 1u) << describeLines(lines);
    EXPECT_TRUE(lines[0].qty == 7 && lines[0].szGr.trimmed() == "4" && lines[0].mark.trimmed() == "401")
        << describeLines(lines);
}

/// The notice that refuses size 30 has come up with "3-00+" typed on behind it, from the key trace's line `from` on:
/// once it could be read, "4" is typed and the notice answered. The keys typed before it could be read are dropped
/// and named, not typed into the size, and the "4" goes into the size: the line is saved as 7 #4 3-00.
void ReadBeforeAnswered::retypeTheRefusedSize(std::size_t from) {
    const auto refusal = [&] {
        return std::ranges::any_of(desktop_->windows(),
                                   [](const ShownWindow& window) { return window.title == "Torvik"; });
    };
    ASSERT_TRUE(Desktop::within(Millis(10000), refusal)) << traces();
    std::this_thread::sleep_until(whenSeen("window=\"Torvik\"", Clock::now()));
    desktop_->type("4", Millis(60));
    desktop_->press("alt+o");
    ASSERT_TRUE(Desktop::within(Millis(10000), [&] { return !refusal(); })) << traces();
    ASSERT_TRUE(awaitKeysPlaced()) << traces();
    desktop_->type(withEnters("|3-00+"), Millis(60));
    const std::string dropped = droppedSince(from);
    EXPECT_NE(dropped.find("typed on past what 'Material Code 30 Not Found' refused: 3-00+: 5 keys"), std::string::npos)
        << dropped << "\n"
        << traces();
    const std::vector<BarlineRecord> lines = saved(1);
    ASSERT_EQ(lines.size(), 1u) << describeLines(lines);
    EXPECT_TRUE(lines[0].qty == 7 && lines[0].szGr.trimmed() == "4" && lines[0].tagLen == feet(3))
        << describeLines(lines);
}

// A size that the materials do not hold, with "3-00+" typed on at once for the length. The notice that refuses it has
// no title of its own, and is named by its text.
TEST_F(ReadBeforeAnswered, KeysTypedPastARefusedSizeBeforeItsNoticeCouldBeReadAreDropped) {
    if (IsSkipped()) return;
    const std::size_t from = traced();
    desktop_->type(withEnters("|7|30|3-00+"), Millis(60));
    retypeTheRefusedSize(from);
}

// The same size with P takes its bar from the drawing first, and is refused once the pick is over: the notice comes
// after a click, not a key. In the empty drawing a click picks nothing, and No to picking again asks for two points,
// which two clicks give; "3-00+" is typed on at once after the second.
TEST_F(ReadBeforeAnswered, KeysTypedPastASizeRefusedAfterItsPickBeforeTheNoticeCouldBeReadAreDropped) {
    if (IsSkipped()) return;
    const std::size_t from = traced();
    desktop_->type(withEnters("|7|30P|"), Millis(60));
    const auto pickInDrawing = [&](std::size_t after) {
        const std::string step = awaitOpened(" - Torvik Drawing", after);
        EXPECT_FALSE(step.empty()) << traces();
        std::this_thread::sleep_for(look);
        const Rect canvas = placeOf("drawingCanvas");
        return std::pair{canvas.x + 40, canvas.y + 40};
    };
    const auto [x, y] = pickInDrawing(from);
    const std::size_t beforeNo = traced();
    desktop_->click(x, y);
    ASSERT_TRUE(answer("Pick Entity", "n")) << traces();
    pickInDrawing(beforeNo);
    const std::size_t beforeSecond = traced();
    desktop_->click(x, y);
    pickInDrawing(beforeSecond);
    desktop_->click(x + 200, y);
    // As a hand goes from the mouse to the keys.
    std::this_thread::sleep_for(Millis(50));
    desktop_->type("3-00+", Millis(60));
    retypeTheRefusedSize(from);
}

} // namespace
} // namespace torvik
