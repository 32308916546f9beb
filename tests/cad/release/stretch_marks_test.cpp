#include <fmt/core.h>
#include <gmock/gmock.h>

#include <algorithm>

#include "bends/lengths/compute_line.h"
#include "cad/release/release_drawing_link.h"
#include "core/lines/line_kinds.h"
#include "core/text/text.h"
#include "release_fixture.h"
#include "support/bent_line.h"

namespace torvik {
namespace {

/// Two marks of two lines each, every line drawn as a bar of its own: 401 a 17 of B 1-00 C 4-00 D 1-00 (6-00) on lines
/// 1 and 3, 402 a straight 10-00 on lines 2 and 4, all #5.
struct StretchedMark : ReleaseLife {
    StretchedMark() {
        std::vector<BarlineRecord> lines;
        for (const int qty : {2, 3, 5, 4}) {
            const bool bent = qty % 2 == 1 ? qty == 5 : qty == 2;
            BarlineRecord line = bent ? bentLine("17", dimsOf("B48 C192 D48")) : tenFootBars(qty);
            line.qty = qty;
            line.mark = bent ? "401" : "402";
            line.callNo = static_cast<std::int16_t>(lines.size() + 1);
            lines.push_back(computeBarLine(line, imperialUnits, station.shop, prompter).line);
        }
        storeRelease("1234-1", lines, station);
        willOpen("1234-1");
        session.newRelease();
        for (LineNo n = 1; n <= 4; ++n) {
            const Point at{300.0 * ((n - 1) % 2), 300.0 * ((n - 1) / 2)};
            prompter.type("Draw bar in SECTION VIEW", "");
            link.drawBentBar(n, at, at + Point{10, 0}, true);
        }
    }

    Drawing& drawing() { return *cad.session.drawing(); }

    /// The vertices of the bar drawn for the call.
    std::vector<Point> barOf(int callNo) {
        for (const Entity& entity : entitiesOfCall(callNo)) {
            const auto* bar = std::get_if<PolylineShape>(&entity.shape);
            if (!bar) continue;
            std::vector<Point> points;
            for (const Vertex& vertex : bar->vertices) points.push_back(vertex.at);
            return points;
        }
        return {};
    }

    /// The length of leg `leg` (from 1) of the bar drawn for the call.
    double legOf(int callNo, std::size_t leg) {
        const std::vector<Point> bar = barOf(callNo);
        return bar.size() > leg ? distance(bar[leg - 1], bar[leg]) : -1;
    }

    bool callIsWhole(int callNo) {
        const auto linked = std::ranges::count_if(contents.companions.entityLinks, [&](const EntityLinkRecord& each) {
            return each.callNumber == callNo && drawing().find(each.entityHandle.trimmed());
        });
        return linked > 0 && contents.companions.call(callNo).calloutFormat == 11;
    }

    bool labelled(std::string_view text) {
        return std::ranges::any_of(drawing().entities(), [&](const Handle& handle) {
            const std::optional<Entity> entity = drawing().find(handle);
            const auto* shown = std::get_if<TextShape>(&entity->shape);
            return shown && contains(shown->text, text);
        });
    }

