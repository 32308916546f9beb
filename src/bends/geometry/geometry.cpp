/*
 * Builds the path from which a bar is drawn, in whole millimetres. A barline becomes a ShapeInput,
 * and pathOfShape sends it to a custom type's record or to the built-in shapes; both end in a
 * planar path, a spatial path or, for built-in spirals, a helix. Dimensions stay in the job's unit
 * until the path is put together, so each route must convert exactly once. An empty result means
 * that there is nothing to draw.
 */
#include "bends/geometry/geometry.h"

#include "bends/catalogue/bend_types.h"
#include "bends/catalogue/repeating_runs.h"
#include "bends/geometry/field_bends.h"
#include "bends/geometry/repeating_shapes.h"
#include "bends/geometry/spatial_shapes.h"
#include "bends/legs/custom_shape.h"
#include "bends/legs/shape_table.h"
#include "core/lengths/conversion.h"
#include "core/lines/held_dimensions.h"
#include "core/lines/line_kinds.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/records/barline_record.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/text/digits.h"
#include "core/text/pieces.h"
#include "core/text/text.h"

#include <algorithm>

namespace torvik {
namespace {

/// The pitch of the close-wound turns at the ends of a helix.
constexpr int closeWoundPitchMm = 50;
// Sizes listed after this many entries of the setting are not looked at.
constexpr int allowedSizeEntries = 20;

int toMillimetres(int length, Units units) {
    return units.imperial() ? quartersToMm(length) : length;
}

MeasuredBar inMillimetres(const MeasuredBar& bar, Units units, const Shop& shop) {
    Dimensions dims;
    for (const Dim dim : allDims) dims[dim] = toMillimetres(bar[dim], units);
    return {dims, toMillimetres(bar.barDiameter(), units), shop};
}

std::optional<BarPath> planarPath(std::optional<LegSequence> legs, const ShapeInput& shape, Units units) {
    if (!legs) return std::nullopt;
    // Legs are converted one by one, so a straightened leg is a sum of lengths already rounded.
    for (Leg& leg : *legs) leg.length = toMillimetres(leg.length, units);
    // Straightening leaves end legs without a length, which is why the trimming comes after it.
    legs = withFieldBendsStraightened(std::move(*legs), shape.fieldBentLegs);
    if (!legs) return std::nullopt;

    if (shape.code.is("84")) {
        // The drawing of 84 counts on all six of its legs.
        trimFirstLegs(*legs);
        straightenLastLeg(*legs);
    } else {
        trimEndLegs(*legs);
    }
    if (legs->empty()) return std::nullopt;
    return PlanarPath{std::move(*legs)};
}

std::optional<BarPath> spatialPath(const std::vector<Stride>& strides, Units units) {
    if (strides.empty()) return std::nullopt;
    const double mmPerUnit = units.imperial() ? mmPerInch / quartersPerInch : 1;
    // Rounds in the job's unit first and in millimetres second: 11.7 quarters become 12 and then
    // 76 mm, where converting directly would give 74.
    const auto whole = [&](double length) { return roundHalfEven(roundHalfEven(length) * mmPerUnit); };
    SpatialPath path;
    for (const Stride& stride : strides) {
        path.steps.push_back({stride.letter, whole(stride.x), whole(stride.y), whole(stride.z)});
    }
    return path;
}

std::optional<BarPath> helixPath(const MeasuredBar& bar, Units units) {
    // D holds the number of all turns, three of which are close-wound: two at the start and one at
    // the end. With 10 turns, 7 have the pitch from C; fewer than 3 give no path.
    const int pitchedTurns = countHeldIn(bar[Dim::D], units) - 3;
    if (pitchedTurns < 0 || pitchedTurns > mostRepeats) return std::nullopt;
    const int pitch = toMillimetres(bar[Dim::C], units);
    // B is the diameter. It is halved as a whole number, so 305 gives a radius of 152.
    return HelixPath{toMillimetres(bar[Dim::B], units) / 2,
                     {{2, closeWoundPitchMm}, {pitchedTurns, pitch}, {1, closeWoundPitchMm}}};
}

std::optional<BarPath> builtInPath(const ShapeInput& shape, const MeasuredBar& bar, Units units) {
    const BendCode& code = shape.code;
    const bool wound = shape.spirals == SpiralForm::Wound;
    if (code.is("SPR") && !wound) return std::nullopt;
    if (code.is("SP T99") && wound) return helixPath(bar, units);
    if (code.is(repeatingTypes)) return planarPath(repeatingLegs(code, bar, units), shape, units);

    // Type 25 leaves the plane unless the shop bends it square.
    std::optional<LegSequence> legs = builtInLegs(code, ShapeUse::Drawing, bar);
    // Strides are used only where the shape table has no legs for the code; a code found in
    // neither place ends as an empty result in planarPath.
    if (!legs && code.is(spatialTypes)) return spatialPath(spatialStrides(code, bar, units), units);
    return planarPath(std::move(legs), shape, units);
}

std::optional<BarPath> customPath(const CustomBendTypeRecord& record, const ShapeInput& shape, const MeasuredBar& bar,
                                  Units units, const Shop& shop) {
    const CustomShape custom(record);
    // A single dimension letter marks a straight bar. Its first bend code is still checked,
    // although it has no bend to describe.
    const std::string dimLetters = record.dimLetters.trimmed();
    const bool straight = dimLetters.size() == 1;
    const int bendCount = straight ? 1 : countOf(custom.letters()) - 1;
    if (bendCount < 1) return std::nullopt;

    bool leavesPlane = false;
    for (int bend = 0; bend < bendCount; ++bend) {
        const int bendCode = custom.bendCode(bend);
        // Codes 1 and 2 stay in the plane, 3 and 4 leave it; any other code on a bend means no
        // drawing.
        if (bendCode < 1 || bendCode > 4) return std::nullopt;
        leavesPlane = leavesPlane || bendCode > 2;
    }
    if (straight) return planarPath(builtInLegs("STR", ShapeUse::Drawing, bar), shape, units);

    // For the drawing, the angle formulas read millimetres.
    const MeasuredBar millimetres = inMillimetres(bar, units, shop);
    // The strides receive the bar in both units, and spatialPath converts the result from the
    // job's unit.
    if (leavesPlane) return spatialPath(customStrides(custom, dimLetters, bar, millimetres), units);
    // These legs are in millimetres already. Passing metric units keeps planarPath from converting
    // them a second time.
    return planarPath(custom.legs(millimetres), shape, units.with(LengthUnit::Metric));
}

// Only texts that are filled in need a code, and a record without any passes. Codes above 4 pass
// here too but are refused by customPath, so a type can pass and still give no path.
bool hasBendCodes(const CustomBendTypeRecord& record) {
    const std::size_t texts = CustomShape(record).textCount();
    for (std::size_t slot = 0; slot < texts; ++slot) {
        if (!record.geometryLines[slot].blank() && record.bendCodes[slot] < 1) return false;
    }
    return true;
}

std::string fieldBentLegsOf(const BarlineRecord& line) {
    std::string letters;
    for (const Dim dim : allDims) {
        if (holdOfDimension(dim, line.holdDims) == DimensionHold::FieldBent) letters += letterOf(dim);
    }
    return letters;
}

} // namespace

// The diameter is rounded to a whole unit of the job, a quarter inch when imperial.
ShapeInput shapeOfLine(const BarlineRecord& line, Units units) {
    return {line.typ, line.dim, fieldBentLegsOf(line), roundHalfEven(barDiameter(barSizeNumber(line.szGr), units))};
}

std::optional<BarPath> pathOfShape(const ShapeInput& shape, Units units, const Shop& shop) {
    // One dimension beyond the limit rules out the whole shape before anything is measured.
    if (std::ranges::any_of(allDims, [&](Dim dim) { return shape.dims[dim] > longestMeasurable; })) return std::nullopt;
    const MeasuredBar bar(shape.dims, shape.barDiameter, shop);
    // A custom type comes before a built-in one of the same code, and there is no falling back to
    // the built-in shape when its bend codes are incomplete.
    const CustomBendTypeRecord* custom = findCustomType(shape.code, shop);
    if (!custom) return builtInPath(shape, bar, units);
    return hasBendCodes(*custom) ? customPath(*custom, shape, bar, units, shop) : std::nullopt;
}

std::optional<BarPath> legSequenceGeometry(const BarlineRecord& line, Units units, const Shop& shop) {
    if (!barSizeAllowed(line.szGr, units, shop)) return std::nullopt;
    ShapeInput shape = shapeOfLine(line, units);
    // A straight line is drawn as type STR with its tag length as A, so it takes the same route as
    // bent ones.
    if (!lineIsBent(line)) {
        shape.code = "STR";
        shape.dims[Dim::A] = line.tagLen;
    }
    return pathOfShape(shape, units, shop);
}

bool isDrawableBendType(const BendCode& code, const Shop& shop) {
    if (const CustomBendTypeRecord* custom = findCustomType(code, shop)) return hasBendCodes(*custom);
    const BendCode upper = code.upper();
    // Special codes other than DTS are judged as typed, case included; the tests below use the
    // upper-cased code. A blank code counts as drawable.
    if (isSpecialTypeCode(upper) && !upper.is("DTS")) return isSpecialTypeCode(code);
    return code.blank() || upper.is(repeatingTypes) || upper.is(spatialTypes) || hasShapeRow(upper, ShapeUse::Drawing);
}

// Codes come in table order, followed by the repeating and the spatial types. One that appears in
// several lists is kept at its first place, and rows meant only for cutting are left out.
std::vector<std::string> builtInTypesWithPath() {
    std::vector<std::string> codes;
    const auto add = [&](std::string_view listed) {
        for (std::string& code : split(listed, ' ')) {
            if (std::ranges::find(codes, code) == codes.end()) codes.push_back(std::move(code));
        }
    };
    for (const ShapeRow* row : allShapeRows()) {
        if (row->terms.use != ShapeUse::Cut) add(row->codes);
    }
    add(repeatingTypes);
    add(spatialTypes);
    return codes;
}

bool bendTypeHasArc(const BendCode& code, const Shop& shop) {
    const CustomBendTypeRecord* custom = findCustomType(code, shop);
    // The same limit as in customPath: codes above 2 leave the plane. A custom type without one is
    // still looked up among the spatial types.
    if (custom && std::ranges::any_of(custom->bendCodes, [](int bendCode) { return bendCode > 2; })) return true;
    return code.isAnyCase(spatialTypes);
}

bool barSizeAllowed(std::string_view sizeText, Units units, const Shop& shop) {
    const std::string& allowed = shop.settings.allowedBarSizes;
    if (isBlank(allowed)) return true;

    const int size = roundHalfEven(leadingNumber(stripNonDigits(sizeText)));
    // The setting lists imperial bar numbers, so a size from another mode is converted before it
    // is compared.
    const int barNumber = units.sizes == SizeMode::Imperial ? size : sizeModeConvert(size, units);
    for (int entry = 1; entry <= allowedSizeEntries; ++entry) {
        const std::string listed = nthCommaField(allowed, entry);
        // A blank entry ends the list: in 4,5,,8 the 8 is never reached.
        if (isBlank(listed)) break;
        if (leadingNumber(listed) == barNumber) return true;
    }
    return false;
}

} // namespace torvik
