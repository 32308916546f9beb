/*
 * Finds the legs that a bar is cut from, in whole quarter-inches. legSequenceBending converts the
 * dimensions, has untrimmedLegs build the legs from a custom type or else from the built-in
 * tables, and then trims the ends.
 */
#include "bends/legs/cut_legs.h"

#include "bends/catalogue/bend_types.h"
#include "bends/legs/custom_shape.h"
#include "bends/legs/shape_table.h"
#include "core/lengths/conversion.h"

namespace torvik {
namespace {

std::optional<CutLegs> untrimmedLegs(const BendCode& code, const MeasuredBar& bar, int barSize, const Shop& shop) {
    if (const CustomBendTypeRecord* custom = findCustomType(code, shop)) {
        const CustomShape shape(*custom);
        // Fewer than two letters make no bend, but such a type still counts if its last text holds
        // an extra.
        if (shape.letters().size() < 2 && custom->geometryLines.back().blank()) return std::nullopt;
        return CutLegs{shape.legs(bar), customExtraInches(*custom, bar.dimensions(), barSize, shop)};
    }
    if (std::optional<LegSequence> legs = builtInLegs(code, ShapeUse::Cut, bar)) return CutLegs{std::move(*legs)};
    return std::nullopt;
}

} // namespace

std::optional<CutLegs> legSequenceBending(const BendCode& code, const Dimensions& dims, int barSize, Units units,
                                          const Shop& shop) {
    // Metric bars too take their angles from whole quarter-inches: stored cut lengths rest on it.
    Dimensions quarters;
    for (const Dim dim : allDims) quarters[dim] = lenToQuarters(dims[dim], units);
    // Tested after the conversion, so dimensions that all come to zero quarters count as none.
    if (quarters == Dimensions{}) return std::nullopt;

    std::optional<CutLegs> cut = untrimmedLegs(code, MeasuredBar(quarters, 0, shop), barSize, shop);
    // Trimming can leave no legs at all; the result is still returned, with its extra.
    if (cut) trimEndLegs(cut->legs);
    return cut;
}

} // namespace torvik
