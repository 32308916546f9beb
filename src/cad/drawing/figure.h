#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "cad/drawing/entity.h"
#include "cad/drawing/lettering.h"

namespace torvik {

struct Stroke {
    std::vector<Point> points{};
    int colour = 0;
    bool filled = false;
};

struct FigureText {
    Lettering lettering{};
    int colour = 0;
};

/// An entity reduced to straight strokes and lettering in their final colours, to be painted and picked.
struct Figure {
    Handle handle{};
    std::vector<Stroke> strokes{};
    std::vector<FigureText> texts{};
    std::vector<Point> endPoints{};
    /// Its extents, as the drawing's rules measure an entity: a text's blanks after its last letter take room.
    Box box{};
    /// What it inks: the box of its strokes and of its texts' letters.
    Box inked{};
    bool shown = true;
    /// A hatch's edges mostly lie on the very outline that the detailer is after, so they neither hide it nor take
    /// its clicks.
    bool backdrop = false;

    /// Adds a shape as `placement` maps it. A block's content is for the drawing to add.
    void add(const Shape& shape, const Transform& placement, int colour);
    double distanceTo(Point point) const;
};

/// Where figures came, went or changed.
struct ChangedArea {
    /// Where painting them could colour, as they were and as they are (see `inkedBox`).
    Box painted{};
    /// What they inked and ink, as a view fits them.
    Box inked{};
    /// What they ink as they are now.
    Box drawn{};

    /// The figure as it was, or as it is.
    void add(const Figure& figure, bool asItIs);
};

/// What a view shows.
class Scene {
public:
    virtual ~Scene() = default;

    /// The figures that are shown, bottom first. They are valid until the drawing changes.
    virtual std::vector<const Figure*> figures() const = 0;
    /// Where figures came, went or changed since the last call; empty when none did. Null when all of it is to be
    /// painted again. The view that paints the scene takes it.
    virtual std::optional<ChangedArea> takeChangedArea() const { return std::nullopt; }
};

/// Where painting the figure can colour: what it inks, and room around it for letters that reach below their line or
/// above their capitals.
Box inkedBox(const Figure& figure);

/// What the scene inks, as a view fits it.
Box extentsOf(const Scene& scene);
/// The nearest entity within reach; of those that `wanted` takes, where any is within reach.
std::optional<Handle> entityNear(const Scene& scene, Point point, double reach, const EntityTest& wanted = {});
std::optional<Point> endPointNear(const Scene& scene, Point point, double reach);

/// How a window takes an entity in: by its extents, as the drawing's rules select, or by what it inks, as a window
/// drawn round what is seen on the screen does.
enum class WindowMeasure : std::uint8_t { Extents, Ink };

std::vector<Handle> entitiesInWindow(const Scene& scene, const Box& window, WindowMeasure measure);

} // namespace torvik
