/*
 * Adds the shop's own bend types to the built-in ones, and uses that knowledge to mark bars that
 * need a sketch.
 */
#include "bends/catalogue/bend_types.h"

#include "core/shop.h"
#include "core/text/text.h"

#include <algorithm>

namespace torvik {

const CustomBendTypeRecord* findCustomType(const BendCode& code, const Shop& shop) {
    // A blank code is a straight bar and must not match a custom record whose code is empty.
    if (code.blank()) return nullptr;
    for (const CustomBendTypeRecord& custom : shop.customBendTypes) {
        // With duplicate codes, the first record in the shop's list wins.
        if (sameText(custom.typeCode, code.text())) return &custom;
    }
    return nullptr;
}

bool isKnownBendType(const BendCode& code, const Shop& shop) {
    return isBuiltInBendType(code) || findCustomType(code, shop) != nullptr;
}

std::string_view arcTypeName(const Shop& shop) {
    return shop.settings.alternateBendSet ? "9A" : "37";
}

bool isNoneOrBlank(std::string_view text) {
    return isBlank(text) || sameText(text, "NONE");
}

std::string specialBendTypeNote(std::string_view text, const Dimensions& dims, const BendCode& code, Dim printed,
                                const Shop& shop) {
    // True only when A is filled and every other dimension is 0; a bar with no dimensions fails
    // too.
    const bool onlyA =
        std::ranges::all_of(allDims, [&](Dim letter) { return (dims[letter] != 0) == (letter == Dim::A); });
    // Asking for A as the printed letter keeps the note off the bar's other dimensions.
    const bool sketched =
        printed == Dim::A && shop.settings.specialBendNoteOn && onlyA && !code.blank() && !isKnownBendType(code, shop);
    return std::string(text) + (sketched ? "   Special Bend Type - See special sketch" : "");
}

} // namespace torvik
