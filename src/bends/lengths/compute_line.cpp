#include "bends/lengths/compute_line.h"

#include "bends/catalogue/bend_types.h"
#include "bends/deduction/deduction.h"
#include "bends/lengths/dependent_dims.h"
#include "bends/lengths/tag_length.h"
#include "core/lengths/conversion.h"
#include "core/lines/dimension_rules.h"
#include "core/lines/line_kinds.h"
#include "core/numbers/whole_numbers.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"

#include <algorithm>

namespace torvik {
namespace {

using enum Dim;

/// The line with its dependent dimensions, rounded as the tag length is to see them.
ComputeResult deriveDimsForLine(BarlineRecord line, std::optional<Dim> wanted, Units units, const Shop& shop,
                                const SpiralTurnsQuestion& mayChangeTurns) {
    const int barNumber = sizeModeConvert(barSizeNumber(line.szGr), units);
    Derivation bar{line.typ, WorkingDims(line.dim), barNumber, units, shop, wanted, mayChangeTurns};
    deriveTypeDims(bar);

    if (bar.code != BendCode(line.typ)) line.typ = bar.code.text();
    line.dim = bar.dims.values();
    if (units.metric() && shop.settings.metricRound5mm) {
        for (const Dim letter : allDims) {
            if (!dimEscapesMetricRounding(line.typ, letter)) line.dim[letter] = roundDownToFive(line.dim[letter]);
        }
    }
    return {line, bar.badTriangle, std::move(bar.notices)};
}

/// What the bends take out of the tag length, in the job's unit. A spiral's tag length is its true length already.
Length bendDeduction(const BendCode& code, const BarlineRecord& line, Units units, const Shop& shop) {
    if (isRoundSpiralType(code) || shop.settings.noBendDeduction) return 0;
    return bendDeductionCompute(code, barSizeNumber(line.szGr), line.dim, line.tagLen, units, shop).length;
}

/// A type that nobody knows has only the lengths that the detailer gave it: they are filled in, never replaced. The
/// bends take no more than the tag length holds: a bar with no length yet, or hooks longer than it, has no cut length.
void computeBentLengths(BarlineRecord& line, Units units, const Shop& shop) {
    const BendCode code = line.typ;
    const bool known = isKnownBendType(code, shop);
    if (!line.tagLenEntered && (known || line.tagLen == 0)) {
        line.tagLen = tagLength(code, line.dim, line.szGr, units, shop).value_or(line.tagLen);
    }
    if (!line.cutLenEntered && (known || line.cutLen == 0)) {
        line.cutLen = narrowToInt32(
            std::max<std::int64_t>(0, std::int64_t{line.tagLen} - bendDeduction(code, line, units, shop)));
        line.typ = code.text();
    }
}

} // namespace

ComputeResult computeBarLineLengths(const BarlineRecord& line, Units units, const Shop& shop,
                                    const SpiralTurnsQuestion& mayChangeTurns) {
    const bool bent = lineIsBent(line);
    ComputeResult result =
        bent ? deriveDimsForLine(line, std::nullopt, units, shop, mayChangeTurns) : ComputeResult{line};
    BarlineRecord& computed = result.line;
    if (bent) {
        computeBentLengths(computed, units, shop);
    } else {
        computed.tagLenEntered = false;
        computed.cutLenEntered = false;
    }
    if (computed.tagLen == 0 && computed.cutLen > 0) computed.tagLen = computed.cutLen;
    if (shop.settings.metricRound5mm) roundMetricLineLengths(computed, units);
    return result;
}

ComputeResult computeBarLine(const BarlineRecord& line, Units units, const Shop& shop, Prompter& prompter) {
    ComputeResult result = computeBarLineLengths(
        line, units, shop, [&](int typed, int computed) { return askToChangeSpiralTurns(typed, computed, prompter); });
    for (const LengthNotice notice : result.notices) showLengthNotice(notice, prompter);
    return result;
}

std::optional<Length> deriveDimension(const BarlineRecord& line, Dim wanted, Units units, const Shop& shop) {
    if (!lineIsBent(line)) return std::nullopt;
    BarlineRecord cleared = line;
    cleared.dim[wanted] = 0;
    const Length derived = deriveDimsForLine(cleared, wanted, units, shop, {}).line.dim[wanted];
    return derived > 0 ? std::optional(derived) : std::nullopt;
}

Length arcDimOfLine(const BarlineRecord& line, Units units) {
    const BendCode code = BendCode(line.typ).upper();
    const Dimensions& d = line.dim;
    if (code.is("9 9A 9B 9E 9G 9H 9M 37") && (d[B] == 0 || d[O] == 0 || d[H] == 0 || d[R] == 0)) return 0;
    return lenToQuarters(code.is("9 9A 37") ? d[H] : d[O], units);
}

} // namespace torvik
