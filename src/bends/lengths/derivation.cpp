/*
 * Tries a table of rules from the top and applies those that match the bar until one stops; curved
 * and overall dimensions are both derived through it.
 */
#include "bends/lengths/derivation.h"

#include <string>

namespace torvik {

Then applyRules(std::span<const DerivationRule> rules, Derivation& bar) {
    // Taken once, so a rule that changes the code and goes on would still be followed by matches
    // on the old number.
    const BendCode number = std::to_string(bar.typeNumber());
    for (const auto& [types, apply] : rules) {
        const bool matches =
            bar.code.is(types.codes) || number.is(types.numbers) || (types.family && types.family(bar.code));
        if (matches && apply(bar) == Then::Stop) return Then::Stop;
    }
    return Then::GoOn;
}

} // namespace torvik
