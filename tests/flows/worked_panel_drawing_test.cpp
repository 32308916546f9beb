#include "core/numbers/point.h"
#include "core/shop.h"
#include "support/function_keys.h"
#include "support/qt/drawing_points.h"
#include "support/qt/running_program.h"
#include "support/source_folder.h"

#include <QProcess>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <sstream>

namespace torvik {
namespace {

/// One entity of the saved drawing as python3-ezdxf reads it.
struct DrawnEntity {
    std::string type;
    std::string layer;
    int colour = 0;
    double width = 0;            ///< Of a polyline; the radius of a circle.
    std::vector<Point> points{}; ///< A circle's centre.
    std::string link{};          ///< The text under the program's application name.
    std::string handle{};
};

/// Reads the DXF with ezdxf rather than with the program's own reader.
std::vector<DrawnEntity> readWithEzdxf(const QString& path) {
    const char* script = R"(
import ezdxf, sys
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace():
    t = e.dxftype()
    link = ''
    if e.has_xdata('Torvik'):
        link = '|'.join(str(code) + '=' + str(value) for code, value in e.get_xdata('Torvik'))
    if t == 'LWPOLYLINE':
        vertices = e.get_points('xyse')
        width, points = e.dxf.const_width or vertices[0][2], [(p[0], p[1]) for p in vertices]
    elif t == 'POLYLINE':
        width, points = e.dxf.default_start_width, [(v.dxf.location.x, v.dxf.location.y) for v in e.vertices]
    elif t == 'CIRCLE':
        width, points = e.dxf.radius, [(e.dxf.center.x, e.dxf.center.y)]
    elif t == 'TEXT':
        width, points = e.dxf.height, [(e.dxf.insert.x, e.dxf.insert.y), (e.dxf.rotation, len(e.dxf.text))]
    else:
        continue
    print(t, e.dxf.layer, e.dxf.color, repr(width), len(points), ' '.join(repr(x) + ' ' + repr(y) for x, y in points), '#' + link + '#' + e.dxf.handle)
)";
    QProcess python;
    python.start("/usr/bin/python3", {"-c", script, path});
    EXPECT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    std::vector<DrawnEntity> entities;
    std::istringstream lines(python.readAllStandardOutput().toStdString());
    for (std::string line; std::getline(lines, line);) {
        const std::size_t hash = line.find('#');
        std::istringstream fields(line.substr(0, hash));
        DrawnEntity entity;
        std::size_t count = 0;
        fields >> entity.type >> entity.layer >> entity.colour >> entity.width >> count;
        for (std::size_t i = 0; i < count; ++i) {
            Point point;
            fields >> point.x >> point.y;
            entity.points.push_back(point);
        }
        const std::size_t second = line.find('#', hash + 1);
        entity.link = line.substr(hash + 1, second - hash - 1);
        entity.handle = line.substr(second + 1);
        entities.push_back(entity);
    }
    return entities;
}

bool near(Point a, Point b) {
    return std::abs(a.x - b.x) < 1e-6 && std::abs(a.y - b.y) < 1e-6;
}

/// A two-point polyline from `a` to `b`, either way round.
bool runsBetween(const DrawnEntity& entity, Point a, Point b) {
    if (entity.points.size() != 2) return false;
    return (near(entity.points[0], a) && near(entity.points[1], b)) ||
           (near(entity.points[0], b) && near(entity.points[1], a));
}

/// The polylines of a drawing that run at 45 degrees, from their first point.
std::vector<std::pair<Point, Point>> diagonalsOf(const std::vector<DrawnEntity>& drawn) {
    std::vector<std::pair<Point, Point>> diagonals;
    for (const DrawnEntity& entity : drawn) {
        if (entity.type != "LWPOLYLINE" || entity.points.size() != 2) continue;
        const Point a = entity.points[0], b = entity.points[1];
        if (std::abs(std::abs(a.x - b.x) - std::abs(a.y - b.y)) < 0.01 && std::abs(a.x - b.x) > 1)
            diagonals.emplace_back(a, b);
    }
    return diagonals;
}

/// Whether a diagonal of 48 inches is drawn from `start`, `right` and `up` saying which way.
bool diagonalFrom(const std::vector<std::pair<Point, Point>>& diagonals, Point start, double right, double up) {
    const double step = 48 / std::sqrt(2.0);
    const Point end{start.x + right * step, start.y + up * step};
    return std::ranges::any_of(diagonals, [&](const auto& bar) {
        return std::hypot(bar.first.x - start.x, bar.first.y - start.y) < 1e-6 &&
               std::hypot(bar.second.x - end.x, bar.second.y - end.y) < 1e-6;
    });
}

class WorkedPanelDrawing : public RunningProgram {
protected:
    void SetUp() override { typePointsWhenAsked(hand, points); }

