#include "program_on_desktop.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <sstream>
#include <thread>

// A detailer's sheet typed through the window system at each pace and habit, around each kind of question that its
// lines raise. The questions are answered as the detailer answers them, with Alt and a button's letter or a click,
// once they have been read. No question takes a key of the typing, no key is lost or lands elsewhere, and the saved
// file holds the sheet line by line.
namespace torvik {
namespace {

/// A question that the sheet raises, and the detailer's answer once they have read it.
struct Raised {
    /// Of its window: a part of it, or the whole where `wholeTitle`.
    std::string title;
    /// Alt and the button's letter, as "alt+n"; or, where it is empty, `typed`, after a click on the question's entry
    /// where `inEntry`.
    std::string alt;
    std::string typed;
    bool inEntry = false;
    /// The line of the sheet whose typing brings it up: the detailer looks for it from that line's end on.
    std::size_t byLine = 0;
    bool wholeTitle = false;
    /// It refuses what that line typed, which the next line types again: the detailer, who cannot know that before
    /// it shows, reads it before typing on. What is typed past a refused entry before it could be read is dropped.
    bool refuses = false;
};

/// A sheet: the lines typed, `|` for Enter, the questions that they raise in the order that they come, and what the
/// saved file then holds.
struct Sheet {
    std::string name;
    std::vector<std::string> lines;
    std::vector<Raised> raised;
    std::vector<SheetLine> saved;
    /// Lines of the shop's preferences and their values, set before the sheet is typed.
    std::vector<std::pair<int, std::string>> preferences;
    /// The grid shows the next line's row while the first question stands, for a click.
    bool nextRowShows = true;
};

/// Deletes the line at its line number: a click in it and Delete, as the sheet's next line.
constexpr std::string_view deleteLine = "#delete ";

std::vector<Sheet> sheets() {
    const SheetLine bent{"", "", 10, "5", feet(6), "501", "17"};
    return {
        // A mark that names another size, asked as the mark is entered: checking is turned off for now.
        {"MarkOfTheWrongSize",
         {"|10|5|||601|17||1|4|1|", "|7|4|3-00+"},
         {{"Mark does not match size", "", "y|", true}},
         {{"", "", 10, "5", feet(6), "601", "17"}, {"", "", 7, "4", feet(3)}}},
        // A size that the materials do not hold: the notice says so, and the detailer, once they have read it, types
        // the size again.
        {"MaterialNotFound",
         {"|7|30|", "4|3-00+", "|12|6|9-00+"},
         {{"Torvik", "alt+o", "", false, 0, true, true}},
         {{"", "", 7, "4", feet(3)}, {"", "", 12, "6", feet(9)}}},
        // The mark of the bent bar again, on a line of its own count, where the shop has a known mark's line offered
        // and then goes on to the next row: its bar is copied, and the next line follows.
        {"CopyFromLine",
         {"|10|5|||501|17||1|4|1|", "|6|5|||501|", "|24|3|19-06||||Bottom|"},
         {{"MARK 501", "alt+y", "", false, 1}},
         {bent, {"", "", 6, "5", feet(6), "501", "17"}, {"", "", 24, "3", feet(19, 6), "", "", "Bottom"}},
         {{51, "Y"}, {257, "Y"}}},
        // Longer than a stock bar: the split is refused, and the warning of its length follows.
        {"Split",
         {"|2|8|70-00+", "|16|5|12-00+"},
         {{"Line 1", "alt+c", "", false, 0, true}, {"WARNING!", "alt+o", "", false, 0}},
         {{"", "", 2, "8", feet(70)}, {"", "", 16, "5", feet(12)}}},
        // Hooks of 2" on a bar of type 2, 2" + 6'-0" + 2" long: the warning, and then the offer to stop such checks.
        {"ShortHook",
         {"|8|5|||510|2||0-02|6|0-02|", "|16|4|10-00||||Slab|"},
         {{"WARNING!", "alt+o", "", false, 0}, {"Short Hook", "alt+n", "", false, 0}},
         {{"", "", 8, "5", feet(6, 4), "510", "2"}, {"", "", 16, "4", feet(10), "", "", "Slab"}}},
        // The bent bar again with no mark: the next mark of its size is offered, and then to do so without asking.
        {"EmptyMark",
         {"|10|5|||501|17||1|4|1|", "|6|5||||17||1|3|1|", "|24|3|19-06||||Bottom|"},
         {{"Mark is EMPTY", "alt+o", "", false, 1}, {"AUTOMATICALLY Replace Empty Marks", "alt+n", "", false, 1}},
         {bent, {"", "", 6, "5", feet(5), "502", "17"}, {"", "", 24, "3", feet(19, 6), "", "", "Bottom"}}},
        // The same bent bar under another mark: its mark is kept, and the checks go on.
        {"IdenticalLineKept",
         {"|10|5|||501|17||1|4|1|", "|10|5|||502|17||1|4|1|", "|20|4|6-06||||Ties|"},
         {{"Identical Line found", "alt+n", "", false, 1}, {"Same bar found, different Marks", "alt+n", "", false, 1}},
         {bent, {"", "", 10, "5", feet(6), "502", "17"}, {"", "", 20, "4", feet(6, 6), "", "", "Ties"}}},
        // The same bent bar with no mark: it takes the first one's, and the question is asked from now on.
        {"IdenticalLineMarked",
         {"|10|5|||501|17||1|4|1|", "|10|5||||17||1|4|1|", "|24|3|19-06||||Bottom|"},
         {{"Identical Line found", "alt+y", "", false, 1},
          {"AUTOMATICALLY Replace Empty Marks", "alt+n", "", false, 1}},
         {bent, bent, {"", "", 24, "3", feet(19, 6), "", "", "Bottom"}}},
        // The first bar line under a comment on a new installation: comments stop no copying, and a notice says so.
        {"CopyFields",
         {"|24|6|19-06||||Bottom|", "c|Wall W1|", "|52|5|11-08||||Verticals|", "|26|4|24-08||||Horizontals|"},
         {{"Copy Fields from prior barline", "alt+n", "", false, 2}, {"Setup Preference 581", "alt+o", "", false, 2}},
         {{"", "", 24, "6", feet(19, 6), "", "", "Bottom"},
          {"", "C", 0, "", 0, "", "", "Wall W1"},
          {"", "", 52, "5", feet(11, 8), "", "", "Verticals"},
          {"", "", 26, "4", feet(24, 8), "", "", "Horizontals"}},
         {},
         // The question comes as the line after the comment begins, and all of that line waits behind it.
         false},
        // Delete's question, which Delete always asks, answered by its letter once it has been read.
        {"Delete",
         {"|24|6|19-06+", "|7|4|3-00+", "|12|4|20-00+", std::string(deleteLine) + "2"},
         {{"Are you SURE", "", "y", false, 3}},
         {{"", "", 24, "6", feet(19, 6)}, {"", "", 12, "4", feet(20)}}},
    };
}

enum class Looks : std::uint8_t {
    /// At the end of each line.
    AtLineEnds,
    /// After each key: a question is answered as soon as it has been read, and the typing goes on after it.
    AfterEachKey,
};

/// What the detailer does while a question that a line's end raised stands, before answering it.
enum class Meanwhile : std::uint8_t { Nothing, ClicksTheNextLine, HoldsTheNextKey };

/// How a detailer types: the pauses in milliseconds, from and to, after a key within a field, after a field's Enter
/// and after a line's end.
struct Habit {
    std::string name;
    std::array<int, 2> key;
    std::array<int, 2> field;
    std::array<int, 2> line;
    Looks looks = Looks::AtLineEnds;
    /// After an answer, before the next key.
    std::array<int, 2> typeOn{0, 0};
    Meanwhile meanwhile = Meanwhile::Nothing;
};

Habit steady(int pace) {
    return {fmt::format("Steady{}ms", pace), {pace, pace}, {pace, pace}, {pace, pace}};
}

struct Row {
    Sheet sheet;
    Habit habit;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.sheet.name << " " << row.habit.name;
}

/// Every sheet at each pace and habit, and with what is done while a question that a line's end raised stands.
std::vector<Row> rows() {
    const Habit bursts{"Bursts", {60, 120}, {150, 350}, {200, 3000}};
    const Habit answerThenTypeOn{"AnswerThenTypeOn", {60, 120},           {150, 350},
                                 {200, 600},         Looks::AfterEachKey, {100, 500}};
    const Habit clicks{"ClickTheNextLineWhileAsked", {60, 120}, {150, 350}, {200, 600}, Looks::AtLineEnds, {100, 500},
                       Meanwhile::ClicksTheNextLine};
    const Habit holds{"HoldTheNextKeyWhileAsked", {60, 120}, {150, 350}, {200, 600}, Looks::AtLineEnds, {100, 500},
                      Meanwhile::HoldsTheNextKey};
    std::vector<Row> found;
    for (const Sheet& sheet : sheets()) {
        for (const int pace : {60, 150, 300, 600, 1000, 1500}) found.push_back({sheet, steady(pace)});
        found.push_back({sheet, bursts});
        found.push_back({sheet, answerThenTypeOn});
        // Where the sheet's next line is the grid's next line, begun with Enter in its Code.
        const std::size_t next = sheet.raised.front().byLine + 1;
        if (next < sheet.lines.size() && sheet.lines[next].starts_with('|')) {
            if (sheet.nextRowShows) found.push_back({sheet, clicks});
            found.push_back({sheet, holds});
        }
    }
    return found;
}

class PacedQuestions : public ProgramOnDesktop, public testing::WithParamInterface<Row> {
protected:
    void SetUp() override {
        startAt(1366, 768);
        if (IsSkipped()) return;
        random_.seed(desktopSeed());
    }

