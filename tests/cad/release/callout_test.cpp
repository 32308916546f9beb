#include <gmock/gmock.h>
#include <unistd.h>

#include <algorithm>

#include <cstdio>
#include <fmt/core.h>
#include <fstream>
#include <optional>

#include "cad/adapter/tags.h"
#include "cad/bardraw/bar_drawing.h"
#include "cad/callout/callout_inserter.h"
#include "cad/release/release_drawing_link.h"
#include "core/files/companion_files.h"
#include "core/records/record_codec.h"
#include "core/text/text.h"
#include "release_fixture.h"
#include "support/bent_line.h"
#include "support/junk_bytes.h"
#include "support/source_folder.h"
#include "support/test_drawing.h"

namespace torvik {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::IsSupersetOf;

std::string run(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    for (int byte = std::fgetc(pipe); byte != EOF; byte = std::fgetc(pipe)) output += static_cast<char>(byte);
    EXPECT_EQ(pclose(pipe), 0) << command << "\n" << output;
    return output;
}

struct Callouts : ReleaseLife {
    Drawing& drawing() { return *cad.session.drawing(); }

    std::vector<std::string> texts() {
        std::vector<std::string> found;
        for (const Handle& handle : drawing().entities()) {
            const Entity entity = drawing().find(handle).value();
            if (const auto* text = std::get_if<TextShape>(&entity.shape)) found.push_back(text->text);
        }
        return found;
    }

    /// Where the drawing writes the text.
    std::optional<Point> textAt(std::string_view written) {
        for (const Handle& handle : drawing().entities()) {
            const Entity entity = drawing().find(handle).value();
            if (const auto* text = std::get_if<TextShape>(&entity.shape); text && text->text == written)
                return text->at;
        }
        return std::nullopt;
    }

    int liveLinks() const {
        return static_cast<int>(std::ranges::count_if(
            contents.companions.entityLinks, [](const EntityLinkRecord& link) { return link.callNumber > 0; }));
    }

    /// Draws a line in section at `at` as its own callout, recorded as the line's call.
    void drawLineAsItsBar(LineNo number = 1, Point at = {10, 10}) {
        const Units units = contents.units();
        const Shop& shop = station.shop;
        BarlineRecord& line = contents.list[number];
        const PreparedBar prepared =
            prepareBentBar(line, bentBarGeometryText(line, units, shop).value(), BarView::Section, units, shop).value();
        CallIndex calls(contents.companions);
        Drafting drafting{drawing(), calls, shop.cad, prompter};
        drawPreparedBar(drafting, contents.companions, line, prepared,
                        {.insertion = at, .alignment = at + Point{10, 0}, .record = true}, CalloutChoices{}, units,
                        shop);
    }
    void drawLineOneAsItsBar() { drawLineAsItsBar(); }

    /// Opens 1234-1 with a hooked bar as line 1, of call 1.
    void openWithAHookedBar() {
        BarlineRecord hooked = bentLine("17", dimsOf("B48 C240 D48"));
        BarlineRecord other = hooked;
        hooked.callNo = 1;
        storeRelease("1234-1", {hooked, other}, station);
        willOpen("1234-1");
        session.newRelease();
        ASSERT_NE(session.release(), nullptr);
    }

    void reopen() {
        ASSERT_TRUE(session.closeRelease());
        willOpen("1234-1", true);
        session.newRelease();
        ASSERT_NE(session.release(), nullptr);
    }

    int told(std::string_view words) const {
        return static_cast<int>(std::ranges::count_if(
            prompter.messages, [&](const Message& m) { return contains(m.text, std::string(words)); }));
    }

    /// The callout dialog will be left with the defaults of `format` over `lines`, headed `heading` where one is
    /// given.
    void chooseCallout(int format, LineRange lines, std::optional<std::string> heading = std::nullopt) {
        link.setCalloutScreens(
            [format, lines, heading](CalloutChoices& choices) {
                choices.format = 0;
                setUpCalloutFormat(choices, format, CadSettings{});
                if (heading) choices.heading = *heading;
                choices.startLine = lines.first;
                choices.endLine = lines.last;
            },
            {}, {});
    }

    /// Draws lines 1 to 3 as a boxed callout of format 1 headed BARS, at (10, 100).
    void drawCallout() {
        chooseCallout(1, {1, 3}, "BARS");
        cad.picker.click({10, 100});
        link.makeCallout({1, 3});
    }

    /// Opens 1234-1 with ten-foot bars of 2 and 5 around a hook of 3 bars #4, bent 17.
    void openWithAHookAmongStraightBars() {
        BarlineRecord hook = bentLine("17", {{Dim::A, 48}, {Dim::B, 24}}, "4");
        hook.qty = 3;
        hook.tagLen = 72;
        storeRelease("1234-1", {tenFootBars(2), hook, tenFootBars(5)}, station);
        willOpen("1234-1");
        session.newRelease();
    }

