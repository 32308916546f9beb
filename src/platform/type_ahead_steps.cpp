#include "platform/type_ahead.h"

#include "platform/dialog_runner.h"

#include <QApplication>
#include <QKeyEvent>
#include <QThread>

#include <algorithm>

namespace torvik::typing {

TypeAhead& TypeAhead::installed() {
    constexpr auto name = "typeAhead";
    QObject* found = qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
    if (!found) (found = new TypeAhead)->setObjectName(name);
    return *static_cast<TypeAhead*>(found);
}

TypeAhead::TypeAhead() : QObject(qApp) {
    clock_.start();
    open_.push_back(std::make_shared<Step>(Step{.number = 0, .asked = Asked::ByCommand, .seenAt = -1e12}));
    turn_.setSingleShot(true);
    connect(&turn_, &QTimer::timeout, this, &TypeAhead::serve);
    qApp->installEventFilter(this);
}

double TypeAhead::typedAt(const QInputEvent& event) {
    const double arrived = now();
    if (event.timestamp() == 0) return arrived;
    const double stamp = static_cast<double>(event.timestamp());
    lag_ = std::min(lag_.value_or(arrived - stamp), arrived - stamp);
    return stamp + *lag_;
}

bool TypeAhead::isStep(const QWidget& window) {
    return window.isWindow() && window.windowModality() != Qt::NonModal && window.windowType() != Qt::ToolTip &&
           !window.inherits("QProgressDialog");
}

void TypeAhead::open(QWidget& widget, Asked asked) {
    QWindow* window = widget.windowHandle();
    if (!window) return;
    for (const std::shared_ptr<Step>& step : open_) {
        if (step->window != window) continue;
        if (asked == Asked::ByCommand && !step->isPrompt()) {
            step->asked = asked;
            trace_.line(now(), QString("prompt step=%1").arg(step->number));
        }
        return;
    }
    const Cause& cause = causeHere();
    const bool first = steps_ == 0 && !cause.byKey && !cause.byClick;
    open_.push_back(std::make_shared<Step>(Step{.number = ++steps_,
                                                .widget = &widget,
                                                .window = window,
                                                .title = widget.windowTitle(),
                                                .asked = asked,
                                                .seenAt = window->isExposed() ? std::optional(now()) : std::nullopt,
                                                .openedByKey = cause.byKey,
                                                .openedByClick = !cause.byKey && cause.byClick,
                                                .openedByStart = first,
                                                .afterQuestion = cause.afterQuestion,
                                                .openerKey = cause.key}));
    const Step& opened = *open_.back();
    trace_.line(now(), QString("open step=%1 by=%2 kind=%3 window=%4")
                           .arg(steps_)
                           .arg(opened.openedByKey     ? "key"
                                : opened.openedByClick ? "click"
                                                       : "other")
                           .arg(opened.isPrompt()               ? "prompt"
                                : opened.asked == Asked::Always ? "always"
                                                                : "on-data")
                           .arg(quoted(widget.windowTitle())));
    // A window that is on the display already, such as the drawing at a pick, is seen as the step opens.
    if (opened.seenAt) trace_.line(*opened.seenAt, QString("seen step=%1").arg(opened.number));
    serveSoon();
}

void TypeAhead::end(const Step& ending, bool left) {
    const auto at =
        std::ranges::find_if(open_, [&](const std::shared_ptr<Step>& step) { return step.get() == &ending; });
    if (at == open_.end() || at == open_.begin()) return;
    std::shared_ptr<Step> step = std::move(*at);
    open_.erase(at);
    ended_.push_back(step);
    step->endedAt = now();
    const Cause& cause = causeHere();
    // Ended in the handling of a key typed at it, however many questions that key asked first.
    step->endedByKey = !left && cause.handling == step;
    step->endedByClick = !left && !step->endedByKey && cause.byClick && cause.clickedIn == step->window;
    step->behind = front();
    if (step->endedByKey || step->endedByClick || left) step->handedTo = front();
    if (left) step->handedAfter = keys_;
    // The code that waited for the step goes on a level down: what it brings up next was raised by the answer.
    if (const int below = level() - 1; below >= 0) {
        const int key = step->endedByKey || step->endedByClick ? cause.key : 0;
        causes_[below].byKey = step->endedByKey;
        causes_[below].byClick = step->endedByClick;
        causes_[below].clickedIn = step->endedByClick ? cause.clickedIn : nullptr;
        causes_[below].afterQuestion = step->asked == Asked::OnData || step->afterQuestion;
        causes_[below].key = key;
    }
    trace_.line(now(), QString("end step=%1 by=%2 handed=%3")
                           .arg(step->number)
                           .arg(step->endedByKey     ? "key"
                                : step->endedByClick ? "click"
                                : left               ? "left"
                                                     : "other")
                           .arg(step->handedTo ? QString::number(step->handedTo->number) : "-"));
    serveSoon();
}

void TypeAhead::seen(QWindow& window) {
    for (const std::shared_ptr<OutsideWaitSpan>& wait : waits_)
        if (wait->box == &window && !wait->boxSeenAt) wait->boxSeenAt = now();
    for (const std::shared_ptr<Step>& step : open_) {
        if (step->window != &window || step->seenAt) continue;
        step->seenAt = now();
        trace_.line(*step->seenAt, QString("seen step=%1").arg(step->number));
    }
}

void TypeAhead::stepEnded(QWindow& window) {
    for (const std::shared_ptr<Step>& step : open_)
        if (step->window == &window) return end(*step);
}

void TypeAhead::stepLeft(QWindow& window) {
    for (const std::shared_ptr<Step>& step : open_)
        if (step->window == &window) return end(*step, true);
}

void TypeAhead::prune() {
    std::vector<std::shared_ptr<Step>> gone;
    for (const std::shared_ptr<Step>& step : open_)
        if (step->number != 0 && (!step->widget || !step->widget->isVisible())) gone.push_back(step);
    for (const std::shared_ptr<Step>& step : gone) end(*step);
}

} // namespace torvik::typing