    ReleaseDrawingLink link{contents, cad.session, station, [](bool) {}};
};

struct MarkStretch {
    const char* name;
    LineNo stretched;
    Point onBar; ///< Where the drawn bar is picked: leg C of the 17, or the straight bar.
    std::size_t leg;
    LineNo other; ///< The other line of its mark.
    const char* mark;
    Dimensions dims; ///< Of the stretched line, once stretched a foot.
    Length tagLen;
    double drawnLeg; ///< The picked leg of the other line's bar, drawn again.
};

void PrintTo(const MarkStretch& stretch, std::ostream* out) {
    *out << stretch.name;
}

// A drag of 12 inches to the right adds 48 quarter-inches: C of the 17 becomes 5-00 and its tag 1-00 + 5-00 + 1-00,
// 7-00 (336); the straight bar's tag 11-00 (528). A bar is drawn in whole millimetres at 0.03937 inch each: C 5-00 is
// 1524 mm less 16 for its bends, 1508 x 0.03937 = 59.36996 inches; 11-00 is 3352.8 mm, 3353 x 0.03937 = 132.00761.
const MarkStretch stretches[] = {
    {"Bent", 1, {30, -12.00785}, 2, 3, "401", dimsOf("B48 C240 D48"), 336, 59.36996},
    {"Straight", 2, {360, 0}, 1, 4, "402", {}, 528, 132.00761},
};

class EveryStretch : public StretchedMark, public testing::WithParamInterface<MarkStretch> {
protected:
    void stretchAFoot(Answer atTheMark) {
        const MarkStretch& the = GetParam();
        cad.picker.click(the.onBar).click({0, 0}).click({12, 0});
        prompter.answer(fmt::format("mark {} to match LINE {}?", the.mark, the.stretched), atTheMark);
        if (atTheMark != Answer::Cancel) prompter.answer("Would you like to Stretch another Drawn Bar?", Answer::No);
        EXPECT_EQ(link.stretch(), the.stretched);
    }
};

// Yes: the other line of the mark takes the stretched bar, keeping its own quantity, and its drawn bar is drawn again
// to the new length, with its links and call record.
TEST_P(EveryStretch, YesGivesTheOtherLinesOfTheMarkTheNewBarInTheListAndTheDrawing) {
    const MarkStretch& the = GetParam();
    const int otherCall = contents.list[the.other].callNo;
    const BarlineRecord otherBefore = contents.list[the.other];
    stretchAFoot(Answer::Yes);

    for (const LineNo n : {the.stretched, the.other}) {
        EXPECT_EQ(contents.list[n].dim, the.dims) << "line " << n;
        EXPECT_EQ(contents.list[n].tagLen, the.tagLen) << "line " << n;
        EXPECT_EQ(contents.list[n].mark.trimmed(), the.mark);
    }
    EXPECT_EQ(contents.list[the.other].qty, otherBefore.qty);
    EXPECT_EQ(contents.list[the.other].callNo, otherBefore.callNo);
    EXPECT_NEAR(legOf(otherCall, the.leg), the.drawnLeg, 1e-5) << "drawn again a foot longer";
    EXPECT_TRUE(callIsWhole(otherCall));
}

// No: the stretched line keeps its new bar under the mark "Changeme", which its label shows; the other line and its
// drawn bar stay as they were.
TEST_P(EveryStretch, NoRenamesTheStretchedLinesMark) {
    const MarkStretch& the = GetParam();
    const int otherCall = contents.list[the.other].callNo;
    const std::vector<Point> otherBar = barOf(otherCall);
    const BarlineRecord otherBefore = contents.list[the.other];
    stretchAFoot(Answer::No);

    EXPECT_EQ(contents.list[the.stretched].mark.raw(), "Changeme");
    EXPECT_EQ(contents.list[the.stretched].tagLen, the.tagLen);
    EXPECT_TRUE(labelled("MK Changeme"));
    EXPECT_EQ(contents.list[the.other], otherBefore);
    EXPECT_EQ(barOf(otherCall), otherBar);
}

// Esc at the question gives the stretch up: the list, the drawing, its links and call records are as they were.
TEST_P(EveryStretch, EscAtTheQuestionLeavesTheReleaseAsItWas) {
    const std::vector<BarlineRecord> lines(contents.list.lines().begin(), contents.list.lines().end());
    const DrawingCompanions companions = contents.companions;
    const std::vector<Handle> entities = drawing().entities();
    const std::vector<Point> bar = barOf(GetParam().stretched);
    stretchAFoot(Answer::Cancel);

    EXPECT_TRUE(std::ranges::equal(contents.list.lines(), lines));
    EXPECT_EQ(contents.companions, companions);
    EXPECT_EQ(drawing().entities(), entities);
    EXPECT_EQ(barOf(GetParam().stretched), bar);
}

INSTANTIATE_TEST_SUITE_P(Drawn, EveryStretch, testing::ValuesIn(stretches),
                         [](const testing::TestParamInfo<MarkStretch>& info) { return info.param.name; });

} // namespace
} // namespace torvik
