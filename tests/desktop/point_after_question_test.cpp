#include "program_on_desktop.h"

#include "core/records/record_codec.h"
#include "support/bent_line.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <set>
#include <thread>

// The point typed for the bend schedule while the question on its marks' order came up places the schedule once the
// question is answered, typed through the window system; and what waits meanwhile is shown where the detailer sees it.
namespace torvik {
namespace {

constexpr std::string_view sortQuestion = "Ascending Sort by Mark Value";

std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class PointAfterQuestion : public ProgramOnDesktop {
protected:
    void SetUp() override {
        startAt(1024, 768);
        if (IsSkipped()) return;
        makeJobAndOpenRelease(1, [this] {
            const std::filesystem::path file = fileOf("1234-1.DET");
            ASSERT_FALSE(file.empty());
            const std::string header = bytesOf(file).substr(0, 3000);
            ASSERT_EQ(header.size(), 3000U);
            const std::vector<BarlineRecord> lines = countedMarkBars();
            std::ofstream(file, std::ios::binary) << header << encodeRecords<BarlineRecord>(lines);
        });
    }

    /// Whether the window that holds `widget` on the display shows it, or a window above it, the drawing, hides some of
    /// it.
    bool hiddenByTheDrawing(const std::string& widget, std::string_view holder) {
        const Rect place = layout().widgets.at(widget);
        const std::vector<ShownWindow> stack = desktop_->windows();
        bool above = false;
        for (const ShownWindow& window : stack) {
            if (window.title.find(holder) != std::string::npos) above = true;
            if (above && window.title.find("Torvik Drawing") != std::string::npos && window.outer.intersects(place))
                return true;
        }
        EXPECT_TRUE(above) << "no window " << holder << " on the display";
        return false;
    }

    /// How many of the keys pressed since line `from` of the key trace went into `widget`: a release goes with its
    /// press, and once the press has ended the pick, with nothing.
    int pressesInto(std::string_view widget, std::size_t from) {
        std::set<std::string> presses;
        int into = 0;
        for (const std::string& line : traceLines(from)) {
            if (line.find(" key id=") != std::string::npos && line.find(" press ") != std::string::npos)
                presses.insert(fieldOf(line, "id"));
            into += line.find(" deliver ") != std::string::npos && line.find(widget) != std::string::npos &&
                    presses.contains(fieldOf(line, "id"));
        }
        return into;
    }
};

// The detailer picks format 2 in the callout's choices, and types Enter and the schedule's point on at once: the
// question on the marks' order comes up between. Its line and the line over the grid's prompt show what waits, neither
// behind the drawing at 1024 x 768. Answered No once it could be read, the point goes to "Pick a Point:", and the
// schedule's upper left corner stands there: each of its texts lies right of 0 and below -900.
TEST_F(PointAfterQuestion, ThePointTypedWhileTheSortQuestionCameUpPlacesTheBendSchedule) {
    if (IsSkipped()) return;
    clickOn("cmdAutocadcall");
    ASSERT_TRUE(answer("Torvik Callout Lines", "n")) << traces();
    awaitSeen("Torvik Callout Choices");
    clickOn("optFormat2");
    std::this_thread::sleep_for(look);
    const std::size_t from = traced();
    desktop_->type("\n0,-900\n", Millis(40));

    const std::string question = awaitOpened(sortQuestion, from);
    ASSERT_FALSE(question.empty()) << traces();
    awaitSeen(sortQuestion);
    ASSERT_TRUE(Desktop::within(Millis(5000), [this] {
        const ProgramLayout now = layout();
        return now.widgets.contains("typingLine") && now.widgets.contains("keysNotice");
    })) << "what waits is shown under the question and over the grid's prompt";
    EXPECT_FALSE(hiddenByTheDrawing("typingLine", sortQuestion));
    EXPECT_FALSE(hiddenByTheDrawing("keysNotice", "CAD DETAILING"));
    bool told = false;
    for (const std::string& line : traceLines(from))
        told = told ||
               (line.find(" notice waiting ") != std::string::npos && line.find("0,-900 Enter") != std::string::npos);
    EXPECT_TRUE(told) << traces();

    desktop_->press("alt+n");
    ASSERT_TRUE(awaitEnded(question)) << traces();
    // Once the schedule is placed, the shop's starter preferences ask whether to add the laps.
    ASSERT_TRUE(answer("Lap Schedule", "n")) << traces();
    ASSERT_TRUE(awaitKeysPlaced()) << traces();
    // 0 , - 9 0 0 Enter.
    EXPECT_EQ(pressesInto("#drawingEntry", from), 7) << traces();
    EXPECT_EQ(droppedSince(from), "") << traces();
    ASSERT_TRUE(Desktop::within(Millis(15000), [this] {
        return !desktop_->window("Lap Schedule") && desktop_->activeTitle().find("CAD DETAILING") != std::string::npos;
    })) << traces();
    clickOn("cmdSavefile");
    std::vector<DrawnText> texts;
    ASSERT_TRUE(Desktop::within(Millis(10000),
                                [&] {
                                    const std::filesystem::path drawing = fileOf("1234-1.DXF");
                                    texts = drawing.empty() ? std::vector<DrawnText>{} : textsOf(drawing);
                                    return std::ranges::any_of(
                                        texts, [](const DrawnText& text) { return text.text == "BEND SCHEDULE"; });
                                }))
        << "the schedule is saved with the drawing\n"
        << traces();
    double left = std::numeric_limits<double>::max();
    double top = std::numeric_limits<double>::lowest();
    for (const DrawnText& text : texts) {
        left = std::min(left, text.at.first);
        top = std::max(top, text.at.second);
    }
    EXPECT_GE(left, 0);
    EXPECT_LE(top, -900);
}

// The release's drawing, line 1 drawn in section, is put in the library, and imported again: its file chosen in the
// file search, Okay is pressed by its letter and the insertion point typed on at once, while the question on that file
// comes up. Answered once it could be read, the question lets the point go on to the import's pick, which takes it
// whole.
TEST_F(PointAfterQuestion, ThePointTypedWhileTheLibrarysQuestionCameUpPlacesTheImport) {
    if (IsSkipped()) return;
    drawBentBarInSection();
    clickOn("cmdLibrary");
    ASSERT_TRUE(answer("Export or Import", "1\n")) << traces();
    ASSERT_TRUE(answer("Torvik Library Export", "ABC\n")) << traces();
    ASSERT_TRUE(answer("Successful Library Export", "\n")) << traces();
    clickOn("cmdLibrary");
    ASSERT_TRUE(answer("Export or Import", "2\n")) << traces();
    ASSERT_TRUE(answer("Browse for Library Drawing to Import?", "y")) << traces();
    awaitSeen("Browse for Torvik Library Drawing");
    // The library's one drawing stands first in the list of files.
    const Rect files = placeOf("filList");
    desktop_->click(files.x + files.width / 4, files.y + 8);
    std::this_thread::sleep_for(look);
    const std::size_t from = traced();
    desktop_->press("alt+k");
    desktop_->type("0,-7000\n", Millis(40));
    ASSERT_FALSE(awaitOpened("Import File ABC", from).empty()) << traces();
    ASSERT_TRUE(answer("Import File ABC", "y")) << traces();
    ASSERT_TRUE(answer("Successful Library Import", "\n")) << traces();
    // 0 , - 7 0 0 0 Enter.
    EXPECT_EQ(pressesInto("#drawingEntry", from), 8) << traces();
    EXPECT_EQ(droppedSince(from), "") << traces();
}

} // namespace
} // namespace torvik
