#pragma once

#include "core/lengths/units.h"
#include "core/records/barline_record.h"
#include "desktop.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <random>
#include <utility>

namespace torvik {

/// What the program's layout trace says of its windows: where each named widget shows, and each column of a table.
struct ProgramLayout {
    struct Column {
        std::string table;
        std::string header;
        Rect place;
    };
    /// A row of a table that shows, with the texts of its cells in the order of its columns.
    struct Row {
        std::string table;
        Rect place;
        std::vector<std::string> cells;
    };
    std::map<std::string, Rect> windows; ///< By object name.
    std::map<std::string, Rect> widgets; ///< By object name; of a name in two windows, the last.
    std::vector<Column> columns;
    std::vector<Row> rows;
};

/// How long a person takes to read a box that has come up, and then some: keys sent this long after the program drew
/// it are meant for it.
constexpr Millis look{800};
/// The same, from when the window system shows it, where the program does not tell when it drew it: a loaded
/// computer can take a good part of a second to.
constexpr Millis seen{1000};

/// A job tracker that takes each connection and never answers: the kernel takes the connections, and nobody reads.
class SilentService {
public:
    SilentService();
    ~SilentService();
    SilentService(const SilentService&) = delete;
    SilentService& operator=(const SilentService&) = delete;

    int port() const { return port_; }

private:
    int socket_;
    int port_ = 0;
};

/// The real program on a display of its own, with a home of its own, in release 1234-1 of job 1234, which it made by
/// typing as a new user does. Skipped with a message where the display cannot be started.
class ProgramOnDesktop : public testing::Test {
protected:
    /// Starts the display at this size; the program is started on it by makeJobAndOpenRelease.
    void startAt(int width, int height);
    /// Starts the display at the size that TORVIK_DESKTOP_DISPLAY gives ("1024x768"), or at 1366 x 768.
    void startAtChosenSize();
    void TearDown() override;

    /// Job 1234 with the releases 1234-1 to 1234-`releases`, made by typing as a new user does, and 1234-1 open in
    /// a program started again on that home. The first test of a build of the program to ask makes the home, and
    /// keeps a copy of it beside the program; the tests after it, side by side or later, each start on a copy of that,
    /// as does a test that asks again, in place of the home that it has worked in. `beforeStart` readies that home, as
    /// a shop would, before the program starts on it.
    void makeJobAndOpenRelease(int releases = 1, const std::function<void()>& beforeStart = {});
    /// Types line 1 as bent bar 501, 10 #5 of type 17, and draws it in section by typed points, from 0,0 to the right,
    /// the second point typed `beforeSecondPoint` after the first.
    void drawBentBarInSection(Millis beforeSecondPoint = look);
    /// Ends the program as the user closes it, and starts it again in the same home, on release 1234-1.
    void restartOnRelease();
    /// Ends the program as the user closes it, and starts it again in the same home, with `more` in its environment.
    void restartWith(const std::map<std::string, std::string>& more);
    /// Ends the program as the user closes it, puts a display of `width` by `height` in the place of the one it ran on,
    /// and starts it again in the same home, on release 1234-1.
    void restartOnDisplay(int width, int height);
    /// Opens release 1234-1 from the release picker that the program's start brings up.
    void openRelease();
    /// Answers the boxes of the opening of release 1234-1, once its number has been typed, until its screen shows.
    void finishOpening();
    /// Ends the program, and starts it again with the shop's job tracker at `tracker`; on its jobs screen, opens the
    /// releases screen of job 1234 and gives it the keyboard on the empty line for a new release.
    ShownWindow releasesScreenWithTracker(const SilentService& tracker);
    /// Sets the value of a line of the shop's preferences, with the program closed.
    void setPreference(int line, std::string_view value);

    /// Waits until the box shows and a person has seen it, gives it the keyboard, types `keys` and waits until it is
    /// gone. Returns false when it did not go.
    bool answer(std::string_view title, std::string_view keys);
    /// A question on data takes no typing until it is given the keyboard: a click on its margin, which holds no
    /// button, gives it that. The window manager may hold the click back while keys go on, so this returns once the
    /// program's key trace tells that the question has the keyboard, from its latest opening on; false when it does
    /// not. Any other box takes keys as it is. With `widget`, the click is on the middle of that widget of the box.
    bool giveKeyboardTo(std::string_view title, const std::string& widget = {});
    /// Waits until the window shows and a person has seen it.
    ShownWindow awaitSeen(std::string_view title);
    /// When a person has seen the newest box whose title holds `title`, which the window system showed at `shown`:
    /// a look after the program's key trace tells that it drew it, or without that, `seen` after `shown`.
    Clock::time_point whenSeen(std::string_view title, Clock::time_point shown);

    /// The layout trace once it shows `widget`.
    ProgramLayout layout();
    Rect placeOf(const std::string& widget);
    void clickOn(const std::string& widget);

    /// Where the grid shows that column of that line, or of the new line after the last.
    Rect cellOf(int line, const std::string& header);