    /// Types the panel with "2" for its drawing and picks its lower left corner at (100, 50); saves the release.
    std::vector<DrawnEntity> drawsPanel(const PopupAnswers& answers, const std::function<void()>& asked = {}) {
        openRelease();
        CadSettings& cad = shop().cad;
        cad.calloutZoomSeconds = 0.01;
        cad.runBarsDrawn = 3;
        cad.runLabelSingle = false;
        cad.panelOpeningLabels = false;
        cad.panelExtraBars = false;
        cad.panelValue1 = 0;
        cad.panelValue2 = 0;
        cad.barColour = 5;
        cad.barLayer = "REBAR";
        cad.outlineColour = 0;
        cad.outlineLayer = "OUTLINE";
        cad.calloutColour = 2;
        cad.calloutLayer = "LABELS";
        cad.noRunLabels = false;
        cad.runLabelHeightFactor = 0;
        cad.runLabelOffsetFactor = 1;
        points = {"100,50"};
        dialogs.type("PANL Initialization", "{Enter}").type("Panel ID", "{Enter}");
        dialogs.type("functionInputs", keysFor(FunctionCode::Panl, answers));
        if (asked) asked();
        typeKeys("PANL{Enter}");
        EXPECT_TRUE(QTest::qWaitFor([this] { return window().inFront(); }, 2000));
        EXPECT_TRUE(points.empty());
        clickButton(window(), "cmdSavefile");
        return readWithEzdxf(home.filePath("C/QUENRA/DATA/CADDWGS/1234-1.DXF"));
    }

