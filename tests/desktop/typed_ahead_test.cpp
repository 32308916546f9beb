#include "program_on_desktop.h"

#include "core/lengths/units.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <thread>

// Keys typed ahead of the boxes that come up, at every timing: none is lost, none goes elsewhere, and no box is
// answered by a key typed before a person could have seen it.
namespace torvik {
namespace {

/// The bytes of a bar-list file before its first line.
constexpr std::size_t barListHeaderSize = 3000;

/// Keys sent this soon after a box shows count as typed before it: well within a person's reaction time.
constexpr Millis beforeSeen{100};

/// The runs of each case are shared among this many programs, each on a display of its own, side by side.
constexpr int shards = 5;

/// Of each case, in all.
int runs() {
    const char* chosen = std::getenv("TORVIK_DESKTOP_RUNS");
    return chosen && *chosen ? std::stoi(chosen) : 50;
}

/// What the runs came to, for one message at the end.
struct Tally {
    int runs = 0;
    int answeredUnseen = 0;
    int firstKeyNotTaken = 0;
    int misplaced = 0;
    std::vector<std::string> failures;

    void fail(int run, const std::string& what) {
        if (failures.size() < 10) failures.push_back("run " + std::to_string(run) + ": " + what);
    }
    std::string report() const {
        std::string text = std::to_string(runs) + " runs: " + std::to_string(answeredUnseen) +
                           " boxes answered unseen, " + std::to_string(firstKeyNotTaken) + " first keys not taken, " +
                           std::to_string(misplaced) + " runs with keys lost or misplaced";
        for (const std::string& failure : failures) text += "\n  " + failure;
        return text;
    }
    bool clean() const { return answeredUnseen == 0 && firstKeyNotTaken == 0 && misplaced == 0; }
};

std::vector<std::string> linesOf(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

/// Every key that the program was sent has been delivered or dropped, by its key trace.
bool everyKeyPlaced(const std::filesystem::path& trace) {
    std::set<std::string> unplaced;
    for (const std::string& line : linesOf(trace)) {
        std::istringstream words(line);
        std::string at;
        std::string event;
        std::string id;
        words >> at >> event >> id;
        if (event == "key") unplaced.insert(id);
        if (event == "deliver" || event == "drop") unplaced.erase(id);
    }
    return unplaced.empty();
}

class TypedAhead : public ProgramOnDesktop, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        startAt(1366, 768);
        if (IsSkipped()) return;
        random_.seed(desktopSeed() + static_cast<unsigned>(GetParam()));
        makeJobAndOpenRelease();
    }

    /// This program's share of the runs.
    int myRuns() const { return (runs() + shards - 1 - GetParam()) / shards; }

    Millis randomDelay() { return Millis(std::uniform_int_distribution<int>(0, 800)(random_)); }

    /// Sends `keys` `delay` after now, or sooner, while the box has only just come up, if it comes before: they
    /// are typed before a person could have seen it, whenever it shows.
    void typeAhead(std::string_view box, Millis delay, std::string_view keys) {
        const auto end = Clock::now() + delay;
        std::optional<Clock::time_point> shown;
        while (Clock::now() < end) {
            if (!shown && desktop_->window(box)) {
                shown = Clock::now();
                const auto soon = *shown + Millis(std::uniform_int_distribution<int>(0, beforeSeen.count())(random_));
                if (soon < end) std::this_thread::sleep_until(soon);
                break;
            }
            std::this_thread::sleep_for(Millis(2));
        }
        desktop_->type(keys);
    }

    /// Waits for the box, which must stay until a person has seen it; then answers it with `keys`, which it must
    /// take. False when it did not, after which the run cannot go on.
    bool answerOnceSeen(std::string_view box, std::string_view keys, int run, Tally& tally) {
        if (!Desktop::within(Millis(10000), [&] { return desktop_->window(box).has_value(); })) {
            ++tally.answeredUnseen;
            tally.fail(run, std::string(box) + " never stayed to be seen; shown:" + shownWindows());
            return false;
        }
        const auto answerAt = whenSeen(box, Clock::now());
        if (Desktop::within(std::chrono::duration_cast<Millis>(answerAt - Clock::now()),
                            [&] { return !desktop_->window(box); })) {
            ++tally.answeredUnseen;
            tally.fail(run, std::string(box) + " closed by keys typed before it was seen; shown:" + shownWindows());
            return false;
        }
        std::this_thread::sleep_until(answerAt);
        if (!giveKeyboardTo(box)) {
            tally.fail(run, std::string(box) + " did not take the keyboard at a click");
            return false;
        }
        desktop_->type(keys);
        if (!desktop_->awaitGone(box, Millis(5000))) {
            ++tally.firstKeyNotTaken;
            tally.fail(run, std::string(box) + " did not take " + std::string(keys) + " once seen");
            desktop_->type(keys);
            return desktop_->awaitGone(box, Millis(5000));
        }
        return true;
    }

    /// No box answered unseen, as the window system showed it and by the program's own account, no first key lost
    /// and no key misplaced.
    void expectClean(const Tally& tally) {
        EXPECT_TRUE(tally.clean()) << tally.report() << "\n" << traces();
        std::string traced;
        for (const std::string& box : answeredUnseenByTrace()) traced += "\n  " + box;
        EXPECT_TRUE(traced.empty()) << "the key trace tells of boxes answered by keys pressed before they were seen:"
                                    << traced;
    }

