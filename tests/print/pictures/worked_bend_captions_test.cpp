#include "core/files/file_access.h"
#include "print/pictures/line_picture.h"
#include "print/pictures/picture_library.h"
#include "support/bent_line.h"
#include "support/recording_printer.h"
#include "support/starter_shop.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

struct CaptionCase {
    const char* name;
    const char* type;
    const char* caption; ///< The one caption printed, or "" for none.
    PagePoint at;        ///< Where it stands.
};

// A type drawn from a sketch of its own, at (1000, 1000) and scale 1. The picture's label rows are 30 characters; its
// captions are written into them and the first row from 1 holding a keyword prints the 25 characters from the
// keyword on, trimmed, at 144 twips a column from column 2 and 160 a row.
const CaptionCase captionCases[] = {
    // "TERMINATOR BOTH ENDS" from column 10 of row 1.
    {"TerminatorsAtBothEnds", "MT", "TERMINATOR BOTH ENDS", {1000 + 8 * 144, 1000 + 160}},
    // "TERM EE" from column 23 of row 4, found by its keyword TERM.
    {"TerminatorEndFoundByItsShortKeyword", "DTS", "TERM EE", {1000 + 21 * 144, 1000 + 4 * 160}},
    // "SA FEMALE" from column 18 of row 7.
    {"FemaleEndInItsOwnColumn", "RLY", "SA FEMALE", {1000 + 16 * 144, 1000 + 7 * 160}},
    // Not a special type: its fixed caption, from column 10 of row 10.
    {"HooksOutOfPlane", "26C", "HOOKS OUT OF PLANE", {1000 + 8 * 144, 1000 + 10 * 160}},
    // A special type without a caption prints none.
    {"ASpecialTypeWithoutACaption", "RR", "", {}},
};

void PrintTo(const CaptionCase& worked, std::ostream* out) {
    *out << worked.name;
}

class WorkedBendCaptions : public testing::TestWithParam<CaptionCase>, public TestWorkstation {};

TEST_P(WorkedBendCaptions, PrintAsWorkedOut) {
    const CaptionCase& worked = GetParam();
    writeFileBytes(std::string(R"(C:\QUENRA\SYSTEM\pix\T)") + worked.type + ".PCS", "\x80", disk);
    Canvas canvas;
    PictureLibrary library(shop.settings, disk);
    const BendPictureFields fields = bendPictureFields(bentLine(worked.type, dimsOf("A480")), imperialUnits, shop);
    drawBendPictureForLine(canvas, fields, {.at = {1000, 1000}, .scale = 1}, shop, library);
    const std::vector<TextOp> texts = canvas.document().pages.at(0).all<TextOp>();
    std::vector<std::string> captions;
    for (const TextOp& text : texts) {
        for (const char* keyword :
             {"TERM", "POSITION", "STANDARD", "NATIONAL", "THREADED", "HOOKS", "FEMALE", "ARCS"}) {
            if (text.text.find(keyword) == std::string::npos) continue;
            captions.push_back(text.text);
            if (text.text == worked.caption) {
                EXPECT_EQ(text.at, worked.at);
            }
            break;
        }
    }
    EXPECT_EQ(captions, *worked.caption ? std::vector<std::string>{worked.caption} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Worked, WorkedBendCaptions, testing::ValuesIn(captionCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace torvik
