#include "program_on_desktop.h"
#include "support/postgres_server.h"
#include "support/source_folder.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <thread>
#include <utility>

#ifndef TORVIK_KEY_LOG
#error "TORVIK_KEY_LOG names the other program that the tests run beside it"
#endif

// A box that comes up while the detailer is already in another program, as after a slow save: the program was busy
// when the detailer left it, and raises the box once it goes on. The other program keeps every key typed at it, the box
// asks for attention and takes no keyboard, and takes it once the detailer comes back. So does a whole screen that
// comes up meanwhile, as after a slow opening of a release.
namespace torvik {
namespace {

constexpr std::string_view otherTitle = "Key Log";

/// How the detailer comes back to the program.
enum class Back : std::uint8_t {
    /// A click on the title bar of the screen behind the box.
    ToTheScreen,
    /// A click on the box's margin.
    ToTheBox,
    /// The box's button on a taskbar.
    ByTaskbar,
    /// A click on the box's button named by the answer, which answers it too.
    ByItsButton,
};

class AnotherProgram;

/// What raises the box: what is done while the program is still at work, and the keys typed at it once it is busy,
/// the last of which brings the box up; the box and its answer once the detailer is back; and what the list then holds.
struct Away {
    std::string name;
    /// A line whose cell in `clickedColumn` is clicked before the program is held; one clicked in its Lin is then
    /// deleted.
    int clickedLine = 0;
    /// A button of the screen clicked once the program is held, which brings the box up.
    std::string clicked;
    std::string keys;
    std::string box;
    /// The box's title is the whole of this.
    bool wholeTitle = false;
    Back back;
    std::string answer;
    /// Typed once it has gone.
    std::string after;
    std::vector<SheetLine> saved;
    /// What comes up is a whole screen, which asks nothing: it is there once it asks for attention.
    bool screen = false;
    /// Done while the detailer is still in the program, before it is held.
    void (AnotherProgram::*before)() = nullptr;
    std::string clickedColumn = "Lin";
    /// The cell of the same line clicked once the keys are typed, which ends their entry.
    std::string clickedAfter;
    /// A box that `after` is typed into, and the key that then closes it.
    std::string typedInto;
    std::string closingKey;
};

class AnotherProgram : public ProgramOnDesktop {
public:
    /// Opens release 1234-1 again, up to the last box of its opening.
    void upToTheOpeningsLastBox() {
        clickOn("cmdNewrelease");
        // A release that holds lines offers its takeoff chart as it closes.
        ASSERT_TRUE(Desktop::within(Millis(10000), [this] {
            return desktop_->window("Takeoff Chart for Release") || desktop_->window("Enter Release Number");
        }));
        if (desktop_->window("Takeoff Chart for Release")) {
            ASSERT_TRUE(answer("Takeoff Chart for Release", "n"));
        }
        awaitSeen("Enter Release Number");
        desktop_->type("1234-1\n\n", Millis(40));
        ASSERT_TRUE(answer("Text Height", "\n"));
        awaitSeen("Text Width Scale Factor");
    }

protected:
    void SetUp() override { startBeside(1024); }

    /// The program on release 1234-1 on a display `width` wide, in a home that `beforeStart` readies, and the other
    /// program beside it.
    void startBeside(int width, const std::function<void()>& beforeStart = {}) {
        startAt(width, 768);
        if (IsSkipped()) return;
        makeJobAndOpenRelease(1, beforeStart);
        if (HasFatalFailure()) return;
        other_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{TORVIK_KEY_LOG, (folder_ / "other.keys").string(), std::string(otherTitle)},
            std::map<std::string, std::string>{{"DISPLAY", desktop_->name()}}, folder_ / "other.log");
        otherWindow_ = desktop_->awaitWindow(otherTitle);
    }

    void TearDown() override {
        if (program_) program_->goOn();
        other_.reset();
        ProgramOnDesktop::TearDown();
    }