    std::string shownWindows() {
        std::string titles;
        for (const ShownWindow& window : desktop_->windows())
            if (window.outer.intersects(desktop_->screen())) titles += "\n    " + window.title;
        return titles;
    }
};

// The README's first line typed right after the text width's Enter, before "Drawing Not Found" shows: it waits for
// the box, and once the box is answered stands whole on line 1, with the cursor on line 2.
TEST_P(TypedAhead, FirstLineBeforeDrawingNotFound) {
    if (IsSkipped()) return;
    Tally tally;
    for (int run = 1; run <= myRuns(); ++run) {
        ++tally.runs;
        clickOn("cmdNewrelease");
        // A list with lines offers its takeoff chart first.
        Desktop::within(Millis(10000), [&] {
            return desktop_->window("Takeoff Chart for Release") || desktop_->window("Enter Release Number");
        });
        if (desktop_->window("Takeoff Chart for Release") &&
            !answerOnceSeen("Takeoff Chart for Release", "n", run, tally))
            break;
        if (!answerOnceSeen("Enter Release Number", "1234-1\n\n", run, tally)) break;
        // The release as it was made, with no lines and no drawing: it asks again about a prototype.
        std::filesystem::resize_file(fileOf("1234-1.DET"), barListHeaderSize);
        std::filesystem::remove(fileOf("1234-1.DXF"));
        if (!answerOnceSeen("Text Height", "\n", run, tally)) break;
        awaitSeen("Text Width Scale Factor");
        giveKeyboardTo("Text Width Scale Factor");
        desktop_->type("\n");
        typeAhead("Drawing Not Found", randomDelay(), "\n24\n6\n19-06+");
        if (!answerOnceSeen("Drawing Not Found", "n", run, tally)) break;
        // What follows goes to line 2.
        std::this_thread::sleep_for(look);
        desktop_->type("\n7\n4\n3-00+", Millis(40));
        std::this_thread::sleep_for(look);
        clickOn("cmdSavefile");
        std::vector<BarlineRecord> lines;
        Desktop::within(Millis(5000), [&] { return (lines = written(savedLines())).size() >= 2; });
        if (lines.size() != 2 || !isBar(lines[0], 24, "6", 19 * 48 + 6 * 4) || !isBar(lines[1], 7, "4", 3 * 48)) {
            ++tally.misplaced;
            tally.fail(run, "the list holds" + describeLines(lines));
        }
    }
    expectClean(tally);
}

// An Enter pressed at once after a click on Print Barlist does not answer "Sort & Accumulate", which a person has
// not seen yet; nor does it print.
TEST_P(TypedAhead, EnterAfterAClickOnPrintBarlist) {
    if (IsSkipped()) return;
    desktop_->type("\n24\n6\n19-06+", Millis(40));
    std::this_thread::sleep_for(look);
    clickOn("cmdMiscmenu");
    awaitSeen("Misc. Menu");
    Tally tally;
    for (int run = 1; run <= myRuns(); ++run) {
        ++tally.runs;
        clickOn("cmdPrintbarlist");
        typeAhead("Sort & Accumulate", randomDelay(), "\n");
        // Cancelled, the printing ends with the offer of the exchange file, and the menu stays.
        if (!answerOnceSeen("Sort & Accumulate", "\x1b", run, tally)) break;
        if (!answerOnceSeen("File Creation", "n", run, tally)) break;
        if (Desktop::within(seen, [&] { return desktop_->windows().back().title != "Misc. Menu"; })) {
            ++tally.misplaced;
            tally.fail(run, "the Enter went on to" + shownWindows());
            break;
        }
    }
    expectClean(tally);
}

// A bent line identical to an earlier one but for its mark, then a comment line and two straight lines typed ahead of
// the question that leaving it raises: the question waits to be seen, and the lines typed ahead follow it whole and in
// order.
TEST_P(TypedAhead, LinesBeforeTheIdenticalLineQuestion) {
    if (IsSkipped()) return;
    const Millis fast(40);
    // The first bent line, and the question of copying fields past a comment, answered once for the whole run.
    desktop_->type("\n10\n5\n\n\n501\n17\n\n1\n4\n1\n", fast);
    desktop_->type("C\nFIRST\n", fast);
    ASSERT_TRUE(answer("Copy Fields from prior barline", "n"));
    ASSERT_TRUE(answer("Setup Preference 581", "\n"));
    std::this_thread::sleep_for(look);
    desktop_->type("\n24\n6\n19-06+", fast);
    std::this_thread::sleep_for(look);
    clickOn("cmdSavefile");
    std::vector<BarlineRecord> lines;
    ASSERT_TRUE(Desktop::within(Millis(5000), [&] { return (lines = written(savedLines())).size() == 3; }))
        << describeLines(lines);

    Tally tally;
    for (int run = 1; run <= myRuns(); ++run) {
        ++tally.runs;
        const std::size_t before = lines.size();
        // Identical to line 1 but for its mark; leaving it, after its pop-up, asks whether to take line 1's.
        desktop_->type("\n10\n5\n\n\n502\n17\n\n1\n4\n1", fast);
        desktop_->type("\n");
        typeAhead("Identical Line found", randomDelay(), "C\nRETRY TWO\n\n24\n6\n19-06+\n7\n4\n3-00+");
        if (!answerOnceSeen("Identical Line found", "y", run, tally)) break;
        std::this_thread::sleep_for(look);
        clickOn("cmdSavefile");
        Desktop::within(Millis(5000), [&] { return (lines = written(savedLines())).size() >= before + 4; });
        const std::span<const BarlineRecord> added = std::span(lines).subspan(std::min(before, lines.size()));
        if (added.size() != 4 || added[0].mark.trimmed() != "501" || added[0].qty != 10 ||
            !isComment(added[1], "RETRY TWO") || !isBar(added[2], 24, "6", 19 * 48 + 6 * 4) ||
            !isBar(added[3], 7, "4", 3 * 48)) {
            ++tally.misplaced;
            tally.fail(run, "the lines added are" + describeLines({added.begin(), added.end()}));
            break;
        }
    }
    expectClean(tally);
}

// A whole line typed right after the Enter that closes a type 2 line's dimension pop-up, at every delay: both lines
// stand in the list, once each and in order.
TEST_P(TypedAhead, ALineRightAfterATypeTwoPopUp) {
    if (IsSkipped()) return;
    Tally tally;
    std::vector<BarlineRecord> lines;
    for (int run = 1; run <= myRuns(); ++run) {
        ++tally.runs;
        desktop_->type("\n8\n5\n\n\n510\n2\n\n1\n6\n1\n");
        std::this_thread::sleep_for(randomDelay());
        desktop_->type("\n10\n8\n40-00+");
        if (!Desktop::within(Millis(10000), [&] { return everyKeyPlaced(folder_ / "keys.trace"); })) {
            tally.fail(run, "keys still waiting");
            break;
        }
        clickOn("cmdSavefile");
        const std::size_t expected = 2 * static_cast<std::size_t>(run);
        Desktop::within(Millis(5000), [&] { return (lines = written(savedLines())).size() >= expected; });
        const std::span<const BarlineRecord> added = std::span(lines).subspan(std::min(expected - 2, lines.size()));
        if (lines.size() != expected || added[0].qty != 8 || added[0].szGr.trimmed() != "5" ||
            added[0].typ.trimmed() != "2" || added[0].tagLen != 8 * quartersPerFoot ||
            !isBar(added[1], 10, "8", 40 * quartersPerFoot)) {
            ++tally.misplaced;
            tally.fail(run, "the list holds" + describeLines(lines));
            break;
        }
    }
    expectClean(tally);
}

// The answer to "Stretch another Drawn Bar?" typed right after a stretch's last point, before the question shows: the
// question is the command's own, which always follows a stretch, and takes it; nothing goes into the grid or its lists.
TEST_P(TypedAhead, KeysAfterAStretchsLastPoint) {
    if (IsSkipped()) return;
    // A bent bar, drawn in section at the drawing's origin.
    drawBentBarInSection();
    if (HasFatalFailure()) return;
    std::this_thread::sleep_for(look);
    clickOn("cmdSavefile");
    std::vector<std::vector<Corner>> bars;
    std::vector<BarlineRecord> lines;
    ASSERT_TRUE(Desktop::within(Millis(5000), [&] { return (lines = written(savedLines())).size() == 1; }))
        << describeLines(lines);
    Length tag = lines.front().tagLen;
    Tally tally;
    for (int run = 1; run <= myRuns(); ++run) {
        ++tally.runs;
        if (!Desktop::within(Millis(5000), [&] { return (bars = polylinesOf(fileOf("1234-1.DXF"))).size() == 1; })) {
            ADD_FAILURE() << bars.size() << " polylines in the drawing";
            break;
        }
        // The bar, at a point of its longest leg, that leg an inch longer: to the right, so that nothing is asked.
        const Corner leg = onLongestLeg(bars.front());
        clickOn("cmdStretchedit");
        std::this_thread::sleep_for(look);
        desktop_->type(pointText(leg), Millis(20));
        std::this_thread::sleep_for(look);
        desktop_->type(pointText(leg), Millis(20));
        std::this_thread::sleep_for(look);
        desktop_->type("@1,0\n", Millis(20));
        typeAhead("Stretch another Drawn Bar?", randomDelay(), "n");
        if (!desktop_->awaitGone("Stretch another Drawn Bar?", Millis(10000))) {
            ++tally.misplaced;
            tally.fail(run, "the answer typed ahead was not taken");
            break;
        }
        if (Desktop::within(seen, [&] { return desktop_->window("Function Codes").has_value(); })) {
            ++tally.misplaced;
            tally.fail(run, "the keys typed ahead opened the function codes");
            break;
        }
        // The bar an inch longer, and nothing more in the list.
        clickOn("cmdSavefile");
        Desktop::within(Millis(5000), [&] {
            lines = written(savedLines());
            return lines.size() != 1 || lines.front().tagLen != tag;
        });
        if (lines.size() != 1 || lines.front().tagLen != tag + quartersPerInch) {
            ++tally.misplaced;
            tally.fail(run, "the list holds" + describeLines(lines));
            break;
        }
        tag = lines.front().tagLen;
    }
    expectClean(tally);
}

/// A case that runs once, in a program of its own.
class TypedAheadOnce : public ProgramOnDesktop {
protected:
    void SetUp() override {
        startAt(1366, 768);
        if (IsSkipped()) return;
        makeJobAndOpenRelease();
    }
};

// A bar's second point typed a fifth of a second after its first, before the second pick could be seen: the second
// pick, which the first one's Enter asked for, takes it whole, and the bar is drawn as the points were meant: from 0,0
// to the right.
TEST_F(TypedAheadOnce, ASecondPointTypedRightAfterTheFirst) {
    if (IsSkipped()) return;
    drawBentBarInSection(Millis(200));
    if (HasFatalFailure()) return;
    EXPECT_FALSE(Desktop::within(seen, [&] { return desktop_->window("Function Codes").has_value(); }))
        << "keys typed for the pick went to the grid";
    std::vector<std::vector<Corner>> bars;
    ASSERT_TRUE(Desktop::within(Millis(10000), [&] {
        clickOn("cmdSavefile");
        return (bars = polylinesOf(fileOf("1234-1.DXF"))).size() == 1;
    }));
    for (const Corner& corner : bars.front()) EXPECT_GE(corner.first, -1.0) << corner.first << "," << corner.second;
}

INSTANTIATE_TEST_SUITE_P(Share, TypedAhead, testing::Range(0, shards));

/// A box that the sheet raises, and its answer once it is seen: characters, and then a key by its name. The lines of
/// the sheet up to `typedThrough` are typed before it is answered.
struct SheetBox {
    std::string title;
    std::string answer;
    std::string thenKey;
    std::size_t typedThrough = 0;
};

class TypedAheadSheet : public ProgramOnDesktop {
protected:
    void SetUp() override {
        startAt(1366, 768);
        if (IsSkipped()) return;
        makeJobAndOpenRelease();
    }

