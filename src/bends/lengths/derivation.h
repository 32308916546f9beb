#pragma once

#include "bends/catalogue/bend_code.h"
#include "bends/catalogue/working_dims.h"
#include "bends/lengths/length_notice.h"

#include <optional>
#include <span>
#include <vector>

namespace torvik {

struct Shop;

/// One bent bar while the dimensions that follow from the others are being worked out.
struct Derivation {
    BendCode code; ///< the arc rules change it between 9 and 37
    WorkingDims dims;
    int barNumber = 0; ///< the imperial one, whatever the job's size mode
    Units units;
    const Shop& shop;
    std::optional<Dim> wanted; ///< the one dimension that the detailer has cleared and asked for
    SpiralTurnsQuestion mayChangeTurns;

    bool keepCEmpty = false; ///< an empty sloped leg C is a crank left out, not one to be worked out
    bool badTriangle = false;
    std::vector<LengthNotice> notices;

    /// The number by which a type takes the rules of its family: 3A those of 3. 12C and 5B belong to none.
    int typeNumber() const { return code.is("12C 5B") ? 0 : code.number(); }

    /// In quarter-inches in metric jobs too, as the lengths on file have it.
    double barDiameter() const { return barNumber * 4 / 8.0; }
};

/// The types that a rule is for: by exact code, by type number, or by a family test.
struct TypeSet {
    CodeList codes;
    CodeList numbers;
    bool (*family)(const BendCode&) = nullptr;
};

constexpr TypeSet numbered(CodeList numbers) {
    return {.numbers = numbers};
}

enum class Then { GoOn, Stop };

struct DerivationRule {
    TypeSet types;
    Then (*apply)(Derivation&);
};

/// Applies the rules that match the bar's type, in order, until one says to stop.
Then applyRules(std::span<const DerivationRule> rules, Derivation& bar);

} // namespace torvik
