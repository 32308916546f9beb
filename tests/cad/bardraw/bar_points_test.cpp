#include <gmock/gmock.h>

#include "cad/bentbar/bend_corrections.h"
#include "cad/bentbar/bent_bar.h"
#include "core/records/barline_record.h"
#include "core/shop.h"
#include "support/bent_line.h"
#include "support/starter_shop.h"

namespace torvik {
namespace {

struct HandWorked {
    std::string_view type;
    std::string_view dims;
    bool imperial;
    std::vector<Point> points;
};

// Each worked out from the path's rules: the legs in millimetres, the hooks opened into half circles with the legs
// beside them shortened, the bar's thickness off the leg measured outside, the type's start angle, then the walk
// (inches are millimetres times 0.03937). Bars are #5 (15.875 mm, 16 whole) or metric 15.
const HandWorked handWorked[] = {
    // B 305, C 1524 - 16, D 305, setting out downwards since the path begins with B.
    {"17", "B48 C240 D48", true, {{0, 0}, {0, -12.00785}, {59.36996, -12.00785}, {59.36996, 0}}},
    {"17", "B300 C1500 D300", false, {{0, 0}, {0, -300}, {1485, -300}, {1485, 0}}},
    // A 305, B 1219 - 16, G 305, from 270 degrees.
    {"2", "A48 B192 G48", true, {{0, 0}, {0, -12.00785}, {47.36211, -12.00785}, {47.36211, 0}}},
    {"2", "A300 B1200 G300", false, {{0, 0}, {0, -300}, {1185, -300}, {1185, 0}}},
    // A 102, B 305 - 16, C 610, D 305, E 610, G 102, from 45 degrees; the 135-degree hooks stay sharp in section.
    {"T1",
     "A16 B48 C96 D48 E96 G16",
     true,
     {{0, 0},
      {2.83958, 2.83958},
      {-8.53835, 2.83958},
      {-8.53835, -21.17612},
      {3.46950, -21.17612},
      {3.46950, 2.83958},
      {0.62992, 0}}},
    {"T1",
     "A100 B300 C600 D300 E600 G100",
     false,
     {{0, 0},
      {70.71068, 70.71068},
      {-214.28932, 70.71068},
      {-214.28932, -529.28932},
      {85.71068, -529.28932},
      {85.71068, 70.71068},
      {15, 0}}},
    // The line's J of 102 mm bends the hooks. A 152 loses a quarter turn of it, 80, and a half circle of 102
    // follows; B 1219 and F 1219 lose half of it, 51; the cranks of 45 degrees; D 1524 - 16; from 180 degrees.
    {"3",
     "A24 B192 C68 D240 E68 F192 G24 H48 J16",
     true,
     {{0, 0},
      {-2.83464, 0},
      {-2.83464, 4.01574},
      {43.14952, 4.01574},
      {55.17589, -8.01063},
      {114.54585, -8.01063},
      {126.57222, 4.01574},
      {172.55638, 4.01574},
      {172.55638, 0},
      {169.72174, 0}}},
    {"3",
     "A150 B1200 C424 D1500 E424 F1200 G150 H300 J100",
     false,
     {{0, 0},
      {-71, 0},
      {-71, 100},
      {1079, 100},
      {1378.81332, -199.81332},
      {2863.81332, -199.81332},
      {3163.62664, 100},
      {4313.62664, 100},
      {4313.62664, 0},
      {4242.62664, 0}}},
    // One arc of radius 1219 that rises by its radius: a half circle on a chord of two radii, straight up.
    {"9", "R192 H192", true, {{0, 0}, {0, 95.98406}}},
    {"9", "R1200 H1200", false, {{0, 0}, {0, 2400}}},
    // A 102, B 305, C 610 - 16, D 305, G 102, from 135 degrees.
    {"S3",
     "A16 B48 C96 D48 G16",
     true,
     {{0, 0}, {-2.83958, 2.83958}, {-2.83958, -9.16827}, {20.54620, -9.16827}, {20.54620, 2.83958}, {17.70662, 0}}},
    {"S3",
     "A100 B300 C600 D300 G100",
     false,
     {{0, 0},
      {-70.71068, 70.71068},
      {-70.71068, -229.28932},
      {514.28932, -229.28932},
      {514.28932, 70.71068},
      {443.57864, 0}}},
    // 8 turns: 13 points over A less the bar, 23.375 inches, in steps of 4.675. Imperial insets are
    // (4.675 / 12)^2 * 1.75 * 0.625 = 0.16600 but for the two points at each end; metric ones are the bar's 15 mm.
    {"SP",
     "A96 B48 C16 D384",
     true,
     {{0, 0},
      {0, 12},
      {2.3375, 0.16600},
      {4.675, 11.83400},
      {7.0125, 0.16600},
      {9.35, 11.83400},
      {11.6875, 0.16600},
      {14.025, 11.83400},
      {16.3625, 0.16600},
      {18.7, 11.83400},
      {21.0375, 0.16600},
      {23.375, 12},
      {23.375, 0}}},
    {"SP",
     "A600 B300 C100 D8",
     false,
     {{0, 15},
      {0, 285},
      {58.5, 15},
      {117, 285},
      {175.5, 15},
      {234, 285},
      {292.5, 15},
      {351, 285},
      {409.5, 15},
      {468, 285},
      {526.5, 15},
      {585, 285},
      {585, 15}}},
};

TEST(BarPoints, SectionsOfHandWorkedBars) {
    const Shop shop = starterShop();
    for (const HandWorked& bar : handWorked) {
        SCOPED_TRACE(testing::Message() << bar.type << ' ' << bar.dims << (bar.imperial ? " imperial" : " metric"));
        const Units units = bar.imperial ? imperialUnits : softMetricUnits;
        const BarlineRecord line = bentLine(bar.type, dimsOf(bar.dims), bar.imperial ? "5" : "15");
        const std::optional<BendPath> path = bentBarGeometryText(line, units, shop);
        ASSERT_TRUE(path);
        const std::optional<PreparedBar> prepared = prepareBentBar(line, *path, BarView::Section, units, shop);
        ASSERT_TRUE(prepared);
        EXPECT_FALSE(prepared->refusedJ);
        const std::vector<Point>& points = prepared->drawn.points;
        ASSERT_EQ(points.size(), bar.points.size()) << bendPathText(prepared->path);
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].x, bar.points[i].x, 0.01) << "point " << i + 1;
            EXPECT_NEAR(points[i].y, bar.points[i].y, 0.01) << "point " << i + 1;
        }
    }
}

TEST(BarPoints, BendsBecomeChordsOfTheirArcs) {
    // #5 (15.875 mm) round 100 mm: the arc's radius is 42, its chord 59 and the setback 41.
    BendPath path{{{'A', 1000, 90, Turn::Counterclockwise}, {'B', 800}}, {}};
    BarBending bar{"2", 100, 15.875, true};
    bendsAsChords(path, bar);
    EXPECT_EQ(bendPathText(path), "A009590451@X000595451@B007590000@");

    BendPath sharp{{{'A', 1000, 135, Turn::Clockwise}, {'B', 800}}, {}};
    bendsAsChords(sharp, bar);
    EXPECT_EQ(sharp.legs[0].length, 1000 - 40) << "135 degrees sets back two and a half bars, 39.7";
    EXPECT_EQ(sharp.legs[2].letter, 'B');

    BendPath thick{{{'A', 1000, 90, Turn::Counterclockwise}, {'B', 800}}, {}};
    bendsAsChords(thick, {"2", 25, 57.15, true});
    EXPECT_EQ(thick.legs.size(), 2u) << "a bar thicker than its bends are wide";
}

} // namespace
} // namespace torvik
