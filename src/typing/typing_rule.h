#pragma once

#include "core/doors/prompter.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// Where each key and click that the user gives goes: in to the step in front, into a wait behind a question, as an
// answer to one, or nowhere. The rule that the architecture page tells, on plain data; the window system's side of it
// is platform/type_ahead.h. Every moment is in milliseconds, on the one monotonic clock of the keys' typing.
namespace torvik::typing {

/// How long a person takes to see that a window has come up, or that a step has ended, and to act on it.
constexpr double reactionMs = 250;
/// A key counts as typed at a question that a command always asks, and Alt and a letter or a click answers a question
/// on data, only this long after it could first be seen: a person reads it first, at whatever pace the keys came.
constexpr double readMs = 600;

/// What the program was handling at that level of its event loops when a step opened.
enum class Opened : std::uint8_t { Otherwise, ByKey, ByClick, ByStart };
/// `ByClick`: by a click in its own window, as a point picked; `Left`: by the user from elsewhere, as by a click on
/// another window's title bar.
enum class Ended : std::uint8_t { Open, ByKey, ByClick, Left, Otherwise };

/// What the user answers, one window at a time: a dialog, or a pick in the drawing. The first step, the window in which
/// everything else is typed, never ends.
struct Step {
    int number = 0;
    Asked asked = Asked::OnData;
    /// Also by the answer, by a key or a click, to the step that the same work waited for, such as a point picked;
    /// `ByStart`, the first window that the program's start brought up, which every key was typed after.
    Opened openedBy = Opened::Otherwise;
    /// That key's number; of a click, the newest key pressed before it. A key pressed no later is older than this step.
    int openerKey = 0;
    /// Brought up by the answer to a question on data, or to a step that such an answer brought up: it stands in the
    /// way of the keys that waited for that question, whatever gave the answer.
    bool afterQuestion = false;
    /// Brought up by the answer to a command's own prompt, as a file chosen by a click on Okay: what was typed after
    /// that answer was typed for the command's next steps.
    bool afterPrompt = false;
    std::optional<double> seenAt;
    /// By the window system's clock; where it does not tell, when it was first seen.
    std::optional<double> mappedAt;
    /// The later of its map and this program's becoming the one in front. A later return to this program moves it on
    /// only while it had not yet been read; none while it cannot be.
    std::optional<double> readableFrom;
    /// When a key that it had no use for was pressed at it: the user, typing on, had not seen it come, and it counts
    /// as seen again from then.
    std::optional<double> missedAt;
    /// When a question on data was given the keyboard, by a click on it or by Alt and a button's letter: it takes keys
    /// only from then.
    std::optional<double> takenAt;
    std::optional<double> endedAt;
    Ended ended = Ended::Open;
    int endingKey = 0;
    /// Where the keys typed after the one that ended it go: what came in front then. Of a step left from elsewhere,
    /// only those after `handedAfter`.
    std::shared_ptr<Step> handedTo;
    int handedAfter = 0;
    /// What stood in front once it had ended.
    std::shared_ptr<Step> behind;

