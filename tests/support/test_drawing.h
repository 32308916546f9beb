#pragma once

#include <gmock/gmock.h>

#include <ostream>

#include "cad/dxf/dxf_drawing.h"
#include "cad/dxf/empty_drawing.h"
#include "support/memory_disk.h"
#include "support/scripted_picker.h"

namespace torvik {

inline void PrintTo(const Point& point, std::ostream* out) {
    *out << point.x << ',' << point.y << ',' << point.z;
}
inline void PrintTo(const Box& box, std::ostream* out) {
    *out << box.left << ',' << box.bottom << " to " << box.right << ',' << box.top;
}

/// Within what the trade's value of pi leaves open.
MATCHER_P2(IsAt, x, y, "") {
    return distance(arg, Point{1.0 * x, 1.0 * y}) < 1e-3;
}

MATCHER_P4(Spans, left, bottom, right, top, "") {
    return distance({arg.left, arg.bottom}, {1.0 * left, 1.0 * bottom}) < 1e-3 &&
           distance({arg.right, arg.top}, {1.0 * right, 1.0 * top}) < 1e-3;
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
