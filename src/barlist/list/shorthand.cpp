/*
 * Expands the short codes in comment text by plain replacement, the shop's notes first and the
 * fractions last, so that a fraction code inside a note is turned too.
 */
#include "barlist/list/shorthand.h"

#include "core/shop.h"

namespace torvik {
namespace {

std::string markText(char mark) {
    // A glyph that is not set gives an empty string, so its code vanishes from the text and no
    // null character gets in.
    return mark == '\0' ? std::string() : std::string(1, mark);
}

} // namespace

std::string fractionCodes(std::string_view text, const Shop& shop) {
    std::string result = replaceAll(text, "1/4%%", markText(shop.cad.fractionQuarterGlyph));
    result = replaceAll(result, "1/2%%", markText(shop.cad.fractionHalfGlyph));
    return replaceAll(result, "3/4%%", markText(shop.cad.fractionThreeQuarterGlyph));
}

std::string shorthandMaybe(std::string_view text, const Shop& shop) {
    std::string result(text);
    if (shop.settings.commentShorthand) {
        // Counts up with the notes, in order: a "\3" inside the first note is still written out by
        // a later pass, but a "\1" inside the third is not.
        char digit = '1';
        for (const std::string& note : shop.settings.commentShorthandTexts)
            result = replaceAll(result, std::string{'\\', digit++}, note);
    }
    return fractionCodes(result, shop);
}

} // namespace torvik
