/*
 * Turns the line drawing of a built-in bend type into a dot picture and writes the pictures that a
 * shop does not have yet. The folder pass asks for one picture per type. The extent of the drawing
 * is taken first, then a pen scales the drawing to its room and sets dots along each line. Measure
 * lines count neither for the extent nor for the dots. A type with a label row or an existing file
 * is passed over, so that a second pass leaves earlier files alone.
 */
#include "print/pictures/starter_sketches.h"

#include "core/doors/disk.h"
#include "core/files/file_access.h"
#include "core/shop.h"
#include "print/pictures/bend_sketch.h"
#include "print/pictures/label_table.h"
#include "print/pictures/picture_paths.h"
#include "print/pictures/sample_shapes.h"

#include <algorithm>
#include <cmath>

namespace torvik {
namespace {

/// Twips between columns and between dot rows at full size.
constexpr double columnPitch = 24;
constexpr double dotRowPitch = 20;
/// The drawing's room: the listed values start 1440 twips right of the sketch's corner, and its top row is the
/// type's name.
constexpr int firstColumn = 5;
constexpr int lastColumn = 55;
constexpr int firstDotRow = 12;
constexpr int lastDotRow = PcsPicture::dotRows - 2;

class DotPen {
public:
    DotPen(PcsPicture& picture, const SketchBounds& bounds) : picture_(picture), middle_(bounds.centre()) {
        const Point size = bounds.size();
        const double width = (lastColumn - firstColumn) * columnPitch;
        const double height = (lastDotRow - firstDotRow) * dotRowPitch;
        // The smaller ratio wins, so that the drawing keeps its proportions inside 50 columns,
        // 1200 twips wide. A flat drawing has no height, and HUGE_VAL leaves the choice to the
        // width. Two zero sizes would make the scale infinite; the caller rules that out.
        twipsPerUnit_ = std::min(size.x > 0 ? width / size.x : HUGE_VAL, size.y > 0 ? height / size.y : HUGE_VAL);
        centre_ = {(firstColumn + lastColumn) / 2.0 * columnPitch, (firstDotRow + lastDotRow) / 2.0 * dotRowPitch};
    }

    /// Steps along the line a third of a dot at a time.
    void line(Point from, Point to) {
        const Point a = place(from);
        const Point b = place(to);
        // Two columns across give 6 steps and 7 positions. A line without length has 0 steps and
        // sets one dot, with no division by zero.
        const double steps =
            std::ceil(3 * std::max(std::abs(b.x - a.x) / columnPitch, std::abs(b.y - a.y) / dotRowPitch));
        for (int step = 0; step <= static_cast<int>(steps); ++step) {
            const Point at = steps > 0 ? a + (b - a) * (step / steps) : a;
            picture_.setDot(static_cast<int>(std::lround(at.x / columnPitch)),
                            static_cast<int>(std::lround(at.y / dotRowPitch)));
        }
    }

private:
    /// Twips from the sketch's corner, y down.
    Point place(Point point) const {
        return {centre_.x + (point.x - middle_.x) * twipsPerUnit_, centre_.y - (point.y - middle_.y) * twipsPerUnit_};
    }

    PcsPicture& picture_;
    Point middle_;
    Point centre_;
    double twipsPerUnit_ = 1;
};

} // namespace

std::optional<PcsPicture> starterSketch(const BendCode& code, const Shop& shop) {
    const std::optional<BendSketch> sketch = builtInSketch(code, shop);
    if (!sketch) return std::nullopt;
    SketchBounds bounds;
    for (const SketchLine& line : sketch->lines)
        if (line.kind != SketchLine::Kind::Measure) bounds.add(line.points);
    const Point size = bounds.size();
    // The negated test also turns away a size that is not a number; the second test turns away a
    // single point.
    if (!(size.x >= 0 && size.y >= 0) || (size.x <= 0 && size.y <= 0)) return std::nullopt;

    PcsPicture picture;
    DotPen pen(picture, bounds);
    for (const SketchLine& line : sketch->lines) {
        if (line.kind == SketchLine::Kind::Measure) continue;
        for (std::size_t i = 0; i + 1 < line.points.size(); ++i) pen.line(line.points[i], line.points[i + 1]);
    }
    return picture;
}

void layDownStarterSketches(const Shop& shop, Disk& disk) {
    const std::string folder = sketchFolder(shop.settings);
    const std::string labelsPath = folder + "LABELS.TXT";
    const BendLabelTable labels(disk.info(labelsPath) ? disk.read(labelsPath) : std::string());
    disk.makeFolder(folder);
    for (const std::string& type : builtInPictureTypes()) {
        const BendCode code(type);
        if (labels.names(code)) continue;
        const std::string path = folder + "T" + type + ".PCS";
        if (disk.info(path)) continue;
        if (const std::optional<PcsPicture> picture = starterSketch(code, shop))
            writeFileBytes(path, picture->bytes(), disk);
    }
}

} // namespace torvik