    ReleaseDrawingLink link{contents, cad.session, station, [](bool) {}};
};

TEST_F(Callouts, DrawnLinkedRecordedAndKeptOverAReopening) {
    openWithLines(3);
    drawCallout();
    for (const BarlineRecord& line : contents.list.lines()) {
        EXPECT_EQ(line.callNo, 1);
        EXPECT_TRUE(line.calloutOnDrawing);
    }
    const CallRecord call = contents.companions.call(1);
    EXPECT_TRUE(call.calloutPlaced);
    EXPECT_EQ(call.calloutFormat, 1);
    EXPECT_EQ(call.calloutHeading.trimmed(), "BARS");
    EXPECT_FALSE(call.textHandle.blank());
    EXPECT_THAT(texts(), IsSupersetOf({"BARS", "QTY", "SIZE", "MK/LEN", "1", "2", "3", "#5", "10-00"}));
    const int links = liveLinks();
    // The title, four headers with NOTE, three rows of three cells and an empty note; a title box and four row boxes
    // of four sides each, and the three column lines of the run.
    EXPECT_EQ(links, 1 + 4 + 3 * 3 + 5 * 4 + 3);
    EXPECT_FALSE(disk.has(station.shop.settings.cadSystemFolder + "callout.TXT"));

    ASSERT_TRUE(session.closeRelease());
    willOpen("1234-1", true);
    session.newRelease();
    ASSERT_NE(session.release(), nullptr);
    EXPECT_EQ(liveLinks(), links);
    EXPECT_EQ(contents.companions.call(1).calloutFormat, 1);
    for (const Handle& handle : drawing().taggedEntities())
        EXPECT_EQ(trimNulls(drawing().extendedData(handle).back()), "1");

    // An edited line redraws the callout where it stood, with the same number of entities.
    contents.list[2].qty = 5;
    link.redoCallout(1, 0, 2);
    EXPECT_THAT(texts(), Contains("5"));
    EXPECT_THAT(texts(), testing::Not(Contains("2")));
    EXPECT_EQ(liveLinks(), links);
    EXPECT_DOUBLE_EQ(contents.companions.call(1).calloutX, call.calloutX);

    link.blinkCallouts({1, 3});
    for (const Handle& handle : drawing().entities()) EXPECT_TRUE(drawing().find(handle)->visible);

    link.deleteCallouts({1, 1}, CalloutPart::Text);
    EXPECT_EQ(liveLinks(), 0);
    EXPECT_TRUE(texts().empty());
}

// A blink runs on the timer; when its five seconds run out mid-way, what it hid is shown again and it stops.
TEST_F(Callouts, ABlinkThatRunsOutShowsWhatItHid) {
    openWithLines(3);
    drawCallout();
    std::vector<std::function<void()>> waiting;
    link.setCalloutScreens({}, [&](double, std::function<void()> step) { waiting.push_back(std::move(step)); }, {});
    const auto hidden = [this] {
        return std::ranges::count_if(drawing().entities(),
                                     [this](const Handle& handle) { return !drawing().find(handle)->visible; });
    };
    link.blinkCallouts({1, 3});
    EXPECT_EQ(hidden(), liveLinks()) << "the first phase hides the call";
    ASSERT_EQ(waiting.size(), 1U);
    station.clock.seconds += 6;
    const std::function<void()> step = std::move(waiting.back());
    waiting.clear();
    step();
    EXPECT_EQ(hidden(), 0);
    EXPECT_TRUE(waiting.empty()) << "no step after the deadline";
}

// A redraw takes every line of the call, linked, whatever the last dialog filtered.
TEST_F(Callouts, ARedrawForgetsTheLastDialogsFilters) {
    openWithLines(3);
    drawCallout();
    const int links = liveLinks();
    CalloutChoices& last = link.calloutChoices();
    last.documentationOnly = true;
    last.fabValue = "X";
    contents.list[1].qty = 7;
    link.redoCallout(1, 0, 1);
    EXPECT_EQ(liveLinks(), links);
    EXPECT_THAT(texts(), IsSupersetOf({"7", "2", "3", "10-00"}));
}

// The lap schedule lists every size of the list, the smallest too, under BAR and LAP.
TEST_F(Callouts, ABendScheduleWithItsLapSchedule) {
    openWithAHookAmongStraightBars();
    station.shop.cad.lapSchedule = 'Y';
    link.setCalloutScreens([](CalloutChoices& choices) { setUpCalloutFormat(choices, 2, CadSettings{}); }, {}, {});
    cad.picker.click({0, 0});
    link.makeCallout({1, 3});
    const std::vector<std::string> drawn = texts();
    EXPECT_THAT(drawn, IsSupersetOf({"BEND SCHEDULE", "TYPE", "17", "BAR", "LAP", "#4", "#5"}));
    EXPECT_EQ(std::ranges::count(drawn, "#4"), 2) << "in the schedule and under BAR";
    EXPECT_EQ(link.calloutChoices().format, 6) << "a bend schedule leaves the next callout to its defaults";
}

// Never zoomed to, a callout or a schedule placed, or a callout blinked, asks the view to stay as it stood; the zoom to
// a call does nothing. Otherwise the placed callout is zoomed to, and the view is left to show what was drawn.
TEST_F(Callouts, NeverZoomedToTheyLeaveTheViewAsItStood) {
    openWithAHookAmongStraightBars();
    ScriptedPicker& view = cad.picker;
    bool& never = station.shop.cad.noZoomToCallouts;

    never = true;
    station.shop.cad.lapSchedule = 'N';
    link.setCalloutScreens([](CalloutChoices& choices) { setUpCalloutFormat(choices, 2, CadSettings{}); }, {}, {});
    view.click({0, 0});
    link.makeCallout({1, 3});
    EXPECT_THAT(texts(), Contains("BEND SCHEDULE"));
    EXPECT_TRUE(view.viewKept) << "a bend schedule";
    EXPECT_TRUE(view.zoomedTo.empty());

    never = false;
    view.viewKept = false;
    drawCallout();
    EXPECT_FALSE(view.viewKept) << "a callout zoomed to";
    ASSERT_FALSE(view.zoomedTo.empty());
    const Box zoomed = view.zoomedTo;
    link.blinkCallouts({1, 3});
    EXPECT_FALSE(view.viewKept) << "a blink";

    never = true;
    link.blinkCallouts({1, 3});
    EXPECT_TRUE(view.viewKept) << "a blink, never zoomed to";
    view.viewKept = false;
    link.zoomCallout(1, 0);
    EXPECT_FALSE(view.viewKept) << "a zoom to the call, which does nothing";
    EXPECT_EQ(view.zoomedTo, zoomed);
}

// Clicked lines reach the dialog, and only while a callout waits for them does a click go there.
TEST_F(Callouts, LinesClickedInTheGrid) {
    openWithLines(3);
    int seen = 0;
    link.setCalloutScreens(
        [&seen](CalloutChoices& choices) {
            seen = choices.startLine * 10 + choices.endLine;
            choices.cancelled = true;
        },
        {}, {});
    EXPECT_FALSE(link.takeCalloutClick(2));
    prompter.answer("CLICK the line numbers", Answer::Yes);
    link.makeCallout({});
    EXPECT_TRUE(link.takeCalloutClick(1));
    EXPECT_TRUE(link.takeCalloutClick(3));
    EXPECT_EQ(seen, 13);
    EXPECT_FALSE(link.takeCalloutClick(2));
}

// The grid's new row at the end of the list holds nothing: the range that the dialog offers, typed or preset, ends at
// the line before it, and so does a bend schedule's, which covers the whole list.
TEST_F(Callouts, TheRangeOfferedEndsAtTheLastLineThatHoldsBars) {
    openWithLines(2);
    contents.list.insertLines(3, {BarlineRecord{}});
    std::vector<std::pair<int, int>> offered;
    link.setCalloutScreens(
        [&offered](CalloutChoices& choices) {
            offered.emplace_back(choices.startLine, choices.endLine);
            choices.cancelled = true;
        },
        {}, {});
    prompter.answer("CLICK the line numbers", Answer::No);
    link.makeCallout({});
    link.makeCallout({3, 3});
    EXPECT_EQ(offered, (std::vector<std::pair<int, int>>{{2, 2}, {2, 2}}));

    link.setCalloutScreens(
        [&offered](CalloutChoices& choices) {
            setUpCalloutFormat(choices, 2, CadSettings{});
            offered.emplace_back(choices.startLine, choices.endLine);
            choices.cancelled = true;
        },
        {}, {});
    prompter.answer("CLICK the line numbers", Answer::No);
    link.makeCallout({});
    EXPECT_EQ(offered.back(), (std::pair<int, int>{1, 2}));
}

// Lines typed in the dialog start from the lines of the last callout, made or given up, wherever the grid's cursor
// stands: after a callout of line 14 the dialog offers 14 to 14. Lines clicked or preset replace them.
TEST_F(Callouts, TypedLinesStartFromTheLastCalloutsLines) {
    openWithLines(14);
    std::vector<std::pair<int, int>> offered;
    bool giveUp = false;
    link.setCalloutScreens(
        [&](CalloutChoices& choices) {
            offered.emplace_back(choices.startLine, choices.endLine);
            choices.cancelled = giveUp;
        },
        {}, {});
    cad.picker.click({10, 100}).click({10, 100}).escape().escape();
    link.makeCallout({14, 14});
    ASSERT_TRUE(contents.list[14].calloutOnDrawing);
    giveUp = true;
    const auto typed = [this] {
        prompter.answer("CLICK the line numbers", Answer::No);
        link.makeCallout({});
    };
    typed();
    link.makeCallout({1, 1});
    typed();
    prompter.answer("CLICK the line numbers", Answer::Yes);
    link.makeCallout({});
    link.takeCalloutClick(2);
    link.takeCalloutClick(5);
    typed();
    EXPECT_EQ(offered, (std::vector<std::pair<int, int>>{{14, 14}, {14, 14}, {1, 1}, {1, 1}, {2, 5}, {2, 5}}));
}

// A detailing callout answered 2,2 at the displacement prompt moves left by its widest row and ends each row there.
TEST_F(Callouts, ADetailingCalloutRightAligned) {
    storeRelease("1234-1", {tenFootBars(2, "501"), tenFootBars(125)}, station);
    willOpen("1234-1");
    session.newRelease();
    link.setCalloutScreens([](CalloutChoices& choices) { setUpCalloutFormat(choices, 6, CadSettings{}); }, {}, {});
    cad.picker.click({100, 100}).click({2, 2}).escape().escape();
    link.makeCallout({1, 2});
    std::vector<double> rightEdges;
    for (const Handle& handle : drawing().entities()) {
        const Entity entity = drawing().find(handle).value();
        if (const auto* text = std::get_if<TextShape>(&entity.shape)) {
            rightEdges.push_back(text->at.x + drawing().measureText(text->text, text->height).width);
        }
    }
    ASSERT_EQ(rightEdges.size(), 2U);
    EXPECT_NEAR(rightEdges[0], rightEdges[1], 0.01);
    EXPECT_LT(rightEdges[0], 100.01);
}

// While its point is picked the callout follows the cursor, and while it is displaced its text does, each as it is
// then placed there.
TEST_F(Callouts, WhatIsPlacedFollowsTheCursorAsItIsPlaced) {
    openWithLines(3);
    drawCallout();
    ASSERT_EQ(cad.picker.pointRequests.size(), 1U);
    ASSERT_TRUE(cad.picker.pointRequests[0].ghost);
    EXPECT_TRUE(
        drawnAlike(ghostAt(*cad.picker.pointRequests[0].ghost, {10, 100}), drawing().figuresOf(drawing().entities())));

    for (const Handle& handle : drawing().entities()) drawing().erase(handle);
    cad.picker.pointRequests.clear();
    link.setCalloutScreens([](CalloutChoices& choices) { setUpCalloutFormat(choices, 6, CadSettings{}); }, {}, {});
    cad.picker.click({100, 100}).click({130, 80}).escape().escape();
    link.makeCallout({1, 1});
    ASSERT_GE(cad.picker.pointRequests.size(), 2U);
    const std::optional<Ghost>& displaced = cad.picker.pointRequests[1].ghost;
    ASSERT_TRUE(displaced);
    EXPECT_EQ(displaced->from, (Point{100, 100}));
    std::vector<Handle> texts = drawing().entities();
    std::erase_if(texts, [this](const Handle& handle) { return drawing().find(handle)->kind != EntityKind::Text; });
    EXPECT_FALSE(texts.empty());
    EXPECT_TRUE(drawnAlike(ghostAt(*displaced, {130, 80}), drawing().figuresOf(texts)));
}

// A bar drawn by picks follows the cursor as it is then drawn: laid level at the insertion point while that is
// picked, then turned toward the rotation point, in the view that Enter takes when the view is asked.
TEST_F(Callouts, ABarDrawnByPicksFollowsTheCursorAsItIsDrawn) {
    BarlineRecord hooked = bentLine("17", dimsOf("B48 C240 D48"));
    hooked.mark = "501";
    storeRelease("1234-1", {hooked}, station);
    willOpen("1234-1");
    session.newRelease();
    station.shop.cad.bentBarDirectionCode = true;
    struct Case {
        const char* name;
        Point rotation;
    };
    for (const Case& each : {Case{"level", {60, 10}}, Case{"turned up", {20, 40}}, Case{"turned back", {-20, 0}}}) {
        SCOPED_TRACE(each.name);
        for (const Handle& handle : drawing().entities()) drawing().erase(handle);
        cad.picker.pointRequests.clear();
        cad.picker.click({10, 10}).click(each.rotation);
        prompter.type("Draw bar in SECTION VIEW or PLAN VIEW or 3D?", "");
        const std::optional<PointPair> place = link.pickBarPlace(1, false, "Insertion", "Rotation");
        ASSERT_TRUE(place);
        link.drawBentBar(1, place->first, place->second, false);
        const std::vector<Figure> drawn = drawing().figuresOf(drawing().entities());
        ASSERT_GE(drawn.size(), 2U) << "the bar and its label";

        ASSERT_EQ(cad.picker.pointRequests.size(), 2U);
        const std::optional<Ghost>& insertion = cad.picker.pointRequests[0].ghost;
        const std::optional<Ghost>& rotation = cad.picker.pointRequests[1].ghost;
        ASSERT_TRUE(insertion && rotation);
        EXPECT_TRUE(drawnAlike(ghostAt(*rotation, each.rotation), drawn));
        if (each.rotation.y == 10) {
            EXPECT_TRUE(drawnAlike(ghostAt(*insertion, {10, 10}), drawn));
        }
        const std::vector<Figure> elsewhere = ghostAt(*insertion, {110, 10});
        ASSERT_EQ(elsewhere.size(), drawn.size());
        EXPECT_FALSE(drawnAlike(elsewhere, drawn)) << "the insertion's ghost moves with the cursor";
        EXPECT_EQ(drawing().figuresOf(drawing().entities()).size(), drawn.size()) << "the ghost adds nothing";
    }
}

// A leader point picked with the mouse near the plumb of the one before goes onto it, and the rubber band shows it
// there; one typed stays where it was typed. The segments picked stay in sight while the next point is picked.
TEST_F(Callouts, ALeaderStraightensTheMousesPointsAndKeepsTypedOnes) {
    storeRelease("1234-1", {tenFootBars(2, "501"), tenFootBars(125)}, station);
    willOpen("1234-1");
    session.newRelease();
    struct Case {
        const char* name;
        bool typed;
        Point stored;
    };
    for (const Case& each : {Case{"clicked", false, {24, 50}}, Case{"typed", true, {20, 50}}}) {
        SCOPED_TRACE(each.name);
        for (const Handle& handle : drawing().entities()) drawing().erase(handle);
        cad.picker.pointRequests.clear();
        link.setCalloutScreens([](CalloutChoices& choices) { setUpCalloutFormat(choices, 6, CadSettings{}); }, {}, {});
        cad.picker.click({0, 60}).escape().type({24, -12});
        (each.typed ? cad.picker.type({20, 50}) : cad.picker.click({20, 50})).escape();
        link.makeCallout({1, 1});
        std::vector<Point> points;
        for (const Handle& handle : drawing().entities()) {
            const Entity entity = drawing().find(handle).value();
            if (const auto* leader = std::get_if<LeaderShape>(&entity.shape)) points = leader->points;
        }
        ASSERT_EQ(points.size(), 2U);
        EXPECT_EQ(points[0], (Point{24, -12}));
        EXPECT_EQ(points[1], each.stored);
        EXPECT_TRUE(cad.picker.pointRequests.back().straightened);
        const std::optional<Ghost>& picked = cad.picker.pointRequests.back().ghost;
        ASSERT_TRUE(picked) << "the segments picked so far stay in sight";
        const std::vector<Figure> segments = ghostAt(*picked, {90, 90});
        ASSERT_EQ(segments.size(), 1U);
        EXPECT_EQ(segments[0].strokes.at(0).points, (std::vector<Point>{{24, -12}, each.stored}));
    }
}

// A callout erased whole, as a bar drawn over its line does, takes its leader with it; one whose text alone is erased
// keeps it.
TEST_F(Callouts, ALeaderGoesWithItsCalloutErasedWhole) {
    storeRelease("1234-1", {tenFootBars(2, "501"), tenFootBars(125)}, station);
    willOpen("1234-1");
    session.newRelease();
    const auto leaders = [this] {
        return std::ranges::count_if(drawing().entities(), [this](const Handle& handle) {
            return drawing().find(handle)->kind == EntityKind::Leader;
        });
    };
    for (const CalloutPart part : {CalloutPart::Text, CalloutPart::Everything}) {
        link.setCalloutScreens([](CalloutChoices& choices) { setUpCalloutFormat(choices, 6, CadSettings{}); }, {}, {});
        cad.picker.click({100, 100}).escape().click({90, 90}).click({50, 50}).escape();
        link.makeCallout({1, 1});
        ASSERT_EQ(leaders(), 1);
        link.deleteCallouts({1, 1}, part);
        EXPECT_EQ(leaders(), part == CalloutPart::Text ? 1 : 0);
        for (const Handle& handle : drawing().entities()) drawing().erase(handle);
    }
}

// A bar drawn to scale is drawn again in place after its line changes, with nothing of the old one left.
TEST_F(Callouts, ADrawnBarIsRedrawn) {
    BarlineRecord hooked = bentLine("17", dimsOf("B48 C240 D48"));
    hooked.callNo = 1;
    storeRelease("1234-1", {hooked}, station);
    willOpen("1234-1");
    session.newRelease();
    drawLineOneAsItsBar();
    const std::vector<Handle> before = drawing().entities();
    const int links = liveLinks();
    contents.list[1].dim[Dim::C] = 280;
    link.redoCallout(1, 0, 1);
    const std::vector<Handle> after = drawing().entities();
    EXPECT_EQ(after.size(), before.size());
    EXPECT_NE(after, before) << "drawn anew";
    EXPECT_EQ(liveLinks(), links);
    EXPECT_EQ(contents.companions.call(1).calloutFormat, 11);
}

// A text callout of a line whose bar is drawn as its callout takes the bar's place, label and all.
TEST_F(Callouts, ATextCalloutTakesTheDrawnBarsPlace) {
    BarlineRecord hooked = bentLine("17", dimsOf("B48 C240 D48"));
    hooked.tagLen = 336;
    hooked.mark = "501";
    hooked.callNo = 1;
    storeRelease("1234-1", {hooked}, station);
    willOpen("1234-1");
    session.newRelease();
    drawLineOneAsItsBar();
    const std::vector<Handle> bar = drawing().entities();
    ASSERT_GE(bar.size(), 2U) << "the bar and its label";

    chooseCallout(1, {1, 1});
    cad.picker.click({10, 100});
    link.makeCallout({1, 1});
    for (const Handle& handle : bar) EXPECT_FALSE(drawing().find(handle)) << handle;
    EXPECT_EQ(contents.companions.call(1).calloutFormat, 1);
    EXPECT_TRUE(contents.list[1].calloutOnDrawing);
}

// A callout over more lines than a bar drawn as its own line's callout would erase that bar with the rest, whatever
// the callout's size, so it asks first: No makes it documentation only and the bar stays, Cancel leaves the release
// as it was, and Yes erases the bar as the callout takes its line.
struct CalloutOverADrawnBar : Callouts, testing::WithParamInterface<Answer> {};

TEST_P(CalloutOverADrawnBar, AsksFirst) {
    BarlineRecord hooked = bentLine("17", dimsOf("B48 C240 D48"));
    hooked.tagLen = 336;
    // Typed one by one, each line was given a call of its own as it was left.
    std::vector<BarlineRecord> lines(14, hooked);
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i].callNo = static_cast<std::int16_t>(i + 1);
    storeRelease("1234-1", lines, station);
    willOpen("1234-1");
    session.newRelease();
    station.shop.cad.calloutAdjustPick = station.shop.cad.calloutLeaders = false;
    drawLineAsItsBar(6, {10, 600});
    const std::vector<Handle> bar = drawing().entities();
    const std::string saved = drawing().bytesToSave();
    const DrawingCompanions companions = contents.companions;
    const BarList list = contents.list;
    chooseCallout(6, {1, 10});
    const Answer answer = GetParam();
    prompter.answer("Cad Callout Warning", answer);
    if (answer != Answer::No) prompter.answer("Quit showing?", Answer::No);
    if (answer != Answer::Cancel) cad.picker.click({300, 100});
    link.makeCallout({1, 10});

