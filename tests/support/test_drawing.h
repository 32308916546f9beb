/*
 * Lets tests compare drawn geometry within a thousandth of a unit, and work on a DXF drawing held
 * in memory. The printers write points and boxes into gtest's failure messages, the two matchers
 * check a single position or box, and drawnAlike compares two whole lists of figures. TestDrawing
 * lays bytes on its disk, makes a drawing from them, and gives back either the saved file or one
 * shape.
 */
#pragma once

#include <gmock/gmock.h>

#include <algorithm>
#include <ostream>
#include <tuple>

#include "cad/dxf/dxf_drawing.h"
#include "cad/dxf/empty_drawing.h"
#include "support/memory_disk.h"
#include "support/scripted_picker.h"

namespace torvik {

// gtest finds these overloads through the argument's type, so they belong in the namespace of the
// types they print.
inline void PrintTo(const Point& point, std::ostream* out) {
    *out << point.x << ',' << point.y << ',' << point.z;
}
inline void PrintTo(const Box& box, std::ostream* out) {
    *out << box.left << ',' << box.bottom << " to " << box.right << ',' << box.top;
}

/// Within what the trade's value of pi leaves open.
MATCHER_P2(IsAt, x, y, "") {
    // The factor 1.0 lets a test pass whole numbers, which the braces would otherwise refuse as a
    // narrowing conversion.
    return distance(arg, Point{1.0 * x, 1.0 * y}) < 1e-3;
}

MATCHER_P4(Spans, left, bottom, right, top, "") {
    return distance({arg.left, arg.bottom}, {1.0 * left, 1.0 * bottom}) < 1e-3 &&
           distance({arg.right, arg.top}, {1.0 * right, 1.0 * top}) < 1e-3;
}

/// The same strokes and lettering, and the same ink, which the view paints by, figure for figure in any order,
/// within a thousandth of a unit. Colours aside.
inline testing::AssertionResult drawnAlike(std::vector<Figure> shown, std::vector<Figure> placed) {
    const auto order = [](const Figure& a, const Figure& b) {
        return std::tuple(a.box.left, a.box.bottom, a.box.right, a.box.top) <
               std::tuple(b.box.left, b.box.bottom, b.box.right, b.box.top);
    };
    // Sorting by box brings the two lists into one order, so that figures can be compared index by
    // index. The lists are taken by value, which leaves the caller's own order alone.
    std::ranges::sort(shown, order);
    std::ranges::sort(placed, order);
    if (shown.size() != placed.size())
        return testing::AssertionFailure() << shown.size() << " figures shown, " << placed.size() << " placed";
    const auto near = [](Point a, Point b) { return distance(a, b) < 1e-3; };
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Figure& a = shown[i];
        const Figure& b = placed[i];
        // The counts are compared first because the loops below index b's strokes and texts by the
        // counts of a.
        bool alike = a.strokes.size() == b.strokes.size() && a.texts.size() == b.texts.size() &&
                     near({a.inked.left, a.inked.bottom}, {b.inked.left, b.inked.bottom}) &&
                     near({a.inked.right, a.inked.top}, {b.inked.right, b.inked.top});
        for (std::size_t k = 0; alike && k < a.strokes.size(); ++k) {
            alike = a.strokes[k].points.size() == b.strokes[k].points.size() &&
                    std::ranges::equal(a.strokes[k].points, b.strokes[k].points, near);
        }
        for (std::size_t k = 0; alike && k < a.texts.size(); ++k) {
            const Transform& p = a.texts[k].lettering.placement;
            const Transform& q = b.texts[k].lettering.placement;
            alike = a.texts[k].lettering.text == b.texts[k].lettering.text && near(p.origin, q.origin) &&
                    near(p.xAxis, q.xAxis) && near(p.yAxis, q.yAxis);
        }
        if (!alike)
            return testing::AssertionFailure() << "figure " << i << " shown at " << a.box.left << ',' << a.box.bottom
                                               << ", placed at " << b.box.left << ',' << b.box.bottom;
    }
    return testing::AssertionSuccess();
}

/// A drawing on a disk in memory.
struct TestDrawing {
    static constexpr const char* path = "C:\\PLAN.DXF";

    explicit TestDrawing(const std::string& bytes = emptyDxfDrawing())
        : drawing(laidDown(bytes), false, disk, picker) {}

    std::string saved() {
        drawing.save();
        return disk.read(path);
    }

    template <class Kind>
    Kind shapeOf(const Handle& handle) const {
        return std::get<Kind>(drawing.find(handle).value().shape);
    }

    // The order of these members matters: drawing is built last, as its initializer writes the
    // file to disk through laidDown and is handed the picker.
    MemoryDisk disk;
    ScriptedPicker picker;
    DxfDrawing drawing;

private:
    std::string laidDown(const std::string& bytes) {
        disk.put(path, bytes);
        return path;
    }
};

} // namespace torvik
