/*
 * Turns a short entry typed at a prompt ("-", 48D or a lap code) into a length, and finds the bar
 * size that such an entry depends on. `elementInputKeyword` first drops entries that are not short
 * ones, then takes the prompt's dash rule, resolves the size through `governingSize`, and works
 * out a stock, lap or hook length. Sizes and hook choices are read from the line's other inputs,
 * so the result depends on what the line holds at that moment. Nothing here changes the line.
 */
#include "barlist/functions/popup/short_entries.h"

#include "barlist/functions/inputs.h"
#include "bends/catalogue/standard_hooks.h"
#include "bends/entry/length_entry.h"
#include "core/lengths/laps.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/sizes/stock_and_lap.h"

namespace torvik {
namespace {

/// A shop may name one length of its macros as the lap.
InputDefault defaultOf(const Prompt& prompt, FunctionCode code, const Shop& shop) {
    constexpr int inputsBeforeL1 = 4;
    const int lapLength = shop.settings.macroLapInput;
    // With `macroLapInput` at 2 the match is input 4 + 2 = 6, which is L2. The test for at least 1
    // matters because 0 would otherwise match input 4, the macro's name.
    const bool macroLap = code == FunctionCode::Macr && lapLength >= 1 && prompt.input == inputsBeforeL1 + lapLength;
    return macroLap ? InputDefault{InputDefault::Lap, {SizeInput::ownSize}} : prompt.dash;
}

Length stockOrLap(InputDefault::Rule rule, std::string_view entry, const EntryBar& bar, Units units, const Shop& shop) {
    // A lap code gives a lap even at a stock prompt; only a bare "-" follows the rule. A number of
    // diameters without a result becomes 0, which the caller turns into nothing.
    if (lapCodeIsValid(entry)) return lapLength(entry, bar.size, bar.coated, units);
    if (entry != "-") return specialLength(entry, bar, false, units, shop).value_or(0);
    const StockLap usual = stockAndLapOfSize(bar.size, units, shop);
    return rule == InputDefault::Stock ? usual.stock : usual.lap;
}

} // namespace

int governingSize(const BarlineRecord& line, SizeInput size, Units units, const Shop& shop) {
    const auto sizeIn = [&](int input) {
        // `ownSize` is -1 and no input number, so it has to be caught before `inputValue`.
        return input == SizeInput::ownSize ? barSizeNumber(line.szGr) : inputValue(line, input, units, shop);
    };
    const int first = sizeIn(size.first);
    return first != 0 ? first : sizeIn(size.otherwise);
}

int formulaSize(const BarlineRecord& line, const Prompt& prompt, Units units, const Shop& shop) {
    // Codes outside the elements and RANG ignore the prompt's `formulaSize` and use the line's own
    // size.
    const bool oneSize = !fcnIndexIsElementOrRang(functionCodeOf(line));
    return governingSize(line, oneSize ? SizeInput{SizeInput::ownSize} : prompt.formulaSize, units, shop);
}

std::optional<Length> elementInputKeyword(const BarlineRecord& line, const Prompt& prompt, std::string_view entry,
                                          bool coated, Units units, const Shop& shop) {
    const FunctionCode code = functionCodeOf(line);
    // The length test keeps a lone "D" from counting as a number of diameters.
    const bool diameters = entry.size() > 1 && entry.ends_with('D');
    if (!(entry == "-" || lapCodeIsValid(entry) || (diameters && fcnIndexIsElementOrRang(code)))) return std::nullopt;

    const InputDefault usual = defaultOf(prompt, code, shop);
    const int size = governingSize(line, usual.size, units, shop);
    Length length = 0;
    switch (usual.rule) {
    case InputDefault::None: break;
    // Copy and clearance return at once because they need no bar size. A copied 0 is therefore
    // returned as a value, not as nothing.
    case InputDefault::Copy: return inputValue(line, usual.source, units, shop);
    case InputDefault::Clearance: return units.imperial() ? 2 * quartersPerInch : 50;
    case InputDefault::Stock:
    case InputDefault::Lap: length = stockOrLap(usual.rule, entry, {size, coated}, units, shop); break;
    case InputDefault::Hook: {
        const int hook = elementHookEntry(line, prompt, units, shop);
        // Choice 1 asks for the hook of type 1, choice 2 for T17, and 0 for type 2.
        length = standardHookDim(Dim::A, hook == 1 ? "1" : hook == 2 ? "T17" : "2", size, false, units, shop);
        break;
    }
    }
    return length > 0 ? std::optional(length) : std::nullopt;
}

int elementHookEntry(const BarlineRecord& line, const Prompt& prompt, Units units, const Shop& shop) {
    const int chosen = inputValue(line, prompt.dash.source, units, shop);
    switch (prompt.dash.spelling) {
    // 181 gives 1, while 90, 91 and a blank give 0.
    case HookSpelling::Degrees: return chosen == 180 || chosen == 181 ? 1 : 0;
    case HookSpelling::BendType: return chosen == 1 ? 1 : 0;
    case HookSpelling::ZeroToTwo: break;
    }
    return chosen == 1 || chosen == 2 ? chosen : 0;
}

} // namespace torvik
