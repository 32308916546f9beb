#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

enum class Icon : std::uint8_t { None, Information, Question, Warning, Error };
enum class Buttons : std::uint8_t { OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Answer : std::uint8_t { Ok, Cancel, Yes, No, Retry };
enum class Sound : std::uint8_t { Notice, Error, Beep };

/// The three kinds of step that the keys typed ahead meet; the architecture page tells the rule that they follow.
enum class Asked : std::uint8_t {
    /// Comes up only on some data (a warning, a check, an offer, a notice): it takes none of the typing. It gets the
    /// keyboard only by a deliberate act (a click on it, or Alt and a button's letter), and the keys typed meanwhile
    /// wait until it has been answered, then go on where they were typed.
    OnData,
    /// A question that a command always asks, such as a delete's "Are you SURE": it takes no key pressed before it
    /// could be read.
    Always,
    /// A command's own prompt, which always follows the key that asked for it: it takes the keys typed ahead for it,
    /// in order, as a command line takes typed points.
    ByCommand,
};

/// What an answer does with what was typed while its question came up, which waits behind it.
enum class TypedOnGoes : std::uint8_t {
    On,       ///< It goes on where it was typed, as if no question had come.
    IntoPick, ///< The pick asked again takes it.
    Dropped,  ///< It is given up with the command that the answer gives up.
    /// What was typed before the question could be read, for the cells after the entry that the answer refuses, is
    /// given up (`Prompter::entryRefused`); what was typed after goes on.
    UnreadDropped,
};

/// Whether the keys typed for a command that none of its prompts took are given up as it ends, and with what: the
/// command, or only the pick that they were typed for, where the command goes on to another step.
enum class TypingGivenUp : std::uint8_t { Not, WithPick, WithCommand };

/// One answer, as its button names it ("OK") or as it is typed into the box ("N"), and what it does with the typing
/// that waits behind its question.
struct AnswerTypedOn {
    std::string answer;
    TypedOnGoes goes = TypedOnGoes::On;

    bool operator==(const AnswerTypedOn&) const = default;
};

/// For a question whose answer decides what becomes of what waits behind it, what each answer does with it, in the
/// order of its buttons; its line says so while something waits. Empty where every answer lets it go on.
using TypedOnAnswers = std::vector<AnswerTypedOn>;

/// The word on an answer's button: "OK", "Cancel", "Yes".
std::string answerName(Answer answer);

/// The answers that `buttons` offer, in the order in which they stand.
std::vector<Answer> answersOf(Buttons buttons);

/// Yes asks the pick again, which takes what waits; No gives it up, and what waits with it.
TypedOnAnswers yesPicksAgain();

/// Yes asks again for the file that was refused, which takes what is typed once the question could be read: what was
/// typed before, for the steps after the file, is given up (`Prompter::entryRefused`), and at No all of it.
TypedOnAnswers yesChoosesAgain();

/// The OK of a notice that refuses an entry drops what was typed on past it before the notice could be read, which was
/// meant for the cells after it (`Prompter::entryRefused`); what was typed once it could be read goes on.
TypedOnAnswers okDropsUnread();

/// `drops` gives the command up, and what waits with it; every other answer of `buttons` lets it go on.
TypedOnAnswers droppedAt(Answer drops, Buttons buttons);

/// An empty title is shown as the program's name.
struct Message {
    std::string title;
    std::string text;
    Icon icon = Icon::None;
    /// What its OK does with what waits behind it, where it does not let it go on.
    TypedOnAnswers typedOn = {};
};

struct Question {
    std::string title;
    std::string text;
    Icon icon = Icon::Question;
    Buttons buttons = Buttons::YesNo;
    std::optional<Answer> defaultAnswer; ///< The first button unless given.
    Asked asked = Asked::OnData;
    TypedOnAnswers typedOn;
};

struct InputRequest {
    std::string title;
    std::string text;
    std::string proposal; ///< Stands selected in the box.
    Asked asked = Asked::OnData;
    TypedOnAnswers typedOn;
};

/// A long piece of work on show; it is taken down when this is destroyed.
class Progress {
public:
    virtual ~Progress() = default;
    /// False once the user has cancelled.
    virtual bool advanceTo(int done) = 0;
};

/// How a rule speaks to the user. Lines of a text are parted by "\n".
class Prompter {
public:
    virtual ~Prompter() = default;

    virtual void tell(const Message& message) = 0;
    virtual Answer ask(const Question& question) = 0;
    /// Nothing when the user cancels.
    virtual std::optional<std::string> input(const InputRequest& request) = 0;
    /// A word that shows for a moment and needs no answer.
    virtual void showTimedMessage(std::string_view text, double seconds) = 0;
    virtual void play(Sound sound) = 0;
    virtual std::unique_ptr<Progress> startProgress(std::string_view title, int total) = 0;

