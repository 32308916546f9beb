/*
 * Holds the steps that list commands share: cutting a typed range to the list, naming it in a
 * title and having it confirmed. Deleting builds on the plain confirmation and adds louder
 * questions as the range grows.
 */
#include "barlist/commands/line_range.h"

#include "core/doors/prompter.h"

#include <fmt/core.h>

#include <algorithm>

namespace torvik {
namespace {

struct FurtherWarning {
    int aboveLines;
    int errorSounds;
    std::string_view ending;
};

// Has to stay in ascending order of lines, because the loop in confirmDeleteLines stops at the
// first limit that is not exceeded.
constexpr FurtherWarning deleteWarnings[] = {
    {50, 1, "!\n\nAre you SURE you are SURE"},
    {200, 2, "!!!\n\nAre you SURE you are SURE you are SURE"},
};

} // namespace

LineRange limitedTo(const BarList& list, LineRange lines) {
    // The ends are limited separately: in a list of 30 lines, 40 thru 50 becomes 40 thru 30.
    return {std::max(lines.first, 1), std::min(lines.last, list.size())};
}

std::string lineRangeTitle(LineRange lines, std::string_view action) {
    return fmt::format(" Lines  {} thru {}, {}", lines.first, lines.last, action);
}

bool confirmListCommand(const std::string& title, Prompter& prompter) {
    return prompter.askYes(
        {.title = title, .text = "Are you SURE", .defaultAnswer = Answer::No, .asked = Asked::Always});
}

bool confirmDeleteLines(LineRange lines, Prompter& prompter) {
    const std::string title = fmt::format("Delete Lines  {} thru {}", lines.first, lines.last);
    if (!confirmListCommand(title, prompter)) return false;
    // Both ends count, so 5 thru 12 is 8 lines.
    const int count = lines.last - lines.first + 1;
    for (const FurtherWarning& warning : deleteWarnings) {
        if (count <= warning.aboveLines) break;
        for (int i = 0; i < warning.errorSounds; ++i) prompter.playErrorSound();
        if (!prompter.askYes({title, fmt::format("You are about to Delete {} lines{}", count, warning.ending),
                              Icon::Error, Buttons::YesNo, Answer::No}))
            return false;
    }
    return true;
}

} // namespace torvik