    std::string typedIntoOther() {
        std::ifstream file(folder_ / "other.keys");
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    std::optional<ShownWindow> box(const Away& away) {
        for (const ShownWindow& window : desktop_->windows())
            if (away.wholeTitle ? window.title == away.box : window.title.find(away.box) != std::string::npos)
                return window;
        return std::nullopt;
    }

    /// A click on the title bar of a window, which the window manager takes and the program does not see.
    void clickTitleBar(const ShownWindow& window) {
        desktop_->click(window.outer.x + window.outer.width / 2, (window.outer.y + window.inside.y) / 2);
    }

    bool isActive(std::string_view title) {
        return Desktop::within(Millis(5000), [&] { return desktop_->activeTitle() == title; });
    }

    /// A click in the middle of the other program's window, which makes it the active one.
    void goToTheOther() {
        desktop_->click(otherWindow_.inside.x + otherWindow_.inside.width / 2,
                        otherWindow_.inside.y + otherWindow_.inside.height / 2);
        ASSERT_TRUE(isActive(otherTitle)) << desktop_->activeTitle();
    }

    /// With the program held still, goes to the other program and types there while the program goes on, until
    /// `cameUp` tells that what it waited for is there: every key stays in the other program, which then holds
    /// `before` and what was typed, and keeps the keyboard.
    void typeInTheOtherWhile(const std::function<bool()>& cameUp, const std::string& before = {}) {
        goToTheOther();
        if (HasFatalFailure()) return;
        desktop_->type("hello", Millis(40));
        program_->goOn();
        ASSERT_TRUE(cameUp()) << traces();
        std::this_thread::sleep_for(look);
        desktop_->type(" world", Millis(40));
        const std::string typed = before + "hello world";
        EXPECT_TRUE(Desktop::within(Millis(3000), [&] { return typedIntoOther() == typed; }))
            << "the other program got \"" << typedIntoOther() << "\"\n"
            << traces();
        EXPECT_EQ(desktop_->activeTitle(), otherTitle);
    }

    /// With the program held still, goes to the other program and types there while a window of the program's, `title`,
    /// comes up, such as the box of a wait: every key stays there, the other program keeps the keyboard, and the window
    /// asks for attention.
    ShownWindow awayWhileItComesUp(const std::string& title) {
        ShownWindow box;
        typeInTheOtherWhile([&] {
            box = desktop_->awaitWindow(title);
            return true;
        });
        if (HasFatalFailure()) return box;
        EXPECT_TRUE(desktop_->demandsAttention(box));
        EXPECT_TRUE(desktop_->window(title).has_value()) << "it went by itself";
        return box;
    }

    /// Saves the release, and expects its file to hold `lines`.
    void expectSaved(const std::vector<SheetLine>& lines) {
        clickOn("cmdSavefile");
        std::vector<BarlineRecord> saved;
        const bool holds = Desktop::within(Millis(5000), [&] {
            saved = written(savedLines());
            return std::ranges::equal(saved, lines, [](const BarlineRecord& written, const SheetLine& line) {
                return torvik::holds(written, line);
            });
        });
        EXPECT_TRUE(holds) << describeLines(saved) << "\n" << traces();
    }

    /// Starts the other program again at `x`, `y`, among the other windows rather than over them all.
    void placeTheOtherAt(int x, int y) {
        other_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{TORVIK_KEY_LOG, (folder_ / "other.keys").string(), std::string(otherTitle),
                                     std::to_string(x), std::to_string(y)},
            std::map<std::string, std::string>{{"DISPLAY", desktop_->name()}}, folder_ / "other.log");
        otherWindow_ = desktop_->awaitWindow(otherTitle);
    }

