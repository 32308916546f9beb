/*
 * Counts the ties that a list of spacings places along a span, and supplies the help text for
 * typing one. readSpacings splits the entry into counted groups and an optional R spacing;
 * tieCountFromSpacings then walks the span, using up its length group by group.
 */
#include "bends/entry/span_spacing.h"

#include <algorithm>
#include <optional>

#include "core/lengths/length_entry.h"
#include "core/lengths/length_text.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/text/text.h"

namespace torvik {
namespace {

struct SpacingGroup {
    int count = 0;
    Length spacing = 0;
};

struct Spacings {
    std::vector<SpacingGroup> groups;
    Length rest = 0; ///< The spacing of the R group; 0 without one.
};

// The text keeps its first comma while R is looked for, so that ",R" is also found when R is the
// first group. REM@24", R@24" and R24" all come to the same form.
std::optional<Spacings> readSpacings(std::string_view entry, Units units, const Shop& shop) {
    const auto spacingOf = [&](std::string_view text) {
        return lengthOfText(inchesTextQuarters(text, units, shop), units, shop);
    };
    std::string text = replaceAll(replaceAll(upperCase(entry), " ", ""), "REM", "R");
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos || comma + 1 == text.size()) return std::nullopt;
    text = replaceAll(text.substr(comma), ",R@", ",R");

    Spacings spacings;
    if (const std::size_t rest = text.find(",R"); rest != std::string::npos) {
        spacings.rest = spacingOf(text.substr(rest + 2));
        text.resize(rest);
    }
    for (const std::string& group : split(safeMid(text, 2), ',')) {
        // An empty group ends the list; whatever follows it is not read.
        if (group.empty()) break;
        const std::size_t at = group.find('@');
        if (at == std::string::npos || at == 0) return std::nullopt;
        spacings.groups.push_back({leadingWholeNumber(group.substr(0, at)), spacingOf(group.substr(at + 1))});
    }
    return spacings;
}

} // namespace

std::string spanSpacingHelpText() {
    // A raw string shows its line breaks and indentation as they stand here, and a closing
    // parenthesis directly followed by a quote would end it.
    return R"(Enter span, spacing (separate with comma)

NOTE 1: You might need to subtract either clearance and/or 2 x one-half Spacing from the span length.
For instance, if Span is 25-7, spacing 5" from each end of beam, 25-7 minus 2 x 1/2 x 5" = 25-2

NOTE 2:  If you are coming in from each end of a beam, then
you should double the initial tie quantities.
For instance, instead of 25-2,1@6",6@12",R@24", you
should type 25-2,2@6",12@12",R@24"


Add the letter N and this spacing will automatically get put in the Note field


Example A:  112-0,8"N

Example B:  112-0,1-6

OR you can enter this way:

Example C:  25.2,1@6",6@12",R@24"

OR the span can be the sum of several lengths:

Example D: 23-6 + 10-0 + 5-8 + 11-10 , 8"

For any Formula other than the sum of lengths,
you must enclose each length in Square Brackets [ ]

Example E:  48D + 1.33 x ( [23-6] + [10-0] - [0-6] ),8"

For multiple span/spacing intervals, separate with a semicolon ;

Example F:  112-0,8";85-8,12"

)";
}

int tieCountFromSpacings(std::string_view entry, Length span, Units units, const Shop& shop) {
    std::optional<Spacings> spacings = readSpacings(entry, units, shop);
    if (span <= 0 || !spacings) return 0;
    // The empty group added at the end stands for R: the loop below gives it the rest spacing and
    // an unlimited count.
    spacings->groups.emplace_back();

    // For 25-2,2@6",12@12",R@24" over 302 inches: the first tie, then 2 leave 290, 12 leave 146
    // and 6 leave 2. That makes 21, and the last 2 inches add a closing tie, 22.
    std::int64_t ties = 1;
    Length left = span;
    for (SpacingGroup group : spacings->groups) {
        if (group.count <= 0 || group.spacing <= 0) group = {INT32_MAX, spacings->rest};
        // Without an R spacing the count stops at the groups given, and no closing tie is added.
        if (group.spacing <= 0) break;
        const int fitting = std::min(group.count, left / group.spacing);
        ties += fitting;
        left -= fitting * group.spacing;
        // A group that does not fit in full uses up the span, so later groups are not tried.
        if (fitting < group.count) return narrowToInt32(left > 0 ? ties + 1 : ties);
    }
    return narrowToInt32(ties);
}

} // namespace torvik