    /// How many boxes whose title holds `title` the program's key trace tells that it opened.
    int openedBoxes(const std::string& title) {
        return static_cast<int>(std::ranges::count_if(traceLines(), [&](const std::string& line) {
            return line.find(" open ") != std::string::npos && line.find(title) != std::string::npos;
        }));
    }

    bool keysPlaced() { return everyKeyPlaced(folder_ / "keys.trace"); }
};

// A whole sheet of 25 lines typed ahead, with no pause between keys: straight and bent lines with their
// pop-ups, a function code with its questions, comment lines, and lines that raise questions. Each box is answered
// once it is seen; the keys typed ahead of it wait and land where they were typed, and the saved file holds the
// sheet line by line.
TEST_F(TypedAheadSheet, TwentyFiveLinesTypedAheadAreSavedLineByLine) {
    if (IsSkipped()) return;
    const std::vector<SheetLine> sheet = {
        {"\n24\n6\n19-06+", "", 24, "6", feet(19, 6)},
        {"\n7\n4\n3-00+", "", 7, "4", feet(3)},
        {"\n10\n5\n\n\n501\n17\n\n1\n4\n1\n", "", 10, "5", feet(6), "501", "17"},
        {"C\nFIRST\n", "C", 0, "", 0, "", "", "FIRST"},
        {"\n12\n4\n20-00+", "", 12, "4", feet(20)},
        {"\n6\n8\n40-00+", "", 6, "8", feet(40)},
        {"\n8\n5\n\n\n502\n2\n\n1\n6\n1\n", "", 8, "5", feet(8), "502", "2"},
        {"\n10\n8\n40-00+", "", 10, "8", feet(40)},
        // Its size is the one above, and its questions make one run of bars.
        {"LINE\n", "LINE", 0, "8", 0},
        {"", "", 11, "8", feet(50), "", "", "11 runs @ 12\""},
        {"\n4\n3\n8-06+", "", 4, "3", feet(8, 6)},
        {"C\nSECOND\n", "C", 0, "", 0, "", "", "SECOND"},
        {"\n16\n5\n12-00+", "", 16, "5", feet(12)},
        // Identical to the third line but for its mark: leaving it asks to take that line's mark.
        {"\n10\n5\n\n\n509\n17\n\n1\n4\n1\n", "", 10, "5", feet(6), "501", "17"},
        {"\n2\n9\n30-00+", "", 2, "9", feet(30)},
        {"\n20\n3\n4-00+", "", 20, "3", feet(4)},
        {"\n5\n6\n25-03+", "", 5, "6", feet(25, 3)},
        {"\n9\n7\n18-09+", "", 9, "7", feet(18, 9)},
        {"\n3\n10\n45-00+", "", 3, "10", feet(45)},
        {"\n14\n4\n6-06+", "", 14, "4", feet(6, 6)},
        {"\n1\n11\n60-00+", "", 1, "11", feet(60)},
        {"\n30\n3\n2-06+", "", 30, "3", feet(2, 6)},
        {"\n8\n5\n10-00+", "", 8, "5", feet(10)},
        {"\n12\n6\n15-06+", "", 12, "6", feet(15, 6)},
        {"\n4\n4\n5-00+", "", 4, "4", feet(5)},
    };
    // The sheet is typed on from the copy-fields question and from the function code once their boxes are answered,
    // as a detailer who looks at them does; what is typed ahead of them is worked through by TypedAtPaces.
    const std::vector<SheetBox> boxes = {
        {"Copy Fields from prior barline", "n", "", 4},  {"Setup Preference 581", "\n", "", 4},
        {"Detailing Function: LINE", "8\n", "", 9},      {"LINE: PARALLEL RUNS", "50\n10\n1\n", "Next", 9},
        {"Identical Line found", "y", "", sheet.size()},
    };
    const std::size_t before = traceLines().size();
    std::size_t typed = 0;
    std::map<std::string, int> opened;
    for (auto box = boxes.begin(); box != boxes.end(); ++box) {
        std::string keys;
        for (; typed < box->typedThrough; ++typed) keys += sheet[typed].keys;
        desktop_->type(keys);
        // A box that follows one of the same title is known by the program's account of the boxes it opened.
        const int nth = ++opened[box->title];
        ASSERT_TRUE(Desktop::within(Millis(10000), [&] { return openedBoxes(box->title) >= nth; }))
            << box->title << " did not come up\n"
            << traces();
        awaitSeen(box->title);
        ASSERT_TRUE(giveKeyboardTo(box->title)) << box->title << " did not take the keyboard\n" << traces();
        desktop_->type(box->answer);
        if (!box->thenKey.empty()) desktop_->press(box->thenKey);
        if (box + 1 == boxes.end() || box[1].title != box->title) {
            ASSERT_TRUE(desktop_->awaitGone(box->title)) << box->title << " was not answered\n" << traces();
        }
    }
    // Every key is placed before the list is saved.
    ASSERT_TRUE(Desktop::within(Millis(30000), [&] { return keysPlaced(); })) << traces();
    clickOn("cmdSavefile");
    std::vector<BarlineRecord> lines;
    Desktop::within(Millis(5000), [&] { return (lines = written(savedLines())).size() >= sheet.size(); });
    std::string expected;
    for (const SheetLine& line : sheet) expected += "\n    " + describe(line);
    ASSERT_EQ(lines.size(), sheet.size()) << "the list holds" << describeLines(lines) << "\nfor" << expected;
    for (std::size_t at = 0; at < sheet.size(); ++at)
        EXPECT_TRUE(holds(lines[at], sheet[at]))
            << "line " << at + 1 << " is" << describeLines({lines[at]}) << "\nfor " << describe(sheet[at]);
    std::string traced;
    for (const std::string& box : answeredUnseenByTrace()) traced += "\n  " + box;
    EXPECT_TRUE(traced.empty()) << "boxes answered by keys pressed before they were seen:" << traced;
    // No key pressed was dropped; the release of one that brought a box up may be.
    std::set<std::string> presses;
    std::string dropped;
    const std::vector<std::string> trace = traceLines();
    for (auto line = trace.begin() + static_cast<std::ptrdiff_t>(before); line != trace.end(); ++line) {
        std::istringstream words(*line);
        std::string at;
        std::string event;
        std::string id;
        words >> at >> event >> id;
        if (event == "key" && line->find(" press ") != std::string::npos) presses.insert(id);
        if (event == "drop" && presses.contains(id)) dropped += "\n  " + *line;
    }
    EXPECT_TRUE(dropped.empty()) << "keys dropped:" << dropped;
}

/// The paces at which the keys are typed, in milliseconds a key: TORVIK_DESKTOP_PACES, as "20,300", or six from a
/// fast typist's to a slow one's.
std::vector<int> paces() {
    const char* chosen = std::getenv("TORVIK_DESKTOP_PACES");
    if (!chosen || !*chosen) return {20, 60, 150, 250, 300, 400};
    std::vector<int> found;
    std::istringstream list(chosen);
    for (std::string pace; std::getline(list, pace, ',');) found.push_back(std::stoi(pace));
    return found;
}

/// Whole lines typed in one go at each pace around the boxes that they bring up, on a display of
/// TORVIK_DESKTOP_DISPLAY ("1024x768"), or 1366 x 768. Each box is answered once a person has read it; no key pressed
/// is dropped, none goes elsewhere, no question is answered by a key pressed before it could be read, and the saved
/// file holds the lines as typed.
class TypedAtPaces : public ProgramOnDesktop {
protected:
    void SetUp() override {
        startAtChosenSize();
        if (IsSkipped()) return;
        makeJobAndOpenRelease();
    }

