#include "cad/detailers/column_section.h"

#include "barlist/functions/columns/bar_positions.h"
#include "barlist/functions/element_inputs.h"
#include "core/sizes/nominal_diameter.h"

namespace torvik {

std::vector<CircleShape> columnBarsInSection(const BarlineRecord& column, Point base, Units units, const Shop& shop) {
    const ColmInputs inputs = colmInputsUnpack(column, units, shop);
    if (inputs.n < 2 || inputs.m < 2) return {};
    const ColumnSection section{inputs.x,
                                inputs.y,
                                inputs.n,
                                inputs.m,
                                inputs.secondQuantity,
                                inputs.tieClearance,
                                inputs.ties.size,
                                inputs.wBeam.empty() ? 0 : inputs.wBeamClearance};
    const double divisor = units.imperial() ? 4.0 : 1.0;
    std::vector<CircleShape> bars;
    for (const ColumnBarPosition& bar : colmBarPositions(section, units)) {
        const int size = bar.secondBar ? inputs.second.size : inputs.first.size;
        bars.push_back({{base.x + bar.x / divisor, base.y + bar.y / divisor}, lengthToDrawingUnits(size, units) / 2});
    }
    return bars;
}

} // namespace torvik
