/*
 * Holds the questions and answers of one function line while they are typed, on a copy of that
 * line. The prompt found for the code and input number steers everything: which cells can be
 * entered, what the hint says, how a stored value is shown and how typed text is read. enter()
 * sends lengths through readLength() and other answers through fcnInputCellCheck() and store().
 * Text, label and hint are worked out from the line on each call, so they follow the answers
 * already stored.
 */
#include "barlist/functions/popup/function_popup.h"

#include <algorithm>

#include "barlist/functions/inputs.h"
#include "barlist/functions/macros.h"
#include "barlist/functions/popup/input_checks.h"
#include "barlist/functions/popup/short_entries.h"
#include "bends/entry/feature_notices.h"
#include "bends/entry/length_entry.h"
#include "core/lengths/laps.h"
#include "core/lengths/length_entry.h"
#include "core/lengths/length_text.h"
#include "core/numbers/quantity_entry.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/text/digits.h"
#include "core/text/text.h"

namespace torvik {
namespace {

constexpr int macroFirstLength = 5;
constexpr int panelZonesSwitch = 62;

bool holdsText(const Prompt& prompt) {
    return prompt.kind == PromptKind::Code || prompt.kind == PromptKind::Text;
}

/// "0= 1 2" is "0 1 2": what is typed, not what is stored.
std::string allowedAnswers(std::string_view answers) {
    std::string shown;
    for (const std::string& answer : split(answers, ' ')) {
        if (answer.empty()) continue;
        if (!shown.empty()) shown += " ";
        shown += answer.substr(0, answer.find('='));
    }
    return shown;
}

} // namespace

// The code and the coating are taken from the line once, here, and do not follow later answers.
FunctionPopup::FunctionPopup(const BarlineRecord& line, const ReleaseRecord& release, Units units, const Shop& shop)
    : line_(line), code_(functionCodeOf(line)), coated_(entryBarOf(line, release, units).coated), units_(units),
      shop_(shop) {}

std::string FunctionPopup::title() const {
    const auto table = functionCodeTable();
    const auto entry = std::ranges::find(table, code_, &FunctionCodeEntry::code);
    return entry != table.end() ? upperCase(entry->text) : std::string();
}

int FunctionPopup::inputCount() const {
    return questionCount(code_);
}

std::string FunctionPopup::label(int input) const {
    return promptLabel(line_, input);
}

// The other methods dereference findPrompt() without a test of their own once this has returned
// true.
bool FunctionPopup::asks(int input) const {
    const Prompt* prompt = findPrompt(code_, input);
    return prompt && prompt->kind != PromptKind::Note;
}

std::string FunctionPopup::hint(int input) const {
    const Prompt* prompt = asks(input) ? findPrompt(code_, input) : nullptr;
    if (!prompt) return {};
    std::string question = trimNulls(label(input));
    if (question.ends_with(':')) question = trimNulls(question.substr(0, question.size() - 1));
    std::string text = line_.code.trimmed() + " " + std::to_string(input) + ": " + question + "  - ";
    switch (prompt->kind) {
    case PromptKind::Length: text += units_.imperial() ? "a length, 25-6 is 25 ft 6 in" : "a length in mm"; break;
    case PromptKind::BarSize: text += "a bar size"; break;
    case PromptKind::Code:
    case PromptKind::Text: text += "a text"; break;
    default: text += prompt->answers.empty() ? "a number" : "one of " + allowedAnswers(prompt->answers); break;
    }
    // These phrases describe what "-" gives, so they must stay in step with the way readLength()
    // resolves it.
    switch (prompt->dash.rule) {
    case InputDefault::Stock: text += ", or - for the stock length of the size"; break;
    case InputDefault::Lap: text += ", or - for the lap of the size"; break;
    case InputDefault::Hook: text += ", or - for the standard hook of the size"; break;
    case InputDefault::Clearance: text += ", or - for the standard clearance"; break;
    case InputDefault::Copy: text += ", or - for the same as answer " + std::to_string(prompt->dash.source); break;
    case InputDefault::None: break;
    }
    return text + ".   Enter = next answer, Page Down = done, Esc = cancel";
}

std::string FunctionPopup::text(int input) const {
    if (!asks(input)) return {};
    const Prompt& prompt = *findPrompt(code_, input);
    if (holdsText(prompt)) return inputText(line_, input);
    const std::int32_t value = inputValue(line_, input, units_, shop_);
    // A stored 0 shows as an empty cell, so it looks the same as no answer.
    if (value == 0) return {};
    // An estimate's form of a length grows where the grid's would be cut.
    return prompt.kind == PromptKind::Length ? trimNulls(lenText(value, units_.with(ProgramMode::Estimating), shop_))
                                             : std::to_string(value);
}

std::optional<int> FunctionPopup::nextInput(int input) const {
    // The step comes before the test, so 0 leads to the first question and the input itself is not
    // returned.
    while (++input <= inputCount()) {
        if (asks(input)) return input;
    }
    return std::nullopt;
}

bool FunctionPopup::offersHelp(int input) const {
    return (code_ == FunctionCode::Macr && input == macroFirstLength) ||
           (code_ == FunctionCode::Panl && input == panelZonesSwitch);
}

bool FunctionPopup::plusIsNextLineKey(int input) const {
    return !shop_.settings.plusAsDecimalPoint && !(asks(input) && holdsText(*findPrompt(code_, input)));
}

bool FunctionPopup::enter(int input, std::string_view typed, Prompter& prompter) {
    const std::string entry = trimUpper(typed);
    // An unchanged cell is left alone. Its text may be a rounded or formatted form of the value,
    // and reading it back could alter what is stored.
    if (entry == text(input)) return true;
    if (entry == "?" && offersHelp(input)) {
        // offersHelp() lets just these two codes through, so what is not Macr is Panl here.
        code_ == FunctionCode::Macr ? macroNoteShow(line_, shop_, prompter) : panelZonesNotice(prompter);
        return false;
    }

    bool stored = false;
    const Prompt* prompt = asks(input) ? findPrompt(code_, input) : nullptr;
    // A dash that copies another answer takes the length path whatever the prompt's kind, because
    // elementInputKeyword() is called there and not on the path through fcnInputCellCheck().
    if (prompt && (prompt->kind == PromptKind::Length || (entry == "-" && prompt->dash.rule == InputDefault::Copy))) {
        const std::optional<Length> length = readLength(*prompt, entry, prompter);
        if (!length) return false;
        stored = storeInputValue(line_, input, *length, units_, shop_);
    } else if (prompt) {
        // An answer that the prompt does not allow leaves the cell empty.
        const std::optional<std::string> answer = fcnInputCellCheck(entry, *prompt, code_, prompter);
        stored = store(*prompt, answer.value_or(""));
        // The check has already sounded the error, so this returns before the sound below could
        // repeat it.
        if (!answer) return false;
    }
    if (!stored) prompter.playErrorSound();
    return stored;
}

/// Nothing when the entry gives no length, of which the user has then heard.
std::optional<Length> FunctionPopup::readLength(const Prompt& prompt, const std::string& entry,
                                                Prompter& prompter) const {
    // The order of the attempts matters, as the first that recognises the entry wins. This one
    // stands first because "--" would otherwise go on to the rules for short entries. Without a
    // calculator it does just that.
    if (calculator_ && contains(entry, "--")) return calculator_();
    if (asksForLapCodes(entry)) {
        lapSpliceCodesNotice(prompter);
        return std::nullopt;
    }
    const EntryBar bar{formulaSize(line_, prompt, units_, shop_), coated_};
    if (entry.ends_with('L')) return lengthFormulaDialog(bar, units_, shop_, prompter);
    if (const auto usual = elementInputKeyword(line_, prompt, entry, coated_, units_, shop_)) return usual;
    if (const auto spacing = fcnGridSpacingFromQty(line_, prompt.input, entry, units_, shop_)) return spacing;
    // A valid lap code is looked up as a lap and never tried as another special entry. A result of
    // 0 or less counts as not found, and the entry goes on to be read as a plain length.
    const Length special = lapCodeIsValid(entry) ? lapLength(entry, bar.size, coated_, units_)
                                                 : specialLength(entry, bar, false, units_, shop_).value_or(0);
    if (special > 0) return special;

    // What is left of a short entry that found no rule must not pass for the feet that it begins with.
    const bool shortEntry = entry == "-" || (!entry.ends_with("SQ") && std::ranges::any_of(entry, isLetter));
    const ParsedLength parsed = parseLen(inchesTextQuarters(entry, units_, shop_), units_, shop_);
    if (!shortEntry && !parsed.refused) return parsed.value;
    prompter.playErrorSound();
    return std::nullopt;
}

bool FunctionPopup::store(const Prompt& prompt, const std::string& answer) {
    // Text is stored as typed. Sizes and numbers are first turned into a figure, and
    // storeInputValue() has the last word on whether it is taken.
    if (holdsText(prompt)) return storeInputText(line_, prompt.input, answer);
    if (prompt.kind == PromptKind::BarSize)
        return storeInputValue(line_, prompt.input, barSizeNumber(answer), units_, shop_);
    // A number below zero is kept as typed, so that answers that count bars with it are refused and name it: taken
    // as blank, it would leave those bars out without a word.
    const bool belowZero = answer.starts_with('-');
    // The sign is taken off before parsing and put back afterwards: "-2" is parsed as 2 and stored
    // as -2.
    const ParsedQuantity quantity = parseQuantity(belowZero ? std::string_view(answer).substr(1) : answer);
    return !quantity.refused &&
           storeInputValue(line_, prompt.input, belowZero ? -quantity.value : quantity.value, units_, shop_);
}

} // namespace torvik
