#include "platform/keys_held_for_wait.h"

#include "platform/type_ahead.h"

#include <QWidget>

#include <algorithm>

namespace torvik {

using typing::TypeAhead;

KeysHeldForWait::KeysHeldForWait() : span_(TypeAhead::installed().beginWait()) {}

KeysHeldForWait::~KeysHeldForWait() {
    TypeAhead::installed().endWait(*span_);
}

void KeysHeldForWait::showsIn(QWidget& box) {
    TypeAhead::installed().waitShows(*span_, box);
}

namespace typing {

std::shared_ptr<OutsideWaitSpan> TypeAhead::beginWait() {
    auto wait = std::make_shared<OutsideWaitSpan>(OutsideWaitSpan{.startedAt = now()});
    waits_.push_back(wait);
    trace_.line(now(), "wait-begin");
    return wait;
}

void TypeAhead::waitShows(OutsideWaitSpan& wait, QWidget& box) {
    box.winId();
    wait.box = box.windowHandle();
    if (wait.box && wait.box->isExposed()) wait.boxSeenAt = now();
}

void TypeAhead::endWait(OutsideWaitSpan& wait) {
    wait.endedAt = now();
    trace_.line(now(), "wait-end");
    serveSoon();
}

const OutsideWaitSpan* TypeAhead::openWait() const {
    const auto open = std::ranges::find_if(waits_, [](const auto& wait) { return !wait->endedAt; });
    return open == waits_.end() ? nullptr : open->get();
}

bool TypeAhead::typedDuringWait(double moment) const {
    return std::ranges::any_of(waits_, [moment](const std::shared_ptr<OutsideWaitSpan>& wait) {
        return wait->startedAt <= moment && (!wait->endedAt || moment < *wait->endedAt + reactionMs);
    });
}

} // namespace typing
} // namespace torvik
