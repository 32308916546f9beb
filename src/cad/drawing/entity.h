#pragma once

#include <functional>
#include <string>

#include "cad/geometry/shape.h"

namespace torvik {

/// The name by which a drawing knows an entity for good: hexadecimal digits, in upper case.
using Handle = std::string;

enum class EntityKind {
    Other,
    Line,
    Arc,
    LightWeightPolyline,
    Polyline,
    Polyline3D,
    Circle,
    Ellipse,
    Text,
    MultiLineText,
    ExternalReference,
    BlockReference,
    Leader,
};

/// Colours are numbers of the CAD colour index: 1 red to 7 white, shades up to 255, and these two.
inline constexpr int colourByBlock = 0;
inline constexpr int colourByLayer = 256;

/// An entity as it was when it was asked for. Changes go through the `Drawing`.
struct Entity {
    Handle handle{};
    EntityKind kind = EntityKind::Other;
    std::string name{}; ///< The back end's own word for its kind.
    Shape shape{};
    std::string layer{};
    int colour = colourByLayer;
    bool visible = true;
};

struct PickedEntity {
    Handle handle{};
    Point at{};
};

/// Whether an entity is what a pick asks for. An empty test takes any.
using EntityTest = std::function<bool(const Handle&)>;

struct TextStyle {
    std::string name{};
    std::string fontFile{};
    double height = 0; ///< 0 when the style fixes none.
    double lastHeight = 0;
    double width = 1;
    double obliqueAngle = 0;
    int generationFlag = 0;
};

} // namespace torvik