    void typeAt(int pace, std::string_view text) { desktop_->type(withEnters(text), Millis(pace)); }

    std::string at(int pace, int run) { return "at " + std::to_string(pace) + " ms a key, run " + std::to_string(run); }

    void expectNoneAnsweredUnread() {
        std::string unread;
        for (const std::string& box : answeredUnseenByTrace()) unread += "\n  " + box;
        EXPECT_TRUE(unread.empty()) << "questions answered by keys pressed before they could be read:" << unread;
    }
};

// LINE, its size and its three inputs typed in one go: the size box and the pop-up are the command's own prompts,
// and take them in order, as a command line takes typed points.
TEST_F(TypedAtPaces, LineWithItsSizeAndInputsTypedAhead) {
    if (IsSkipped()) return;
    const std::size_t from = traced();
    std::size_t count = 0;
    for (const int pace : paces()) {
        for (int run = 1; run <= runsAtEachPace(); ++run) {
            typeAt(pace, "LINE|5|50|10|1|");
            desktop_->press("Next");
            count += 2;
            const std::vector<BarlineRecord> lines = saved(count);
            ASSERT_EQ(lines.size(), count) << at(pace, run) << describeLines(lines) << "\n" << traces();
            const BarlineRecord& code = lines[count - 2];
            EXPECT_TRUE(code.code.trimmed() == "LINE" && code.szGr.trimmed() == "5")
                << at(pace, run) << describeLines(lines);
            EXPECT_TRUE(isBar(lines.back(), 11, "5", 50 * quartersPerFoot)) << at(pace, run) << describeLines(lines);
        }
    }
    EXPECT_EQ(droppedSince(from), "");
}

// A bar's two points and the Enter for its view, typed in one go once the command asks for the first: each pick, and
// then the view's box, takes its own, and the bar is drawn from the first point to the right.
TEST_F(TypedAtPaces, ABarDrawnByPointsTypedAhead) {
    if (IsSkipped()) return;
    desktop_->type("\n10\n5\n\n\n501\n17\n\n1\n4\n1\n", Millis(40));
    ASSERT_TRUE(awaitKeysPlaced()) << traces();
    const ProgramLayout shown = layout();
    const auto typ = std::find_if(shown.columns.begin(), shown.columns.end(),
                                  [](const ProgramLayout::Column& column) { return column.header == "Typ"; });
    ASSERT_NE(typ, shown.columns.end());
    const std::size_t from = traced();
    int drawn = 0;
    for (const int pace : paces()) {
        for (int run = 1; run <= runsAtEachPace(); ++run) {
            const std::size_t before = traced();
            desktop_->doubleClick(typ->place.x + typ->place.width / 2, typ->place.bottom() + 10);
            // The double click starts the drawing once it is known to be one: the points are typed once its first
            // pick has opened in the drawing.
            ASSERT_FALSE(awaitOpened(" - Torvik Drawing", before).empty()) << at(pace, run) << ": no pick opened\n"
                                                                           << traces();
            // The line's bar is drawn again each time, in the place of the one before, from a point of its own.
            const double x = 100.0 * ++drawn;
            typeAt(pace, fmt::format("{},0|@10,0||", x));
            // The view's box takes the last Enter, and the bar is drawn; then the list is saved, with the drawing.
            const std::string view = awaitOpened("Draw bar", before, Millis(15000));
            ASSERT_TRUE(!view.empty() && awaitEnded(view, Millis(15000)) && awaitKeysPlaced())
                << at(pace, run) << ": the view's box did not take its Enter\n"
                << traces();
            clickOn("cmdSavefile");
            std::vector<std::vector<Corner>> bars;
            const auto startsThere = [&] {
                if (bars.size() != 1 || bars.front().empty()) return false;
                return std::abs(std::ranges::min(bars.front(), {}, &Corner::first).first - x) < 1.0;
            };
            EXPECT_TRUE(Desktop::within(Millis(15000),
                                        [&] {
                                            bars = polylinesOf(fileOf("1234-1.DXF"));
                                            return startsThere();
                                        }))
                << at(pace, run) << ": " << bars.size() << " bars drawn, not from " << x << ",0\n"
                << traces();
            EXPECT_FALSE(desktop_->window("Function Codes").has_value()) << at(pace, run);
        }
    }
    EXPECT_EQ(droppedSince(from), "");
}

// A bent line identical to the first but for its mark, then a comment and two straight lines, typed in one go: the
// question of the identical line waits to be read, its No brings up the offer to stop asking, and once both are
// answered the comment and the lines stand whole, in order, under the bent line.
TEST_F(TypedAtPaces, LinesTypedOnThroughTheIdenticalLineQuestions) {
    if (IsSkipped()) return;
    typeAt(40, "|10|5|||501|17||1|4|1|");
    typeAt(40, "c|FIRST|");
    ASSERT_TRUE(answer("Copy Fields from prior barline", "n"));
    ASSERT_TRUE(answer("Setup Preference 581", "\n"));
    const std::size_t from = traced();
    std::size_t count = 2;
    int mark = 501;
    for (const int pace : paces()) {
        for (int run = 1; run <= runsAtEachPace(); ++run) {
            const std::string note = "Column C" + std::to_string(++mark);
            typeAt(pace, "|10|5|||" + std::to_string(mark) + "|17||1|4|1|" + "c|" + note + "|" + "|20|4|6-06||||Ties|" +
                             "|12|6|9-00||||Dowels|");
            ASSERT_TRUE(answer("Identical Line found", "n")) << at(pace, run) << "\n" << traces();
            ASSERT_TRUE(answer("Same bar found, different Marks", "n")) << at(pace, run) << "\n" << traces();
            count += 4;
            const std::vector<BarlineRecord> lines = saved(count);
            ASSERT_EQ(lines.size(), count) << at(pace, run) << describeLines(lines) << "\n" << traces();
            const BarlineRecord& bent = lines[count - 4];
            EXPECT_TRUE(bent.qty == 10 && bent.mark.trimmed() == std::to_string(mark) && bent.typ.trimmed() == "17")
                << at(pace, run) << describeLines(lines);
            EXPECT_TRUE(isComment(lines[count - 3], note)) << at(pace, run) << describeLines(lines);
            EXPECT_TRUE(isBar(lines[count - 2], 20, "4", 6 * quartersPerFoot + 6 * quartersPerInch) &&
                        lines[count - 2].comment.trimmed() == "Ties")
                << at(pace, run) << describeLines(lines);
            EXPECT_TRUE(isBar(lines[count - 1], 12, "6", 9 * quartersPerFoot) &&
                        lines[count - 1].comment.trimmed() == "Dowels")
                << at(pace, run) << describeLines(lines);
        }
    }
    EXPECT_EQ(droppedSince(from), "");
    expectNoneAnsweredUnread();
}

// A bent line with no mark, identical to the first: Yes takes that mark and asks whether to do so from now on
// without asking; the next line, typed on straight after the Yes, waits for that question and then goes in whole.
TEST_F(TypedAtPaces, ALineTypedOnAfterYesToTheIdenticalLine) {
    if (IsSkipped()) return;
    typeAt(40, "|10|5|||501|17||1|4|1|");
    const std::size_t from = traced();
    std::size_t count = 1;
    for (const int pace : paces()) {
        for (int run = 1; run <= runsAtEachPace(); ++run) {
            typeAt(pace, "|10|5||||17||1|4|1|");
            awaitSeen("Identical Line found");
            ASSERT_TRUE(giveKeyboardTo("Identical Line found")) << at(pace, run) << "\n" << traces();
            typeAt(pace, "y|24|3|19-06||||Bottom|");
            ASSERT_TRUE(answer("AUTOMATICALLY Replace Empty Marks", "n")) << at(pace, run) << "\n" << traces();
            count += 2;
            const std::vector<BarlineRecord> lines = saved(count);
            ASSERT_EQ(lines.size(), count) << at(pace, run) << describeLines(lines) << "\n" << traces();
            EXPECT_EQ(lines[count - 2].mark.trimmed(), "501") << at(pace, run) << describeLines(lines);
            EXPECT_TRUE(isBar(lines.back(), 24, "3", 19 * quartersPerFoot + 6 * quartersPerInch) &&
                        lines.back().comment.trimmed() == "Bottom")
                << at(pace, run) << describeLines(lines);
        }
    }
    EXPECT_EQ(droppedSince(from), "");
    expectNoneAnsweredUnread();
}

// An n pressed once the typing has stopped, a third of a second after "Identical Line found with Different Mark"
// shows, and still standing unanswered a long look later, does not answer it: it waits, the question's own line says
// so, and Alt+Backspace takes it back with words. Once the questions are answered the line stands with no n in the
// grid.
TEST_F(TypedAtPaces, AKeyPressedAtAQuestionOnDataWaitsUntilTakenBack) {
    if (IsSkipped()) return;
    typeAt(40, "|10|5|||501|17||1|4|1|");
    typeAt(40, "c|FIRST|");
    ASSERT_TRUE(answer("Copy Fields from prior barline", "n"));
    ASSERT_TRUE(answer("Setup Preference 581", "\n"));
    typeAt(40, "|10|5|||502|17||1|4|1|");
    desktop_->awaitWindow("Identical Line found");
    std::this_thread::sleep_for(Millis(350));
    desktop_->type("n");
    std::this_thread::sleep_for(Millis(1500));
    ASSERT_TRUE(desktop_->window("Identical Line found").has_value()) << traces();
    const auto lastNotice = [&](std::string_view kind) {
        std::string told;
        for (const std::string& line : linesOf(folder_ / "keys.trace"))
            if (line.find(kind) != std::string::npos) told = line;
        return told;
    };
    EXPECT_NE(lastNotice(" notice waiting ")
                  .find("Typed ahead, waiting until 'Identical Line found with Different "
                        "Mark' is answered (Alt+Backspace takes it back): n: 1 key"),
              std::string::npos)
        << lastNotice(" notice waiting ");
    desktop_->press("alt+BackSpace");
    ASSERT_TRUE(Desktop::within(Millis(5000), [&] {
        return lastNotice(" notice dropped ").find("Taken back: n") != std::string::npos;
    })) << traces();
    ASSERT_TRUE(answer("Identical Line found", "n")) << traces();
    ASSERT_TRUE(answer("Same bar found, different Marks", "n")) << traces();
    typeAt(40, "|7|4|3-00+");
    const std::vector<BarlineRecord> lines = saved(4);
    ASSERT_EQ(lines.size(), 4u) << describeLines(lines) << "\n" << traces();
    EXPECT_EQ(lines[2].mark.trimmed(), "502") << describeLines(lines);
    EXPECT_TRUE(isBar(lines[3], 7, "4", 3 * quartersPerFoot) && lines[3].code.trimmed().empty())
        << describeLines(lines);
}

// A 70-foot #8 line and the next line typed in one go: the split question waits to be read; answered with Esc, the
// line stays whole, the warning of its length waits to be read in turn, and the next line goes in after it, cell by
// cell.
TEST_F(TypedAtPaces, TheNextLineTypedOnThroughTheSplitQuestion) {
    if (IsSkipped()) return;
    const std::size_t from = traced();
    std::size_t count = 0;
    for (const int pace : paces()) {
        for (int run = 1; run <= runsAtEachPace(); ++run) {
            typeAt(pace, "|2|8|70-00+|16|5|12-00+");
            const std::string split = "Line " + std::to_string(count + 1);
            awaitSeen(split);
            ASSERT_TRUE(giveKeyboardTo(split)) << at(pace, run) << "\n" << traces();
            desktop_->press("Escape");
            // Left whole, the line is longer than a stock bar: leaving it warns so.
            ASSERT_TRUE(answer("WARNING!", "\n")) << at(pace, run) << "\n" << traces();
            count += 2;
            const std::vector<BarlineRecord> lines = saved(count);
            ASSERT_EQ(lines.size(), count) << at(pace, run) << describeLines(lines) << "\n" << traces();
            EXPECT_TRUE(isBar(lines[count - 2], 2, "8", 70 * quartersPerFoot)) << at(pace, run) << describeLines(lines);
            EXPECT_TRUE(isBar(lines.back(), 16, "5", 12 * quartersPerFoot)) << at(pace, run) << describeLines(lines);
        }
    }
    EXPECT_EQ(droppedSince(from), "");
    expectNoneAnsweredUnread();
}

// A type 2 line with hooks shorter than the standard and the next line typed in one go: the warning that leaving the
// line raises, and then the offer to stop such checks, each wait to be read; once both are answered the next line goes
// in whole.
TEST_F(TypedAtPaces, TheNextLineTypedOnThroughTheShortHookWarning) {
    if (IsSkipped()) return;
    const std::size_t from = traced();
    std::size_t count = 0;
    for (const int pace : paces()) {
        for (int run = 1; run <= runsAtEachPace(); ++run) {
            typeAt(pace, "|8|5|||510|2||0-02|6|0-02|");
            typeAt(pace, "|16|4|10-00||||Slab|");
            ASSERT_TRUE(answer("WARNING!", "\n")) << at(pace, run) << "\n" << traces();
            ASSERT_TRUE(answer("Short Hook", "n")) << at(pace, run) << "\n" << traces();
            count += 2;
            const std::vector<BarlineRecord> lines = saved(count);
            ASSERT_EQ(lines.size(), count) << at(pace, run) << describeLines(lines) << "\n" << traces();
            EXPECT_TRUE(lines[count - 2].qty == 8 && lines[count - 2].typ.trimmed() == "2" &&
                        lines[count - 2].mark.trimmed() == "510")
                << at(pace, run) << describeLines(lines);
            EXPECT_TRUE(isBar(lines.back(), 16, "4", 10 * quartersPerFoot) && lines.back().comment.trimmed() == "Slab")
                << at(pace, run) << describeLines(lines);
        }
    }
    EXPECT_EQ(droppedSince(from), "");
    expectNoneAnsweredUnread();
}

/// The copy-fields question comes once in a home: one program for each pace.
class TypedAtAPaceOnANewInstallation : public TypedAtPaces, public testing::WithParamInterface<int> {};

// On a new installation, the first bar line under a comment asks whether comments stop the copying of fields, and
// its No brings up a notice. Five lines typed on in one go wait for both and stand whole once they are answered.
TEST_P(TypedAtAPaceOnANewInstallation, LinesTypedOnThroughCopyFieldsAndItsNotice) {
    if (IsSkipped()) return;
    const std::vector<int> chosen = paces();
    if (static_cast<std::size_t>(GetParam()) >= chosen.size()) return;
    const int pace = chosen[static_cast<std::size_t>(GetParam())];
    typeAt(40, "|24|6|19-06||||Bottom|");
    const std::size_t from = traced();
    typeAt(pace, "c|Wall W1||52|5|11-08||||Verticals|");
    typeAt(pace, "|26|4|24-08||||Horizontals|");
    typeAt(pace, "|8|3|4-00||||Ties|");
    typeAt(pace, "|14|6|7-06||||Dowels|");
    typeAt(pace, "|6|7|30-00||||Top|");
    ASSERT_TRUE(answer("Copy Fields from prior barline", "n")) << traces();
    ASSERT_TRUE(answer("Setup Preference 581", "\n")) << traces();
    const std::vector<BarlineRecord> lines = saved(7);
    ASSERT_EQ(lines.size(), 7u) << "at " << pace << " ms a key" << describeLines(lines) << "\n" << traces();
    EXPECT_TRUE(isComment(lines[1], "Wall W1")) << describeLines(lines);
    EXPECT_TRUE(isBar(lines[2], 52, "5", 11 * quartersPerFoot + 8 * quartersPerInch)) << describeLines(lines);
    EXPECT_TRUE(isBar(lines[3], 26, "4", 24 * quartersPerFoot + 8 * quartersPerInch)) << describeLines(lines);
    EXPECT_TRUE(isBar(lines[4], 8, "3", 4 * quartersPerFoot)) << describeLines(lines);
    EXPECT_TRUE(isBar(lines[5], 14, "6", 7 * quartersPerFoot + 6 * quartersPerInch)) << describeLines(lines);
    EXPECT_TRUE(isBar(lines[6], 6, "7", 30 * quartersPerFoot) && lines[6].comment.trimmed() == "Top")
        << describeLines(lines);
    EXPECT_EQ(droppedSince(from), "");
    expectNoneAnsweredUnread();
}

INSTANTIATE_TEST_SUITE_P(Pace, TypedAtAPaceOnANewInstallation, testing::Range(0, 6));

} // namespace
} // namespace torvik
