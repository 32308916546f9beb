/*
 * Reads, writes and tests the first column through one shop setting, fColumnIsRel, which picks
 * either the F text or the release as the field in use. The release is kept as a number, so its
 * characters are converted on the way in and out.
 */
#include "core/lines/f_column.h"

#include "core/records/barline_record.h"
#include "core/shop.h"
#include "core/text/char_codes.h"

namespace torvik {

bool lineRelOrFIsEmpty(const BarlineRecord& line, const Shop& shop) {
    return shop.cad.fColumnIsRel ? line.fColumnRelease == 0 : line.fab.blank();
}

std::string lineRelOrFText(const BarlineRecord& line, const Shop& shop) {
    return shop.cad.fColumnIsRel ? charsFromNumber(line.fColumnRelease) : std::string(line.fab.raw());
}

void setLineRelOrF(BarlineRecord& line, std::string_view text, const Shop& shop) {
    if (shop.cad.fColumnIsRel)
        line.fColumnRelease = numberFromChars(text);
    else
        line.fab = text;
}

// Takes no shop, so it empties both fields and leaves no value behind in the one not in use.
void clearLineRelOrF(BarlineRecord& line) {
    line.fab = "";
    line.fColumnRelease = 0;
}

std::string relColumnPrompt(std::string_view text, const Shop& shop) {
    if (!shop.cad.fColumnIsRel) return std::string(text);
    return replaceAll(replaceAll(text, "F Col", "REL Col"), "F col", "REL Col");
}

std::string relFieldPrompt(std::string_view text, const Shop& shop) {
    if (!shop.cad.fColumnIsRel) return std::string(text);
    return replaceAll(replaceAll(text, "F Field", "REL Field"), "F field", "REL Field");
}

} // namespace torvik