    ShownWindow detailing();
    ShownWindow drawing();
    /// Drags the window by its title bar, and returns where it stands once it has moved.
    ShownWindow dragged(const std::function<ShownWindow()>& window, int byX, int byY);
    /// Waits until the program's layout trace tells that the window named `name` stands where the window manager
    /// shows it: the program has been told of the move.
    bool awaitSeenBy(const std::string& name, const ShownWindow& window);

    /// The file of this name in the program's home, in capitals or not, or an empty path.
    std::filesystem::path fileOf(const std::string& name);
    /// The lines that the release's file holds.
    std::vector<BarlineRecord> savedLines(const std::string& release = "1234-1");

    /// The questions that, by the program's own key trace, a key answered that was pressed before a person could have
    /// read them: within 0.6 s of their first showing, or before it. A command's own prompts take what is typed ahead
    /// for them. Empty without a trace.
    std::vector<std::string> answeredUnseenByTrace();

    /// Waits until the program's key trace tells that each key sent so far has been given to a window or dropped, and
    /// none waits; false when some still wait after `limit`, or there is no trace.
    bool awaitKeysPlaced(Millis limit = Millis(10000));

    /// The lines saved once every key typed has found its place, once there are at least `atLeast`.
    std::vector<BarlineRecord> saved(std::size_t atLeast);

    /// The lines of the key trace from its line `from` on.
    std::vector<std::string> traceLines(std::size_t from = 0);
    /// How many lines the key trace holds.
    std::size_t traced();
    /// The presses and clicks that the key trace tells were dropped, from its line `from` on, and the notices that told
    /// of them. A held key's repeats are not typed into a wait: those are let go.
    std::string droppedSince(std::size_t from);

    /// Waits until the program's key trace tells that the newest box whose title holds `title` has been given the
    /// keyboard, by a click on it or its Alt and letter: the keys typed after that are its own. False when it was not.
    bool awaitKeyboardTaken(std::string_view title, Millis limit = Millis(5000));

    /// The step of the first box or pick whose title holds `title` that the program's key trace tells opened, from its
    /// line `from` on, once one has; empty when none did within `limit`.
    std::string awaitOpened(std::string_view title, std::size_t from, Millis limit = Millis(10000));
    /// The moment, on the program's clock, that the first line of the key trace from its line `from` on of one of the
    /// events gives as its `at`: of that step, or, without one, of an event of no step, such as "active".
    std::optional<double> momentOf(std::size_t from, std::initializer_list<std::string_view> events,
                                   const std::string& step = {});
    /// Waits until the program's key trace tells that the step has ended; false when it has not within `limit`.
    bool awaitEnded(const std::string& step, Millis limit = Millis(10000));

    /// The last part of the program's key trace and log, for a failure's message.
    std::string traces();

    /// Makes job 1234 by typing, from the release picker of a new installation, and opens 1234-1.
    void typeJobAndOpenRelease(int releases);
    std::map<std::string, std::string> programEnvironment() const;

    std::filesystem::path folder_;
    std::filesystem::path home_;
    std::unique_ptr<Desktop> desktop_;
    std::unique_ptr<ChildProcess> program_;
    std::mt19937 random_;
};

/// The value of `name=` in a line of the key trace, up to the next space or, quoted, to its closing quote.
std::string fieldOf(const std::string& line, const std::string& name);

/// A seed from TORVIK_DESKTOP_SEED, or a fixed one.
unsigned desktopSeed();
/// The runs of each case typed at a pace: TORVIK_DESKTOP_PACE_RUNS, or one. Not TORVIK_DESKTOP_RUNS, which sets the
/// runs of the cases that type one line: whole lines at each pace, each time over, would outlast a test's time.
int runsAtEachPace();

constexpr Length feet(int whole, int inches = 0) {
    return whole * quartersPerFoot + inches * quartersPerInch;
}

/// `|` is Enter.
std::string withEnters(std::string_view text);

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

std::string describe(const SheetLine& line);
bool holds(const BarlineRecord& saved, const SheetLine& line);

/// The lines one a row, their fields between bars, for a failure's message.
std::string describeLines(const std::vector<BarlineRecord>& lines);
/// A comment line, whichever field holds its text.
bool isComment(const BarlineRecord& line, std::string_view text);
bool isBar(const BarlineRecord& line, int qty, std::string_view size, Length tag);
/// The lines without the empty ones at the end, where the cursor waits for the next.
std::vector<BarlineRecord> written(std::vector<BarlineRecord> lines);

/// A point of a drawing, in its own units.
using Corner = std::pair<double, double>;

/// Each group of a drawing file, by its code and its value, in their order.
void forEachGroup(const std::filesystem::path& path, const std::function<void(int, const std::string&)>& group);
/// The corners of each polyline in a drawing file, in its own units.
std::vector<std::vector<Corner>> polylinesOf(const std::filesystem::path& path);
/// A text of a drawing file and where it stands.
struct DrawnText {
    std::string text;
    Corner at;
};
/// The single-line and paragraph texts of a drawing file.
std::vector<DrawnText> textsOf(const std::filesystem::path& path);
/// A point a quarter of the way along the longest leg of the bar: it stays on the leg as the leg grows.
Corner onLongestLeg(const std::vector<Corner>& bar);
/// The point as it is typed at a pick, with its Enter.
std::string pointText(Corner point);

} // namespace torvik