    QStringList points;
    QTimer hand;
};

// A 20-00 by 10-00 panel, 2 inches clear, #5 edge bars, a #4 mat at 1-00 both ways; one corner bar of #5 with 2-00
// legs at each corner; slab dowels of #5 at 1-00 with 2-00 legs, 1-00 hooks, 0-06 up. Drawn with its lowest vertex
// at (100, 50), one inch to a drawing unit, three like bars of a row shown.
const PopupAnswers panel = {{1, "20-00"}, {2, "10-00"}, {3, "-02"},  {4, "5"},     {5, "5"},     {6, "4"},
                            {7, "4"},     {8, "1-00"},  {9, "1-00"}, {10, "1"},    {11, "5"},    {12, "2-00"},
                            {47, "2"},    {51, "1-00"}, {52, "5"},   {53, "2-00"}, {54, "1-00"}, {55, "-06"}};

constexpr double d5 = 0.625; // a #5 bar across, in drawing units

TEST_F(WorkedPanelDrawing, DrawsTheEdgeCornerAndDowelBarsWhereTheHandWorkingPutsThem) {
    const std::vector<DrawnEntity> drawn = drawsPanel(panel);
    const auto bars = [&](double width) {
        std::vector<DrawnEntity> found;
        for (const DrawnEntity& entity : drawn)
            if (entity.type != "TEXT" && entity.layer == "REBAR" && entity.points.size() == 2 &&
                std::abs(entity.width - width) < 1e-9)
                found.push_back(entity);
        return found;
    };
    const auto has = [&](double width, Point a, Point b) {
        return std::ranges::any_of(bars(width), [&](const DrawnEntity& bar) { return runsBetween(bar, a, b); });
    };

    // Edge bars stand the clearance and half a bar in from the panel's sides: x = 100 + 2 + 0.3125 and
    // 100 + (240 - 2) - 0.3125; y = 50 + 2 + 0.3125 and 50 + (120 - 2) - 0.3125.
    const auto standsAt = [&](bool vertical, double at) {
        return std::ranges::count_if(bars(d5), [&](const DrawnEntity& bar) {
            const Point a = bar.points[0], b = bar.points[1];
            return vertical ? std::abs(a.x - at) < 1e-6 && std::abs(b.x - at) < 1e-6 && std::abs(a.y - b.y) > 50
                            : std::abs(a.y - at) < 1e-6 && std::abs(b.y - at) < 1e-6 && std::abs(a.x - b.x) > 50;
        });
    };
    EXPECT_EQ(standsAt(true, 102.3125), 1) << "left edge";
    EXPECT_EQ(standsAt(true, 337.6875), 1) << "right edge";
    EXPECT_EQ(standsAt(false, 52.3125), 1) << "bottom edge";
    EXPECT_EQ(standsAt(false, 167.6875), 1) << "top edge";

    // Of each way's row of like mat bars, three are drawn.
    const auto mat = bars(0.5);
    EXPECT_EQ(std::ranges::count_if(
                  mat, [](const DrawnEntity& bar) { return std::abs(bar.points[0].x - bar.points[1].x) < 1e-9; }),
              3);
    EXPECT_EQ(std::ranges::count_if(
                  mat, [](const DrawnEntity& bar) { return std::abs(bar.points[0].y - bar.points[1].y) < 1e-9; }),
              3);

    // Corner bars, three bars in from the clear line: xl = 102 + 1.875, xr = 338 - 1.875, yb = 52 + 1.875,
    // yt = 168 - 1.875 + d / 4; the first leg starts half a bar outside the second, both 24 long.
    const double xl = 103.875, xr = 336.125, yb = 53.875, yt = 166.28125, h = d5 / 2;
    EXPECT_TRUE(has(d5, {xl - h, yb}, {xl - h + 24, yb})) << "lower left, along";
    EXPECT_TRUE(has(d5, {xl, yb}, {xl, yb + 24})) << "lower left, up";
    EXPECT_TRUE(has(d5, {xl - h, yt}, {xl - h + 24, yt})) << "upper left, along";
    EXPECT_TRUE(has(d5, {xl, yt}, {xl, yt - 24})) << "upper left, down";
    EXPECT_TRUE(has(d5, {xr + h, yt}, {xr + h - 24, yt})) << "upper right, along";
    EXPECT_TRUE(has(d5, {xr, yt}, {xr, yt - 24})) << "upper right, down";
    EXPECT_TRUE(has(d5, {xr + h, yb}, {xr + h - 24, yb})) << "lower right, along";
    EXPECT_TRUE(has(d5, {xr, yb}, {xr, yb + 24})) << "lower right, up";

    // Dowels: (944 - 48 - 1) \ 48 + 2 = 20 fit, three are drawn, at (k - 1/2) x 12 + 2 from the left: x = 108, 120,
    // 132. The top stands 0-06 up (y = 56), the leg runs a hook's length down (to 44); the end is a circle of half a
    // bar about (x, 56 + 0.4 d) with a cross of one bar across, drawn an eighth of a bar wide.
    std::vector<Point> circles;
    for (const DrawnEntity& entity : drawn)
        if (entity.type == "CIRCLE") circles.push_back(entity.points.front());
    ASSERT_EQ(circles.size(), 3u);
    for (const double x : {108.0, 120.0, 132.0}) {
        EXPECT_TRUE(has(d5, {x, 44}, {x, 56})) << "dowel leg at " << x;
        EXPECT_TRUE(std::ranges::any_of(circles, [x](Point c) { return near(c, {x, 56.25}); })) << x;
        EXPECT_TRUE(has(d5 / 8, {x, 56.25 - h}, {x, 56.25 + h})) << "upright stroke at " << x;
        EXPECT_TRUE(has(d5 / 8, {x - h, 56.25}, {x + h, 56.25})) << "level stroke at " << x;
    }
}

// Hooks at both ends of the side edges (2) and of the bottom edge (2): with e = 1.5 d = 0.9375, each side bar is asked
// from 52 - e to 168 + e, with a leg of one hook length HL at each end that starts half a bar outside it and turns to
// the middle of the panel; the bottom bar is asked once from 102 - e to 338 and once from 102 - e to 338 + e, with a
// leg up at each end from half a bar below it. The top edge (hook code under 3) is a plain bar. Each is drawn from its
// first point for its length in quarters rounded to the whole inch (2 and 3 quarters up): 117.875 -> 118 (the sides),
// 236.9375 -> 237 and 237.875 -> 238 (the bottom); a leg of HL + 0.3125, HL being whole, is drawn HL long.
TEST_F(WorkedPanelDrawing, HooksTheEdgeBarsAtTheEndsTheHookCodesName) {
    PopupAnswers hooked = panel;
    hooked.insert({{36, "2"}, {37, "2"}});
    const std::vector<DrawnEntity> drawn = drawsPanel(hooked);
    const double e = 0.9375, h = d5 / 2;
    const auto from = [&](Point start) {
        std::vector<Point> ends;
        for (const DrawnEntity& entity : drawn) {
            if (entity.points.size() != 2 || std::abs(entity.width - d5) > 1e-9) continue;
            if (near(entity.points[0], start)) ends.push_back(entity.points[1]);
        }
        return ends;
    };
    const auto endsAt = [&](Point start, Point end) {
        return std::ranges::any_of(from(start), [&](Point found) { return near(found, end); });
    };
    EXPECT_TRUE(endsAt({102.3125, 52 - e}, {102.3125, 52 - e + 118})) << "left edge";
    EXPECT_TRUE(endsAt({337.6875, 52 - e}, {337.6875, 52 - e + 118})) << "right edge";
    EXPECT_TRUE(endsAt({102 - e, 52.3125}, {102 - e + 237, 52.3125})) << "bottom edge";
    EXPECT_TRUE(endsAt({102 - e, 52.3125}, {102 - e + 238, 52.3125})) << "bottom edge, both ends";
    EXPECT_TRUE(endsAt({102, 167.6875}, {338, 167.6875})) << "top edge";

    const std::vector<Point> firstLeg = from({102.3125 - h, 52 - e});
    ASSERT_EQ(firstLeg.size(), 1u);
    const double hook = firstLeg[0].x - (102.3125 - h);
    EXPECT_GT(hook, 0);
    EXPECT_DOUBLE_EQ(hook, std::round(hook)) << "a hook leg is whole drawing units";
    EXPECT_TRUE(endsAt({102.3125 - h, 168 + e}, {102.3125 - h + hook, 168 + e})) << "left top leg";
    EXPECT_TRUE(endsAt({337.6875 + h, 52 - e}, {337.6875 + h - hook, 52 - e})) << "right bottom leg";
    EXPECT_TRUE(endsAt({337.6875 + h, 168 + e}, {337.6875 + h - hook, 168 + e})) << "right top leg";
    EXPECT_TRUE(endsAt({102 - e, 52.3125 - h}, {102 - e, 52.3125 - h + hook})) << "bottom left leg";
    EXPECT_TRUE(endsAt({338 + e, 52.3125 - h}, {338 + e, 52.3125 - h + hook})) << "bottom right leg";
}

// A peak of 2-00 at 10-00 from the left: no level top edge, but two sloped top bars that overlap at the peak, each
// asked from its eaves end, clear of the sides and a quarter bar below the clear line (y = 50 + 118 - 0.15625), to
// the peak a quarter bar below the raised clear line (y = 50 + 142 - 0.15625), the left one to 0.125 past the peak
// (x = 220.125), the right one to 0.125 short of it. Each is sqrt(118.125^2 + 24^2) = 120.54 long, 482 quarters,
// drawn as 121 inches from its eaves end along its slope. The mat bars of a peaked panel are all drawn, not three.
TEST_F(WorkedPanelDrawing, DrawsTheSlopedTopBarsOfAPeakOverlappingAtThePeak) {
    PopupAnswers peaked = panel;
    peaked.insert({{48, "2-00"}, {49, "10-00"}});
    const std::vector<DrawnEntity> drawn = drawsPanel(peaked);
    const double eaves = 50 + 118 - d5 / 4, peak = 50 + 142 - d5 / 4;
    const auto slopedFrom = [&](Point start, Point toward) {
        const double run = toward.x - start.x, rise = toward.y - start.y, length = std::hypot(run, rise);
        const Point end{start.x + 121 * run / length, start.y + 121 * rise / length};
        return std::ranges::any_of(drawn, [&](const DrawnEntity& entity) {
            return entity.points.size() == 2 && std::abs(entity.width - d5) < 1e-9 && near(entity.points[0], start) &&
                   near(entity.points[1], end);
        });
    };
    EXPECT_TRUE(slopedFrom({102, eaves}, {220.125, peak})) << "left slope";
    EXPECT_TRUE(slopedFrom({338, eaves}, {219.875, peak})) << "right slope";
    EXPECT_FALSE(std::ranges::any_of(drawn, [](const DrawnEntity& entity) {
        return entity.points.size() == 2 && std::abs(entity.points[0].y - 167.6875) < 1e-6 &&
               std::abs(entity.points[1].y - 167.6875) < 1e-6;
    })) << "a level top edge";
    EXPECT_GT(std::ranges::count_if(drawn,
                                    [](const DrawnEntity& entity) {
                                        return entity.points.size() == 2 && std::abs(entity.width - 0.5) < 1e-9 &&
                                               std::abs(entity.points[0].x - entity.points[1].x) < 1e-9;
                                    }),
              3);
}

// An opening of 4-00 by 3-00, 5-00 from the left and 3-00 up, with #5 diagonal bars of 4-00, a total of 2 that the
// detailer gives to its upper corners (2 and 3) alone. A corner whose choice is none gets no diagonal bar, so the two
// are drawn at (160, 122) and (208, 122): each through the point D = (2 / 1.414) out from its corner along the
// corner's diagonal, across it, h = 48 x 0.5 / 1.414 = 16.973 each way on each axis; asked 48.005 long, drawn as
// 48 inches from its first point.
TEST_F(WorkedPanelDrawing, DrawsTheDiagonalBarsOfTheOpeningCornersThatTheDetailerChose) {
    PopupAnswers opening = panel;
    opening.insert(
        {{13, "4-00"}, {14, "3-00"}, {15, "5-00"}, {16, "3-00"}, {22, "5"}, {23, "4-00"}, {24, "1"}, {29, "2"}});
    const std::vector<DrawnEntity> drawn =
        drawsPanel(opening, [this] { dialogs.type("Opening #1", "{Ctrl+A}23{Enter}"); });
    std::vector<std::string> notes;
    for (const BarlineRecord& line : list().lines())
        if (line.comment.trimmed().starts_with("DIAG")) notes.push_back(line.comment.trimmed());
    EXPECT_EQ(notes, (std::vector<std::string>{"DIAG BARS OPG#1-ULC", "DIAG BARS OPG#1-URC"})) << "the list's";
    const auto diagonals = diagonalsOf(drawn);
    ASSERT_EQ(diagonals.size(), 2u);
    const double d = 2 / 1.414, h = 48 * 0.5 / 1.414;
    const Point upperLeft{160 - d, 122 + d}, upperRight{208 + d, 122 + d};
    EXPECT_TRUE(diagonalFrom(diagonals, {upperLeft.x - h, upperLeft.y - h}, 1, 1)) << "upper left";
    EXPECT_TRUE(diagonalFrom(diagonals, {upperRight.x - h, upperRight.y + h}, 1, -1)) << "upper right";
}

// The same opening given as opening 5, with no total: its four corners take the default 1 x 4 diagonal bars, placed
// as above, the lower ones through (160 - D, 86 - D) and (208 + D, 86 - D).
TEST_F(WorkedPanelDrawing, DrawsTheDiagonalBarsOfAFifthOpening) {
    PopupAnswers opening = panel;
    opening.insert({{63, "4-00"}, {64, "3-00"}, {65, "5-00"}, {66, "3-00"}, {22, "5"}, {23, "4-00"}, {24, "1"}});
    const auto diagonals = diagonalsOf(drawsPanel(opening));
    EXPECT_EQ(diagonals.size(), 4u);
    const double d = 2 / 1.414, h = 48 * 0.5 / 1.414;
    const Point lowerLeft{160 - d, 86 - d}, upperLeft{160 - d, 122 + d}, upperRight{208 + d, 122 + d},
        lowerRight{208 + d, 86 - d};
    EXPECT_TRUE(diagonalFrom(diagonals, {lowerLeft.x - h, lowerLeft.y + h}, 1, -1)) << "lower left";
    EXPECT_TRUE(diagonalFrom(diagonals, {upperLeft.x - h, upperLeft.y - h}, 1, 1)) << "upper left";
    EXPECT_TRUE(diagonalFrom(diagonals, {upperRight.x - h, upperRight.y + h}, 1, -1)) << "upper right";
    EXPECT_TRUE(diagonalFrom(diagonals, {lowerRight.x - h, lowerRight.y - h}, 1, 1)) << "lower right";
}

// The label of each mat run, of the text height 4 and fitted to the spacing as three bars of a row are shown: the
// spacing handed with a vertical run is input 8, 12, less the bar's 0.5 leaves more than the height, so the height
// stays 4 and the label stands off its bar by half the bar and half the free space, 0.25 + (12 - 4.5) / 2 = 4; it is
// centred on the run's middle with each character counted as wide as the height. Vertical runs from y 52 to 168:
// x = bar - 4, y = 110 - 2 n, turned 90 degrees; horizontal runs from x 102 to 338: x = 220 - 2 n, y = bar + 4.
TEST_F(WorkedPanelDrawing, PutsEachMatRunsLabelBesideItsMiddleFittedToTheSpacing) {
    const std::vector<DrawnEntity> drawn = drawsPanel(panel);
    std::vector<DrawnEntity> labels;
    for (const DrawnEntity& entity : drawn)
        if (entity.type == "TEXT") labels.push_back(entity);
    ASSERT_EQ(labels.size(), 6u) << "three mat runs each way";
    const auto labelled = [&](double x, double y, double degrees) {
        return std::ranges::any_of(labels, [&](const DrawnEntity& label) {
            const double characters = label.points[1].y;
            const Point at = label.points[0];
            return std::abs(label.width - 4) < 1e-9 && std::abs(label.points[1].x - degrees) < 1e-3 &&
                   near(at, {x < 0 ? 220 - 2 * characters : x, y < 0 ? 110 - 2 * characters : y});
        });
    };
    for (const double bar : {102.0, 114.0, 126.0}) EXPECT_TRUE(labelled(bar - 4, -1, 90)) << "vertical at " << bar;
    for (const double bar : {52.0, 64.0, 76.0}) EXPECT_TRUE(labelled(-1, bar + 4, 0)) << "horizontal at " << bar;
}

// The drawing kinds: bars take the bar colour and layer of the detailing preferences, an outline its layer and, with
// a colour of 0, keeps the colour of that layer (256); a circle is put on the layer of its kind but given no colour;
// the labels of the runs are texts of the callouts' colour and layer.
// Every entity drawn for a call carries the program's application name and then its call number as text with a leading
// blank, and has a link row of that call.
TEST_F(WorkedPanelDrawing, GivesEachKindItsColourAndLayerAndTiesEveryEntityToItsCall) {
    const std::vector<DrawnEntity> drawn = drawsPanel(panel);
    const int call = list()[1].callNo;
    ASSERT_GT(call, 0);
    int bars = 0;
    int outlines = 0;
    for (const DrawnEntity& entity : drawn) {
        EXPECT_EQ(entity.link, "1000= " + std::to_string(call)) << entity.type << " on " << entity.layer;
        if (entity.type == "TEXT") {
            EXPECT_EQ(entity.layer, "LABELS");
            EXPECT_EQ(entity.colour, 2);
        } else if (entity.layer == "REBAR") {
            ++bars;
            // A circle takes the layer of its kind and no colour of its own.
            EXPECT_EQ(entity.colour, entity.type == "CIRCLE" ? 256 : 5);
        } else {
            ++outlines;
            EXPECT_EQ(entity.layer, "OUTLINE");
            EXPECT_EQ(entity.colour, 256);
        }
    }
    EXPECT_EQ(outlines, 1);
    EXPECT_EQ(bars, 4 + 6 + 8 + 3 * (3 + 1)) << "edges, mat, corner legs, and each dowel's leg, strokes and circle";
    const auto& links = window().contents().companions.entityLinks;
    for (const DrawnEntity& entity : drawn) {
        EXPECT_TRUE(std::ranges::any_of(links, [&](const EntityLinkRecord& link) {
            return link.callNumber == call && link.entityHandle.trimmed() == entity.handle;
        })) << entity.handle;
    }
}

} // namespace
} // namespace torvik
