#pragma once

#include "core/doors/prompter.h"

#include <deque>
#include <functional>
#include <ostream>
#include <vector>

namespace torvik {

/// Answers from a script and keeps what it was told. The test fails on a question or input box that is not next in
/// the script, and on a scripted one that never comes.
class ScriptedPrompter : public Prompter {
public:
    ~ScriptedPrompter() override;

    /// The next box must be a question with `part` in its title or text.
    ScriptedPrompter& answer(std::string part, Answer answer);
    /// The next box must be an input box with `part` in its title or text; nothing cancels it.
    ScriptedPrompter& type(std::string part, std::optional<std::string> typed);

    /// Whether a message had `part` in its title or text.
    bool told(std::string_view part) const;
    int errorSounds() const;

    std::vector<Message> messages;
    std::vector<Question> questions;
    /// Each as it was asked: of the kind that the running command made it.
    std::vector<InputRequest> inputs;
    /// For each command's typing that was given up, how many boxes (messages, questions and input boxes) had come
    /// by then.
    std::vector<std::size_t> givenUpAfter;
    /// For each entry refused (`entryRefused`), how many boxes had come by then.
    std::vector<std::size_t> refusedAfter;
    std::vector<std::string> timedMessages;
    std::vector<Sound> sounds;
    /// Long work is cancelled once it gets this far.
    std::optional<int> cancelProgressAt;

    /// What the window events do while a message stands.
    std::function<void()> whileTelling;

    void tell(const Message& message) override {
        messages.push_back(message);
        if (whileTelling) whileTelling();
    }
    Answer ask(const Question& question) override;
    std::optional<std::string> input(const InputRequest& request) override;
    void showTimedMessage(std::string_view text, double) override { timedMessages.emplace_back(text); }
    void play(Sound sound) override { sounds.push_back(sound); }
    std::unique_ptr<Progress> startProgress(std::string_view title, int total) override;
    void entryRefused() override { refusedAfter.push_back(messages.size() + questions.size() + inputs.size()); }

protected:
    int beginCommandTyping() override { return 0; }
    void endCommandTyping(int /*begun*/, TypingGivenUp givenUp) override {
        if (givenUp != TypingGivenUp::Not) givenUpAfter.push_back(messages.size() + questions.size() + inputs.size());
    }

private:
    struct Step {
        std::string part;
        std::optional<Answer> answer; ///< Nothing for an input box.
        std::optional<std::string> typed;
    };

    Step next(bool isQuestion, const std::string& shown);

    std::deque<Step> script_;
};

/// Failures name the kind of a box.
inline void PrintTo(Asked asked, std::ostream* out) {
    *out << (asked == Asked::OnData ? "OnData" : asked == Asked::Always ? "Always" : "ByCommand");
}

} // namespace torvik