    std::unique_ptr<ChildProcess> other_;
    ShownWindow otherWindow_;
};

std::vector<Away> cases() {
    const SheetLine marked{"", "", 10, "5", feet(6), "601", "17"};
    const SheetLine functionCode{"", "LINE", 0, "5", 0};
    const SheetLine runs{"", "", 11, "5", feet(50), "", "", "11 runs @ 12\""};
    return {
        // A question on data: the mark names another size. What was typed after it waits behind it.
        {"QuestionOnData",
         0,
         "",
         withEnters("|10|5|||601|17||1|4|1|"),
         "Mark does not match size",
         false,
         Back::ToTheBox,
         "y\n",
         "",
         {marked}},
        // The notice of a size that the materials do not hold; the size is typed again after it.
        {"Notice",
         0,
         "",
         withEnters("|7|30|"),
         "Torvik",
         true,
         Back::ByTaskbar,
         "",
         withEnters("4|3-00+"),
         {marked, {"", "", 7, "4", feet(3)}}},
        // Delete's question, answered No by a click on its button: the click brings the detailer back, and the screen
        // behind it has the keyboard once it has gone.
        {"ClickedOnItsButton",
         2,
         "",
         "",
         "Are you SURE",
         false,
         Back::ByItsButton,
         "No",
         withEnters("||8|"),
         {marked, {"", "", 8, "4", feet(3)}}},
        // Delete's question, which it always asks.
        {"QuestionAlwaysAsked", 2, "", "", "Are you SURE", false, Back::ToTheScreen, "y", "", {marked}},
        // A command's own prompt, asked by a click on the screen's button that the program handles once the detailer
        // has gone: the range of the release's weight.
        {"PromptOfAClick", 0, "cmdTotalweight", "", "Total Weight", true, Back::ToTheScreen, "\x1b", "", {marked}},
        // The same for the list of text heights, a pop-up while the detailer is in the program, which stands beside the
        // screen as a window of its own: they come back to it.
        {"ListOfAClick",
         0,
         "cmdTextht",
         "",
         "Drawing Settings - Text Height",
         true,
         Back::ToTheBox,
         "\x1b",
         "",
         {marked}},
        // A function code's size, asked by a click on a cell that ends the code's entry, which the program handles
        // once the detailer has gone. Its runs are then typed into its pop-up: 10 ft across at 1 ft is 10 spaces, and
        // 11 bars of 50 ft, which one stock length holds.
        {"FunctionCodeOfAClick",
         2,
         "",
         "LINE",
         "Detailing Function: LINE",
         true,
         Back::ToTheScreen,
         "5\n",
         withEnters("50|10|1|"),
         {marked, functionCode, runs},
         false,
         nullptr,
         "Code",
         "Qty",
         "LINE: PARALLEL RUNS",
         "Next"},
        // The release opened again, its last box answered as the program is held: the screen and the drawing come up
        // as it goes on, the drawing over the screen's title bar on the narrow display.
        {"SlowOpening",
         0,
         "",
         "\n",
         "CAD DETAILING",
         false,
         Back::ByTaskbar,
         "",
         "",
         {marked, functionCode, runs},
         true,
         &AnotherProgram::upToTheOpeningsLastBox},
    };
}

/// The same at each width of display, where the windows stand apart or over each other.
class AnotherProgramAtWidth : public AnotherProgram, public testing::WithParamInterface<int> {
protected:
    void SetUp() override { startBeside(GetParam()); }
};

TEST_P(AnotherProgramAtWidth, ABoxThatComesUpMeanwhileTakesNoneOfItsKeysAndWaitsForTheDetailer) {
    if (IsSkipped()) return;
    std::string typed;
    for (const Away& away : cases()) {
        SCOPED_TRACE(away.name);
        // The detailer works in the program, which then keeps them waiting.
        clickTitleBar(detailing());
        ASSERT_TRUE(isActive(detailing().title)) << desktop_->activeTitle();
        std::optional<Rect> after;
        if (away.clickedLine > 0) {
            const Rect cell = cellOf(away.clickedLine, away.clickedColumn);
            desktop_->click(cell.x + cell.width / 2, cell.y + cell.height / 2);
            std::this_thread::sleep_for(look);
            if (!away.clickedAfter.empty()) after = cellOf(away.clickedLine, away.clickedAfter);
        }
        if (away.before) (this->*away.before)();
        if (HasFatalFailure()) return;
        program_->holdStill();
        if (away.clickedLine > 0 && away.clickedColumn == "Lin") desktop_->press("Delete");
        if (!away.clicked.empty()) {
            clickOn(away.clicked);
            std::this_thread::sleep_for(look);
        }
        desktop_->type(away.keys, Millis(40));
        if (after) {
            desktop_->click(after->x + after->width / 2, after->y + after->height / 2);
            std::this_thread::sleep_for(look);
        }
        // They go to the other program and type there; the program goes on meanwhile and raises the box.
        std::optional<ShownWindow> shown;
        typeInTheOtherWhile(
            [&] {
                return Desktop::within(Millis(15000), [&] {
                    shown = box(away);
                    return shown && (!away.screen || desktop_->demandsAttention(*shown));
                });
            },
            typed);
        if (HasFatalFailure()) return;
        typed += "hello world";
        EXPECT_TRUE(desktop_->demandsAttention(*shown));

        // Back in the program: the box takes the keyboard.
        if (away.back == Back::ToTheScreen)
            clickTitleBar(detailing());
        else if (away.back == Back::ToTheBox)
            desktop_->click(shown->inside.x + 2, shown->inside.y + 2);
        else if (away.back == Back::ByTaskbar)
            desktop_->activateByTaskbar(*shown);
        if (away.back == Back::ByItsButton) {
            awaitSeen(shown->title);
            clickOn(away.answer);
            ASSERT_TRUE(desktop_->awaitGone(shown->title)) << traces();
            EXPECT_TRUE(isActive(detailing().title)) << desktop_->activeTitle() << "\n" << traces();
        } else {
            EXPECT_TRUE(isActive(shown->title)) << desktop_->activeTitle() << "\n" << traces();
        }
        if (away.screen) {
            EXPECT_FALSE(desktop_->demandsAttention(drawing())) << "the drawing, which came up meanwhile too";
        } else if (away.back == Back::ByItsButton) {
            // The click has answered it.
        } else if (away.answer.empty()) {
            awaitSeen(shown->title);
            desktop_->press("alt+o");
            ASSERT_TRUE(Desktop::within(Millis(10000), [&] { return !box(away).has_value(); })) << traces();
        } else {
            ASSERT_TRUE(answer(away.box, away.answer)) << traces();
        }
        if (!away.typedInto.empty()) desktop_->awaitWindow(away.typedInto);
        desktop_->type(away.after, Millis(40));
        if (!away.typedInto.empty()) {
            desktop_->press(away.closingKey);
            // A click on the screen while the box is in front of it is not the screen's.
            ASSERT_TRUE(desktop_->awaitGone(away.typedInto)) << traces();
        }
        ASSERT_TRUE(awaitKeysPlaced()) << traces();
        EXPECT_EQ(typedIntoOther(), typed) << "the other program got keys typed for the program";
        expectSaved(away.saved);
    }
}

// A right click on a text box, the grid's entry, given while the program was busy and handled once the detailer has
// gone to the other program: the text box's menu, a pop-up of Qt's own, would grab the keyboard as it shows. It does
// not come up, and the other program keeps every key.
TEST_P(AnotherProgramAtWidth, ATextBoxsMenuOfARightClickHandledMeanwhileTakesNoneOfItsKeys) {
    if (IsSkipped()) return;
    clickTitleBar(detailing());
    ASSERT_TRUE(isActive(detailing().title)) << desktop_->activeTitle();
    const Rect cell = cellOf(1, "Qty");
    desktop_->click(cell.x + cell.width / 2, cell.y + cell.height / 2);
    std::this_thread::sleep_for(look);
    desktop_->press("F2");
    const Rect entry = placeOf("cellEditor");
    program_->holdStill();
    constexpr unsigned rightButton = 3;
    desktop_->click(entry.x + entry.width / 2, entry.y + entry.height / 2, rightButton);
    const std::size_t from = traced();
    typeInTheOtherWhile([this] { return awaitKeysPlaced(); });
    if (HasFatalFailure()) return;
    // The click is named as not taken.
    const std::vector<std::string> lines = traceLines(from);
    EXPECT_TRUE(std::ranges::any_of(lines, [](const std::string& line) {
        return line.find(" notice dropped ") != std::string::npos &&
               line.ends_with("another program: a click: 1 click\"");
    })) << traces();

    clickTitleBar(detailing());
    EXPECT_TRUE(isActive(detailing().title)) << desktop_->activeTitle() << "\n" << traces();
}

// A click on a button given while the program was busy, and a key typed straight after it, 0, 5 and 20 ms later: the
// window manager holds the click back while it handles it, and the key may come to the program first. It goes in after
// the click, into the menu that the click brings up: the Esc leaves it.
TEST_F(AnotherProgram, KeysTypedStraightAfterAClickHandledLateGoInAfterIt) {
    if (IsSkipped()) return;
    clickTitleBar(detailing());
    ASSERT_TRUE(isActive(detailing().title)) << desktop_->activeTitle();
    const Rect button = placeOf("cmdMiscmenu");
    for (const int between : {0, 5, 20}) {
        SCOPED_TRACE(testing::Message() << between << " ms between the click and the key");
        // Not within a double click of the row before.
        std::this_thread::sleep_for(Millis(1000));
        const std::size_t from = traced();
        program_->holdStill();
        desktop_->click(button.x + button.width / 2, button.y + button.height / 2);
        std::this_thread::sleep_for(Millis(between));
        desktop_->press("Escape");
        program_->goOn();
        const std::string menu = awaitOpened("Misc. Menu", from);
        ASSERT_FALSE(menu.empty()) << "the click brought up no menu\n" << traces();
        const bool left = awaitEnded(menu, Millis(3000));
        EXPECT_TRUE(left) << "the Esc typed after the click did not leave the menu\n" << traces();
        // The next row begins at the screen.
        if (!left) desktop_->press("Escape");
        ASSERT_TRUE(awaitEnded(menu)) << traces();
        ASSERT_TRUE(awaitKeysPlaced()) << traces();
        EXPECT_EQ(droppedSince(from), "");
    }
}

// A click on a cell given, with what is typed after it, before a question that the command always asks could be read,
// Delete's here: the program was busy, and the question came up under the click. The click waits with those keys, and
// once the question is answered they go into the cell clicked, not the one that had the keyboard.
TEST_F(AnotherProgram, AClickGivenBeforeAQuestionAlwaysAskedCouldBeReadGoesInOnceItIsAnswered) {
    if (IsSkipped()) return;
    clickTitleBar(detailing());
    ASSERT_TRUE(isActive(detailing().title)) << desktop_->activeTitle();
    desktop_->type(withEnters("|24|6|19-06+|7|4|3-00+"), Millis(40));
    ASSERT_TRUE(awaitKeysPlaced()) << traces();
    const Rect deleted = cellOf(2, "Lin");
    desktop_->click(deleted.x + deleted.width / 2, deleted.y + deleted.height / 2);
    std::this_thread::sleep_for(look);
    const Rect clicked = cellOf(1, "Qty");
    const std::size_t from = traced();
    program_->holdStill();
    desktop_->press("Delete");
    desktop_->click(clicked.x + clicked.width / 2, clicked.y + clicked.height / 2);
    desktop_->type("8\n", Millis(40));
    program_->goOn();
    awaitSeen("Are you SURE");
    desktop_->press("y");
    ASSERT_TRUE(awaitKeysPlaced()) << traces();
    EXPECT_EQ(droppedSince(from), "");
    expectSaved({{"", "", 8, "6", feet(19, 6)}});
}

// A click on the drawing that the program handles late, once the detailer has gone on to the other program, which
// stands over a part of the drawing: the program was busy when they clicked. The drawing stays behind that program, and
// takes none of its keys.
TEST_P(AnotherProgramAtWidth, AClickOnTheDrawingHandledLateRaisesItOverNoOtherProgram) {
    if (IsSkipped()) return;
    const ShownWindow shown = drawing();
    const Rect screen = detailing().outer;
    // Over the drawing's right edge above the screen, so that a part of the other program stays in sight of both.
    placeTheOtherAt(std::min(shown.outer.right() - 60, desktop_->screen().width - 330), 20);
    std::optional<std::pair<int, int>> inSight;
    for (int y = otherWindow_.inside.y + 5; y < otherWindow_.inside.bottom() && !inSight; y += 10)
        for (int x = otherWindow_.inside.right() - 5; x > otherWindow_.inside.x && !inSight; x -= 10)
            if (!shown.outer.intersects({x, y, 1, 1}) && !screen.intersects({x, y, 1, 1})) inSight = {x, y};
    ASSERT_TRUE(shown.outer.intersects(otherWindow_.outer)) << describe(shown.outer) << describe(otherWindow_.outer);
    ASSERT_TRUE(inSight) << describe(shown.outer) << describe(screen) << describe(otherWindow_.outer);

    clickTitleBar(detailing());
    ASSERT_TRUE(isActive(detailing().title)) << desktop_->activeTitle();
    program_->holdStill();
    desktop_->click(shown.inside.x + 20, shown.inside.y + shown.inside.height / 2);
    std::this_thread::sleep_for(look);
    desktop_->click(inSight->first, inSight->second);
    ASSERT_TRUE(isActive(otherTitle)) << desktop_->activeTitle();
    desktop_->type("hello", Millis(40));
    program_->goOn();
    std::this_thread::sleep_for(look);
    desktop_->type(" world", Millis(40));
    EXPECT_TRUE(Desktop::within(Millis(3000), [&] { return typedIntoOther() == "hello world"; }))
        << "the other program got \"" << typedIntoOther() << "\"\n"
        << traces();
    EXPECT_EQ(desktop_->activeTitle(), otherTitle);
    for (const ShownWindow& over : desktop_->covering(*desktop_->window(otherTitle)))
        EXPECT_NE(over.frame, shown.frame) << "the drawing came over the other program";
}

INSTANTIATE_TEST_SUITE_P(Displays, AnotherProgramAtWidth, testing::Values(1024, 1366),
                         [](const testing::TestParamInfo<int>& width) { return std::to_string(width.param) + "x768"; });

// The box of a wait for something outside, here a job tracker that never answers the new release that the releases
// screen tells it of: it comes up a second into the wait, while the detailer is in the other program, and takes the
// keyboard once they are back, when Esc leaves the wait.
TEST_F(AnotherProgram, TheBoxOfAWaitThatComesUpMeanwhileTakesNoneOfItsKeys) {
    if (IsSkipped()) return;
    const SilentService tracker;
    const ShownWindow releases = releasesScreenWithTracker(tracker);
    desktop_->type("1234-2\nRelease 2\n", Millis(5));
    // Down onto the open line asks to add the release; Esc answers No once it could be read, and what was typed
    // meanwhile goes on into the line.
    awaitSeen("Add New Release");
    program_->holdStill();
    desktop_->press("Escape");
    const ShownWindow box = awayWhileItComesUp("Job Tracker");
    if (HasFailure()) return;

    clickTitleBar(releases);
    EXPECT_TRUE(isActive(box.title)) << desktop_->activeTitle() << "\n" << traces();
    const std::size_t from = traced();
    desktop_->press("Escape");
    // The notice that the tracker did not answer comes up under the same title as the wait's box, at once.
    const bool left = Desktop::within(Millis(10000), [&] {
        const std::vector<std::string> lines = traceLines(from);
        return std::ranges::any_of(lines, [](const std::string& line) { return line.ends_with(" wait-end"); });
    });
    EXPECT_TRUE(left) << "Esc did not leave the wait\n" << traces();
}

// A question on data stands while the detailer goes to the other program and back to the question by its title bar.
// Alt+C sooner after the return than the question takes to read is dropped and named in its line; once that long has
// passed, it answers, also when the program was too busy to see the return until after the press: the moments are the
// window system's.
TEST_F(AnotherProgram, AnAltLetterRightAfterComingBackToAQuestionIsNotTaken) {
    if (IsSkipped()) return;
    const std::string question = "Mark does not match size";
    clickTitleBar(detailing());
    ASSERT_TRUE(isActive(detailing().title)) << desktop_->activeTitle();
    const std::size_t opened = traced();
    desktop_->type(withEnters("|7|4|||501|"), Millis(60));
    const ShownWindow box = awaitSeen(question);
    const std::string step = awaitOpened(question, opened);
    for (const auto& [after, busy] : {std::pair{100, false}, std::pair{800, true}}) {
        SCOPED_TRACE("Alt+C " + std::to_string(after) + " ms after coming back" + (busy ? ", the program busy" : ""));
        goToTheOther();
        if (HasFatalFailure()) return;
        std::this_thread::sleep_for(Millis(1000));
        const std::size_t from = traced();
        if (busy) program_->holdStill();
        clickTitleBar(box);
        ASSERT_TRUE(isActive(box.title)) << desktop_->activeTitle() << "\n" << traces();
        std::this_thread::sleep_for(Millis(after));
        desktop_->press("alt+c");
        if (busy) program_->goOn();
        const bool answered = Desktop::within(Millis(2000), [&] { return !desktop_->window(question); });
        const std::optional<double> back = momentOf(from, {"active"});
        const std::optional<double> given = momentOf(from, {"early", "taken"}, step);
        ASSERT_TRUE(back && given) << traces();
        EXPECT_EQ(answered, *given - *back >= 600) << "given " << *given - *back << " ms after the return\n"
                                                   << traces();
        EXPECT_EQ(answered, after == 800) << traces();
    }
    ASSERT_TRUE(answer("WARNING: Erasing Mark", "\n")) << traces();
    EXPECT_EQ(typedIntoOther(), "");
}

/// The program of a shop that recuts by union rules of its own, on its jobs screen, with the cursor on job 1234's union
/// rule, a cell whose choices Space or a click on it lists.
class AnotherProgramOnTheJobsScreen : public AnotherProgramAtWidth {
protected:
    void SetUp() override {
        startBeside(GetParam());
        if (IsSkipped() || HasFatalFailure()) return;
        program_->stop(Millis(10000));
        setPreference(21, "Y");
        std::ofstream(home_ / "C" / "QUENRA" / "SYSTEM" / "MISC" / "recut.TXT", std::ios::binary) << "LOCAL 86\r\n";
        restartWith({});
        awaitSeen("Enter Release Number");
        desktop_->press("shift+Tab");
        desktop_->press("Return");
        ASSERT_TRUE(answer("Job and Releases Screens", "\n"));
        awaitSeen("RIVAVIVIR Screen");
        // To the line's last cell, and back over the nine columns after the rule.
        for (int column = 0; column < 30; ++column) desktop_->press("Right", Millis(20));
        for (int column = 0; column < 9; ++column) desktop_->press("Left", Millis(20));
        ASSERT_TRUE(awaitKeysPlaced()) << traces();
        ASSERT_EQ(rule(), "NONE") << traces();
    }

