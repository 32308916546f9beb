/*
 * Fills one empty dimension of a bent line with a default, mostly a standard hook for its bar
 * size. The sources are tried in order: the shop's own type, a hook borrowed from another type,
 * the copied leg of 4A, and last the general hook rules, which run only if the shop has hook
 * defaults switched on. Two lookups stand beside this: the triangle in which a letter is an
 * offset, and the hook of a stirrup.
 */
#include "bends/letters/default_dimensions.h"

#include "bends/catalogue/bend_types.h"
#include "bends/catalogue/standard_hooks.h"
#include "bends/letters/letters.h"
#include "core/lines/line_kinds.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/records/barline_record.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"

#include <cstdlib>

namespace torvik {
namespace {

using enum Dim;

/// A leg that is as long as a standard hook of another type.
struct BorrowedHook {
    // In a line of type `code`, the dimension `dim` takes the standard `hook` of `ofType`: the E
    // of an SPS is as long as the A of an S3.
    CodeList code;
    Dim dim;
    Dim hook;
    std::string_view ofType;
};

constexpr BorrowedHook borrowedHooks[] = {
    {"SPS", E, A, "S3"}, {"SPS", F, A, "S3"}, {"B2A", O, A, "S4"}, {"B12", K, A, "S4"}, {"B17", K, J, "S8"},
};

/// Stirrups and ties whose two hooks are meant to be alike.
constexpr CodeList matchingHookTypes = "S1 S2 S3 S4 S5 S6 S7 S8 S9 T1 T2 T4 T7 T7D T7E T11 T12 T13";
// With A at 20, a standard G of 18 is replaced by 20, while one of 15 differs by 5 and stays.
constexpr Length hookMatchTolerance = 4;

/// The end legs of T22 to T24 are short stubs, whatever the bar size.
constexpr Length stubLength = 7;

/// The hook rules, for one line.
class LineHooks {
public:
    // The hook A is read once, here, so A must be filled in before the rules are built for G if
    // the two are to match.
    LineHooks(const BarlineRecord& line, Units units, const Shop& shop)
        : code_(line.typ), firstHook_(line.dim[A]), size_(barSizeNumber(line.szGr)), units_(units), shop_(shop) {}

    Length standard(Dim dim, const BendCode& code) const {
        return standardHookDim(dim, code, size_, false, units_, shop_);
    }

    /// Nothing when the dimension is no hook in this type.
    std::optional<Length> hook(Dim dim) const {
        if ((dim == A || dim == G) && !code_.is("T3")) return endHook(dim);
        if ((dim == J && jIsHookWidth()) || (dim == H && hIsHookDepth())) return standard(dim, code_);
        if (dim == R && code_.is("S9E")) return standard(A, "S4");
        return std::nullopt;
    }

private:
    Length endHook(Dim dim) const {
        // T22 has a stub at both ends, T23 and T24 only at G; their A is a standard hook.
        if (dim == A ? code_.is("T22") : code_.is("T22 T23 T24")) return stubLength;
        const Length hook = standard(dim, code_);
        const bool nearFirst = dim == G && firstHook_ > 0 && std::abs(hook - firstHook_) <= hookMatchTolerance;
        return nearFirst && code_.is(matchingHookTypes) ? firstHook_ : hook;
    }

    // In the types left out here J has another use, such as the pitch of a repeating bar or an
    // offset of a triangle.
    bool jIsHookWidth() const {
        return !isThreeSeriesType(code_) && !code_.numberIs("19 34") && !code_.is("S4A T7A T14 T18 S9E");
    }

    bool hIsHookDepth() const {
        const std::string& text = code_.text();
        return (text.starts_with('S') || text.starts_with('T') || code_.is("B11 B16")) && !code_.is("T24");
    }

    BendCode code_;
    Length firstHook_;
    int size_;
    Units units_;
    const Shop& shop_;
};

} // namespace

// Writes the default straight into the line, and only over a 0. The result is true for the 4A copy
// and the general hook rules; a value from a shop's type or a borrowed hook is also stored but
// returns false, so false does not mean that the line is unchanged.
bool defaultDimension(Dim dim, BarlineRecord& line, Units units, const Shop& shop) {
    const BendCode code = line.typ;
    Length& value = line.dim[dim];
    if (!lineIsBent(line) || value != 0 || !bendTypeUsesDim(code, dim, shop)) return false;

    const LineHooks hooks(line, units, shop);
    if (findCustomType(code, shop)) {
        value = hooks.standard(dim, code);
        // A shop's type without a standard value for this letter goes on to the built-in rules
        // below.
        if (value != 0) return false;
    }
    for (const BorrowedHook& row : borrowedHooks) {
        if (row.dim != dim || !code.is(row.code)) continue;
        value = hooks.standard(row.hook, row.ofType);
        return false;
    }
    if (dim == F && code.is("4A")) {
        value = line.dim[B];
        return true;
    }
    const std::optional<Length> hook = shop.settings.hookDefaults ? hooks.hook(dim) : std::nullopt;
    value = hook.value_or(0);
    return hook.has_value();
}

// Gives the first triangle of the type that has the letter as an offset. A letter that is only a
// slope finds nothing.
std::optional<RightTriangle> findTriangleForLetter(const BendCode& code, Dim dim, const Shop& shop) {
    for (const RightTriangle& triangle : rightTrianglesOfType(code, shop)) {
        if (triangle.first == dim || triangle.second == dim) return triangle;
    }
    return std::nullopt;
}

Length stirrupHookDim(std::string_view sizeText, bool useT1, Units units, const Shop& shop) {
    // The bar size is the number at the front of the text, rounded to a whole one; `useT1` both
    // picks the type and is passed on to the hook lookup.
    return standardHookDim(A, useT1 ? "T1" : "T2", roundHalfEven(leadingNumber(sizeText)), useT1, units, shop);
}

} // namespace torvik
