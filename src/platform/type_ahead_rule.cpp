#include "platform/type_ahead.h"

#include "platform/dialog_runner.h"

#include <QApplication>
#include <QKeyEvent>
#include <QThread>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace torvik::typing {

double TypeAhead::stillMs() const {
    if (gaps_.empty()) return reactionMs;
    std::vector<double> sorted(gaps_.begin(), gaps_.end());
    std::ranges::nth_element(sorted, sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2));
    const double pace = sorted[sorted.size() / 2];
    return std::clamp(1.6 * pace, reactionMs, readMs);
}

void TypeAhead::heed(double pressedAt, bool modifier) {
    const double still = stillMs();
    for (const std::shared_ptr<Step>& step : open_) {
        if (step->heededAt || !step->seenAt) continue;
        const double stillSince = std::max(*step->seenAt, lastPressAt_.value_or(*step->seenAt));
        if (pressedAt >= stillSince + (step->isPrompt() ? reactionMs : still)) step->heededAt = pressedAt;
    }
    if (!modifier && lastPressAt_ && pressedAt > *lastPressAt_ && pressedAt - *lastPressAt_ < longestGapMs) {
        gaps_.push_back(pressedAt - *lastPressAt_);
        if (gaps_.size() > paceGaps) gaps_.pop_front();
    }
    lastPressAt_ = std::max(lastPressAt_.value_or(pressedAt), pressedAt);
}

void TypeAhead::markEarly(TypedKey& key, std::optional<double> pressedBefore) {
    const double at = key.typedAt;
    const bool afterAStop = !pressedBefore || at - *pressedBefore >= stillMs();
    const Step& inFront = *front();
    const bool tooSoon = inFront.number != 0 && !inFront.isPrompt() && inFront.seenAt &&
                         *inFront.seenAt + reactionMs <= at && at < *inFront.seenAt + readMs && key.step != front();
    if (tooSoon && (afterAStop || earlyRun_ == front())) {
        key.earlyFor = front();
        earlyRun_ = front();
        return;
    }
    // The typing went on past the time the question could be read, with no pause: it was typed ahead, not at it.
    if (earlyRun_ && !afterAStop)
        for (TypedKey& waiting : waiting_)
            if (waiting.earlyFor == earlyRun_) waiting.earlyFor.reset();
    earlyRun_.reset();
}

std::shared_ptr<Step> TypeAhead::stepAt(double moment) const {
    std::shared_ptr<Step> found = open_.front();
    for (const std::shared_ptr<Step>& step : open_)
        if (step->inFrontAt(moment) && step->number > found->number) found = step;
    for (const std::shared_ptr<Step>& step : ended_)
        if (step->inFrontAt(moment) && step->number > found->number) found = step;
    while (found->handedTo) found = found->handedTo;
    return found;
}

TypeAhead::Fate TypeAhead::fateOf(TypedKey& key) const {
    while (key.step->handedTo) key.step = key.step->handedTo;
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
        while (key.step->endedAt && key.step->behind) key.step = key.step->behind;
    // An answer given before the question could be read is typed nowhere: the question waited for it again.
    if (key.earlyFor && key.earlyFor->endedAt) return Fate::Drop;
    auto own = std::ranges::find(open_, key.step);
    if (own == open_.end()) return Fate::Drop;
    // A command's own prompt takes what is typed after the key or click that asked for it.
    while (own + 1 != open_.end() && (*(own + 1))->takesTypedAhead(key.number)) key.step = *++own;
    if (own + 1 != open_.end()) {
        // A question that a key brought up, or the answer to one, stands in the way until it has been answered.
        const Step& inTheWay = **(own + 1);
        if (inTheWay.openedByKey) return Fate::Wait;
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
    at->heededAt.reset();
    key.step = stepAt(key.typedAt);
    trace_.line(now(), QString("untaken id=%1 step=%2").arg(key.number).arg(key.step->number));
    return true;
}

} // namespace torvik::typing
