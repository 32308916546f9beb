/*
 * Gives one way in to the question tables of all function codes. `promptsOf` picks the table, and
 * the lookup, the cell count and the label all go through it, so a new table has to be added there
 * or in `oneRowPrompts`. They rely on rows in rising order of input number: the lookup searches by
 * halves and the count reads the last row.
 */
#include "barlist/functions/prompts/prompt.h"

#include <algorithm>

#include <fmt/core.h>

#include "barlist/functions/prompts/prompt_rows.h"

namespace torvik {
namespace {

constexpr int labelWidth = 19;

/// With the zones switch at 1, the places of openings 5 and 6 hold four zones instead.
std::string panelZoneLabel(const BarlineRecord& panel, int input) {
    constexpr int firstZoneInput = 63;
    constexpr int lastZoneInput = 70;
    // The switch is input 62, and its own storage names the slot to read, so that prompt must stay
    // in the panel table and in a dimension slot.
    const bool zoned = panel.dim.slots[findPrompt(FunctionCode::Panl, 62)->storage.at] == 1;
    if (!zoned || input < firstZoneInput || input > lastZoneInput) return {};
    // Widths and distances alternate: input 65 is place 2 and gives "#2 ZONE WIDTH", input 66 the
    // distance of that zone.
    const int place = input - firstZoneInput;
    return place % 2 == 0 ? fmt::format("#{} ZONE WIDTH", place / 2 + 1) : "Zone Dist from LEFT";
}

} // namespace

std::span<const Prompt> promptsOf(FunctionCode code) {
    using namespace prompt_rows;
    switch (code) {
    case FunctionCode::Beam: return beamPrompts();
    case FunctionCode::Panl: return panlPrompts();
    case FunctionCode::Rang: return rangPrompts();
    case FunctionCode::Drpr: return drprPrompts();
    case FunctionCode::Colm: return colmPrompts();
    case FunctionCode::Fcon: return fconPrompts();
    case FunctionCode::Stif: return stifPrompts();
    case FunctionCode::Fpad: return fpadPrompts();
    default: return oneRowPrompts(code);
    }
}

const Prompt* findPrompt(FunctionCode code, int input) {
    const std::span<const Prompt> prompts = promptsOf(code);
    const auto found = std::ranges::lower_bound(prompts, input, {}, &Prompt::input);
    // The search stops at the first number not below the one asked for. Input 50 of a beam lands
    // on 51, hence the comparison.
    return found != prompts.end() && found->input == input ? &*found : nullptr;
}

int questionCount(FunctionCode code) {
    const std::span<const Prompt> prompts = promptsOf(code);
    if (prompts.empty()) return 0;
    const int last = prompts.back().input;
    if (!fcnIndexIsElementOrRang(code)) return last;
    // A beam ends at 74 and gets 75 cells.
    return last > 50 ? 75 : 50;
}

std::string promptLabel(const BarlineRecord& line, int input) {
    using enum FunctionCode;
    const FunctionCode code = functionCodeOf(line);
    const Prompt* prompt = findPrompt(code, input);
    // An unused number inside the pop-up shows "-", one beyond it an empty label.
    std::string label(prompt ? prompt->label : input < questionCount(code) ? "-" : "");
    if (!fcnIndexIsElementOrRang(code)) return label;

    if (const std::string zone = code == Panl ? panelZoneLabel(line, input) : ""; !zone.empty()) label = zone;
    const bool padsEveryRow = code == Fcon || code == Fpad || code == Colm || code == Drpr;
    const bool bare = !prompt || label == "-" || (code == Stif && prompt->kind == PromptKind::Note);
    // In the four codes that pad every row, even a "-" gets the full width and the colon.
    if (bare && !padsEveryRow) return label;
    return (code == Rang ? padRight(label, labelWidth) : fitWidth(label, labelWidth)) + ": ";
}

} // namespace torvik
