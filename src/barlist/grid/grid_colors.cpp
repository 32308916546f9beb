/*
 * Derives the grid's palette from the mode and the settings, then a cell's text colour from that
 * palette and the line's own data. The recut columns and the pop-up build on the same palette, so
 * a change to its alert or panel colour reaches them as well.
 */
#include "barlist/grid/grid_colors.h"

#include "core/lines/held_dimensions.h"
#include "core/lines/line_kinds.h"
#include "core/shop.h"

namespace torvik {
namespace {

constexpr ColorValue black = colorValue(0, 0, 0);
constexpr ColorValue white = colorValue(255, 255, 255);
constexpr ColorValue red = colorValue(255, 0, 0);
constexpr ColorValue green = colorValue(0, 255, 0);
constexpr ColorValue blue = colorValue(0, 0, 255);
constexpr ColorValue cyan = colorValue(0, 255, 255);
constexpr ColorValue turquoise = colorValue(0, 206, 209);
constexpr ColorValue buttonFace = colorValue(228, 231, 235);
// Cannot be 0, which is a setting of its own and stands for the panel colour.
constexpr int noHighlight = -1;

/// Red for a dimension that is bent in the field, `critical` for a critical one.
ColorValue dimensionColor(const BarlineRecord& line, Dim dim, ColorValue plain, ColorValue critical) {
    const DimensionHold hold = holdOfDimension(dim, line.holdDims);
    if (!lineIsBent(line) || hold == DimensionHold::None) return plain;
    return hold == DimensionHold::FieldBent ? red : critical;
}

bool isTypedLength(const BarlineRecord& line, Field field) {
    return ((field == Field::TagLen && line.tagLenEntered) || (field == Field::CutLen && line.cutLenEntered)) &&
           lineIsBent(line);
}

} // namespace

GridColors gridColors(GridMode mode, const Shop& shop) {
    const Settings& settings = shop.settings;
    // The white grid wins if both settings are on. The values go by position, with alert fourth
    // and panel fifth.
    GridColors colors = settings.whiteGrid ? GridColors{white, black, blue, turquoise, buttonFace}
                                           : GridColors{settings.blackGrid ? black : blue, white, cyan, green, black};
    // Returns before the highlight is applied, so accessories ignore the active row setting.
    if (mode.accessories) return {cyan, black, black, colors.alert, colors.panel};
    if (settings.activeRowColour != noHighlight)
        colors.currentRow =
            settings.activeRowColour == 0 || settings.whiteGrid ? colors.panel : settings.activeRowColour;
    return colors;
}

GridColors recutColumnColors(const GridColors& grid) {
    return {cyan, black, green, grid.alert, grid.panel};
}

bool isRecutField(Field field) {
    // Depends on the order of Field: a column put between these two counts as a recut column.
    return field >= Field::RecutCode && field <= Field::ShipLen;
}

ColorValue cellTextColor(const BarlineRecord& line, const BarColumn& column, const GridColors& colors,
                         const Shop& shop) {
    // Dimensions are settled first, so the colours below never hide a hold.
    if (const auto dim = dimOf(column.field)) return dimensionColor(line, *dim, colors.fore, colors.mark);
    if (column.field == Field::Comment && shop.cad.commentColour > 0) return shop.cad.commentColour;
    if (column.field == Field::LineNumber && shop.cad.lineNumberColour > 0) return shop.cad.lineNumberColour;
    return column.limit == 0 || isTypedLength(line, column.field) ? colors.mark : colors.fore;
}

ColorValue popupDimensionColor(const BarlineRecord& line, Dim dim, const GridColors& colors) {
    return dimensionColor(line, dim, black, colors.alert);
}

} // namespace torvik
