#include "program_on_desktop.h"

#include "core/lengths/units.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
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

    std::filesystem::path fileOf(const std::string& name) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home_))
            if (entry.path().filename() == name) return entry.path();
        return {};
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

using Corner = std::pair<double, double>;

/// The corners of each polyline in a drawing file, in its own units.
std::vector<std::vector<Corner>> polylinesOf(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::vector<std::vector<Corner>> found;
    std::string code;
    std::string value;
    bool inPolyline = false;
    bool inVertex = false;
    const auto trim = [](std::string& text) {
        while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
        text.erase(0, text.find_first_not_of(' '));
    };
    while (std::getline(file, code) && std::getline(file, value)) {
        trim(code);
        trim(value);
        if (code == "0") {
            inVertex = inPolyline && value == "VERTEX";
            if (value == "POLYLINE") found.emplace_back();
            inPolyline = value == "POLYLINE" || inVertex;
        } else if (inVertex && code == "10") {
            found.back().emplace_back(std::stod(value), 0.0);
        } else if (inVertex && code == "20" && !found.back().empty()) {
            found.back().back().second = std::stod(value);
        }
    }
    return found;
}

/// A point a quarter of the way along the longest leg of the bar: it stays on the leg as the leg grows.
Corner onLongestLeg(const std::vector<Corner>& bar) {
    Corner best{0, 0};
    double longest = 0;
    for (std::size_t corner = 1; corner < bar.size(); ++corner) {
        const auto& [x0, y0] = bar[corner - 1];
        const auto& [x1, y1] = bar[corner];
        if (std::hypot(x1 - x0, y1 - y0) <= longest) continue;
        longest = std::hypot(x1 - x0, y1 - y0);
        best = {x0 + (x1 - x0) / 4, y0 + (y1 - y0) / 4};
    }
    return best;
}

std::string pointText(Corner point) {
    return fmt::format("{:.4f},{:.4f}\n", point.first, point.second);
}

// Keys typed right after a stretch's last point, before "Stretch another Drawn Bar?" shows, were meant for a step
// that is over: the question waits to be seen, and they go nowhere, neither into the grid nor to its lists.
TEST_P(TypedAhead, KeysAfterAStretchsLastPoint) {
    if (IsSkipped()) return;
    // A bent bar, drawn in section at the drawing's origin.
    desktop_->type("\n10\n5\n\n\n501\n17\n\n1\n4\n1\n", Millis(40));
    std::this_thread::sleep_for(look);
    const ProgramLayout shown = layout();
    const auto typ = std::find_if(shown.columns.begin(), shown.columns.end(),
                                  [](const ProgramLayout::Column& column) { return column.header == "Typ"; });
    ASSERT_NE(typ, shown.columns.end());
    desktop_->doubleClick(typ->place.x + typ->place.width / 2, typ->place.bottom() + 10);
    std::this_thread::sleep_for(look);
    desktop_->type("0,0\n", Millis(40));
    std::this_thread::sleep_for(look);
    desktop_->type("@10,0\n", Millis(40));
    ASSERT_TRUE(answer("Draw bar in SECTION VIEW", "\n"));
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
        typeAhead("Stretch another Drawn Bar?", randomDelay(), "y\n");
        if (!answerOnceSeen("Stretch another Drawn Bar?", "n", run, tally)) break;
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

// A bar's second point typed a fifth of a second after its first, before the second pick could be seen: the keys are
// dropped whole or taken whole, never the tail of them as another point. Whichever, the bar is drawn as the points
// were meant: from 0,0 to the right.
TEST_P(TypedAhead, ASecondPointTypedRightAfterTheFirst) {
    if (IsSkipped() || GetParam() != 0) return;
    desktop_->type("\n10\n5\n\n\n501\n17\n\n1\n4\n1\n", Millis(40));
    std::this_thread::sleep_for(look);
    const ProgramLayout shown = layout();
    const auto typ = std::find_if(shown.columns.begin(), shown.columns.end(),
                                  [](const ProgramLayout::Column& column) { return column.header == "Typ"; });
    ASSERT_NE(typ, shown.columns.end());
    desktop_->doubleClick(typ->place.x + typ->place.width / 2, typ->place.bottom() + 10);
    std::this_thread::sleep_for(look);
    desktop_->type("0,0\n", Millis(40));
    std::this_thread::sleep_for(Millis(200));
    desktop_->type("@10,0\n", Millis(40));
    // Dropped whole, the pick still asks for the point: typed again once it is seen.
    std::this_thread::sleep_for(look);
    if (!desktop_->window("Draw bar in SECTION VIEW")) desktop_->type("@10,0\n", Millis(40));
    ASSERT_TRUE(answer("Draw bar in SECTION VIEW", "\n"));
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

/// A line of a written sheet, as it is typed, and as the saved file holds it.
struct SheetLine {
    std::string keys;
    std::string code;
    int qty = 0;
    std::string size;
    Length tag = 0;
    std::string mark;
    std::string typ;
    std::string comment;
};

constexpr Length feet(int whole, int inches = 0) {
    return whole * quartersPerFoot + inches * quartersPerInch;
}

std::string describe(const SheetLine& line) {
    return line.code + "|" + std::to_string(line.qty) + "|" + line.size + "|" + std::to_string(line.tag) + "|" +
           line.mark + "|" + line.typ + "|" + line.comment;
}

bool holds(const BarlineRecord& saved, const SheetLine& line) {
    const bool comment = saved.comment.trimmed() == line.comment ||
                         (!line.comment.empty() && saved.commentExpanded.trimmed().starts_with(line.comment));
    return saved.code.trimmed() == line.code && saved.qty == line.qty && saved.szGr.trimmed() == line.size &&
           saved.tagLen == line.tag && saved.mark.trimmed() == line.mark && saved.typ.trimmed() == line.typ && comment;
}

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

    std::vector<std::string> traceLines() { return linesOf(folder_ / "keys.trace"); }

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
    // Keys held for a box whose answer brings up another are dropped, since what is typed after that answer would
    // come before them: the first comment and the function code each ask two questions in a row, and the sheet is
    // typed on from each of them once both are answered.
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

} // namespace
} // namespace torvik
