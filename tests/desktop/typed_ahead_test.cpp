#include "program_on_desktop.h"

#include "core/lengths/units.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <span>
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

INSTANTIATE_TEST_SUITE_P(Share, TypedAhead, testing::Range(0, shards));

} // namespace
} // namespace torvik
