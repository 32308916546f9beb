/*
 * Reads and writes the numbered answers of a function line, wherever each is kept. The prompt
 * found for the line's code and the input number tells whether the answer sits in its own input
 * slot, in a dimension slot, in half of one, or as text in columns of the comment. Reading an
 * answer that has no prompt gives zero or empty text, while storing reports false when there is no
 * prompt or the value does not fit.
 */
#include "barlist/functions/inputs.h"

#include "barlist/functions/prompts/prompt.h"
#include "core/lengths/length_entry.h"
#include "core/lengths/length_text.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/text/char_codes.h"

namespace torvik {
namespace {

// Two answers can share one dimension slot, as high * 10000 + low: 25 and 12 are kept as 250012.
constexpr std::int32_t lowPartRange = 10000;

/// Null where the line keeps no answer under that number.
const Prompt* questionOf(const BarlineRecord& line, int input) {
    const Prompt* prompt = findPrompt(functionCodeOf(line), input);
    return prompt && prompt->kind != PromptKind::Note ? prompt : nullptr;
}

bool keptAsText(const Prompt& prompt) {
    return prompt.storage.place == InputStorage::Comment;
}

bool isCount(const Prompt& prompt) {
    return prompt.kind == PromptKind::Whole || prompt.kind == PromptKind::BarSize;
}

std::string readColumns(const BarlineRecord& line, const InputStorage& columns) {
    return trimUpper(safeMid(rTrimNulls(line.commentExpanded), columns.at, columns.width));
}

bool writeColumns(BarlineRecord& line, const InputStorage& columns, std::string_view text) {
    // Text too long for its columns is refused rather than cut, and the comment stays as it was.
    if (countOf(text) > columns.width) return false;
    // Padding the comment to its full width first gives replace columns to overwrite even when the
    // comment is short. Columns are counted from 1, hence the step back by one.
    std::string comment = fitWidth(rTrimNulls(line.commentExpanded), line.commentExpanded.width);
    line.commentExpanded = comment.replace(columns.at - 1, columns.width, fitWidth(text, columns.width));
    return true;
}

std::int32_t readNumber(const BarlineRecord& line, const Prompt& prompt) {
    switch (prompt.storage.place) {
    case InputStorage::Dimension: return line.dim.slots[prompt.storage.at];
    case InputStorage::DimensionLow: return line.dim.slots[prompt.storage.at] % lowPartRange;
    case InputStorage::DimensionHigh: return line.dim.slots[prompt.storage.at] / lowPartRange;
    default: return line.dfInputs[prompt.input];
    }
}

bool writeNumber(BarlineRecord& line, const Prompt& prompt, std::int32_t value) {
    const InputStorage::Place place = prompt.storage.place;
    std::int32_t& slot = place == InputStorage::Input ? line.dfInputs[prompt.input] : line.dim.slots[prompt.storage.at];
    if (place == InputStorage::Input || place == InputStorage::Dimension) {
        slot = value;
        return true;
    }
    // The half that is not being written is carried over from the slot: storing 30 as the high
    // part of 250012 gives 300012.
    const std::int64_t low = place == InputStorage::DimensionLow ? value : slot % lowPartRange;
    const std::int64_t high = place == InputStorage::DimensionHigh ? value : slot / lowPartRange;
    const std::int64_t packed = high * lowPartRange + low;
    // A low part of 10000 or more would spill into the high part, and a high part too large would
    // overflow the slot. Both are refused, as are values below zero, with the slot left unchanged.
    if (value < 0 || low >= lowPartRange || packed != narrowToInt32(packed)) return false;
    slot = narrowToInt32(packed);
    return true;
}

} // namespace

std::int32_t inputValue(const BarlineRecord& line, int input, Units units, const Shop& shop) {
    const Prompt* prompt = questionOf(line, input);
    if (!prompt) return 0;
    if (!keptAsText(*prompt)) return readNumber(line, *prompt);
    const std::string text = readColumns(line, prompt->storage);
    // Counts and bar sizes are read as plain whole numbers; other text answers are lengths and
    // depend on the units.
    return isCount(*prompt) ? leadingWholeNumber(text) : lengthOfText(text, units, shop);
}

std::string inputText(const BarlineRecord& line, int input) {
    const Prompt* prompt = questionOf(line, input);
    if (!prompt) return {};
    // An answer kept as a number is decoded here as packed characters, the reverse of
    // storeInputText, not printed as digits.
    return keptAsText(*prompt) ? readColumns(line, prompt->storage) : charsFromNumber(readNumber(line, *prompt));
}

bool storeInputValue(BarlineRecord& line, int input, std::int32_t value, Units units, const Shop& shop) {
    const Prompt* prompt = questionOf(line, input);
    if (!prompt) return false;
    if (!keptAsText(*prompt)) return writeNumber(line, *prompt, value);
    // Zero is kept as blank columns, so storing it clears the answer.
    if (value == 0) return writeColumns(line, prompt->storage, "");
    if (isCount(*prompt)) return writeColumns(line, prompt->storage, std::to_string(value));
    // The grid form drops what it has no room for, and a length must come back as it went in.
    const std::string text = trimNulls(lenText(value, units, shop));
    return lengthOfText(text, units, shop) == value && writeColumns(line, prompt->storage, text);
}

bool storeInputText(BarlineRecord& line, int input, std::string_view text) {
    const Prompt* prompt = questionOf(line, input);
    if (!prompt) return false;
    const std::string answer = trimUpper(text);
    if (keptAsText(*prompt)) return writeColumns(line, prompt->storage, answer);
    const std::int32_t packed = numberFromChars(answer);
    // Packing is tried both ways before the slot is touched, so text that would not come back the
    // same is refused.
    return charsFromNumber(packed) == answer && writeNumber(line, *prompt, packed);
}

std::string panelKnockouts(const BarlineRecord& panel) {
    return inputText(panel, 57);
}

std::string panelId(const BarlineRecord& panel) {
    return inputText(panel, 58);
}

} // namespace torvik
