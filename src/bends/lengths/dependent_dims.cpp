#include "bends/lengths/dependent_dims.h"

#include "bends/catalogue/bend_types.h"
#include "bends/lengths/curved_rules.h"
#include "bends/lengths/overall_rules.h"
#include "bends/lengths/triangle_pass.h"
#include "core/numbers/formula.h"
#include "core/shop.h"

#include <algorithm>

namespace torvik {
namespace {

using enum Dim;

/// Either flat of an offset bar, when asked for, is what the other and the crank leave of O.
void deriveAskedFlat(Derivation& bar) {
    if ((bar.wanted != B && bar.wanted != D) || !bar.code.isAnyCase("27 33 5 5A 6 6A 6F")) return;
    WorkingDims& d = bar.dims;
    const Dim other = bar.wanted == B ? D : B;
    const double rest = d[O] - d[other] - d[K];
    if (d.given(other, K) && rest > 0) d.set(*bar.wanted, rest);
}

void fillOppositeSides(Derivation& bar) {
    WorkingDims& d = bar.dims;
    if (bar.shop.settings.t1GFromA) d.fillFrom(G, A);
    d.fillFrom(D, B);
    d.fillFrom(E, C);
    if (bar.code.is("T1A")) d.fillFrom(F, B);
}

/// Formulas such as "B=AX2". They run twice, so that one may use a letter that a later one derives.
void applyCustomFormulas(WorkingDims& dims, const CustomBendTypeRecord& custom) {
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& entry : custom.dimFormulas) {
            const std::string formula = trimUpper(entry);
            const auto target = formula.size() >= 3 && formula[1] == '=' ? dimOfLetter(formula[0]) : std::nullopt;
            if (!target) continue;
            const Length value = nearestLength(evaluateFormula(formula.substr(2), dims.values())).value_or(0);
            if (value != 0) dims.set(*target, value);
        }
    }
}

void applyTypeRules(Derivation& bar) {
    if (bar.code.is("CX") && bar.shop.settings.pieceMarkMode && bar.dims.empty(C)) {
        bar.dims.set(C, bar.dims[B] * tradePi);
        return;
    }
    if (bar.code.is("T1 T1A T2")) fillOppositeSides(bar);
    completeTriangles(bar);

    if (const CustomBendTypeRecord* custom = findCustomType(bar.code, bar.shop)) {
        applyCustomFormulas(bar.dims, *custom);
    } else if (deriveCurvedDims(bar) == Then::GoOn) {
        deriveOverallDims(bar);
    }
}

} // namespace

float relativeDifference(double first, double second) {
    const double larger = std::max(first, second);
    return first == second || larger == 0 ? 0 : toSingle((larger - std::min(first, second)) / larger);
}

void deriveTypeDims(Derivation& bar) {
    const double typedOverall = bar.dims[O];
    deriveAskedFlat(bar);
    applyTypeRules(bar);

    // The overall length on the drawing holds against the rounding of the legs.
    if (typedOverall > 0 && relativeDifference(typedOverall, bar.dims[O]) <= 0.01F) bar.dims.set(O, typedOverall);
}

} // namespace torvik
