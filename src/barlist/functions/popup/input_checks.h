#pragma once

#include <optional>
#include <string>

#include "barlist/functions/prompts/prompt.h"

namespace torvik {

class Prompter;

/// An answer in the form in which it is stored. Nothing, after the error sound and for some prompts an explanation,
/// for one that the prompt does not allow. `answer` is trimmed and in capitals.
std::optional<std::string> fcnInputCellCheck(const std::string& answer, const Prompt& prompt, FunctionCode code,
                                             Prompter& prompter);

} // namespace torvik