    /// One run on a new copy of the home; empty when all went as the sheet says, or else what did not.
    std::string run() {
        makeJobAndOpenRelease();
        if (!GetParam().sheet.preferences.empty() && !HasFatalFailure()) {
            program_->stop(Millis(10000));
            for (const auto& [line, value] : GetParam().sheet.preferences) setPreference(line, value);
            restartOnRelease();
        }
        if (HasFatalFailure()) return "the release did not open";
        failures_.clear();
        answered_ = 0;
        const std::size_t from = traced();
        typeSheet();
        answerTheRest();
        if (!failures_.empty()) return failures_ + "\n" + traces();
        if (!awaitKeysPlaced(Millis(30000))) return "keys still wait\n" + traces();
        const Sheet& sheet = GetParam().sheet;
        const std::vector<BarlineRecord> lines = saved(sheet.saved.size());
        std::string wrong;
        for (std::size_t at = 0; at < std::max(lines.size(), sheet.saved.size()); ++at) {
            if (at < lines.size() && at < sheet.saved.size() && holds(lines[at], sheet.saved[at])) continue;
            wrong += fmt::format("\n  line {} is{}\n    for {}", at + 1,
                                 at < lines.size() ? describeLines({lines[at]}) : std::string(" missing"),
                                 at < sheet.saved.size() ? describe(sheet.saved[at]) : std::string("nothing"));
        }
        if (!wrong.empty()) failures_ += "the saved file differs from the sheet:" + wrong;
        if (const std::string dropped = droppedSince(from); !dropped.empty()) failures_ += "\nkeys dropped:" + dropped;
        for (const Raised& question : sheet.raised) {
            const int asked = opened(question, from);
            const auto expected = std::ranges::count(sheet.raised, question.title, &Raised::title);
            if (asked != expected) failures_ += fmt::format("\n\"{}\" came up {} times", question.title, asked);
        }
        return failures_.empty() ? std::string() : failures_ + "\n" + traces();
    }

private:
    int between(const std::array<int, 2>& span) {
        return std::uniform_int_distribution<int>(span[0], span[1])(random_);
    }
    void pause(const std::array<int, 2>& span) { std::this_thread::sleep_for(Millis(between(span))); }

