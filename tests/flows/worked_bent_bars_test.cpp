#include "core/numbers/point.h"
#include "core/shop.h"
#include "screens/drawing/drawing_canvas.h"
#include "support/bent_line.h"
#include "support/qt/drawing_points.h"
#include "support/qt/grid_cells.h"
#include "support/qt/running_program.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <sstream>

// Bent bars worked out by hand from the rules of a bar's path, typed into the real windows: a double click on the
// line's bend type, the view asked for, the two points typed where the drawing asks for them; the bar is read back
// from the saved drawing with python3-ezdxf.
namespace torvik {
namespace {

/// An entity of the saved drawing that carries a call number, as ezdxf reads it.
struct TaggedEntity {
    std::string type;           ///< POLYLINE, LWPOLYLINE, CIRCLE or TEXT.
    std::vector<Point> points;  ///< A polyline's vertices, a circle's centre, a text's insertion point.
    std::vector<double> bulges; ///< Of a polyline's vertices; a text's rotation.
    double radius = 0;          ///< Of a circle; a polyline's flags; a text's height.
    std::string text{};
};

std::vector<TaggedEntity> taggedEntities(const QString& path) {
    const char* script = R"(
import ezdxf, sys
for e in ezdxf.readfile(sys.argv[1]).modelspace():
    if not e.has_xdata('Torvik'):
        continue
    t = e.dxftype()
    if t == 'POLYLINE':
        print(t, e.dxf.flags, ' '.join('%r %r %r' % (v.dxf.location.x, v.dxf.location.y, v.dxf.bulge) for v in e.vertices))
    elif t == 'LWPOLYLINE':
        print(t, 0, ' '.join('%r %r %r' % (x, y, b) for x, y, b in e.get_points('xyb')))
    elif t == 'TEXT':
        print(t, repr(e.dxf.height), '%r %r %r' % (e.dxf.insert.x, e.dxf.insert.y, e.dxf.rotation), '#' + e.dxf.text)
    elif t == 'CIRCLE':
        print(t, repr(e.dxf.radius), '%r %r 0' % (e.dxf.center.x, e.dxf.center.y))
)";
    QProcess python;
    python.start("/usr/bin/python3", {"-c", script, path});
    EXPECT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    std::vector<TaggedEntity> entities;
    std::istringstream lines(python.readAllStandardOutput().toStdString());
    for (std::string line; std::getline(lines, line);) {
        const std::size_t hash = line.find('#');
        std::istringstream fields(line.substr(0, hash));
        TaggedEntity entity;
        if (hash != std::string::npos) entity.text = line.substr(hash + 1);
        fields >> entity.type >> entity.radius;
        for (double x = 0, y = 0, bulge = 0; fields >> x >> y >> bulge;) {
            entity.points.push_back({x, y});
            entity.bulges.push_back(bulge);
        }
        entities.push_back(entity);
    }
    return entities;
}

std::vector<const TaggedEntity*> ofType(const std::vector<TaggedEntity>& entities, std::string_view type) {
    std::vector<const TaggedEntity*> found;
    for (const TaggedEntity& entity : entities)
        if (entity.type == type) found.push_back(&entity);
    return found;
}

/// A hook's marker: a circle of the bar's diameter, with one or both of its diameters drawn across it.
struct Marker {
    Point centre;
    int diameters;
};

struct BentBarCase {
    const char* name;
    BarlineRecord line;
    const char* viewAnswer; ///< Typed into the question of the view.
    const char* insertion;
    const char* alignment;
    std::vector<Point> vertices;
    std::vector<Marker> markers{};
    double rotation = 0; ///< The drawing angle that the call keeps for a redraw.
    int view = 0;        ///< 0 section, 1 plan with the first hook +, 2 plan with it -.
};

void PrintTo(const BentBarCase& worked, std::ostream* out) {
    *out << worked.name;
}

BarlineRecord sized(std::string_view type, std::string_view dims, std::string_view size) {
    return bentLine(type, dimsOf(dims), size);
}

// Every path length is whole millimetres: 1-00 is 304.8, so 305; 4-00 is 1219; 3-00 is 914; 0-06 is 152. Drawn in
// an imperial job a millimetre is 0.03937 inch. In section the bar's thickness comes off one leg chosen by its type:
// the C of a 17, the B of a 2; a #5 is 0.625 inch, Int(15.875 + 0.5) = 16 mm. A 17 and a 2 start walking at 270
// degrees, and each bend of theirs turns 90 degrees to the left. A plan view walks the plan length alone, straight
// along X: the C of a 17 and the B of a 2, less half the bar's diameter (7.9375 mm) for each hook that points up,
// the first leg starting 0.95 diameter (0.59375) along; each hook shows as a circle of the bar's diameter, the first
// centred half a diameter along, the last 0.45 diameter past the plan length. Seen as +, a hook that points up is
// marked with both of the circle's diameters, seen as - with one.
const BentBarCase cases[] = {
    {// B 305, C 1219 - 16 = 1203, D 305: down 12.00785, right 47.36211, up 12.00785 from the point picked.
     .name = "AType17InSectionStandsAsAUFromThePickedPoint",
     .line = sized("17", "B48 C192 D48", "5"),
     .viewAnswer = "",
     .insertion = "10,100",
     .alignment = "50,100",
     .vertices = {{10, 100}, {10, 87.99215}, {57.36211, 87.99215}, {57.36211, 100}}},
    {// A 152, B 914 - 13 = 901 (a #4 is Int(12.7 + 0.5) = 13 mm), G 152: down 5.98424, right 35.47237, up; the
     // alignment point lies 88.9 degrees round, which is taken as 90, so the whole bar turns a quarter about the
     // point picked.
     .name = "AType2AlignedNearlyUpTurnsAQuarterAboutThePickedPoint",
     .line = sized("2", "A24 B144 G24", "4"),
     .viewAnswer = "",
     .insertion = "0,0",
     .alignment = "1,50",
     .vertices = {{0, 0}, {5.98424, 0}, {5.98424, 35.47237}, {0, 35.47237}},
     .rotation = 90},
    {// Plan length B 914, less 7.9375 for each hook: 898 mm, 35.35426 inches.
     .name = "AType2InPlanShowsItsHooksUpAsCrossedCircles",
     .line = sized("2", "A24 B144 G24", "5"),
     .viewAnswer = "1",
     .insertion = "100,0",
     .alignment = "200,0",
     .vertices = {{100.59375, 0}, {135.35426, 0}},
     .markers = {{{100.3125, 0}, 2}, {{135.63551, 0}, 2}},
     .view = 1},
    {// Plan length C 1219, less 7.9375 for each hook: 1203 mm, 47.36211 inches.
     .name = "AType17InPlanSeenAsMinusShowsItsHooksWithOneDiameter",
     .line = sized("17", "B48 C192 D48", "5"),
     .viewAnswer = "-",
     .insertion = "0,-50",
     .alignment = "10,-50",
     .vertices = {{0.59375, -50}, {47.36211, -50}},
     .markers = {{{0.3125, -50}, 1}, {{47.64336, -50}, 1}},
     .view = 2},
};

/// The detailing screen and the drawing, with the points typed where the drawing asks for them.
class BentBarWindows : public RunningProgram {
protected:
    void SetUp() override { typePointsWhenAsked(hand, points); }

