#include <gmock/gmock.h>

#include "barlist/edit/edit_engine.h"
#include "bends/lengths/compute_line.h"
#include "cad/release/release_drawing_link.h"
#include "core/text/text.h"
#include "release_fixture.h"
#include "support/bent_line.h"
#include "support/scripted_dialogs.h"

namespace torvik {
namespace {

/// Mark 503, a #5 hoop of 20-00 across lapped 2-00, on two lines of 2 and 3 hoops, each in a boxed callout of its own.
struct HoopsOfAMark : ReleaseLife, testing::WithParamInterface<Answer> {
    HoopsOfAMark() {
        BarlineRecord hoop = bentLine("T3", dimsOf("G96 O960"));
        hoop.mark = "503";
        hoop = computeBarLineLengths(hoop, imperialUnits, station.shop).line;
        std::vector<BarlineRecord> lines{hoop, hoop};
        lines[0].qty = 2;
        lines[1].qty = 3;
        storeRelease("1234-1", lines, station);
        willOpen("1234-1");
        session.newRelease();
        for (const LineNo n : {1, 2}) {
            link.setCalloutScreens(
                [n](CalloutChoices& choices) {
                    choices.format = 0;
                    setUpCalloutFormat(choices, 1, CadSettings{});
                    choices.heading = "HOOPS";
                    choices.startLine = choices.endLine = n;
                },
                {}, {});
            cad.picker.click({10, 200.0 * n});
            link.makeCallout({n, n});
        }
    }

    std::vector<std::string> textsOfCall(int callNo) {
        std::vector<std::string> found;
        for (const Entity& entity : entitiesOfCall(callNo)) {
            if (const auto* text = std::get_if<TextShape>(&entity.shape)) found.push_back(trimNulls(text->text));
        }
        return found;
    }

    ReleaseDrawingLink link{contents, cad.session, station, [](bool) {}};
    ScriptedDialogs dialogs{prompter};
};

using Texts = std::vector<std::string>;

/// A boxed callout's rows under its heading: QTY, SIZE, MK/LEN and NOTE, a bent bar by its mark, an arc of no mark by
/// its length.
Texts boxed(const Texts& rows) {
    Texts texts{"HOOPS", "QTY", "SIZE", "MK/LEN", "NOTE"};
    texts.insert(texts.end(), rows.begin(), rows.end());
    return texts;
}

/// The ring of one hoop, 3 arcs of 20-00 and one of 10-10 (62-10 round less 3 x 18-00, and its lap), `count` times.
Texts ringRows(int count, std::string_view mark = "") {
    const auto lengthOr = [&](const char* length) { return mark.empty() ? std::string(length) : std::string(mark); };
    return {"place arc bars to make a circle, lap 24\"",
            std::to_string(3 * count),
            "#5",
            lengthOr("20-00"),
            "10-00 rad circ Lap 24\"",
            std::to_string(count),
            "#5",
            lengthOr("10-10"),
            "10-00 rad, lap w/above"};
}

// Split into a ring as its line is left, the first line's hoops take the ring's lines in their own callout, which is
// drawn again with them. Yes at the mark's question, and at its callouts', gives the other line's callout the ring of
// its three hoops; No leaves that callout its hoops and shows the arcs as a mark still to be given; Esc at the
// question leaves the list, the drawing and its records as they were.
TEST_P(HoopsOfAMark, EachCalloutOfTheMarkShowsWhatItsHoopsBecame) {
    const Texts hoops2 = boxed({"2", "#5", "503"});
    const Texts hoops3 = boxed({"3", "#5", "503"});
    ASSERT_EQ(textsOfCall(1), hoops2);
    ASSERT_EQ(textsOfCall(2), hoops3);
    const std::vector<BarlineRecord> lines(contents.list.lines().begin(), contents.list.lines().end());
    const DrawingCompanions companions = contents.companions;
    const std::vector<Handle> entities = cad.session.drawing()->entities();
    EditEngine engine(contents, station, dialogs, link);
    prompter.answer("LINE 1: Type T3 - Do you want to split", Answer::Yes).type("split T3 line?", "20,2");
    prompter.answer("EVERY OTHER LINE matching mark 503 to match LINE 1", GetParam());
    if (GetParam() == Answer::Yes) prompter.answer("Mark = 503 Change Matching Mark Callouts", Answer::Yes);
    engine.leaveLine(1);

    switch (GetParam()) {
    case Answer::Yes:
        EXPECT_EQ(textsOfCall(1), boxed(ringRows(2)));
        EXPECT_EQ(textsOfCall(2), boxed(ringRows(3)));
        break;
    case Answer::No:
        EXPECT_EQ(textsOfCall(1), boxed(ringRows(2, "Changeme")));
        EXPECT_EQ(textsOfCall(2), hoops3);
        break;
    default:
        EXPECT_TRUE(std::ranges::equal(contents.list.lines(), lines));
        EXPECT_EQ(contents.companions, companions);
        EXPECT_EQ(cad.session.drawing()->entities(), entities);
    }
}

INSTANTIATE_TEST_SUITE_P(Answered, HoopsOfAMark, testing::Values(Answer::Yes, Answer::No, Answer::Cancel),
                         [](const testing::TestParamInfo<Answer>& info) {
                             return info.param == Answer::Yes ? "Yes" : info.param == Answer::No ? "No" : "Esc";
                         });

} // namespace
} // namespace torvik
