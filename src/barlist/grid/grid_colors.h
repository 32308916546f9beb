#pragma once

#include "barlist/grid/grid_layout.h"
#include "core/text/colors.h"

namespace torvik {

/// The colours of the bar-list grid: blue, black or white as the shop likes it, and cyan for accessories.
struct GridColors {
    ColorValue back = 0;
    ColorValue fore = 0;
    ColorValue mark = 0;  ///< Locked cells, typed lengths and critical dimensions.
    ColorValue alert = 0; ///< Critical dimensions in the pop-up.
    ColorValue panel = 0; ///< Behind the line whose dimensions are in the pop-up.
    std::optional<ColorValue> currentRow;
};

GridColors gridColors(GridMode mode, const Shop& shop);
/// The recut columns stand out in cyan, whatever the colours of the rest.
GridColors recutColumnColors(const GridColors& grid);
bool isRecutField(Field field);

ColorValue cellTextColor(const BarlineRecord& line, const BarColumn& column, const GridColors& colors,
                         const Shop& shop);
ColorValue popupDimensionColor(const BarlineRecord& line, Dim dim, const GridColors& colors);

} // namespace torvik
