#include "typing/typing_rule.h"

#include <algorithm>

namespace torvik::typing {

bool Step::takesTypedAhead(int key) const {
    return isPrompt() && openedBy != Opened::Otherwise && openerKey < key;
}

bool Step::seenBy(double moment) const {
    if (asked == Asked::OnData) return takenAt && *takenAt <= moment;
    const double readIn = isPrompt() ? reactionMs : readMs;
    return seenAt && *seenAt + readIn <= moment && (!missedAt || *missedAt + readIn <= moment);
}

bool Step::inFrontAt(double moment) const {
    return seenBy(moment) && (!endedAt || moment < *endedAt + reactionMs);
}

std::shared_ptr<Step> Steps::at(double moment) const {
    std::shared_ptr<Step> found = open.front();
    for (const auto* steps : {&open, &ended})
        for (const std::shared_ptr<Step>& step : *steps)
            if (step->inFrontAt(moment) && step->number > found->number) found = step;
    while (found->handedTo && found->handedAfter == 0) found = found->handedTo;
    return found;
}

const OutsideWait* Steps::openWait() const {
    const auto wait = std::ranges::find_if(waits, [](const auto& each) { return !each->endedAt; });
    return wait == waits.end() ? nullptr : wait->get();
}

bool Steps::duringWait(double moment) const {
    return std::ranges::any_of(waits, [moment](const std::shared_ptr<OutsideWait>& wait) {
        return wait->startedAt <= moment && (!wait->endedAt || moment < *wait->endedAt + reactionMs);
    });
}

const GivenUp* Steps::givenUpFor(const Typed& key) const {
    const auto found = std::ranges::find_if(givenUp, [&](const GivenUp& given) {
        return key.number > given.from && key.number <= given.to &&
               (!given.refusedBy || !given.refusedBy->readBy(key.at));
    });
    return found == givenUp.end() ? nullptr : &*found;
}

bool Steps::readable(const Step& question, double moment) const {
    return question.readableFrom && activeSince && std::max(*question.readableFrom, *activeSince) + readMs <= moment;
}

void Steps::mapped(Step& question, double moment) const {
    question.mappedAt = moment;
    question.readableFrom = activeSince ? std::optional(std::max(moment, *activeSince)) : std::nullopt;
}

void Steps::activeAt(double moment, bool active) {
    activeSince = active ? std::optional(moment) : std::nullopt;
    for (const std::shared_ptr<Step>& step : open)
        if (step->mappedAt && !step->readBy(moment)) mapped(*step, *step->mappedAt);
}

Fate fateOf(Typed& key, const Steps& steps, Over over) {
    if (key.act == Act::AltLetter || key.act == Act::Click)
        return steps.readable(*key.step, key.at) ? Fate::Answer : Fate::Early;
    while (key.step->handedTo && key.number > key.step->handedAfter) key.step = key.step->handedTo;
    // While the program waits, nothing goes anywhere but an Esc pressed once the wait's box could be seen.
    if (const OutsideWait* wait = steps.openWait()) {
        const bool leaves = key.act == Act::Escape && over == Over::WaitBox && wait->boxSeenAt &&
                            *wait->boxSeenAt + reactionMs <= key.at;
        return leaves ? Fate::Deliver : Fate::Wait;
    }
    if (steps.givenUpFor(key)) return Fate::Drop;
    // Typed while the program waited, a key goes where it was typed, past the end of its step and past what came up
    // after the wait: the user saw neither coming.
    if (key.duringWait)
        while (key.step->endedAt && key.step->behind) key.step = key.step->behind;
    const std::vector<std::shared_ptr<Step>>& open = steps.open;
    auto own = std::ranges::find(open, key.step);
    // Its step ended by the program or a click elsewhere, a key typed within the moment in which the user could not
    // yet see that end still goes on to a command's own prompt that came up after it, for what the user did before
    // the key: the pick of the next command, begun at the screen that the end brought back.
    if (own == open.end()) {
        own = std::ranges::find_if(open, [&](const auto& step) { return step->number > key.step->number; });
        if (own == open.end() || !(*own)->takesTypedAhead(key.number) || *own == key.refusedBy) return Fate::Drop;
        key.step = *own;
    }
    // A command's own prompt takes what is typed after the key or click that asked for it.
    while (own + 1 != open.end() && (*(own + 1))->takesTypedAhead(key.number) && *(own + 1) != key.refusedBy)
        key.step = *++own;
    if (own + 1 != open.end()) {
        // A question on data stands in the way until it has been answered, whatever brought it up, and so does what
        // its answer brings up; and so does any other step that a key brought up, or the answer to one.
        const Step& inTheWay = **(own + 1);
        if (inTheWay.asked == Asked::OnData || inTheWay.afterQuestion || inTheWay.openedBy == Opened::ByKey)
            return Fate::Wait;
        // One that a click or the program brought up came where the key was meant to go.
        return key.duringWait ? Fate::Wait : Fate::Drop;
    }
    // A notice or a progress bar is not what keys are meant for; an Enter among them would cancel the work.
    if (over == Over::Notice || over == Over::WaitBox) return Fate::Wait;
    if (over == Over::Progress) return key.act == Act::Escape ? Fate::Deliver : Fate::Wait;
    return Fate::Deliver;
}

} // namespace torvik::typing