    /// Draws line 1's bar, answering the view's question.
    void drawsBar(const char* viewAnswer, const char* insertion, const char* alignment) {
        shop().cad.bentBarLegSteps = false;     // bends drawn as corners in section
        shop().cad.bentBarDirectionCode = true; // the view is asked
        points = {insertion, alignment};
        dialogs.type("Draw bar in", std::string(viewAnswer) + "{Enter}");
        doubleClicks(widgetNamed<QTableView>(window(), "zgrid"), 1, "Typ");
        EXPECT_TRUE(points.empty());
    }

    /// Whether the drawing asks for a pick: its entry line has the keyboard from the pick's start to its end.
    static bool picks() {
        const QWidget* entry = QApplication::focusWidget();
        return entry && entry->objectName() == "drawingEntry";
    }

    std::vector<TaggedEntity> savedDrawing() {
        clickButton(window(), "cmdSavefile");
        return taggedEntities(home.filePath("C/QUENRA/DATA/CADDWGS/1234-1.DXF"));
    }

    QStringList points;
    QTimer hand;
};

class WorkedBentBars : public BentBarWindows, public testing::WithParamInterface<BentBarCase> {};

TEST_P(WorkedBentBars, IsDrawnToItsLengths) {
    const BentBarCase& worked = GetParam();
    openRelease({worked.line});
    drawsBar(worked.viewAnswer, worked.insertion, worked.alignment);
    const CallRecord* call = window().contents().companions.findCall(1);
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->drawnView, worked.view);
    EXPECT_NEAR(call->pickedVertex, worked.rotation, 1e-9);

