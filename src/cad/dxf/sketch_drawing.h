#pragma once

#include <memory>
#include <vector>

#include "cad/drawing/drawing.h"

namespace torvik {

/// A drawing of no file and no view, with the text style and the variables of another, in which a command draws what
/// a pick would place: what the command would add, seen before it is added.
class SketchDrawing {
public:
    explicit SketchDrawing(const Drawing& like);
    ~SketchDrawing();
    SketchDrawing(const SketchDrawing&) = delete;
    SketchDrawing& operator=(const SketchDrawing&) = delete;

    Drawing& drawing();
    /// What was drawn since the last call, as a view shows it. The sketch is empty again.
    std::vector<Figure> takeFigures();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace torvik