    const auto warning = std::ranges::find(prompter.questions, "Cad Callout Warning", &Question::title);
    ASSERT_NE(warning, prompter.questions.end());
    EXPECT_THAT(warning->text, testing::HasSubstr("for lines 1 thru 10\n\nis not Documentation Only"));
    EXPECT_THAT(warning->text, testing::HasSubstr("The bar drawn for line 6 goes from the drawing, with its label."));
    const auto standing = [&] {
        return std::ranges::count_if(bar, [&](const Handle& handle) { return drawing().find(handle).has_value(); });
    };
    switch (answer) {
    case Answer::Cancel:
        EXPECT_EQ(drawing().bytesToSave(), saved);
        EXPECT_EQ(contents.companions, companions);
        EXPECT_EQ(contents.list, list);
        break;
    case Answer::No:
        EXPECT_EQ(standing(), std::ssize(bar));
        EXPECT_EQ(contents.list[6].callNo, 6);
        EXPECT_EQ(contents.companions.call(6).calloutFormat, drawnBarFormat);
        EXPECT_EQ(contents.list[5].callNo, 5) << "a documentation callout numbers nothing";
        EXPECT_GT(drawing().entities().size(), bar.size()) << "the callout is drawn beside the bar";
        break;
    default:
        EXPECT_EQ(standing(), 0);
        for (LineNo line = 1; line <= 10; ++line) EXPECT_EQ(contents.list[line].callNo, 1) << line;
        EXPECT_EQ(contents.list[11].callNo, 11);
        EXPECT_EQ(contents.companions.call(1).calloutFormat, 6);
        EXPECT_EQ(contents.companions.call(6), CallRecord{}) << "no line keeps the bar's call";
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, CalloutOverADrawnBar, testing::Values(Answer::Yes, Answer::No, Answer::Cancel),
                         [](const testing::TestParamInfo<Answer>& info) {
                             return info.param == Answer::Yes ? "Yes" : info.param == Answer::No ? "No" : "Cancel";
                         });

// Taken back before it is placed, by an Esc or a right click at its pick, a callout leaves the release as it found it:
// the bar that it would replace, with its label, links and call record, the lines' call numbers and their X in C, and
// what the drawing saves. Once it is placed, an Esc only ends the question that it answers.
TEST_F(Callouts, TakenBackUntilItIsPlaced) {
    BarlineRecord hooked = bentLine("17", dimsOf("B48 C240 D48"));
    hooked.tagLen = 336;
    std::vector<BarlineRecord> lines(4, hooked);
    for (const LineNo drawn : {1, 3, 4}) lines[static_cast<std::size_t>(drawn - 1)].callNo = drawn;
    storeRelease("1234-1", lines, station);
    willOpen("1234-1");
    session.newRelease();
    station.shop.cad.bendScheduleReminder = true;
    station.shop.cad.lapSchedule = ' ';
    for (const LineNo drawn : {1, 3, 4}) drawLineAsItsBar(drawn, {10, 100.0 * drawn});
    ASSERT_TRUE(contents.list[1].calloutOnDrawing);
    contents.bentMarksChanged = true;
    const std::string saved = drawing().bytesToSave();
    const DrawingCompanions companions = contents.companions;
    const BarList list = contents.list;
    for (const int format : {6, 1, 2}) {
        SCOPED_TRACE(format);
        chooseCallout(format, {1, 2}, "");
        // Line 1's bar would go with a true callout; a schedule erases nothing.
        if (format != 2) prompter.answer("Cad Callout Warning", Answer::Yes);
        if (format == 6) prompter.answer("Quit showing?", Answer::No);
        cad.picker.escape();
        link.makeCallout({1, 2});
        EXPECT_EQ(drawing().bytesToSave(), saved);
        EXPECT_EQ(contents.companions, companions);
        EXPECT_EQ(contents.list, list);
        EXPECT_TRUE(contents.bentMarksChanged) << "no schedule was drawn";
    }

    const auto barOf = [this](LineNo line) {
        std::vector<Handle> bar;
        for (const EntityLinkRecord& link : contents.companions.entityLinks)
            if (link.callNumber == contents.list[line].callNo) bar.push_back(link.entityHandle.trimmed());
        return bar;
    };
    struct Placed {
        const char* what;
        LineNo line;
        bool adjust;
        bool leaders;
    };
    for (const Placed& placed :
         {Placed{"Esc at the displacement", 3, true, false}, Placed{"Esc at the leader's start", 4, false, true}}) {
        SCOPED_TRACE(placed.what);
        station.shop.cad.calloutAdjustPick = placed.adjust;
        station.shop.cad.calloutLeaders = placed.leaders;
        const std::vector<Handle> bar = barOf(placed.line);
        ASSERT_FALSE(bar.empty());
        chooseCallout(6, {placed.line, placed.line}, "");
        cad.picker.click({300, 100.0 * placed.line}).escape();
        link.makeCallout({placed.line, placed.line});
        for (const Handle& handle : bar) EXPECT_FALSE(drawing().find(handle)) << handle;
        EXPECT_EQ(contents.companions.call(placed.line).calloutFormat, 6);
        EXPECT_THAT(barOf(placed.line), testing::Not(IsEmpty())) << "the callout is linked in the bar's place";
    }
    chooseCallout(2, {1, 4}, "");
    cad.picker.click({600, 0});
    prompter.answer("Lap Schedule", Answer::No);
    link.makeCallout({1, 4});
    EXPECT_THAT(texts(), Contains("17")) << "the schedule's type";
    EXPECT_THAT(texts(), testing::Not(Contains("LAP")));
    EXPECT_FALSE(contents.bentMarksChanged);
}

// Where the shop allows it, a detailing callout's lines are rewritten where they stand, and nothing is drawn anew.
TEST_F(Callouts, ADetailingCalloutRewrittenInPlace) {
    storeRelease("1234-1", {tenFootBars(2, "501"), tenFootBars(5, "502")}, station);
    willOpen("1234-1");
    session.newRelease();
    station.shop.cad.calloutEntryQuantity = true;
    station.shop.cad.calloutAdjustPick = station.shop.cad.calloutLeaders = false;
    link.setCalloutScreens([](CalloutChoices& choices) { setUpCalloutFormat(choices, 6, CadSettings{}); }, {}, {});
    cad.picker.click({100, 100});
    link.makeCallout({1, 2});
    const std::vector<Handle> before = drawing().entities();
    contents.list[1].mark = "A501";
    contents.list[2].mark = "A502";
    link.redoCallout(1, 0, 0);
    EXPECT_EQ(drawing().entities(), before);
    EXPECT_THAT(texts(), IsSupersetOf({"2 MKA501", "5 MKA502"}));
}

// Deleting a line of a callout draws it again from the lines that stay.
TEST_F(Callouts, DeletingALineRedrawsTheRest) {
    openWithLines(3);
    drawCallout();
    link.deleteLinesAndCallouts({2, 2});
    EXPECT_EQ(quantities(), (Quantities{1, 3}));
    EXPECT_THAT(texts(), IsSupersetOf({"1", "3"}));
    EXPECT_THAT(texts(), testing::Not(Contains("2")));
}

TEST(CalloutZoom, WindowAroundTheExtents) {
    const Box three = zoomWindowAround({0, 0, 12, 4});
    EXPECT_DOUBLE_EQ(three.left, -3);
    EXPECT_DOUBLE_EQ(three.right, 15);
    EXPECT_DOUBLE_EQ(three.bottom, -1);
    EXPECT_DOUBLE_EQ(three.top, 5);
    const Box four = zoomWindowAround({0, 0, 16, 4});
    EXPECT_DOUBLE_EQ(four.left, -8);
    EXPECT_DOUBLE_EQ(four.top, 6);
    const Box flat = zoomWindowAround({0, 0, 8, 0});
    EXPECT_DOUBLE_EQ(flat.left, -2);
    EXPECT_DOUBLE_EQ(flat.top, 0);
}

// Another program reads the saved drawing without finding a fault, and prints ink within the callout.
TEST_F(Callouts, ASavedDrawingPassesAnAuditAndPrints) {
    openWithLines(3);
    drawCallout();
    drawing().save();
    const std::string stem = testing::TempDir() + "torvik-callout-" + std::to_string(getpid());
    std::ofstream(stem + ".dxf", std::ios::binary) << disk.read(drawing().path());

    const std::string audit = run("/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); a=d.audit(); "
                                  "print(len(a.errors)); sys.exit(1 if a.has_errors else 0)\" '" +
                                  stem + ".dxf'");
    EXPECT_EQ(audit, "0\n");

    run("QT_QPA_PLATFORM=offscreen librecad dxf2pdf -a -o '" + stem + ".pdf' '" + stem + ".dxf' >/dev/null 2>&1");
    run("pdftoppm -r 30 -gray -singlefile '" + stem + ".pdf' '" + stem + "'");
    // The page holds the callout alone, fitted to it: the middle of the page, where its rows stand, has ink.
    const std::string ink =
        run("convert '" + stem + ".pgm' -gravity center -crop 50%x50%+0+0 -format '%[fx:mean]' info:");
    EXPECT_LT(std::stod(ink), 0.995) << "no ink in the middle of the page";
    for (const char* extension : {".dxf", ".pdf", ".pgm"}) std::remove((stem + extension).c_str());
}

} // namespace
} // namespace torvik

