/*
 * Records a wait as a span shared with the installed TypeAhead: construction opens it, showsIn()
 * ties a box to it, and destruction stamps its end.
 */
#include "platform/keys_held_for_wait.h"

#include "platform/type_ahead.h"

#include <QWidget>

namespace torvik {

using typing::TypeAhead;

KeysHeldForWait::KeysHeldForWait(const QString& title) : span_(TypeAhead::installed().beginWait(title)) {}

KeysHeldForWait::~KeysHeldForWait() {
    TypeAhead::installed().endWait(*span_);
}

void KeysHeldForWait::showsIn(QWidget& box) {
    TypeAhead::installed().waitShows(*span_, box);
}

namespace typing {

std::shared_ptr<OutsideWaitSpan> TypeAhead::beginWait(const QString& title) {
    auto wait = std::make_shared<OutsideWaitSpan>();
    wait->startedAt = now();
    wait->title = title;
    steps_.waits.push_back(wait);
    trace_.line(now(), "wait-begin");
    return wait;
}

void TypeAhead::waitShows(OutsideWaitSpan& wait, QWidget& box) {
    // Makes the native window now: before that, a box never shown has a null windowHandle().
    box.winId();
    wait.box = box.windowHandle();
    if (wait.box && wait.box->isExposed()) wait.boxSeenAt = now();
}

void TypeAhead::endWait(OutsideWaitSpan& wait) {
    // The span is only stamped here, not dropped: steps_.waits shares it, so it can outlast its
    // KeysHeldForWait.
    wait.endedAt = now();
    trace_.line(now(), "wait-end");
    serveSoon();
}

} // namespace typing
} // namespace torvik
