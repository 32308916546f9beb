#include "platform/type_ahead.h"

#include "platform/dialog_runner.h"
#include "platform/proposed_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QThread>

#include <algorithm>
#include <string_view>

namespace torvik::typing {

std::shared_ptr<Step> TypeAhead::stepAt(double moment) const {
    std::shared_ptr<Step> found = open_.front();
    for (const std::shared_ptr<Step>& step : open_)
        if (step->inFrontAt(moment) && step->number > found->number) found = step;
    for (const std::shared_ptr<Step>& step : ended_)
        if (step->inFrontAt(moment) && step->number > found->number) found = step;
    while (found->handedTo && found->handedAfter == 0) found = found->handedTo;
    return found;
}

Step* TypeAhead::questionOf(const QWindow& window) const {
    for (const std::shared_ptr<Step>& step : open_)
        if (step->number != 0 && step->window == &window && step->asked == Asked::OnData) return step.get();
    return nullptr;
}

void TypeAhead::take(Step& question, double moment, const char* by) {
    if (question.asked != Asked::OnData || question.takenAt) return;
    question.takenAt = moment;
    if (question.widget && std::string_view(by) == "click") keepProposalsThroughPress(*question.widget);
    trace_.line(now(), QString("taken step=%1 by=%2").arg(question.number).arg(by));
}

QAbstractButton* TypeAhead::answeredByAlt(const QKeyEvent& key) const {
    const Step& inFront = *front();
    if (key.type() != QEvent::KeyPress || key.modifiers() != Qt::AltModifier) return nullptr;
    if (inFront.number == 0 || inFront.asked != Asked::OnData || !inFront.widget || !inFront.seenAt) return nullptr;
    for (QAbstractButton* button : inFront.widget->findChildren<QAbstractButton*>()) {
        const QKeySequence letter = QKeySequence::mnemonic(button->text());
        if (button->isVisibleTo(inFront.widget) && button->isEnabled() && !letter.isEmpty() &&
            letter[0].key() == key.key())
            return button;
    }
    return nullptr;
}

bool TypeAhead::forGivenUp(const TypedKey& key) const {
    return std::ranges::any_of(
        givenUp_, [&](const GivenUp& command) { return key.number > command.from && key.number <= command.to; });
}

TypeAhead::Fate TypeAhead::fateOf(TypedKey& key) const {
    while (key.step->handedTo && key.number > key.step->handedAfter) key.step = key.step->handedTo;
    // While the program waits, nothing goes anywhere but an Esc pressed once the wait's box could be seen.
    if (const OutsideWaitSpan* wait = openWait()) {
        const QWidget* box = QApplication::activeModalWidget();
        const bool leaves = key.event->key() == Qt::Key_Escape && wait->boxSeenAt &&
                            *wait->boxSeenAt + reactionMs <= key.typedAt && box && box->windowHandle() == wait->box;
        return leaves ? Fate::Deliver : Fate::Wait;
    }
    if (forGivenUp(key)) return Fate::Drop;
    // Typed while the program waited, a key goes where it was typed, past the end of its step and past what
    // came up after the wait: the user saw neither coming.
    if (key.duringWait)
        while (key.step->endedAt && key.step->behind) key.step = key.step->behind;
    auto own = std::ranges::find(open_, key.step);
    // Its step ended by the program or a click elsewhere, a key typed within the moment in which the user could not
    // yet see that end still goes on to a command's own prompt that came up after it, for what the user did before
    // the key: the pick of the next command, begun at the screen that the end brought back.
    if (own == open_.end()) {
        own = std::ranges::find_if(open_,
                                   [&](const std::shared_ptr<Step>& step) { return step->number > key.step->number; });
        if (own == open_.end() || !(*own)->takesTypedAhead(key.number) || *own == key.refusedBy) return Fate::Drop;
        key.step = *own;
    }
    // A command's own prompt takes what is typed after the key or click that asked for it.
    while (own + 1 != open_.end() && (*(own + 1))->takesTypedAhead(key.number) && *(own + 1) != key.refusedBy)
        key.step = *++own;
    if (own + 1 != open_.end()) {
        // A question on data stands in the way until it has been answered, whatever brought it up, and so does what
        // its answer brings up; and so does any other step that a key brought up, or the answer to one.
        const Step& inTheWay = **(own + 1);
        if (inTheWay.asked == Asked::OnData || inTheWay.afterQuestion || inTheWay.openedByKey) return Fate::Wait;
        // One that a click or the program brought up came where the key was meant to go.
        return key.duringWait ? Fate::Wait : Fate::Drop;
    }
    // A notice or a progress bar is not what keys are meant for; an Enter among them would cancel the work.
    if (const QWidget* other = QApplication::activeModalWidget(); other && !isStep(*other))
        return key.event->key() == Qt::Key_Escape && other->inherits("QProgressDialog") ? Fate::Deliver : Fate::Wait;
    return Fate::Deliver;
}

bool TypeAhead::heldBack(TypedKey& key, const QWidget& to, const std::shared_ptr<Step>& at, bool taken) {
    if (taken || key.event->type() != QEvent::KeyPress || isModifier(*key.event)) return false;
    if (at->number == 0 || key.step != at || at != front() || to.window() != at->widget) return false;
    at->missedAt = key.typedAt;
    key.refusedBy = at;
    key.step = *(open_.end() - 2);
    trace_.line(now(), QString("untaken id=%1 step=%2").arg(key.number).arg(key.step->number));
    return true;
}

int TypeAhead::beginCommand() {
    const Cause& cause = causeHere();
    return cause.byKey || cause.byClick ? cause.key : keys_;
}

void TypeAhead::endCommand(int begun, bool givenUp) {
    if (!givenUp) return;
    // The keys after a click on the screen were typed for where it went, not for the command; and those that come in
    // from now on, for what stands in front once it is over.
    int to = keys_;
    for (const HeldClick& click : clicks_)
        if (click.after >= begun) to = std::min(to, click.after);
    // Only the keys that still wait can be for a command given up before.
    std::erase_if(givenUp_, [this](const GivenUp& command) {
        return std::ranges::none_of(waiting_, [&](const TypedKey& key) { return key.number <= command.to; });
    });
    givenUp_.push_back({.from = begun, .to = to});
    trace_.line(now(), QString("given-up from=%1 to=%2").arg(begun).arg(to));
    serveSoon();
}

} // namespace torvik::typing
