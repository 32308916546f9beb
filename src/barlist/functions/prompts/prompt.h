#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/lines/function_codes.h"

namespace torvik {

enum class PromptKind {
    Length,
    Whole, ///< a quantity, a choice or an angle
    BarSize,
    Code, ///< a short name or grade; four characters at most when packed into a number
    Text, ///< free text, kept in the expanded comment
    Note, ///< only a label: nothing is asked or stored
};

/// Where in the function line an answer is kept.
struct InputStorage {
    enum Place {
        Input,         ///< the function input of the prompt's own number
        Comment,       ///< `width` characters of the expanded comment, from column `at`
        Dimension,     ///< bend-dimension slot `at`
        DimensionLow,  ///< the last four digits of that slot
        DimensionHigh, ///< the digits before them
    };
    Place place = Input;
    int at = 0;
    int width = 0;
};

/// The input that names the bar size behind a length, and the one to try when that is blank.
struct SizeInput {
    static constexpr int none = 0;
    static constexpr int ownSize = -1; ///< the function line's Size/Grade column
    int first = none;
    int otherwise = none;
};

/// How the input that chooses a hook spells 90, 180 and 135 degrees.
enum class HookSpelling {
    ZeroToTwo, ///< 0, 1, 2
    Degrees,   ///< 90 or 91, 180 or 181
    BendType,  ///< type 1 is 180 degrees, any other 90
};

/// What a typed "-" stands for.
struct InputDefault {
    enum Rule { None, Stock, Lap, Hook, Clearance, Copy };
    Rule rule = None;
    SizeInput size{};
    int source = 0; ///< the input that chooses the hook, or the one copied
    HookSpelling spelling = HookSpelling::ZeroToTwo;
};

/// Checks that a list of answers cannot express.
enum class InputCheck { None, ExtraTurns, SectorDegrees, ColumnTie, StirrupNumber, BeamId, FootingTie, FootingName };

/// One question of a function code. Its answer is the input of the same number.
struct Prompt {
    int input = 0;
    std::string_view label;
    PromptKind kind = PromptKind::Note;
    InputStorage storage{};
    InputDefault dash{};
    SizeInput formulaSize{};
    /// The answers allowed, between blanks; "26A=3" stores 3 for 26A and "0=" nothing for 0.
    std::string_view answers{};
    InputCheck check = InputCheck::None;

    template <typename Value>
    constexpr Prompt with(Value Prompt::*member, Value value) const {
        Prompt changed = *this;
        changed.*member = value;
        return changed;
    }

    // The tables are written as length(13, "STOCK").stock(12).inComment(25, 6).
    constexpr Prompt inComment(int column, int width) const {
        return with(&Prompt::storage, {InputStorage::Comment, column, width});
    }
    constexpr Prompt inSlot(int slot, InputStorage::Place part = InputStorage::Dimension) const {
        return with(&Prompt::storage, {part, slot});
    }
    constexpr Prompt sizedBy(int first, int otherwise = SizeInput::none) const {
        return with(&Prompt::formulaSize, {first, otherwise});
    }
    constexpr Prompt stock(int size = SizeInput::ownSize) const {
        return byDefault({InputDefault::Stock, {size}}).sizedBy(size);
    }
    constexpr Prompt lap(int size = SizeInput::ownSize) const {
        return byDefault({InputDefault::Lap, {size}}).sizedBy(size);
    }
    constexpr Prompt hook(int size, int chosenBy = 0, HookSpelling spelling = HookSpelling::ZeroToTwo) const {
        return byDefault({InputDefault::Hook, {size}, chosenBy, spelling}).sizedBy(size);
    }
    constexpr Prompt clearance() const { return byDefault({InputDefault::Clearance}); }
    constexpr Prompt copies(int source) const { return byDefault({InputDefault::Copy, {}, source}); }
    constexpr Prompt byDefault(InputDefault rule) const { return with(&Prompt::dash, rule); }
    constexpr Prompt only(std::string_view allowed) const { return with(&Prompt::answers, allowed); }
    constexpr Prompt checked(InputCheck rule) const { return with(&Prompt::check, rule); }
};

/// The prompts of a code by rising input number. Numbers without a question are left out.
std::span<const Prompt> promptsOf(FunctionCode code);

/// Null for a number that the code does not ask.
const Prompt* findPrompt(FunctionCode code, int input);

/// The cells of the code's pop-up, unused numbers included: 75 or 50 for elements and RANG.
int questionCount(FunctionCode code);

/// The label shown for an input of this line; the last labels of a panel follow its zones switch.
std::string promptLabel(const BarlineRecord& line, int input);

} // namespace torvik
