#include <gmock/gmock.h>

#include "barlist/edit/edit_engine.h"
#include "bends/lengths/compute_line.h"
#include "cad/release/release_drawing_link.h"
#include "core/text/text.h"
#include "release_fixture.h"
#include "support/bent_line.h"
#include "support/entry_bench.h"
#include "support/scripted_dialogs.h"

namespace torvik {
namespace {

using Texts = std::vector<std::string>;

/// Two lines of one mark in the drawing, each in a callout of its own or drawn as a bar.
struct MarkInTheDrawing : ReleaseLife {
    /// Opens the lines and shows each in `format`, 11 being a bar drawn to scale.
    void open(std::vector<BarlineRecord> lines, int format) { open(lines, std::vector<int>(lines.size(), format)); }
    /// Each line in a format of its own.
    void open(std::vector<BarlineRecord> lines, const std::vector<int>& formats) {
        for (std::size_t i = 0; i < lines.size(); ++i) lines[i].callNo = static_cast<std::int16_t>(i + 1);
        storeRelease("1234-1", lines, station);
        willOpen("1234-1");
        session.newRelease();
        for (LineNo n = 1; n <= static_cast<LineNo>(lines.size()); ++n) {
            const Point at{10, 300.0 * n};
            const int format = formats[static_cast<std::size_t>(n - 1)];
            if (format == 11) {
                prompter.type("Draw bar in SECTION VIEW", "");
                link.drawBentBar(n, at, at + Point{10, 0}, true);
                continue;
            }
            link.setCalloutScreens(
                [n, format](CalloutChoices& choices) {
                    choices.format = 0;
                    setUpCalloutFormat(choices, format, CadSettings{});
                    choices.startLine = choices.endLine = n;
                },
                {}, {});
            cad.picker.click(at);
            if (format == 6) cad.picker.escape().escape(); // the offers to move it and to give it leaders
            link.makeCallout({n, n});
        }
    }

    /// The texts drawn for the call, and whether a bar is drawn for it.
    Texts textsOfCall(int callNo) {
        Texts found;
        for (const Entity& entity : entitiesOfCall(callNo)) {
            if (const auto* text = std::get_if<TextShape>(&entity.shape))
                found.push_back(trimNulls(text->text));
            else if (std::holds_alternative<PolylineShape>(entity.shape))
                found.push_back("(bar)");
        }
        return found;
    }

    /// Whether the bar drawn for the call bends: a segment of it is an arc.
    bool barBends(int callNo) {
        for (const Entity& entity : entitiesOfCall(callNo)) {
            if (const auto* bar = std::get_if<PolylineShape>(&entity.shape))
                return std::ranges::any_of(bar->vertices, [](const Vertex& at) { return at.bulge != 0; });
        }
        return false;
    }

