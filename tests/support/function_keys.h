#pragma once

#include "barlist/functions/prompts/prompt.h"

#include <map>
#include <string>

namespace torvik {

/// Answers by their input number, as the function pop-up shows them.
using PopupAnswers = std::map<int, std::string>;

/// Enter after each prompt up to the last one answered, and Page Down unless that Enter has left the pop-up.
inline std::string keysFor(FunctionCode code, const PopupAnswers& answers) {
    std::string keys;
    for (const Prompt& prompt : promptsOf(code)) {
        if (prompt.kind == PromptKind::Note) continue;
        if (prompt.input > answers.rbegin()->first) return keys + "{PgDown}";
        keys += (answers.contains(prompt.input) ? answers.at(prompt.input) : "") + "{Enter}";
    }
    return keys;
}

} // namespace torvik
