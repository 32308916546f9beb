/*
 * Puts one code on a range of lines, or takes it off, in whichever field the shop's F column
 * stands for. The code is checked first, then the range is cut to the list and confirmed, and only
 * then are lines changed. When adding would meet codes that are already there, one further
 * question settles the whole range.
 */
#include "barlist/commands/f_column_codes.h"

#include "core/doors/prompter.h"
#include "core/lines/f_column.h"
#include "core/shop.h"

#include <fmt/core.h>

#include <algorithm>

namespace torvik {
namespace {

Answer askToReplaceCodes(LineRange range, const std::string& code, const Shop& shop, Prompter& prompter) {
    const std::string text = fmt::format("WARNING: some of these line(s) already have an F field code\n\n\n"
                                         "YES = Replace any pre-existing F field codes with new code {0}\n\n"
                                         "NO = Skip over existing codes, set only empty F field codes with {0}\n\n"
                                         "CANCEL = Take no action at this point\n\n",
                                         code);
    return prompter.ask({lineRangeTitle(range, "Add letter " + code), relFieldPrompt(text, shop), Icon::Warning,
                         Buttons::YesNoCancel, Answer::No});
}

} // namespace

std::size_t fColumnWidth(const Shop& shop) {
    return shop.cad.fColumnIsRel ? 4 : 2;
}

ListCommandResult setFColumnAsk(BarList& list, const FCodeRequest& request, const Shop& shop, Prompter& prompter) {
    // Spaces go from anywhere in the code, so "A B" counts as "AB" when its width is tested.
    const std::string code = trimNulls(replaceAll(request.code, " ", ""));
    if (code.empty() || code.size() > fColumnWidth(shop)) {
        prompter.tell({"", code + " is an Invalid Fab Code. Must cancel."});
        return {};
    }
    // Limited before the question, so that the title names the lines that will really be touched.
    const LineRange range = limitedTo(list, request.lines);
    if (!confirmListCommand(lineRangeTitle(range, (request.add ? "Add digit(s) " : "Remove digit(s) ") + code),
                            prompter))
        return {};

    const std::span<BarlineRecord> lines = list.rangeToChange(range.first, range.last);
    if (!request.add) {
        // Removes a code only where it is the line's whole entry: taking off "A" leaves a line
        // with "AB" alone.
        for (BarlineRecord& line : lines)
            if (sameText(lineRelOrFText(line, shop), code)) clearLineRelOrF(line);
        return {.showLine = range.first};
    }

    const auto isEmpty = [&shop](const BarlineRecord& line) { return lineRelOrFIsEmpty(line, shop); };
    // With nothing to overwrite, No already means filling every line, so the question is left out.
    const Answer replace =
        std::ranges::all_of(lines, isEmpty) ? Answer::No : askToReplaceCodes(range, code, shop, prompter);
    if (replace == Answer::Cancel) {
        prompter.tell({"F code replacement", "Operation Cancelled: No Action Taken"});
        return {};
    }
    // Yes writes to all lines of the range, No only to the empty ones.
    for (BarlineRecord& line : lines)
        if (replace == Answer::Yes || isEmpty(line)) setLineRelOrF(line, code, shop);
    return {.showLine = range.first};
}

} // namespace torvik