    clickButton(window(), "cmdSavefile");
    const std::vector<TaggedEntity> drawn = taggedEntities(home.filePath("C/QUENRA/DATA/CADDWGS/1234-1.DXF"));
    // A flat bar is a 2-D polyline, its bends bulges; a light-weight one is only a hook's marker.
    const auto bars = ofType(drawn, "POLYLINE");
    ASSERT_EQ(bars.size(), 1U);
    EXPECT_EQ(bars[0]->radius, 0) << "neither 3-D nor closed";
    ASSERT_EQ(bars[0]->points.size(), worked.vertices.size());
    for (std::size_t i = 0; i < worked.vertices.size(); ++i) {
        EXPECT_NEAR(bars[0]->points[i].x, worked.vertices[i].x, 1e-3) << "vertex " << i + 1;
        EXPECT_NEAR(bars[0]->points[i].y, worked.vertices[i].y, 1e-3) << "vertex " << i + 1;
        EXPECT_EQ(bars[0]->bulges[i], 0) << "vertex " << i + 1;
    }

    const auto circles = ofType(drawn, "CIRCLE");
    ASSERT_EQ(circles.size(), worked.markers.size());
    const auto lines = ofType(drawn, "LWPOLYLINE");
    for (std::size_t i = 0; i < worked.markers.size(); ++i) {
        const Marker& marker = worked.markers[i];
        const auto circle = std::ranges::find_if(circles, [&](const TaggedEntity* c) {
            return std::abs(c->points[0].x - marker.centre.x) < 1e-3 &&
                   std::abs(c->points[0].y - marker.centre.y) < 1e-3;
        });
        ASSERT_NE(circle, circles.end()) << "the marker at " << marker.centre.x << "," << marker.centre.y;
        EXPECT_NEAR((*circle)->radius, 0.3125, 1e-6);
        // A diameter runs through the centre, from one side of the circle to the other, a stroke of two vertices.
        const auto across = std::ranges::count_if(lines, [&](const TaggedEntity* l) {
            if (l->points.size() != 2) return false;
            const Point middle{(l->points[0].x + l->points[1].x) / 2, (l->points[0].y + l->points[1].y) / 2};
            const double length = std::hypot(l->points[1].x - l->points[0].x, l->points[1].y - l->points[0].y);
            return std::abs(middle.x - marker.centre.x) < 1e-3 && std::abs(middle.y - marker.centre.y) < 1e-3 &&
                   std::abs(length - 0.625) < 1e-3;
        });
        EXPECT_EQ(across, marker.diameters) << "the marker at " << marker.centre.x << "," << marker.centre.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Worked, WorkedBentBars, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<BentBarCase>& info) { return info.param.name; });

struct StretchCase {
    const char* name;
    const char* viewAnswer;
    Point pick; ///< Clicked on the drawn bar.
    QStringList points;
    std::vector<std::pair<std::string, std::string>> dialogs; ///< What each asks, and the answer.
    const char* dims;                                         ///< Of the line afterwards.
    std::vector<Point> vertices;                              ///< Of the bar drawn again.
};

void PrintTo(const StretchCase& worked, std::ostream* out) {
    *out << worked.name;
}