namespace torvik {
namespace {

// Links that went astray of the drawing are made again from the call numbers that the entities carry, with one
// message, and the handle of a lost entity is never given out again.
TEST_F(Callouts, LinksThatDisagreeWithTheDrawingAreMadeAgainOnOpening) {
    openWithLines(3);
    drawCallout();
    const int links = liveLinks();
    ASSERT_TRUE(session.closeRelease());

    const std::string dee = lists + "1234-1.DEE";
    std::string bytes = disk.read(dee);
    bytes[8] = 2; // the first link now names call 2
    EntityLinkRecord lost;
    lost.entityHandle = "FFFF";
    lost.callNumber = 1;
    bytes += encodeRecord(lost) + "junk"; // a link to an entity that is not there, and a record cut short
    disk.put(dee, bytes);

    willOpen("1234-1", true);
    session.newRelease();
    ASSERT_NE(session.release(), nullptr);
    EXPECT_EQ(
        std::ranges::count_if(prompter.messages, [](const Message& m) { return contains(m.text, "did not agree"); }),
        1);
    EXPECT_EQ(liveLinks(), links);
    for (const EntityLinkRecord& link : contents.companions.entityLinks)
        EXPECT_EQ(callNoOfEntity(drawing(), link.entityHandle.trimmed()), link.callNumber);
    const Handle added = drawing().add(LineShape{{0, 0}, {1, 1}});
    EXPECT_GT(std::stoul(added, nullptr, 16), 0xFFFFul);

    ASSERT_TRUE(session.closeRelease());
    willOpen("1234-1", true);
    session.newRelease();
    EXPECT_EQ(
        std::ranges::count_if(prompter.messages, [](const Message& m) { return contains(m.text, "did not agree"); }), 1)
        << "the mended links were saved";
}

// Call records of junk are never drawn from. The callout of call 1 is made again where its text stands and drawn
// afresh there at the next edit; call 2, of which the drawing shows no text, is no longer called out. One message.
TEST_F(Callouts, DamagedCallRecordsAreMadeAgainFromTheDrawingOnOpening) {
    openWithLines(4);
    drawCallout();
    contents.list[4].callNo = 2;
    contents.list[4].calloutOnDrawing = true;
    const std::optional<Point> title = textAt("BARS");
    ASSERT_TRUE(title);
    ASSERT_TRUE(session.closeRelease());
    disk.put(lists + "1234-1.DEC", junkBytes(2 * 258, 37));

    willOpen("1234-1", true);
    session.newRelease();
    ASSERT_NE(session.release(), nullptr);
    const auto told = [&](const char* text) {
        return std::ranges::count_if(prompter.messages, [&](const Message& m) { return contains(m.text, text); });
    };
    EXPECT_EQ(told("2 call record(s) could not be read"), 1);
    EXPECT_EQ(told("1 callout(s) are drawn again where their texts stand"), 1);
    EXPECT_EQ(told("1 call(s) have no callout text on the drawing"), 1);
    EXPECT_EQ(quantities(), (Quantities{1, 2, 3, 4}));
    EXPECT_TRUE(contents.list[1].calloutOnDrawing);
    EXPECT_FALSE(contents.list[4].calloutOnDrawing);
    const CallRecord remade = contents.companions.call(1);
    EXPECT_EQ(remade.calloutFormat, 6);
    EXPECT_TRUE(remade.calloutHeading.blank());
    EXPECT_TRUE(remade.textHandle.blank() && remade.outlineHandle.blank());
    EXPECT_EQ((Point{remade.calloutX, remade.calloutY}), *title);
    EXPECT_EQ(contents.companions.call(2), CallRecord{});

    contents.list[2].qty = 5;
    link.redoCallout(1, 0, 2);
    EXPECT_THAT(texts(), testing::Not(Contains("BARS")));
    EXPECT_THAT(texts(), Contains(testing::HasSubstr("5 #5")));
    for (const Handle& handle : drawing().entities()) {
        const Entity entity = drawing().find(handle).value();
        if (const auto* text = std::get_if<TextShape>(&entity.shape)) {
            EXPECT_NEAR(text->at.x, title->x, 200) << text->text;
            EXPECT_NEAR(text->at.y, title->y, 200) << text->text;
        }
    }
    for (const EntityLinkRecord& each : contents.companions.entityLinks) {
        if (each.callNumber > 0) {
            EXPECT_EQ(callNoOfEntity(drawing(), each.entityHandle.trimmed()), each.callNumber);
        }
    }

    // What was mended is saved: the next opening has nothing to say.
    ASSERT_TRUE(session.closeRelease());
    willOpen("1234-1", true);
    session.newRelease();
    EXPECT_EQ(told("could not be read"), 1);
}

// A revert that keeps the drawing reads the companions of the backup beside it: they are checked as at the opening.
TEST_F(Callouts, DamagedCallRecordsOfABackupAreMadeAgainOnRevert) {
    openWithLines(4);
    drawCallout();
    ASSERT_EQ(contents.companions.call(1).calloutFormat, 1);
    const std::optional<Point> title = textAt("BARS");
    ASSERT_TRUE(title);
    // Saved with its drawing, so that the backups hold the callout.
    station.shop.cad.saveDrawingWithList = true;
    session.saveFile();
    disk.put(lists + "1234-1.DEX", junkBytes(258, 37));

    prompter.type("Revert to", "1").answer("SURE", Answer::Yes).answer("SURE you are SURE", Answer::Yes);
    session.revertToBackup();
    EXPECT_EQ(
        std::ranges::count_if(prompter.messages,
                              [](const Message& m) { return contains(m.text, "1 call record(s) could not be read"); }),
        1);
    EXPECT_EQ(contents.companions.call(1).calloutFormat, 6) << "made again where its text stands";
    EXPECT_EQ((Point{contents.companions.call(1).calloutX, contents.companions.call(1).calloutY}), *title);
    EXPECT_TRUE(contents.list[1].calloutOnDrawing);
}

// A drawn bar whose link file was emptied, or cut after its first link: the opening tells how many of its entities
// carry its call and had no link, and links them again; two changes of the line's Qty then draw it anew in its place,
// with nothing of it left behind, and its record names the label that stands now.
class LostBarLinks : public Callouts, public testing::WithParamInterface<std::size_t> {};

TEST_P(LostBarLinks, AreMadeAgainFromTheDrawingOnOpening) {
    const std::size_t kept = GetParam();
    openWithAHookedBar();
    drawLineOneAsItsBar();
    const std::size_t drawn = drawing().entities().size();
    const int links = liveLinks();
    ASSERT_EQ(static_cast<std::size_t>(links), drawing().taggedEntities().size()) << "each entity of the bar is linked";
    ASSERT_TRUE(session.closeRelease());
    const std::string dee = lists + "1234-1.DEE";
    disk.put(dee, disk.read(dee).substr(0, kept * recordSize<EntityLinkRecord>));

    willOpen("1234-1", true);
    session.newRelease();
    ASSERT_NE(session.release(), nullptr);
    EXPECT_EQ(told(fmt::format(" {} entity(ies) of the drawing carried a call's number but had no link",
                               links - static_cast<int>(kept))),
              1);
    EXPECT_EQ(liveLinks(), links);

    for (const int qty : {6, 7}) {
        contents.list[1].qty = qty;
        link.redoCallout(1, 0, 1);
    }
    EXPECT_EQ(drawing().entities().size(), drawn) << "one bar and one label";
    const Handle label = contents.companions.call(1).textHandle.trimmed();
    EXPECT_EQ(label, contents.list[1].cadEntityHandle.trimmed());
    const std::optional<Entity> text = drawing().find(label);
    ASSERT_TRUE(text) << "the record names a label that stands";
    EXPECT_TRUE(contains(std::get<TextShape>(text->shape).text, "7")) << std::get<TextShape>(text->shape).text;
}

INSTANTIATE_TEST_SUITE_P(EmptiedOrCut, LostBarLinks, testing::Values(0, 1));

// The list saved with its drawing holds line 1's bar; line 2's bar, of call 2, is drawn after. Reverting to the
// saved list takes call 2 from line 2, so line 2's bar and label would be left in the drawing with no line and their
// number given to the next new call: they are erased with their links and record, and told in one message about the
// revert; line 1's bar stays linked.
TEST_F(Callouts, ARevertErasesWhatWasDrawnForLinesThatItTakesBack) {
    station.shop.cad.saveDrawingWithList = true;
    openWithAHookedBar();
    drawLineOneAsItsBar();
    session.saveFile();
    const std::vector<Handle> saved = drawing().entities();
    const int links = liveLinks();
    contents.list[2].callNo = 2;
    drawLineAsItsBar(2, {10, 200});
    ASSERT_GT(drawing().entities().size(), saved.size());

    prompter.type("Revert to", "1").answer("SURE", Answer::Yes).answer("SURE you are SURE", Answer::Yes);
    session.revertToBackup();
    EXPECT_EQ(contents.list[2].callNo, 0);
    EXPECT_EQ(drawing().entities(), saved);
    EXPECT_EQ(liveLinks(), links);
    EXPECT_EQ(told("put back to its backup"), 1);
    EXPECT_EQ(told("1 call(s) of the drawing that the restored list does not hold"), 1);
    EXPECT_EQ(told("did not agree"), 0) << "the revert is told of once";
    EXPECT_EQ(contents.companions.call(2).calloutFormat, 0);
    for (const EntityLinkRecord& each : contents.companions.entityLinks)
        EXPECT_TRUE(each.callNumber == 0 || each.callNumber == 1) << each.callNumber;
}

// Saves that leave the drawing as it was (the "Save " button without line 82, and each save before a command) write
// the links and calls of the drawing on disk, which holds nothing yet: no link, no record of call 1, and lines that
// show no callout and no handle. Killed then, the release opens with nothing to mend. The save that takes the drawing
// along writes the callout's links, record and lines.
TEST_F(Callouts, ASaveWithoutTheDrawingWritesWhatTheDrawingOnDiskHolds) {
    openWithLines(3);
    drawCallout();
    const int links = liveLinks();
    session.saveFile();
    session.release()->saveBarList(TrailingLines::DropUnlessBegun);
    const DrawingCompanions written = loadCompanions(det, disk);
    EXPECT_TRUE(written.entityLinks.empty());
    EXPECT_TRUE(!written.findCall(1) || written.findCall(1)->calloutFormat == 0);
    for (const BarlineRecord& line : loadBarLines(det, station.store)) {
        EXPECT_EQ(line.callNo, 1);
        EXPECT_FALSE(line.calloutOnDrawing);
        EXPECT_TRUE(line.cadEntityHandle.blank());
    }
    EXPECT_EQ(liveLinks(), links) << "the drawing in memory keeps its callout";
    EXPECT_TRUE(contents.list[1].calloutOnDrawing);

    ASSERT_TRUE(session.closeRelease());
    EXPECT_EQ(static_cast<int>(loadCompanions(det, disk).entityLinks.size()), links);
    for (const BarlineRecord& line : loadBarLines(det, station.store)) EXPECT_TRUE(line.calloutOnDrawing);
    willOpen("1234-1", true);
    session.newRelease();
    EXPECT_EQ(told("did not agree"), 0);
    EXPECT_EQ(contents.companions.call(1).calloutHeading.trimmed(), "BARS");
}

// The Misc. Menu's save leaves the drawing on disk without the callout; a copy to a drive with the drawing then saves
// the drawing, and with it the list and links that show the callout, here and on the drive.
TEST_F(Callouts, ACopyToADriveWithTheDrawingTakesTheCalloutWithItsLinesAndLinks) {
    openWithLines(3);
    drawCallout();
    const int links = liveLinks();
    session.release()->saveBarList(TrailingLines::DropUnlessBegun);
    ASSERT_TRUE(loadCompanions(det, disk).entityLinks.empty());
    disk.addDrive('F');
    session.copyToOrFromDrive({"f:"});
    EXPECT_TRUE(prompter.told("succesfully copied to"));
    for (const std::string& path : {det, std::string("F:\\1234-1.DET")}) {
        EXPECT_EQ(static_cast<int>(loadCompanions(path, disk).entityLinks.size()), links) << path;
        for (const BarlineRecord& line : loadBarLines(path, station.store)) EXPECT_TRUE(line.calloutOnDrawing) << path;
    }
}

// With line 82 every other autosave takes the drawing along; the one between writes the companions of the first.
TEST_F(Callouts, AnAutosaveWithoutTheDrawingKeepsTheLinksOfTheLastOneWithIt) {
    openWithLines(3);
    station.shop.cad.saveDrawingWithList = true;
    station.clock.seconds = 301;
    session.autosaveMaybe();
    const std::string withDrawing = disk.read(lists + "1234-1.DEE");
    drawCallout();
    station.clock.seconds = 602;
    session.autosaveMaybe();
    EXPECT_EQ(disk.read(lists + "1234-1.DEE"), withDrawing);
    station.clock.seconds = 903;
    session.autosaveMaybe();
    EXPECT_EQ(static_cast<int>(loadCompanions(det, disk).entityLinks.size()), liveLinks());
}

} // namespace
} // namespace torvik
