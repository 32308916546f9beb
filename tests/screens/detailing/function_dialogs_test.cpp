#include "screens/detailing/function_dialogs.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cctype>
#include <gtest/gtest.h>
#include <string>

namespace torvik {
namespace {

struct BesideRowCase {
    const char* name;
    QRect room;
    QRect row;
    QSize dialog;
    QRect hint;
    QPoint expected;
};

// The detailing screen fills the display; the box that tells what each answer takes stands at the bottom left, under
// the grid, and the pop-up is about 550 by 600 with its frame.
const BesideRowCase besideRowCases[] = {
    // Under the third line it would reach over the box's right end: it goes right of the box instead.
    {"wide display, tall pop-up goes right of the box",
     {0, 0, 1366, 768},
     {5, 122, 1341, 24},
     {550, 600},
     {5, 681, 763, 38},
     {768, 146}},
    {"narrow display, the box is narrower too",
     {0, 0, 1024, 768},
     {5, 122, 1002, 24},
     {550, 600},
     {5, 681, 421, 38},
     {426, 146}},
    // Too tall for under the line, it goes above it, where the box is not.
    {"low line, above it", {0, 0, 1366, 768}, {5, 650, 1341, 24}, {550, 600}, {5, 681, 763, 38}, {5, 50}},
    {"short pop-up clear of the box stays under the line",
     {0, 0, 1366, 768},
     {5, 122, 1341, 24},
     {550, 300},
     {5, 681, 763, 38},
     {5, 146}},
};

class PlaceBesideRow : public testing::TestWithParam<BesideRowCase> {};

TEST_P(PlaceBesideRow, LeavesTheWholeHintToBeRead) {
    const BesideRowCase& c = GetParam();
    const QPoint at = placeBesideRow(c.room, c.row, c.dialog, c.hint);
    EXPECT_EQ(at, c.expected);
    const QRect placed(at, c.dialog);
    EXPECT_TRUE(c.room.contains(placed));
    EXPECT_FALSE(placed.intersects(c.hint));
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaceBesideRow, testing::ValuesIn(besideRowCases),
                         [](const testing::TestParamInfo<BesideRowCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

} // namespace
} // namespace torvik