// The 17 of B 1-00, C 4-00 and D 1-00 in section at 10,100: its bottom leg, C, runs at Y 87.99215 from X 10 to
// 57.36211, its last leg, D, up at X 57.36211. The picked leg is the one nearest to the pick. The drag, in quarter
// inches, is added to that leg's dimension; a drag to the left asks whether to decrease. The bar is drawn again from
// the new dimension: C 4-10 is 1473 mm, less 16, 57.36209 inches; D 0-07 is 178 mm, 7.00786 inches. A bar drawn in
// plan is refused before any point is asked for.
const StretchCase stretches[] = {
    {.name = "ADragToTheRightLengthensThePickedLeg",
     .viewAnswer = "",
     .pick = {30, 88},
     .points = {"0,0", "10,0"},
     .dialogs = {{"Drawn Bar Stretch Edit Succeeded!", "n"}},
     .dims = "B48 C232 D48",
     .vertices = {{10, 100}, {10, 87.99215}, {67.36209, 87.99215}, {67.36209, 100}}},
    {.name = "ADragToTheLeftAnsweredYesShortensThePickedLeg",
     .viewAnswer = "",
     .pick = {57.36, 95},
     .points = {"0,0", "-5,0"},
     .dialogs = {{"Decrease length?", "y"}, {"Drawn Bar Stretch Edit Succeeded!", "n"}},
     .dims = "B48 C192 D28",
     .vertices = {{10, 100}, {10, 87.99215}, {57.36211, 87.99215}, {57.36211, 95.00001}}},
    {.name = "ABarDrawnInPlanIsRefusedBeforeAnyPoint",
     .viewAnswer = "+",
     .pick = {30, 100},
     .dialogs = {{"Bar Stretch Edit is not valid for Drawn Bars in Plan View or 3D!", "{Enter}"}},
     .dims = "B48 C192 D48",
     .vertices = {{10.59375, 100}, {57.36211, 100}}},
};

class WorkedStretch : public BentBarWindows, public testing::WithParamInterface<StretchCase> {};

TEST_P(WorkedStretch, ChangesThePickedLegAndDrawsTheBarAgain) {
    const StretchCase& worked = GetParam();
    openRelease({sized("17", "B48 C192 D48", "5")});
    drawsBar(worked.viewAnswer, "10,100", "50,100");

    // The bar is picked with a click on it, once the drawing stands in front.
    QTimer picking;
    QObject::connect(&picking, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() != "drawingWindow" || !top->isVisible() || window().inFront() || !picks()) continue;
            auto& canvas = widgetNamed<DrawingCanvas>(*top, "drawingCanvas");
            QTest::mouseClick(&canvas, Qt::LeftButton, {}, canvas.viewport().toScreen(worked.pick).toPoint());
            picking.stop();
            points = worked.points;
        }
    });
    picking.start(5);
    for (const auto& [asks, answer] : worked.dialogs) dialogs.type(asks, answer);
    clickButton(window(), "cmdStretchedit");
    EXPECT_TRUE(points.empty());
    EXPECT_EQ(list()[1].dim, dimsOf(worked.dims));

    const std::vector<TaggedEntity> drawn = savedDrawing();
    const auto bars = ofType(drawn, "POLYLINE");
    ASSERT_EQ(bars.size(), 1U) << "the bar drawn again in the place of the old";
    ASSERT_EQ(bars[0]->points.size(), worked.vertices.size());
    for (std::size_t i = 0; i < worked.vertices.size(); ++i) {
        EXPECT_NEAR(bars[0]->points[i].x, worked.vertices[i].x, 1e-3) << "vertex " << i + 1;
        EXPECT_NEAR(bars[0]->points[i].y, worked.vertices[i].y, 1e-3) << "vertex " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Worked, WorkedStretch, testing::ValuesIn(stretches),
                         [](const testing::TestParamInfo<StretchCase>& info) { return info.param.name; });

