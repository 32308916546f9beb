#include "platform/type_ahead.h"

#include "platform/dialog_runner.h"

#include <QApplication>
#include <QKeyEvent>
#include <QThread>

#include <algorithm>

namespace torvik::typing {

void TypeAhead::heed(double pressedAt) {
    for (const std::shared_ptr<Step>& step : open_) {
        if (step->heededAt || !step->seenAt) continue;
        const double stillSince = std::max(*step->seenAt, lastPressAt_.value_or(*step->seenAt));
        if (pressedAt >= stillSince + reactionMs) step->heededAt = pressedAt;
    }
    for (const std::shared_ptr<Step>& step : ended_) {
        const double stillSince = std::max(*step->endedAt, lastPressAt_.value_or(*step->endedAt));
        if (pressedAt >= stillSince + reactionMs) step->typedOnThrough = false;
    }
    lastPressAt_ = std::max(lastPressAt_.value_or(pressedAt), pressedAt);
}

std::shared_ptr<Step> TypeAhead::stepAt(double moment) const {
    std::shared_ptr<Step> found = open_.front();
    for (const std::shared_ptr<Step>& step : open_)
        if (step->inFrontAt(moment) && step->number > found->number) found = step;
    for (const std::shared_ptr<Step>& step : ended_)
        if (step->inFrontAt(moment) && step->number > found->number) found = step;
    while (found->endedByKey && found->handedTo) found = found->handedTo;
    return found;
}

TypeAhead::Fate TypeAhead::fateOf(TypedKey& key) const {
    while (key.step->endedByKey && key.step->handedTo) key.step = key.step->handedTo;
    // While the program waits, nothing goes anywhere but an Esc pressed once the wait's box could be seen.
    if (const OutsideWaitSpan* wait = openWait()) {
        const QWidget* box = QApplication::activeModalWidget();
        const bool leaves = key.event->key() == Qt::Key_Escape && wait->boxSeenAt &&
                            *wait->boxSeenAt + reactionMs <= key.typedAt && box && box->windowHandle() == wait->box;
        return leaves ? Fate::Deliver : Fate::Wait;
    }
    // Typed while the program waited, a key goes where it was typed, past the end of its step and past what
    // came up after the wait: the user saw neither coming.
    if (key.duringWait)
        while (key.step->endedAt && key.step->handsOn && key.step->behind) key.step = key.step->behind;
    const auto own = std::ranges::find(open_, key.step);
    if (own == open_.end()) return Fate::Drop;
    if (own + 1 != open_.end()) {
        // Brought up by a key typed after this one, such as the answer to the step that it waited for, the step
        // in the way came where this key was meant to go, and the key is too late for it.
        const Step& inTheWay = **(own + 1);
        if (inTheWay.openedByKey) return inTheWay.openerKey <= key.number ? Fate::Wait : Fate::Drop;
        return key.duringWait ? Fate::Wait : Fate::Drop;
    }
    // A notice or a progress bar is not what keys are meant for; an Enter among them would cancel the work.
    if (const QWidget* other = QApplication::activeModalWidget(); other && !isStep(*other))
        return key.event->key() == Qt::Key_Escape && other->inherits("QProgressDialog") ? Fate::Deliver : Fate::Wait;
    return Fate::Deliver;
}

bool TypeAhead::heldBack(TypedKey& key, const QWidget& to, const std::shared_ptr<Step>& at, bool taken) {
    if (taken || key.event->type() != QEvent::KeyPress || isModifier(*key.event)) return false;
    if (at->number == 0 || !at->handsOn || key.step != at || at != front() || to.window() != at->widget) return false;
    at->heededAt.reset();
    key.step = stepAt(key.typedAt);
    trace_.line(now(), QString("untaken id=%1 step=%2").arg(key.number).arg(key.step->number));
    return true;
}

} // namespace torvik::typing
