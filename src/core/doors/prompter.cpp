/*
 * Builds the wording and the answer tables that go with questions put through a Prompter. The
 * tables pair a button's word with what becomes of waiting typing, and they take that word from
 * the same enumeration that lists the buttons or spell it alike, so the two have to stay in step.
 * Only the last function asks anything itself.
 */
#include "core/doors/prompter.h"

#include "core/text/text.h"

namespace torvik {

std::string answerName(Answer answer) {
    switch (answer) {
    case Answer::Cancel: return "Cancel";
    case Answer::Yes: return "Yes";
    case Answer::No: return "No";
    case Answer::Retry: return "Retry";
    // Ok leaves the switch for the return below, so an enumerator added without a case would also
    // read "OK".
    case Answer::Ok: break;
    }
    return "OK";
}

TypedOnAnswers yesPicksAgain() {
    return {{"Yes", TypedOnGoes::IntoPick}, {"No", TypedOnGoes::Dropped}};
}

TypedOnAnswers yesChoosesAgain() {
    return {{"Yes", TypedOnGoes::UnreadDropped}, {"No", TypedOnGoes::Dropped}};
}

TypedOnAnswers okDropsUnread() {
    return {{answerName(Answer::Ok), TypedOnGoes::UnreadDropped}};
}

std::vector<Answer> answersOf(Buttons buttons) {
    switch (buttons) {
    case Buttons::OkCancel: return {Answer::Ok, Answer::Cancel};
    case Buttons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::RetryCancel: return {Answer::Retry, Answer::Cancel};
    case Buttons::YesNo: break;
    }
    return {Answer::Yes, Answer::No};
}

TypedOnAnswers droppedAt(Answer drops, Buttons buttons) {
    TypedOnAnswers typedOn;
    // With Cancel and RetryCancel this gives Retry On and Cancel Dropped; a `drops` that the
    // buttons do not offer leaves every answer On.
    for (const Answer answer : answersOf(buttons))
        typedOn.push_back({answerName(answer), answer == drops ? TypedOnGoes::Dropped : TypedOnGoes::On});
    return typedOn;
}

std::string noneOfChoices(std::string_view choices, std::string_view typed) {
    const std::string asked = std::string(choices) + ", please: ";
    return isBlank(typed) ? asked + "nothing was typed." : asked + std::string(typed) + " is none of them.";
}

std::string atMostCharacters(std::size_t most, std::string_view typed) {
    return "At most " + std::to_string(most) + " characters, please: " + std::string(typed) + " has " +
           std::to_string(typed.size()) + ".";
}

std::string unreadLength(std::string_view what, std::string_view typed, std::string_view forms) {
    return "The " + std::string(what) + " " + std::string(typed) + " cannot be read: a length is " +
           std::string(forms) + ".";
}

InputRequest askedAgain(InputRequest request, std::string_view why) {
    // The request is a copy, so the caller's text stays as it was. Passing a result back in would
    // stack the reasons, so ask again from the first request.
    request.text = std::string(why) + "\n\n" + request.text;
    return request;
}

bool confirmProceed(std::string_view subject, Prompter& prompter) {
    const std::string title(subject);
    const std::string invitation =
        isBlank(subject) ? "Click YES below to proceed:" : "\nClick YES below to proceed with:\n\n" + title;
    // Every answer but Yes counts as a refusal.
    return prompter.askYes(
        {title, "Do you want to continue ?\n\n" + invitation, Icon::Question, Buttons::YesNo, {}, Asked::Always});
}

} // namespace torvik