    /// What job 1234's union rule shows.
    std::string rule() {
        const ProgramLayout shown = layout();
        const auto first = std::ranges::find_if(shown.columns, [](const ProgramLayout::Column& column) {
            return column.table == "zgrid" && column.header == "Job #";
        });
        const auto ruleColumn = std::find_if(first, shown.columns.end(), [](const ProgramLayout::Column& column) {
            return column.header == "Fabrication Union Rule";
        });
        const auto index = static_cast<std::size_t>(ruleColumn - first);
        for (const ProgramLayout::Row& row : shown.rows)
            if (ruleColumn != shown.columns.end() && row.table == "zgrid" && row.cells.size() > index &&
                row.cells.front() == "1234")
                return row.cells[index];
        return {};
    }
};

// The choices of a cell, asked for by Space while the program was busy, and listed once the detailer has gone to the
// other program: the list, a pop-up while the detailer is in the program, comes up as a window of its own, titled as
// the column, takes none of the other program's keys, and takes the keyboard once the detailer comes back to it.
TEST_P(AnotherProgramOnTheJobsScreen, ACellsChoicesListedMeanwhileTakeNoneOfItsKeys) {
    if (IsSkipped()) return;
    program_->holdStill();
    desktop_->press("space");
    const ShownWindow choices = awayWhileItComesUp("Fabrication Union Rule");
    if (HasFailure()) return;

    desktop_->activateByTaskbar(choices);
    ASSERT_TRUE(isActive(choices.title)) << desktop_->activeTitle() << "\n" << traces();
    desktop_->press("Down");
    desktop_->press("Return");
    ASSERT_TRUE(desktop_->awaitGone(choices.title)) << traces();
    EXPECT_TRUE(Desktop::within(Millis(5000), [&] { return rule() == "LOCAL 86"; })) << traces();
    EXPECT_EQ(typedIntoOther(), "hello world");
}

INSTANTIATE_TEST_SUITE_P(Displays, AnotherProgramOnTheJobsScreen, testing::Values(1024, 1366),
                         [](const testing::TestParamInfo<int>& width) { return std::to_string(width.param) + "x768"; });

/// A question that stands when the detailer goes by Alt+Tab to the program used before, and comes back by it.
struct LeftByAltTab {
    std::string name;
    /// The line whose Lin is clicked before the keys are typed.
    int clickedLine = 0;
    std::string keys;
    std::string box;
    std::string answer;
    std::vector<SheetLine> saved;
};

// One Alt+Tab from a question goes to the program used before, as from any window: the window manager takes the
// question and the screen behind it for one, and passes over the screen. Every key typed there stays there, and Alt+Tab
// comes back to the question, which is then answered as if nobody had left. A question on data, with the keys typed
// after it waiting behind it, and one always asked.
TEST_P(AnotherProgramAtWidth, OneAltTabFromAQuestionGoesToTheProgramUsedBeforeAndOneComesBack) {
    if (IsSkipped()) return;
    const SheetLine marked{"", "", 10, "5", feet(6), "601", "17"};
    const std::vector<LeftByAltTab> rows{
        {"QuestionOnData", 0, withEnters("|10|5|||601|17||1|4|1|"), "Mark does not match size", "y\n", {marked}},
        {"QuestionAlwaysAsked", 1, "", "Are you SURE", "n", {marked}},
    };
    std::string typed;
    for (const LeftByAltTab& row : rows) {
        SCOPED_TRACE(row.name);
        // The other program is the one used before: Alt+Tab goes to the window used last, and the drawing, which comes
        // up with the screen, may have had the keyboard after the other program came up.
        goToTheOther();
        if (HasFatalFailure()) return;
        clickTitleBar(detailing());
        ASSERT_TRUE(isActive(detailing().title)) << desktop_->activeTitle();
        if (row.clickedLine > 0) {
            const Rect cell = cellOf(row.clickedLine, "Lin");
            desktop_->click(cell.x + cell.width / 2, cell.y + cell.height / 2);
            std::this_thread::sleep_for(look);
            desktop_->press("Delete");
        }
        desktop_->type(row.keys, Millis(40));
        const ShownWindow box = awaitSeen(row.box);
        ASSERT_TRUE(isActive(box.title)) << desktop_->activeTitle() << "\n" << traces();

        desktop_->press("alt+Tab", Millis(40));
        ASSERT_TRUE(isActive(otherTitle)) << desktop_->activeTitle() << "\n" << traces();
        desktop_->type("hello world", Millis(40));
        typed += "hello world";
        EXPECT_TRUE(Desktop::within(Millis(3000), [&] { return typedIntoOther() == typed; }))
            << "the other program got \"" << typedIntoOther() << "\"\n"
            << traces();

        desktop_->press("alt+Tab", Millis(40));
        ASSERT_TRUE(isActive(box.title)) << desktop_->activeTitle() << "\n" << traces();
        ASSERT_TRUE(answer(row.box, row.answer)) << traces();
        ASSERT_TRUE(awaitKeysPlaced()) << traces();
        EXPECT_EQ(typedIntoOther(), typed) << "the other program got keys typed for the program";
        expectSaved(row.saved);
    }
}

/// The program of a shop whose data is in its database, on a server of the test's own; the job's files are read as
/// well, so that the release made in the files opens.
class AnotherProgramOnTheDatabase : public AnotherProgram {
protected:
    void SetUp() override {
        if (!PostgresServer::programs() && !databaseRequired()) GTEST_SKIP() << "no PostgreSQL server is installed";
        server_.emplace();
        std::ifstream schema(std::filesystem::path(sourceFolder()) / "docs" / "schema-postgresql.sql");
        server_->sql(std::string(std::istreambuf_iterator<char>(schema), std::istreambuf_iterator<char>()));
        startBeside(1024, [this] {
            setPreference(468, "EDBUSING");
            setPreference(471, "EDBREADFROMFLATFILES");
            std::ofstream(home_ / "C" / "QUENRA" / "SYSTEM" / "MISC" / "EDBconnectstring.txt", std::ios::binary)
                << server_->connectionText() << "\r\n";
        });
    }

