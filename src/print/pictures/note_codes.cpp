/*
 * Cuts parts out of short note codes: a text without the underscores at its end, or the digits
 * before a dash.
 */
#include "print/pictures/note_codes.h"

#include "core/text/text.h"

namespace torvik {

std::string trimTrailingUnderscores(std::string_view text) {
    while (text.ends_with('_')) text.remove_suffix(1);
    return std::string(text);
}

std::string digitsBeforeDash(std::string_view note) {
    const std::string rest = safeMid(note, 3);
    const std::size_t dash = rest.find('-');
    if (dash == std::string::npos) return {};
    std::size_t start = dash;
    while (start > 0 && isDigit(rest[start - 1])) --start;
    // Empty when no digit touches the dash, as in "T 12A-3".
    return rest.substr(start, dash - start);
}

} // namespace torvik
