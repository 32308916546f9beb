/*
 * Constexpr builders turn an input number and a label into a Prompt of a fixed kind, so that a
 * prompt table reads as one row per input. Range rules, defaults and clearances are chained on in
 * the tables themselves. The functions at the end hand the finished tables out as views.
 */
#pragma once

#include "barlist/functions/prompts/prompt.h"

/// The words in which the prompt tables are written.
namespace torvik::prompt_rows {

constexpr Prompt length(int input, std::string_view label) {
    return {input, label, PromptKind::Length};
}
constexpr Prompt whole(int input, std::string_view label) {
    return {input, label, PromptKind::Whole};
}
constexpr Prompt barSize(int input, std::string_view label) {
    return {input, label, PromptKind::BarSize};
}
constexpr Prompt code(int input, std::string_view label) {
    return {input, label, PromptKind::Code};
}
constexpr Prompt text(int input, std::string_view label) {
    return {input, label, PromptKind::Text};
}
constexpr Prompt note(int input, std::string_view label) {
    return {input, label, PromptKind::Note};
}

constexpr Prompt drawChoice(int input) {
    return whole(input, "1=draw, 2=bars also");
}
constexpr Prompt grade(int input) {
    return code(input, "Non-std grade ex 75");
}

// Stands in a list of inputs for the function line's own bar size, as the fallback after any input
// that may name another.
inline constexpr int ownSize = SizeInput::ownSize;
inline constexpr std::string_view oneOrTwo = "0= 1 2";
inline constexpr std::string_view onlyOne = "0= 1";

std::span<const Prompt> oneRowPrompts(FunctionCode code);
std::span<const Prompt> rangPrompts();
std::span<const Prompt> fconPrompts();
std::span<const Prompt> fpadPrompts();
std::span<const Prompt> panlPrompts();
std::span<const Prompt> stifPrompts();
std::span<const Prompt> beamPrompts();
std::span<const Prompt> colmPrompts();
std::span<const Prompt> drprPrompts();

} // namespace torvik::prompt_rows