    bool isPrompt() const { return asked == Asked::ByCommand; }
    /// A command's own prompt takes the keys pressed after what asked for it, as a command line takes typed points.
    bool takesTypedAhead(int key) const { return isPrompt() && openedBy != Opened::Otherwise && openerKey < key; }
    bool seenBy(double moment) const {
        if (asked == Asked::OnData) return takenAt && *takenAt <= moment;
        const double readIn = isPrompt() ? reactionMs : readMs;
        return seenAt && *seenAt + readIn <= moment && (!missedAt || *missedAt + readIn <= moment);
    }
    bool readBy(double moment) const { return readableFrom && *readableFrom + readMs <= moment; }
    /// As the user saw it: in front once it could be seen, and until its end could be seen.
    bool inFrontAt(double moment) const { return seenBy(moment) && (!endedAt || moment < *endedAt + reactionMs); }
};

struct OutsideWait {
    double startedAt = 0;
    std::optional<double> endedAt;
    std::optional<double> boxSeenAt;
};

/// The keys after `from` up to `to`, meant for what is gone: those of a command given up, or those typed on past an
/// entry that a question refused and pressed before that question could be read.
struct GivenUp {
    int from = 0;
    int to = 0;
    /// The question that refused the entry; none for a command given up.
    std::shared_ptr<Step> refusedBy;
    /// Only the pick that they were typed for was given up: the command went on to another step.
    bool pickOnly = false;
};

enum class Act : std::uint8_t {
    Key,
    Escape,
    /// Alt and the underlined letter of a button of the question on data in front.
    AltLetter,
    /// From here on, a click: its press, the double click that Qt makes of a second press, and its release.
    Click,
    DoubleClick,
    Release,
};

/// A key or click on its way, and the step that it was given at.
struct Typed {
    /// Of a click, the newest key pressed before it.
    int number = 0;
    Act act = Act::Key;
    double at = 0;
    /// Of a key's release, the number of its press.
    int pressedAs = 0;
    std::shared_ptr<Step> step;
    /// The step that had no use for it, such as a pick's entry for an arrow key: it is not offered to that one again.
    std::shared_ptr<Step> refusedBy;
    /// Of a click held behind a question, or on it where the first press of its double click was aimed: it waits for
    /// the question and every key ahead of it, and goes where it was aimed.
    bool behind = false;
    /// Of the rest of a click: its press was dropped.
    bool pressDropped = false;
};

/// A box of the program's in front that is no step, or a wait for something outside whose box is not up yet.
enum class Over : std::uint8_t { Nothing, WaitBox, Notice, Progress, WaitComing };

/// Before the box of a wait is up, or while a timed notice stands, every click waits for it to be over.
inline bool holdsClicks(Over over) {
    return over == Over::WaitComing || over == Over::Notice;
}

/// What the window system says of a key or click each time its fate is asked, beyond the steps: the box in front that
/// is no step; and of a click, its window, and what is ahead of it in the keys' queue.
struct Around {
    Over over = Over::Nothing;
    /// The question on data that the click's window shows.
    std::shared_ptr<Step> question;
    /// A box stands in front of the window, and the step that it shows, if it is one.
    bool behindBox = false;
    std::shared_ptr<Step> box;
    /// Qt keeps the window system's clicks from the window, as for a box whose step is over though it stands modal.
    bool blocked = false;
    /// Of a press that came so soon after one on another window that the two make a double click: when that one was.
    std::optional<double> firstPressAt;
    /// Keys typed before it go in first; a click waits ahead of it; keys typed before it wait.
    bool keysGoFirst = false;
    bool clickWaits = false;
    bool keysWait = false;
};

/// What stands in front of the user, and what has lately ended.
struct Steps {
    /// First to last; the first is the screen.
    std::vector<std::shared_ptr<Step>> open;
    /// Steps that ended lately, which keys pressed before their end could be seen belong to.
    std::vector<std::shared_ptr<Step>> ended;
    std::vector<GivenUp> givenUp;
    std::vector<std::shared_ptr<OutsideWait>> waits;
    /// Since when this program has been the one that the user works in; none while another is.
    std::optional<double> activeSince;