    ReleaseDrawingLink link{contents, cad.session, station, [](bool) {}};
    ScriptedDialogs dialogs{prompter};
};

// With the Req style 4 and its length, a detailing row shows the size and the length before the mark: the count and a
// blank; the size, "x" and a blank; "x"; the length as a blank, "x", a blank and its text; "x" and a blank; "MK" and
// the mark.
// Mark 501, a 17 of B 1-00 C 4-00 D 1-00 (6-00) drawn on line 1 and in a detailing callout on line 2, is stretched a
// foot on leg C: Yes makes line 2 a 7-00, and its row says so at once.
TEST_F(MarkInTheDrawing, AStretchRewritesTheDetailingRowsOfItsMark) {
    station.shop.cad.calloutReqStyle = 4;
    station.shop.cad.calloutLengthTimes = true;
    BarlineRecord bar = withMark(bentLine("17", dimsOf("B48 C192 D48")), "501");
    bar = computeBarLineLengths(bar, imperialUnits, station.shop).line;
    BarlineRecord five = bar;
    five.qty = 5;
    open({bar, five}, std::vector<int>{11, 6});
    ASSERT_EQ(textsOfCall(2), Texts{"5 #5x x x 6-00x MK501"});
    cad.picker.click({40, 287.99215}).click({0, 0}).click({12, 0});
    prompter.answer("mark 501 to match LINE 1?", Answer::Yes);
    prompter.answer("Would you like to Stretch another Drawn Bar?", Answer::No);
    EXPECT_EQ(link.stretch(), 1);
    EXPECT_EQ(contents.list[2].tagLen, feet(7));
    EXPECT_EQ(textsOfCall(2), Texts{"5 #5x x x 7-00x MK501"});
}

// Mark 501, a type 9 arc of B 12-00 on R 15-00 drawn on lines 1 and 2, shipped straight as line 1 is left: Yes, and
// Yes to drawing the mark's callouts again, draws line 2's bar straight, where it was an arc.
TEST_F(MarkInTheDrawing, AnArcShippedStraightIsDrawnStraightForTheOtherLinesOfItsMark) {
    const BarlineRecord arc =
        computeBarLineLengths(withMark(bentLine("9", dimsOf("B576 R720")), "501"), imperialUnits, station.shop).line;
    open({arc, arc}, 11);
    ASSERT_TRUE(barBends(2));
    EditEngine engine(contents, station, dialogs, link);
    prompter.answer("LINE 1: Do you want this Type 9 bar to ship as a straight bar?", Answer::Yes);
    prompter.answer("EVERY OTHER LINE matching mark 501 to match LINE 1", Answer::Yes);
    prompter.answer("Mark = 501 Change Matching Mark Callouts on Drawing?", Answer::Yes);
    engine.leaveLine(1);
    EXPECT_TRUE(contents.list[2].typ.blank());
    EXPECT_FALSE(barBends(2));
    EXPECT_EQ(textsOfCall(2), (Texts{"(bar)", "1-#5 MK 501"}));
}

struct Shown {
    const char* name;
    int format;   ///< 6 the detailing callout, 7 size, length and mark, 11 a bar drawn to scale
    Texts before; ///< what the other line's call showed
    Texts after;  ///< and what it shows once the mark's question is answered Yes
};

void PrintTo(const Shown& shown, std::ostream* out) {
    *out << shown.name;
}

class ArcSplit : public MarkInTheDrawing, public testing::WithParamInterface<Shown> {};

// Mark 502, a 40-00 arc split lapped 2-00 into two pieces of 21-00 as line 1 is left. Yes gives line 2's three arcs
// the piece at 3 x 2 = 6. A detailing row is the count, a blank, "MK" and the mark, and no size: 3 MK502 becomes
// 6 MK502, rewritten at once. Size, length and mark take the piece's 21-00, and the drawn bar's label "6-#5 MK 502",
// each once the detailer says Yes to drawing the mark's callouts again.
TEST_P(ArcSplit, TheOtherLinesCallShowsItsPieces) {
    const Shown& the = GetParam();
    BarlineRecord arc =
        computeBarLineLengths(withMark(bentLine("9", dimsOf("B1920 R624")), "502"), imperialUnits, station.shop).line;
    BarlineRecord three = arc;
    three.qty = 3;
    open({arc, three}, the.format);
    ASSERT_EQ(textsOfCall(2), the.before);
    EditEngine engine(contents, station, dialogs, link);
    prompter.answer("LINE 1: Type 9 - Do you want to split", Answer::Yes).type("Lap Length", "2");
    prompter.answer("EVERY OTHER LINE matching mark 502 to match LINE 1", Answer::Yes);
    if (the.format != 6) prompter.answer("Mark = 502 Change Matching Mark Callouts on Drawing?", Answer::Yes);
    engine.leaveLine(1);
    EXPECT_EQ(contents.list[2].qty, 6);
    EXPECT_EQ(textsOfCall(2), the.after);
}

INSTANTIATE_TEST_SUITE_P(Shown, ArcSplit,
                         testing::Values(Shown{"Detailing", 6, {"3 MK502"}, {"6 MK502"}},
                                         Shown{"SizeLengthMark", 7, {"#5", "40-00", "502"}, {"#5", "21-00", "502"}},
                                         Shown{"DrawnBar", 11, {"(bar)", "3-#5 MK 502"}, {"(bar)", "6-#5 MK 502"}}),
                         [](const testing::TestParamInfo<Shown>& info) { return info.param.name; });

struct Ring {
    const char* name;
    int format;
    Answer answer;
};

void PrintTo(const Ring& ring, std::ostream* out) {
    *out << ring.name;
}

class HoopMadeARing : public MarkInTheDrawing, public testing::WithParamInterface<Ring> {};

/// The detailing rows of the ring of `hoops` hoops of 20-00 across, lapped 2-00: 62-10 round is 3 x 20-00 and a
/// closing 10-10, under the heading. The arcs have no mark, and a bent bar's row names its mark: "MK" and nothing.
Texts ringRows(int hoops) {
    return {"place arc bars to make a circle, lap 24\"", std::to_string(3 * hoops) + " MK 10-00 rad circ Lap 24\"",
            std::to_string(hoops) + " MK 10-00 rad, lap w/above"};
}

// Mark 503, #5 hoops of 20-00 across on line 1 (2 hoops) and line 2 (3 hoops), made a ring as line 1 is left. Yes
// makes each line the ring of its own hoops. A detailing callout of line 2 shows it at once. A drawn hoop is no bar of
// the ring: it gives way to the ring's detailing callout, line 1's at once and line 2's with the offer. Esc at the
// mark's question leaves the list, the drawing and the call records as they were.
TEST_P(HoopMadeARing, EachCallOfTheMarkShowsTheRingOfItsHoops) {
    const Ring& the = GetParam();
    BarlineRecord hoop =
        computeBarLineLengths(withMark(bentLine("T3", dimsOf("G96 O960")), "503"), imperialUnits, station.shop).line;
    std::vector<BarlineRecord> lines{hoop, hoop};
    lines[0].qty = 2;
    lines[1].qty = 3;
    open(lines, the.format);
    const Texts before2 = textsOfCall(2);
    ASSERT_EQ(before2, (the.format == 6 ? Texts{"3 MK503"} : Texts{"(bar)", "3-#5 MK 503"}));
    const std::vector<BarlineRecord> listBefore(contents.list.lines().begin(), contents.list.lines().end());
    const DrawingCompanions companions = contents.companions;
    const std::vector<Handle> entities = cad.session.drawing()->entities();

    EditEngine engine(contents, station, dialogs, link);
    prompter.answer("LINE 1: Type T3 - Do you want to split", Answer::Yes).type("split T3 line?", "20,2");
    prompter.answer("EVERY OTHER LINE matching mark 503 to match LINE 1", the.answer);
    if (the.answer == Answer::Yes && the.format == 11)
        prompter.answer("Mark = 503 Change Matching Mark Callouts on Drawing?", Answer::Yes);
    engine.leaveLine(1);

    if (the.answer == Answer::Yes) {
        EXPECT_EQ(textsOfCall(1), ringRows(2));
        EXPECT_EQ(textsOfCall(2), ringRows(3));
        EXPECT_EQ(contents.companions.call(2).calloutFormat, 6);
    } else {
        EXPECT_TRUE(std::ranges::equal(contents.list.lines(), listBefore));
        EXPECT_EQ(contents.companions, companions);
        EXPECT_EQ(cad.session.drawing()->entities(), entities);
    }
}

INSTANTIATE_TEST_SUITE_P(Shown, HoopMadeARing,
                         testing::Values(Ring{"DetailingYes", 6, Answer::Yes}, Ring{"DetailingEsc", 6, Answer::Cancel},
                                         Ring{"DrawnBarYes", 11, Answer::Yes}, Ring{"DrawnBarEsc", 11, Answer::Cancel}),
                         [](const testing::TestParamInfo<Ring>& info) { return info.param.name; });

// A straight bar's callout shows its length as a bent bar's shows its legs: mark 501, 10-00 on lines 1 and 2, edited
// to 12-00 on line 1, Yes at the mark's question and at its callouts' gives line 2's callout the 12-00.
TEST_F(MarkInTheDrawing, AStraightBarEditedInTheGridGivesTheOtherCalloutsOfItsMarkItsLength) {
    open({tenFootBars(2, "501"), tenFootBars(5, "501")}, 7);
    ASSERT_EQ(textsOfCall(2), (Texts{"#5", "10-00", "501"}));
    EditEngine engine(contents, station, dialogs, link);
    prompter.answer("EVERY OTHER LINE matching mark 501 to match LINE 1", Answer::Yes);
    prompter.answer("Mark = 501 Change Matching Mark Callouts on Drawing?", Answer::Yes);
    engine.edit(1, Field::TagLen, "12");
    engine.leaveLine(1);
    EXPECT_EQ(contents.list[2].tagLen, feet(12));
    EXPECT_EQ(textsOfCall(2), (Texts{"#5", "12-00", "501"}));
}

} // namespace
} // namespace torvik
