#include "cad/adapter/tags.h"
#include "core/lines/function_codes.h"
#include "core/shop.h"
#include "support/function_keys.h"
#include "support/qt/drawing_points.h"
#include "support/qt/running_program.h"
#include "support/test_drawing.h"

#include <QFile>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <map>
#include <numbers>

// Bar runs worked out by hand from the rules of the run layouts, typed into the real windows: a function line whose
// size asks for its outline to be placed, the outline placed with a point, and the bars read back from the saved
// drawing.
namespace torvik {
namespace {

/// A drawn bar: its length, the point that it is laid from, and its direction in degrees from the X axis.
struct DrawnBar {
    double length;
    Point start;
    double direction;
};

struct RunCase {
    const char* what;
    const char* code;
    PopupAnswers answers;
    bool turned; ///< The outline is a polygon, whose rotation is asked for: 0.
    /// Each bar as the rules lay it, drawing units.
    std::vector<DrawnBar> bars;
    int mostBars = 999999; ///< "Bars drawn of a VARY run", which also holds back the pads and circles.
};

constexpr double runPi = 3.14159;

/// A bar laid from `start` along X (or along Y), and its mirror across the centre line at `centre`.
std::vector<DrawnBar> pair(double length, Point start, double centre, bool alongX) {
    if (alongX) return {{length, start, 0}, {length, {start.x, 2 * centre - start.y}, 0}};
    return {{length, start, 90}, {length, {2 * centre - start.x, start.y}, 90}};
}

std::vector<DrawnBar> joined(std::initializer_list<std::vector<DrawnBar>> parts) {
    std::vector<DrawnBar> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

/// The bars of a radial run, the k-th turned (k - 1) / count of the circle, laid from its inner radius outward.
struct RadialBar {
    double length;
    double innerRadius;
};
std::vector<DrawnBar> radial(std::vector<RadialBar> bars, Point centre, int count) {
    std::vector<DrawnBar> all;
    for (std::size_t k = 0; k < bars.size(); ++k) {
        const double turn = static_cast<double>(k) / count * 360;
        const double radians = turn * runPi / 180;
        all.push_back(
            {bars[k].length,
             {centre.x + bars[k].innerRadius * std::cos(radians), centre.y + bars[k].innerRadius * std::sin(radians)},
             turn});
    }
    return all;
}
std::vector<DrawnBar> radial(double length, Point centre, int count, int drawn) {
    return radial(std::vector<RadialBar>(static_cast<std::size_t>(drawn), {length, 0}), centre, count);
}

std::vector<DrawnBar> barsOfCall(const std::string& dxf, int call) {
    TestDrawing saved(dxf);
    std::vector<DrawnBar> bars;
    for (const Handle& handle : saved.drawing.entities()) {
        if (callNoOfEntity(saved.drawing, handle) != call) continue;
        const Entity entity = saved.drawing.find(handle).value();
        const auto* bar = std::get_if<PolylineShape>(&entity.shape);
        if (!bar || bar->closed || bar->vertices.size() < 2) continue;
        const Point first = bar->vertices.front().at;
        const Point last = bar->vertices.back().at;
        double direction = std::atan2(last.y - first.y, last.x - first.x) * 180 / std::numbers::pi;
        if (direction < -1e-6) direction += 360;
        bars.push_back({distance(first, last), first, direction});
    }
    return bars;
}

bool sameBar(const DrawnBar& a, const DrawnBar& b) {
    return std::abs(a.length - b.length) < 0.01 && distance(a.start, b.start) < 0.01 &&
           std::abs(a.direction - b.direction) < 0.01;
}

std::string shown(const DrawnBar& bar) {
    return std::to_string(bar.length) + " at " + std::to_string(bar.start.x) + "," + std::to_string(bar.start.y) +
           " turned " + std::to_string(bar.direction);
}

class WorkedRuns : public RunningProgram, public testing::WithParamInterface<RunCase> {
protected:
    void SetUp() override { typePointsWhenAsked(hand, points); }

    QStringList points;
    QTimer hand;
};

TEST_P(WorkedRuns, LayTheirBarsAsTheRulesSay) {
    const RunCase& c = GetParam();
    openRelease();
    // The lines keep their lengths to the quarter, so that the drawn bars show the layout's own lengths.
    shop().settings.roundLengthsToInch = false;
    shop().settings.roundCutLengthsToInch = false;
    shop().cad.calloutZoomSeconds = 0.01;
    shop().cad.varyRunBarsDrawn = c.mostBars;
    points = {"100,100"};
    dialogs.type("Bar Size", "5DD{Enter}");
    if (c.turned) dialogs.type("Rotation", "0{Enter}");
    dialogs.type("functionInputs", keysFor(fcnCodeIndex(c.code), c.answers));
    typeKeys(std::string(c.code) + "{Enter}");
    EXPECT_TRUE(QTest::qWaitFor([this] { return window().inFront(); }, 2000));
    EXPECT_TRUE(points.empty()) << "the outline was not placed";

    clickButton(window(), "cmdSavefile");
    QFile file(home.filePath("C/QUENRA/DATA/CADDWGS/1234-1.DXF"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::vector<DrawnBar> drawn = barsOfCall(file.readAll().toStdString(), list()[1].callNo);
    EXPECT_EQ(drawn.size(), c.bars.size());
    std::vector<bool> found(drawn.size());
    for (const DrawnBar& bar : c.bars) {
        std::size_t at = 0;
        while (at < drawn.size() && (found[at] || !sameBar(drawn[at], bar))) ++at;
        if (at < drawn.size())
            found[at] = true;
        else
            ADD_FAILURE() << "no bar of " << shown(bar);
    }
    for (std::size_t at = 0; at < drawn.size(); ++at)
        if (!found[at]) ADD_FAILURE() << "a bar of " << shown(drawn[at]) << " that the rules do not lay";
}

// Stored lengths are quarter inches; the drawing is in inches. The outline is placed at 100,100. A bar is laid from
// its start toward its end for the length of its split, in whole quarters, so a bar whose length was cut down ends
// short of the end of its unrounded chord.
INSTANTIATE_TEST_SUITE_P(
    Worked, WorkedRuns,
    testing::Values(
        // A 10-00 circle 0-06 clear at 1-00: clear radius (480 - 48) / 2 = 216, half span 240 - 24 - 24 = 192,
        // 2 x ((192 - 1) div 48 + 2) = 10 places, 24, 72, 120, 168 and 216 off the centre line. Chords
        // 2 x sqrt(216^2 - d^2) = 429.325, 407.294, 359.199, 271.529, cut down to 429, 407, 359, 271, and none
        // at 216: eight bars along X, 107.25, 101.75, 89.75, 67.75 inches, 6, 18, 30 and 42 inches above and
        // below the centre, each from 100 less half its chord: 46.334, 49.088, 55.100, 66.059.
        RunCase{"CircleChords",
                "CIRC",
                {{1, "10-00"}, {2, "1-00"}, {3, "20-00"}, {4, "0"}, {5, "-06"}},
                false,
                joined({pair(107.25, {46.334, 106}, 100, true), pair(101.75, {49.088, 118}, 100, true),
                        pair(89.75, {55.100, 130}, 100, true), pair(67.75, {66.059, 142}, 100, true)})},
        // The same each way, at most 4 bars: Int(4 / 2 + 0.5) = 2 places a side, 24 and 72, along X and along Y,
        // the bars along Y laid upward from 100 less half their chord.
        RunCase{"CircleChordsEachWayHeldToFourBarsASide",
                "CIRC",
                {{1, "10-00"}, {2, "1-00"}, {3, "20-00"}, {4, "0"}, {5, "-06"}, {8, "2"}},
                false,
                joined({pair(107.25, {46.334, 106}, 100, true), pair(101.75, {49.088, 118}, 100, true),
                        pair(107.25, {106, 46.334}, 100, false), pair(101.75, {118, 49.088}, 100, false)}),
                4},
        // 6-00 across the flats, 0-03 clear, 1-00 apart. Across the flats 288 gives the apothem 144, less the
        // clearance 132; the side and the radius 2 x 132 x tan 30 = 152.420. The centre is half the uncleared
        // side (166.277 / 4 / 2 = 20.785) right of the placed corner and 36 above it: 120.785,136. Along X at
        // 24, 72 and 120 off (168 is past 132): 2 x (152.420 - y / tan 60) = 277.128, 221.702, 166.277, split
        // as whole quarters 277, 222, 166, laid from 120.785 less an eighth of each: 86.144, 93.072, 100.000.
        // Along Y: Int((76.210 - 24) / 48) + 1 = 2 full places at 24 and 72, 2 x 132 = 264 from 136 - 33 = 103;
        // then 120, where 2 x (132 - (120 - 76.210) x tan 60) = 112.308, 112, from 136 - 14.038 = 121.962; 168
        // is past the radius.
        RunCase{"HexagonMat",
                "HEXA",
                {{2, "0"}, {3, "-03"}, {4, "1-00"}, {5, "20-00"}, {6, "0"}, {11, "6-00"}},
                true,
                joined({pair(69.25, {86.144, 142}, 136, true), pair(55.5, {93.072, 154}, 136, true),
                        pair(41.5, {100.000, 166}, 136, true), pair(66, {126.785, 103}, 120.785, false),
                        pair(66, {138.785, 103}, 120.785, false), pair(28, {150.785, 121.962}, 120.785, false)})},
        // 8-00 radius, 0-02 clear, 1-00 apart round the edge: 376 x 2 x 3.14159 = 2362.48, 2362, gives
        // (2361 div 48) + 2 = 51 bars, 7.0588 degrees apart, each 376 quarters (94 inches) from the centre. A
        // whole circle draws them up to the first past 30 degrees: 0 to 35.29, six bars.
        RunCase{"RadialBarsToTheFirstPastThirtyDegrees",
                "RADI",
                {{1, "8-00"}, {2, "1-00"}, {3, "20-00"}, {4, "0"}, {5, "-02"}},
                false,
                radial(94, {100, 100}, 51, 6)},
        // The same on a quarter circle: up to the first at 90 degrees or more, 13 x 7.0588 = 91.76, 14 bars.
        RunCase{"RadialBarsOfAQuarterCircle",
                "RADI",
                {{1, "8-00"}, {2, "1-00"}, {3, "20-00"}, {4, "0"}, {5, "-02"}, {9, "90"}},
                false,
                radial(94, {100, 100}, 51, 14)},
        // A 10-00 radius, no clearance, 2-00 apart, inner radii 0-05, 5-00 and 2-06 (20, 240, 120 quarters):
        // sorted 240, 120, 20, and the clear radius 480 less 240 is half of it, less 120 three quarters, so the
        // bars take the kinds 1, 3, 2, 3 round the circle. 480 x 2 x 3.14159 = 3015.93, 3016, gives
        // (3015 div 96) + 2 = 33 bars, 10.909 degrees apart: up to the first past 30, four bars. A kind's length
        // is from its inner radius as entered: kind 1 (0-05) 460 quarters, 115 inches from 5 out; kind 3 (2-06)
        // 360, 90 from 30; kind 2 (5-00) 240, 60 from 60.
        RunCase{"RadialBarsOfTheStandardPattern",
                "RADI",
                {{1, "10-00"}, {2, "2-00"}, {3, "20-00"}, {4, "0"}, {5, "0"}, {6, "-05"}, {7, "5-00"}, {8, "2-06"}},
                false,
                radial({{115, 5}, {90, 30}, {60, 60}, {90, 30}}, {100, 100}, 33)},
        // 5-00 across, no clearance, 1-00 apart, a bar on each centre line: apothem 120, side 2 x 120 x tan 22.5
        // = 99.411; the centre is half the side right of the placed corner and 30 above it: 112.426,130.
        // Int(49.706 / 48) + 1 = 2 full places, at 0 and 48, 240 long (the two bars of a centre line lie on each
        // other); then 96, 2 x (120 - (96 - 49.706)) = 147.411, 147; then 144, past 120 so on the edge at 120,
        // 2 x (120 - 70.294) = 99.411, 99. Four bars a place, each laid from an eighth of its unrounded length
        // before the centre line: 30, 18.426 and 12.426.
        RunCase{"OctagonMatWithCentreBars",
                "OCTA",
                {{3, "0"}, {4, "1-00"}, {5, "20-00"}, {6, "0"}, {11, "5-00"}, {13, "1"}},
                true,
                joined({pair(60, {82.426, 130}, 130, true), pair(60, {112.426, 100}, 112.426, false),
                        pair(60, {82.426, 142}, 130, true), pair(60, {124.426, 100}, 112.426, false),
                        pair(36.75, {94, 154}, 130, true), pair(36.75, {136.426, 111.574}, 112.426, false),
                        pair(24.75, {100, 160}, 130, true), pair(24.75, {142.426, 117.574}, 112.426, false)})}),
    [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.what); });

} // namespace
} // namespace torvik