    const std::shared_ptr<Step>& front() const { return open.back(); }
    /// The last step in front by then, or, when that one had already taken the key that ended it, the one that came
    /// in front after it.
    std::shared_ptr<Step> at(double moment) const {
        std::shared_ptr<Step> found = open.front();
        for (const auto* steps : {&open, &ended})
            for (const std::shared_ptr<Step>& step : *steps)
                if (step->inFrontAt(moment) && step->number > found->number) found = step;
        while (found->handedTo && found->handedAfter == 0) found = found->handedTo;
        return found;
    }
    const OutsideWait* openWait() const {
        const auto wait = std::ranges::find_if(waits, [](const auto& each) { return !each->endedAt; });
        return wait == waits.end() ? nullptr : wait->get();
    }
    /// Until a person could see that the wait was over.
    bool duringWait(double moment) const {
        return std::ranges::any_of(waits, [moment](const std::shared_ptr<OutsideWait>& wait) {
            return wait->startedAt <= moment && (!wait->endedAt || moment < *wait->endedAt + reactionMs);
        });
    }
    const GivenUp* givenUpFor(const Typed& key) const {
        const auto found = std::ranges::find_if(givenUp, [&](const GivenUp& given) {
            return key.number > given.from && key.number <= given.to &&
                   (!given.refusedBy || !given.refusedBy->readBy(key.at));
        });
        return found == givenUp.end() ? nullptr : &*found;
    }
    /// The question had stood on the display, and this program had been the one in front, for the time that reading
    /// takes.
    bool readable(const Step& question, double moment) const {
        return question.readableFrom && activeSince &&
               std::max(*question.readableFrom, *activeSince) + readMs <= moment;
    }
    void mapped(Step& question, double moment) const {
        question.mappedAt = moment;
        question.readableFrom = activeSince ? std::optional(std::max(moment, *activeSince)) : std::nullopt;
    }
    /// This program became, or stopped being, the one that the user works in then.
    void activeAt(double moment, bool active) {
        activeSince = active ? std::optional(moment) : std::nullopt;
        for (const std::shared_ptr<Step>& step : open)
            if (step->mappedAt && !step->readBy(moment)) mapped(*step, *step->mappedAt);
    }
};

enum class Fate : std::uint8_t {
    /// Goes in, now, to the step in front.
    Deliver,
    /// Waits behind a question, or for a window to go, and is asked about again.
    Wait,
    /// Meant for something that is gone: it is dropped, and named.
    Drop,
    /// Alt and a letter, or a click, that answers the question on data.
    Answer,
    /// Alt and a letter, or a click, given at a question on data before it could be read: dropped, and named.
    Early,
};

/// The one rule, for every key and click, asked as it comes and at each turn while it waits in the keys' queue. A key
/// goes to the step that it was typed at, once that one is in front, or to a command's own prompt that what it was
/// typed after asked for. A question on data in its way, whatever brought it up, stands there until it has been
/// answered, and the key waits; so does it for any other step that a key brought up. A step that a click or the program
/// brought up, the end of the key's own step other than by the user, or its command given up, leaves it meant for
/// something that is gone: it is dropped. Follows the key on to the step that it belongs to. A click on a question on
/// data answers it once it could be read, and is dropped whole sooner, its release and double click with it; behind a
/// question, it waits like a key. Behind any other box it goes in as the window system's own would: the windows' own
/// filters see it, such as the drawing's during a pick, and the box keeps it from its window.
inline Fate fateOf(Typed& given, const Steps& steps, const Around& around) {
    const Over over = around.over;
    // An Alt letter is one of the question in front when its turn comes, whatever stood in front as it was pressed.
    if (given.act == Act::AltLetter) {
        given.step = steps.front();
        return steps.readable(*given.step, given.at) ? Fate::Answer : Fate::Early;
    }
    if (given.act >= Act::Click) {
        const Step* question = around.question.get();
        const bool rest = given.act != Act::Click;
        // One on a question is dropped, as behind the wait's box: it would answer the question while the work that it
        // waits for is under way.
        if (holdsClicks(over)) return question ? Fate::Drop : Fate::Wait;
        if (question) {
            // The second press of a double click whose first brought the question up was aimed where the question now
            // stands: it goes behind the question, to the window of the first, and so does the rest of it.
            if (!rest && around.firstPressAt && (!question->seenAt || *around.firstPressAt < *question->seenAt))
                given.behind = true;
            if (given.behind) return Fate::Wait;
            if (rest && given.pressDropped) return Fate::Drop;
            if (!rest && !steps.readable(*question, given.at)) return Fate::Early;
            // It waits for nothing that waits for the question.
            if (around.keysGoFirst) return Fate::Wait;
            return rest ? Fate::Deliver : Fate::Answer;
        }
        const Step* box = around.box.get();
        // Behind a question on data, or one always asked that could not yet be read, it was aimed at what stood there
        // before, as the keys typed then were.
        if (box && (box->asked == Asked::OnData ||
                    (given.act == Act::Click && box->asked == Asked::Always && !box->seenBy(given.at))))
            given.behind = true;
        if (around.keysGoFirst || around.clickWaits || (given.behind && (around.keysWait || around.behindBox)))
            return Fate::Wait;
        return around.blocked ? Fate::Drop : Fate::Deliver;
    }
    // The release of a key whose press ended its step went with that step: it was typed for nothing that came after.
    if (given.pressedAs != 0 && std::ranges::any_of(steps.ended, [&](const std::shared_ptr<Step>& step) {
            return step->ended == Ended::ByKey && step->endingKey == given.pressedAs;
        }))
        return Fate::Drop;
    while (given.step->handedTo && given.number > given.step->handedAfter) given.step = given.step->handedTo;
    // While the program waits, nothing goes anywhere but an Esc pressed once the wait's box could be seen.
    if (const OutsideWait* wait = steps.openWait()) {
        const bool leaves = given.act == Act::Escape && over == Over::WaitBox && wait->boxSeenAt &&
                            *wait->boxSeenAt + reactionMs <= given.at;
        return leaves ? Fate::Deliver : Fate::Wait;
    }
    if (steps.givenUpFor(given)) return Fate::Drop;
    // Typed while the program waited, a key goes where it was typed, past the end of its step and past what came up
    // after the wait: the user saw neither coming.
    const bool duringWait = steps.duringWait(given.at);
    if (duringWait)
        while (given.step->endedAt && given.step->behind) given.step = given.step->behind;
    const std::vector<std::shared_ptr<Step>>& open = steps.open;
    auto own = std::ranges::find(open, given.step);
    // Its step ended by the program or a click elsewhere, a key typed within the moment in which the user could not
    // yet see that end still goes on to a command's own prompt that came up after it, for what the user did before
    // the key: the pick of the next command, begun at the screen that the end brought back.
    if (own == open.end()) {
        own = std::ranges::find_if(open, [&](const auto& step) { return step->number > given.step->number; });
        if (own == open.end() || !(*own)->takesTypedAhead(given.number) || *own == given.refusedBy) return Fate::Drop;
        given.step = *own;
    }
    // A command's own prompt takes what is typed after the key or click that asked for it.
    while (own + 1 != open.end() && (*(own + 1))->takesTypedAhead(given.number) && *(own + 1) != given.refusedBy)
        given.step = *++own;
    if (own + 1 != open.end()) {
        // A question on data stands in the way until it has been answered, whatever brought it up, and so does what
        // its answer brings up; and so does any other step that a key brought up, or the answer to one, or the answer
        // to a command's own prompt.
        const Step& inTheWay = **(own + 1);
        if (inTheWay.asked == Asked::OnData || inTheWay.afterQuestion || inTheWay.afterPrompt ||
            inTheWay.openedBy == Opened::ByKey)
            return Fate::Wait;
        // One that a click or the program brought up came where the key was meant to go.
        return duringWait ? Fate::Wait : Fate::Drop;
    }
    // A notice or a progress bar is not what keys are meant for; an Enter among them would cancel the work.
    if (over == Over::Notice || over == Over::WaitBox) return Fate::Wait;
    if (over == Over::Progress) return given.act == Act::Escape ? Fate::Deliver : Fate::Wait;
    return Fate::Deliver;
}

} // namespace torvik::typing