    void TearDown() override {
        // The program ends before the server, which it may be waiting on.
        if (server_) server_->goOn();
        AnotherProgram::TearDown();
        server_.reset();
    }

    std::optional<PostgresServer> server_;
};

// The opening of a release waits on a server that stands still, as one that hangs: its box comes up a second into the
// wait, while the detailer is in the other program, and takes none of its keys. Back in the program, the box has the
// keyboard, and the opening goes on once the server does, to the release as it was.
TEST_F(AnotherProgramOnTheDatabase, TheBoxOfAWaitForTheDatabaseThatComesUpMeanwhileTakesNoneOfItsKeys) {
    if (IsSkipped()) return;
    const std::filesystem::path file = fileOf("1234-1.DET");
    ASSERT_FALSE(file.empty());
    const auto bytes = [&file] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string before = bytes();
    const std::string rows = "SELECT count(*) FROM Barlines;";
    const std::string rowsBefore = server_->sql(rows);
    clickOn("cmdNewrelease");
    awaitSeen("Enter Release Number");

    server_->standStill();
    program_->holdStill();
    const std::size_t from = traced();
    desktop_->type("1234-1\n\n", Millis(40));
    const ShownWindow box = awayWhileItComesUp("Database");
    if (HasFailure()) return;
    // The program was given the keys of the release's number, and no other.
    std::string keys;
    for (const std::string& line : traceLines(from)) {
        if (line.find(" key id=") == std::string::npos || line.find(" press ") == std::string::npos) continue;
        const std::size_t key = line.find(" key=") + 5;
        keys += line.substr(key, line.find(' ', key) - key);
    }
    EXPECT_EQ(keys, "1234-1ReturnReturn");

    desktop_->click(box.inside.x + 2, box.inside.y + 2);
    EXPECT_TRUE(isActive(box.title)) << desktop_->activeTitle() << "\n" << traces();
    server_->goOn();
    ASSERT_TRUE(desktop_->awaitGone("Database")) << "the wait did not end with the server's answer\n" << traces();
    finishOpening();
    ASSERT_TRUE(awaitKeysPlaced()) << traces();
    EXPECT_EQ(server_->sql(rows), rowsBefore);
    EXPECT_EQ(bytes(), before);
}

} // namespace
} // namespace torvik