    bool askYes(const Question& question) { return ask(question) == Answer::Yes; }
    /// For the many boxes in which Cancel means the same as an empty answer.
    std::string inputOrEmpty(const InputRequest& request) { return input(request).value_or(""); }
    void playErrorSound() { play(Sound::Error); }
    void playNoticeSound() { play(Sound::Notice); }

    /// The answer to a question on data that the key being handled raised refuses the entry that the key made: what
    /// was typed on past it before that question could be read was meant for the cells after it, and is dropped with
    /// words rather than typed one cell early. Where no key is being handled, as in a command begun by a click, it is
    /// the question just answered that refuses what its key or click gave, such as a file chosen.
    virtual void entryRefused() {}

    /// While one lives, the input boxes asked through the prompter are the running command's own prompts.
    class CommandInputs {
    public:
        explicit CommandInputs(Prompter& prompter) : prompter_(prompter) { ++prompter_.commandInputs_; }
        ~CommandInputs() { --prompter_.commandInputs_; }
        CommandInputs(const CommandInputs&) = delete;
        CommandInputs& operator=(const CommandInputs&) = delete;

    private:
        Prompter& prompter_;
    };

    /// While one lives, what is typed belongs to the running command. When the command is given up, because its input
    /// was refused or its pick hit nothing and the user gave up, the keys typed for it that none of its prompts took
    /// are dropped, with words, rather than typed into whatever stands behind it.
    class CommandTyping {
    public:
        explicit CommandTyping(Prompter& prompter) : prompter_(prompter), begun_(prompter_.beginCommandTyping()) {}
        ~CommandTyping() {
            if (givenUp_ != TypingGivenUp::Not) --prompter_.typingGivenUp_;
            prompter_.endCommandTyping(begun_, givenUp_);
        }
        CommandTyping(const CommandTyping&) = delete;
        CommandTyping& operator=(const CommandTyping&) = delete;
        /// What was typed for the rest of the command is for what is gone: a box that tells, shown from now on until
        /// the command ends, says that its OK drops what waits.
        void giveUp() { give(TypingGivenUp::WithCommand); }
        /// Only the pick is given up, and the command goes on to a step of another kind, as the length calculator to
        /// two points: what was typed for the pick is dropped all the same, and named as the pick's.
        void giveUpThePick() { give(TypingGivenUp::WithPick); }

    private:
        void give(TypingGivenUp with) {
            if (givenUp_ == TypingGivenUp::Not) ++prompter_.typingGivenUp_;
            givenUp_ = std::max(givenUp_, with);
        }

        Prompter& prompter_;
        int begun_;
        TypingGivenUp givenUp_ = TypingGivenUp::Not;
    };

protected:
    /// A mark of where the command's typing begins, handed back to `endCommandTyping`.
    virtual int beginCommandTyping() { return 0; }
    virtual void endCommandTyping(int /*begun*/, TypingGivenUp /*givenUp*/) {}

    Asked askedOf(const InputRequest& request) const { return commandInputs_ > 0 ? Asked::ByCommand : request.asked; }
    /// What the OK of a box that only tells does with what waits: it drops it once the command that the box tells
    /// of has been given up, since the command ends with the box.
    TypedOnAnswers typedOnTold() const {
        return typingGivenUp_ > 0 ? TypedOnAnswers{{answerName(Answer::Ok), TypedOnGoes::Dropped}} : TypedOnAnswers{};
    }

private:
    int commandInputs_ = 0;
    int typingGivenUp_ = 0;
};

/// Why a box that takes one of `choices` ("X, R, Q or C") did not take what was typed at it, for the box asked again:
/// "X, R, Q or C, please: 7 is none of them.", or "... nothing was typed."
std::string noneOfChoices(std::string_view choices, std::string_view typed);

/// Why a box that takes at most `most` characters did not take what was typed at it: "At most 2 characters, please:
/// ABC has 3."
std::string atMostCharacters(std::size_t most, std::string_view typed);

/// Why a box that takes a length did not take what was typed for `what` ("span"), by `forms`, what a length is in the
/// job's units: "The span 10-0E cannot be read: a length is feet, ..."
std::string unreadLength(std::string_view what, std::string_view typed, std::string_view forms);

/// `request` asked again after an answer that it did not take: `why`, in words, stands over its own text.
InputRequest askedAgain(InputRequest request, std::string_view why);

/// The standard "Do you want to continue ?" question about `subject`.
bool confirmProceed(std::string_view subject, Prompter& prompter);

} // namespace torvik
