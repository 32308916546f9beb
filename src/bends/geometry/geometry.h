#pragma once

#include "bends/catalogue/bend_code.h"
#include "bends/geometry/bar_path.h"
#include "core/records/dimensions.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

struct BarlineRecord;
struct Shop;

/// A detailer's drawing shows a round spiral from the side, as a zigzag, and has no form for the square spiral SPR.
/// Wound, both are paths in space.
enum class SpiralForm { SideView, Wound };

struct ShapeInput {
    BendCode code;
    /// In the job's unit.
    Dimensions dims;
    /// The letters of the legs that are bent on site, and leave the shop in line with their neighbour.
    std::string fieldBentLegs{};
    /// In the job's unit.
    Length barDiameter = 0;
    SpiralForm spirals = SpiralForm::SideView;
};

ShapeInput shapeOfLine(const BarlineRecord& line, Units units);

/// The path along which a bar is drawn; nothing when the type has none or the dimensions make no such bar.
std::optional<BarPath> pathOfShape(const ShapeInput& shape, Units units, const Shop& shop);

/// The path of a line's bar, if the shop's drawings may show its size.
std::optional<BarPath> legSequenceGeometry(const BarlineRecord& line, Units units, const Shop& shop);

/// Whether a bar of this type may be handed to the drawing. A straight bar and the link codes may, but have no path.
bool isDrawableBendType(const BendCode& code, const Shop& shop);

/// Every built-in code that has a path, once.
std::vector<std::string> builtInTypesWithPath();

/// Whether the type leaves the plane and is drawn from steps in space. Flat arcs such as 9 and T3 do not.
bool bendTypeHasArc(const BendCode& code, const Shop& shop);

/// Whether the size is among those that the shop's drawings may show.
bool barSizeAllowed(std::string_view sizeText, Units units, const Shop& shop);

} // namespace torvik