    void fail(const std::string& what) { failures_ += (failures_.empty() ? "" : "\n") + what; }

    /// What the key trace says of the question's window as it opens.
    static std::string inTrace(const Raised& question) {
        return question.wholeTitle ? "window=\"" + question.title + "\"" : question.title;
    }

    /// How many times the key trace tells that the question came up, from its line `from` on.
    int opened(const Raised& question, std::size_t from) {
        return static_cast<int>(std::ranges::count_if(traceLines(from), [&](const std::string& line) {
            return line.find(" open ") != std::string::npos && line.find(inTrace(question)) != std::string::npos;
        }));
    }

    bool stands(const Raised& question) {
        return std::ranges::any_of(desktop_->windows(), [&](const ShownWindow& window) {
            return question.wholeTitle ? window.title == question.title
                                       : window.title.find(question.title) != std::string::npos;
        });
    }

    void typeSheet() {
        const Habit& habit = GetParam().habit;
        const std::vector<std::string>& lines = GetParam().sheet.lines;
        for (std::size_t line = 0; line < lines.size() && failures_.empty(); ++line) {
            if (lines[line].starts_with(deleteLine)) {
                deleteAt(std::stoi(lines[line].substr(deleteLine.size())));
                continue;
            }
            const std::string keys = withEnters(lines[line]);
            std::size_t first = 0;
            if (line > 0 && habit.meanwhile != Meanwhile::Nothing && raisedBy(line - 1)) first = actWhileAsked(line);
            for (std::size_t at = first; at < keys.size(); ++at) {
                desktop_->type(keys.substr(at, 1));
                if (habit.looks == Looks::AfterEachKey && answerWhatStands(line, false)) {
                    pause(habit.typeOn);
                    continue;
                }
                if (at + 1 < keys.size()) pause(keys[at] == '\n' ? habit.field : habit.key);
            }
            // A detailer busy with the next line while the question stands answers it at that line's end.
            const bool busy = habit.meanwhile != Meanwhile::Nothing && line + 1 < lines.size() && raisedBy(line);
            if (habit.looks == Looks::AtLineEnds && !busy && answerWhatStands(line, true)) pause(habit.typeOn);
            readRefusal(line);
            if (line + 1 < lines.size()) pause(habit.line);
        }
    }

