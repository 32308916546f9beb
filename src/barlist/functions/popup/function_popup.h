#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/lines/function_codes.h"

namespace torvik {

class Prompter;
struct Prompt;
struct ReleaseRecord;
struct Shop;

/// The questions of a function line and the answers typed so far, without the window around them.
/// It works on a copy: leaving hands line() to functionLineRegenerate, and Esc simply drops it.
class FunctionPopup {
public:
    /// Elements and RANG list their prompts in columns of this many; other codes have them in one row.
    static constexpr int promptsPerColumn = 25;

    FunctionPopup(const BarlineRecord& line, const ReleaseRecord& release, Units units, const Shop& shop);

    /// What "--" in a length opens; it gives nothing when it is cancelled.
    void setLengthCalculator(std::function<std::optional<Length>()> calculator) { calculator_ = std::move(calculator); }

    const BarlineRecord& line() const { return line_; }
    std::string title() const;
    bool inColumns() const { return fcnIndexIsElementOrRang(code_); }

    /// Inputs are numbered from 1 to this; 0 for NONE and the comment code, which ask nothing.
    int inputCount() const;

    /// Can change with an answer: a panel's last openings turn into zones.
    std::string label(int input) const;

    /// False for notes and unused numbers.
    bool asks(int input) const;

    /// For the line under the grid: the question, what its answer is, and what a typed "-" gives there.
    std::string hint(int input) const;

    /// The answer as its cell shows it.
    std::string text(int input) const;

    /// Where Enter goes from `input` (from 0: the first question); nothing after the last.
    std::optional<int> nextInput(int input) const;

    /// Whether a typed "?" is a request for help here, to be passed to enter() at once instead of to the cell.
    bool offersHelp(int input) const;

    /// Whether "+" ends the answers here, as it ends a line in the grid. In a text, such as +2 turns, it is a
    /// character.
    bool plusIsNextLineKey(int input) const;

    /// Takes what was typed into a cell, short entries and all. False, after the error sound or a help text, when the
    /// cursor should stay: the cell then shows text() again.
    bool enter(int input, std::string_view typed, Prompter& prompter);

private:
    std::optional<Length> readLength(const Prompt& prompt, const std::string& entry, Prompter& prompter) const;
    bool store(const Prompt& prompt, const std::string& answer);

    BarlineRecord line_;
    FunctionCode code_;
    bool coated_;
    Units units_;
    const Shop& shop_;
    std::function<std::optional<Length>()> calculator_;
};

} // namespace torvik
