/*
 * Checks which saved grid layouts count as usable, what a layout changes in the job columns, and
 * how a vertical-view line is padded. The layout tests start from one plain layout, alter a few
 * items and compare the verdict or the resulting columns.
 */
#include "jobs/custom_layout.h"

#include "core/files/text_file.h"
#include "jobs/job_fields.h"
#include "jobs/vertical_view.h"
#include "support/starter_shop.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

// These index, from zero, the seven strings kept for a column: in {"Name", "5", "30", "ON", "5",
// "30", "on"} the position is the second "5", the length the second "30" and the state the last
// item.
constexpr int position = 4;
constexpr int length = 5;
constexpr int state = 6;

std::vector<GridLayoutItems> standardLayout() {
    std::vector<GridLayoutItems> columns;
    for (int field = 1; field <= jobFieldCount; ++field)
        columns.push_back({"Name", std::to_string(field), "30", "ON", std::to_string(field), "30", "on"});
    return columns;
}

TEST(CustomLayout, OneBadItemSpoilsIt) {
    // Each row alters one item. Field 20 may be 35 long but not 36, while field 19 is refused at
    // 31. Position 6 for field 5 collides with field 6, which still holds it.
    const struct {
        int field;
        int item;
        const char* text;
        bool usable;
    } cases[] = {{5, state, " Off", true},   {5, state, "YES", false},    {20, length, "35", true},
                 {20, length, "36", false},  {19, length, "31", false},   {5, length, "0", false},
                 {5, position, "6", false},  {39, position, "40", false}, {39, position, "", false},
                 {5, position, "5.5", false}};
    for (const auto& c : cases) {
        std::vector<GridLayoutItems> columns = standardLayout();
        columns[c.field - 1][c.item] = c.text;
        EXPECT_EQ(isUsableLayout(columns), c.usable) << c.field << ": " << c.text;
    }
    std::vector<GridLayoutItems> numberMoved = standardLayout();
    // The swap leaves the set of positions complete and without duplicates, so it is the move
    // itself that is refused.
    std::swap(numberMoved[0][position], numberMoved[1][position]);
    EXPECT_FALSE(isUsableLayout(numberMoved));
}

TEST(CustomLayout, MovesNarrowsAndHidesJobColumns) {
    TestWorkstation station;
    std::vector<GridLayoutItems> items = standardLayout();
    // Fields 5 and 39 trade places, which is why the titles are checked at indexes 4 and 38 below.
    std::swap(items[4][position], items[38][position]);
    items[10][length] = items[19][length] = "12";
    items[11][state] = "OFF";
    const auto columnsWith = [&](const std::string& name, bool allowed) {
        // The saved file holds the layout's name on its first line, then seven lines for each
        // column.
        std::vector<std::string> lines{name};
        for (const GridLayoutItems& column : items) lines.insert(lines.end(), column.begin(), column.end());
        writeLines(station.shop.settings.miscFolder + "rmjob.dat", lines, station.disk);
        station.shop.settings.savedGridLayouts = allowed;
        return jobColumns(loadCustomLayout("rmjob.dat", jobFieldCount, station.shop.settings, station.disk),
                          station.shop);
    };
    // Column 10 is hidden by default but on in this layout, so its state tells whether the layout
    // was applied. The name Default or the setting turned off leaves it hidden; "custom " counts
    // despite its case and trailing blank.
    EXPECT_TRUE(columnsWith("Default", true)[9].hidden);
    EXPECT_TRUE(columnsWith("Custom", false)[9].hidden);

    const std::vector<GridColumn> columns = columnsWith("custom ", true);
    EXPECT_EQ(columns[0].maxLength, 8);
    EXPECT_EQ(columns[4].title, "EstCompar");
    EXPECT_EQ(columns[38].title, "Ln");
    EXPECT_FALSE(columns[9].hidden);
    EXPECT_EQ(std::pair(columns[10].maxLength, columns[10].width), std::pair(12, 14));
    EXPECT_TRUE(columns[11].hidden);
    // Field 20 was given length 12 just as field 11 was, yet its width stays 33.
    EXPECT_EQ(columns[19].width, 33);
}

TEST(VerticalView, TitleAndValueLieOnALineOfDots) {
    // Both lines come to 75 characters. The job line gives 18 to the title and turns the blank
    // before the value into a dot; the release line gives 17 to the title, so 58 of the 60 x's
    // fit.
    EXPECT_EQ(verticalViewLine(VerticalViewOf::Job, "Fabrication Union Rule", " none"),
              "FABRICATION UNION .NONE" + std::string(52, '.'));
    EXPECT_EQ(verticalViewLine(VerticalViewOf::Release, "By", std::string(60, 'x')),
              "BY" + std::string(15, '.') + std::string(58, 'X'));
}

} // namespace
} // namespace torvik
