#pragma once

#include "core/doors/prompter.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvik::typing {

/// One key or click that waits behind a question, in the order in which the user gave them.
struct Waiting {
    enum class Kind {
        Typed, ///< A key that types: `text` is what it typed.
        Named, ///< A key that types nothing, or types a space: `text` is its name, as the words name it (Enter, Tab).
        Click,
    };
    Kind kind = Kind::Typed;
    std::string text;
};

/// What waits, as the detailer would write it down, short enough to take in at a glance: the first 30 and the last
/// 20 characters, no key's name cut, and how many keys and clicks: "24 Enter 6 … 9 Enter 4: 444 keys". Empty when
/// nothing waits. Windows-1252, as all the rules' text.
std::string waitingText(const std::vector<Waiting>& waiting);

/// Where, in a line that ends in what `waitingText` wrote, its count begins (the ": " of ": 444 keys"), or npos for a
/// line that ends in no count: what shows the line keeps the count whole, and cuts what comes before it.
std::size_t countBegins(std::string_view line);

/// What each answer does with what waits, in the words of the question's buttons, those that do the same together:
/// "Yes sends it into the pick, No drops it", "Yes and No send it on, Cancel drops it". Empty for none.
std::string typedOnSentence(const TypedOnAnswers& answers);

/// What a box says of the typing that waits behind it, on lines of its own: that it waits and how to take it back,
/// what waits, and what each answer does with it (`typedOn`, from `typedOnSentence`). Empty when nothing waits.
std::string waitsLine(const std::vector<Waiting>& waiting, const std::string& typedOn = {});

/// The line under a question on data: how to answer it (`answerKeys`: "Alt+Y", "Alt+N"), then, while something
/// waits, its `waitsLine`.
std::string questionLine(const std::vector<Waiting>& waiting, const std::vector<std::string>& answerKeys,
                         const std::string& typedOn = {});

/// What the screens say while keys wait behind `title`, on two lines: what they wait for, then what waits. Empty when
/// nothing waits.
std::string screenLine(const std::string& title, const std::vector<Waiting>& waiting);

/// What the screens say while keys wait for work that asks nothing to be over, as `screenLine` does: `work` is what
/// stands in front, a wait (the wait for "Job Tracker") or a task ("Printing"), and they go on after it.
std::string overLine(const std::string& work, const std::vector<Waiting>& waiting);

/// What a box that shows how long something lasts says of what waits behind it, under what waits.
inline constexpr auto goesOnOnceOver = "It goes on once this is over";

/// The key that takes back all that waits.
inline constexpr auto takeBackKey = "Alt+Backspace";

} // namespace torvik::typing