// Mark 401 is ten and twenty #5 17s of B 1-00 C 4-00 D 1-00, 6-00 at 1.043 lb a foot: 62.58 and 125.16, 63 and 125 lb
// whole, 188 lb. Stretched 10 inches, C is 4-10 and the tag 6-10 on both lines once Yes gives line 2 the bar: 71.27
// and 142.54, 71 and 143 lb, 214 lb. The grid and the weight show it while "Stretch another Drawn Bar?" stands; a
// second stretch given up at its mark's question leaves them as the first left them.
TEST_F(BentBarWindows, TheGridAndTheWeightShowEachStretchWhileAnotherIsOffered) {
    BarlineRecord line = sized("17", "B48 C192 D48", "5");
    line.mark = "401";
    line.tagLen = 288;
    line.cutLen = 276;
    BarlineRecord other = line;
    line.qty = 10;
    other.qty = 20;
    openRelease({line, other});
    drawsBar("", "10,100", "50,100");

    QTimer picking;
    QObject::connect(&picking, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() != "drawingWindow" || !top->isVisible() || window().inFront() || !picks()) continue;
            auto& canvas = widgetNamed<DrawingCanvas>(*top, "drawingCanvas");
            QTest::mouseClick(&canvas, Qt::LeftButton, {}, canvas.viewport().toScreen({30, 88}).toPoint());
            picking.stop();
            points = {"0,0", "10,0"};
        }
    });
    auto& grid = widgetNamed<QTableView>(window(), "zgrid");
    const auto shown = [&grid](LineNo n, const QString& header) {
        for (int column = 0; column < grid.model()->columnCount(); ++column) {
            if (grid.model()->headerData(column, Qt::Horizontal).toString() == header)
                return grid.model()->index(n - 1, column).data().toString().trimmed().toStdString();
        }
        return std::string("no column ") + header.toStdString();
    };
    const auto weight = [this] {
        return widgetNamed<QLabel>(window(), "txtWtrunningtotal").text().trimmed().toStdString();
    };
    const auto tags = [&] { return std::vector{shown(1, "TagLen"), shown(2, "TagLen"), weight()}; };
    std::vector<std::string> whileOffered;
    dialogs.type("Change ALL Matching Mark Lines -- Mark 401", "y")
        .expect("Stretch another Drawn Bar?",
                [&](QDialog&) {
                    whileOffered = tags();
                    picking.start(5);
                    typeKeys("y");
                })
        .type("Change ALL Matching Mark Lines -- Mark 401", "{Esc}");
    picking.start(5);
    clickButton(window(), "cmdStretchedit");

    EXPECT_EQ(whileOffered, (std::vector<std::string>{"6-10", "6-10", "214 lbs"}));
    EXPECT_EQ(tags(), (std::vector<std::string>{"6-10", "6-10", "214 lbs"}));
    EXPECT_EQ(list()[1].dim, dimsOf("B48 C232 D48"));
}

} // namespace
} // namespace torvik

namespace torvik {
namespace {

struct LabelCase {
    const char* name;
    const char* insertion;
    const char* alignment;
    double baseline;
};

void PrintTo(const LabelCase& worked, std::ostream* out) {
    *out << worked.name;
}

// A recorded bar is labelled with its pieces, "-", the size and, for a mark, " MK " and the mark: 10-#5 MK 501. The
// label is the text height, 4, times the label factor, 0.5: 2. It sits on the first leg that runs at 0 degrees, the
// 17's C at Y 87.99215 in the bar's own frame, half its height above it: 88.99215. The label turns with the bar about
// the point picked; a bar drawn at 180 degrees or more turns its label a further half turn about the label's middle,
// so that it reads from left to right: about 100,100 the label's box runs from 200 - 88.99215 - 2 = 109.00785 up.
const LabelCase labels[] = {
    {.name = "SitsHalfItsHeightAboveTheFirstLegAlongX",
     .insertion = "10,100",
     .alignment = "50,100",
     .baseline = 88.99215},
    {.name = "DrawnLeftwardsStillReadsFromLeftToRight",
     .insertion = "100,100",
     .alignment = "50,100",
     .baseline = 109.00785},
};

class WorkedBarLabel : public BentBarWindows, public testing::WithParamInterface<LabelCase> {};

TEST_P(WorkedBarLabel, NamesPiecesSizeAndMark) {
    const LabelCase& worked = GetParam();
    BarlineRecord line = sized("17", "B48 C192 D48", "5");
    line.qty = 10;
    line.mark = "501";
    line.tagLen = 4 * 72;
    openRelease({line});
    shop().cad.bentBarLabelSpacing = 0.5;
    drawsBar("", worked.insertion, worked.alignment);
    const std::vector<TaggedEntity> drawn = savedDrawing();
    const auto texts = ofType(drawn, "TEXT");
    ASSERT_EQ(texts.size(), 1U);
    EXPECT_EQ(texts[0]->text, "10-#5 MK 501");
    EXPECT_NEAR(texts[0]->radius, 2, 1e-6) << "the height";
    // Degrees turn into radians at 3.14159 / 180, so two half turns come a little short of a whole one.
    const double rotation = std::fmod(texts[0]->bulges[0] + 360, 360);
    EXPECT_NEAR(std::min(rotation, 360 - rotation), 0, 1e-3) << "the rotation";
    EXPECT_NEAR(texts[0]->points[0].y, worked.baseline, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Worked, WorkedBarLabel, testing::ValuesIn(labels),
                         [](const testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

} // namespace
} // namespace torvik