    /// Waits until the question that refuses what this line typed, if it is still to be answered, has shown and been
    /// read.
    void readRefusal(std::size_t line) {
        if (!raisedBy(line) || !GetParam().sheet.raised[answered_].refuses) return;
        const Raised& refusal = GetParam().sheet.raised[answered_];
        if (!Desktop::within(Millis(30000), [&] { return stands(refusal); }))
            return fail("\"" + refusal.title + "\" never came up");
        std::this_thread::sleep_until(whenSeen(inTrace(refusal), Clock::now()));
    }

    /// Whether the next question to answer comes up at the end of this line.
    bool raisedBy(std::size_t line) const {
        const std::vector<Raised>& raised = GetParam().sheet.raised;
        return answered_ < raised.size() && raised[answered_].byLine == line;
    }

    /// Answers the questions that stand, of those that the lines typed so far raise. With `chains`, the detailer looks
    /// up for a moment after an answer for the question that it may bring up. Whether any was answered.
    bool answerWhatStands(std::size_t line, bool chains) {
        const std::vector<Raised>& raised = GetParam().sheet.raised;
        bool any = false;
        while (answered_ < raised.size() && raised[answered_].byLine <= line && failures_.empty()) {
            const Raised& next = raised[answered_];
            const bool shows = any && chains ? Desktop::within(look, [&] { return stands(next); }) : stands(next);
            if (!shows) break;
            answer(next);
            any = true;
        }
        return any;
    }

    void answerTheRest() {
        const std::vector<Raised>& raised = GetParam().sheet.raised;
        while (answered_ < raised.size() && failures_.empty()) answer(raised[answered_]);
    }

    /// Reads the question once it shows and answers it, as long as nothing else has.
    void answer(const Raised& question) {
        ++answered_;
        if (!Desktop::within(Millis(30000), [&] { return stands(question); }))
            return fail("\"" + question.title + "\" never came up");
        std::this_thread::sleep_until(whenSeen(inTrace(question), Clock::now()));
        if (!stands(question)) return fail("\"" + question.title + "\" was answered by the typing");
        if (!question.alt.empty()) {
            desktop_->press(question.alt);
        } else {
            // The window manager may hand the click on a while the keys go on: they are typed once it has given the
            // question the keyboard.
            // The click leaves the cursor where it fell in what the entry holds, which is typed over.
            if (question.inEntry) {
                clickOn("entry");
                if (!awaitKeyboardTaken(inTrace(question)))
                    return fail("\"" + question.title + "\" did not take the keyboard at a click\n" + traces());
                desktop_->press("ctrl+a");
            }
            desktop_->type(withEnters(question.typed));
        }
        if (!Desktop::within(Millis(5000), [&] { return !stands(question); }))
            fail("\"" + question.title + "\" did not take its answer");
    }

    /// Once the question that the line before raised has been seen, a click on the next line's Qty, or its first
    /// key, Enter, held down. The index of the line's first key that is still to be typed.
    std::size_t actWhileAsked(std::size_t line) {
        const Raised& standing = GetParam().sheet.raised[answered_];
        if (!Desktop::within(Millis(10000), [&] { return stands(standing); })) return 0;
        std::this_thread::sleep_until(whenSeen(inTrace(standing), Clock::now()));
        if (GetParam().habit.meanwhile == Meanwhile::HoldsTheNextKey) {
            desktop_->hold("Return", Millis(1000));
        } else {
            const Rect cell = cellOf(static_cast<int>(line) + 1, "Qty");
            desktop_->click(cell.x + cell.width / 2, cell.y + cell.height / 2);
        }
        pause(GetParam().habit.typeOn);
        return 1;
    }

    /// Clicks the line's number and presses Delete.
    void deleteAt(int line) {
        if (!awaitKeysPlaced()) return fail("keys still wait before the delete\n" + traces());
        const Rect cell = cellOf(line, "Lin");
        desktop_->click(cell.x + cell.width / 2, cell.y + cell.height / 2);
        pause(GetParam().habit.key);
        desktop_->press("Delete");
    }

    std::string failures_;
    std::size_t answered_ = 0;
};

TEST_P(PacedQuestions, NoQuestionTakesTheTypingAndTheFileHoldsTheSheet) {
    if (IsSkipped()) return;
    const int runs = runsAtEachPace();
    int passed = 0;
    for (int number = 1; number <= runs; ++number) {
        const std::string failure = run();
        if (failure.empty()) ++passed;
        EXPECT_EQ(failure, "") << "run " << number;
    }
    std::cout << GetParam().sheet.name << " " << GetParam().habit.name << ": " << passed << " of " << runs
              << " runs passed\n";
}

INSTANTIATE_TEST_SUITE_P(Sheets, PacedQuestions, testing::ValuesIn(rows()),
                         [](const testing::TestParamInfo<Row>& info) {
                             return info.param.sheet.name + "_" + info.param.habit.name;
                         });

} // namespace
} // namespace torvik
