/*
 * Checks the boxes a command opens against a script in strict order. answer and type queue steps;
 * ask and input record the box, then have next match it against the front step and hand back the
 * scripted reply. A box that does not match throws, and steps still queued at destruction are
 * reported as test failures.
 */
#include "support/scripted_prompter.h"

#include "core/numbers/rounding.h"
#include "core/text/text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace torvik {
namespace {

class ScriptedProgress : public Progress {
public:
    explicit ScriptedProgress(std::optional<int> cancelAt) : cancelAt_(cancelAt) {}
    // With cancelAt 3, the calls for 0, 1 and 2 go on and the call for 3 cancels. Without a value
    // the work is not cancelled.
    bool advanceTo(int done) override { return !cancelAt_ || done < *cancelAt_; }

private:
    std::optional<int> cancelAt_;
};

} // namespace

ScriptedPrompter::~ScriptedPrompter() {
    // ADD_FAILURE records without throwing, which a destructor must not do, so each step left over
    // gets its own report.
    for (const Step& step : script_) ADD_FAILURE() << "Never asked: " << step.part;
}

ScriptedPrompter& ScriptedPrompter::answer(std::string part, Answer answer) {
    // A step with an answer is a question and one without is an input box. The typed text cannot
    // tell them apart, since it is also empty for a cancelled input box.
    script_.push_back({std::move(part), answer, std::nullopt});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::type(std::string part, std::optional<std::string> typed) {
    script_.push_back({std::move(part), std::nullopt, std::move(typed)});
    return *this;
}

bool ScriptedPrompter::told(std::string_view part) const {
    return std::ranges::any_of(messages, [part](const Message& message) {
        return contains(message.title, part) || contains(message.text, part);
    });
}

int ScriptedPrompter::errorSounds() const {
    return narrowToInt32(std::ranges::count(sounds, Sound::Error));
}

Answer ScriptedPrompter::ask(const Question& question) {
    questions.push_back(question);
    // The answer can be read without a check, as next throws unless the step holds one.
    return *next(true, question.title + "\n" + question.text).answer;
}

std::optional<std::string> ScriptedPrompter::input(const InputRequest& request) {
    inputs.push_back(request);
    // Changes the kept copy, not the caller's request.
    inputs.back().asked = askedOf(request);
    return next(false, request.title + "\n" + request.text).typed;
}

std::unique_ptr<Progress> ScriptedPrompter::startProgress(std::string_view, int) {
    // The limit is copied here, so a later change to cancelProgressAt does not reach work already
    // begun.
    return std::make_unique<ScriptedProgress>(cancelProgressAt);
}

ScriptedPrompter::Step ScriptedPrompter::next(bool isQuestion, const std::string& shown) {
    // Thrown, not just reported, so that a rule which asks until it is answered cannot hang the test.
    if (script_.empty() || script_.front().answer.has_value() != isQuestion || !contains(shown, script_.front().part))
        throw std::logic_error((isQuestion ? "Unexpected question: " : "Unexpected input box: ") + shown);
    Step step = std::move(script_.front());
    script_.pop_front();
    return step;
}

} // namespace torvik
