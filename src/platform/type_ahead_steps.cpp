#include "platform/type_ahead.h"

#include "platform/proposed_text.h"
#include "platform/x_display.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

#include <algorithm>
#include <cstddef>
#include <ranges>

namespace torvik::typing {

TypeAhead& TypeAhead::installed() {
    constexpr auto name = "typeAhead";
    QObject* found = qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
    if (!found) (found = new TypeAhead)->setObjectName(name);
    return *static_cast<TypeAhead*>(found);
}

TypeAhead::TypeAhead() : QObject(qApp) {
    clock_.start();
    steps_.open.push_back(std::make_shared<Shown>(Shown{{.asked = Asked::ByCommand, .seenAt = -1e12}}));
    turn_.setSingleShot(true);
    connect(&turn_, &QTimer::timeout, this, [this] {
        serveTurn();
        tellWaiting();
    });
    qApp->installEventFilter(this);
    qApp->installNativeEventFilter(this);
    // Where the window manager does not tell when the program became active, it is when Qt learns of it.
    const auto active = [this](Qt::ApplicationState state) {
        if (!activeByServer_) becameActive(state == Qt::ApplicationActive, now());
    };
    connect(qApp, &QGuiApplication::applicationStateChanged, this, active);
    if (QGuiApplication::applicationState() == Qt::ApplicationActive) active(Qt::ApplicationActive);
}

double TypeAhead::typedAt(const QInputEvent& event) {
    return event.timestamp() == 0 ? now() : onOurClock(event.timestamp());
}

double TypeAhead::onOurClock(quint64 stamp) {
    const double arrived = now();
    serverTime_ = serverTime_ ? nearestServerTime(static_cast<std::uint32_t>(stamp), *serverTime_)
                              : static_cast<std::int64_t>(stamp);
    const auto moment = static_cast<double>(*serverTime_);
    lag_ = std::min(lag_.value_or(arrived - moment), arrived - moment);
    return moment + *lag_;
}

bool TypeAhead::isStep(const QWidget& window) {
    return window.isWindow() && window.windowModality() != Qt::NonModal && window.windowType() != Qt::ToolTip &&
           !window.inherits("QProgressDialog");
}

void TypeAhead::open(QWidget& widget, Asked asked) {
    QWindow* window = widget.windowHandle();
    if (!window) return;
    for (const std::shared_ptr<Step>& step : steps_.open) {
        if (Shown::of(*step).window != window) continue;
        if (asked == Asked::ByCommand && !step->isPrompt()) {
            step->asked = asked;
            trace("prompt step=%1", step->number);
        }
        return;
    }
    const Cause& cause = causeHere();
    auto opened = std::make_shared<Shown>();
    opened->openedBy = stepsOpened_ == 0 && cause.by == Opened::Otherwise ? Opened::ByStart : cause.by;
    opened->number = ++stepsOpened_;
    opened->asked = asked;
    opened->openerKey = cause.key;
    opened->afterQuestion = cause.afterQuestion;
    opened->afterPrompt = cause.afterPrompt;
    opened->openedInHandlingOf = cause.handled;
    opened->widget = &widget;
    opened->window = window;
    const QVariant name = widget.property(typingNameProperty);
    opened->title = name.isValid() ? name.toString() : widget.windowTitle();
    steps_.open.push_back(opened);
    trace("open step=%1 by=%2 kind=%3 window=%4", opened->number,
          openedWords.at(static_cast<std::size_t>(opened->openedBy)), askedWords.at(static_cast<std::size_t>(asked)),
          quoted(widget.windowTitle()));
    // A window that is on the display already, such as the drawing at a pick, is seen as the step opens.
    if (window->isExposed()) seen(*window);
    serveSoon();
}

void TypeAhead::end(const Step& ending, bool left) {
    std::vector<std::shared_ptr<Step>>& open = steps_.open;
    const auto at =
        std::ranges::find_if(open, [&](const std::shared_ptr<Step>& step) { return step.get() == &ending; });
    if (at == open.end() || at == open.begin()) return;
    std::shared_ptr<Step> step = std::move(*at);
    open.erase(at);
    steps_.ended.push_back(step);
    step->endedAt = now();
    const Cause& cause = causeHere();
    // Ended in the handling of a key typed at it, however many questions that key asked first.
    step->ended = left                                                                        ? Ended::Left
                  : cause.handling == step                                                    ? Ended::ByKey
                  : cause.by == Opened::ByClick && cause.clickedIn == Shown::of(*step).window ? Ended::ByClick
                                                                                              : Ended::Otherwise;
    if (step->ended == Ended::ByKey) step->endingKey = cause.handled;
    const bool byUser = step->ended == Ended::ByKey || step->ended == Ended::ByClick;
    step->behind = steps_.front();
    if (byUser || left) step->handedTo = steps_.front();
    if (left) step->handedAfter = keys_;
    // The code that waited for the step goes on a level down: what it brings up next was raised by the answer.
    if (const int below = level() - 1; below >= 0) {
        causes_[below].by = step->ended == Ended::ByKey     ? Opened::ByKey
                            : step->ended == Ended::ByClick ? Opened::ByClick
                                                            : Opened::Otherwise;
        causes_[below].clickedIn = step->ended == Ended::ByClick ? cause.clickedIn : nullptr;
        causes_[below].afterQuestion = step->asked == Asked::OnData || step->afterQuestion;
        causes_[below].afterPrompt = step->isPrompt() && byUser;
        // What the answer to a question brings up next is the command's next step, which the keys that waited behind
        // the question were typed for: it takes them as though no question had come.
        int key = byUser ? cause.key : 0;
        if (key != 0 && !step->isPrompt() && (step->openedBy == Opened::ByKey || step->openedBy == Opened::ByClick))
            key = std::min(key, step->openerKey);
        causes_[below].key = key;
    }
    trace("end step=%1 by=%2 handed=%3", step->number, endedWords.at(static_cast<std::size_t>(step->ended)),
          step->handedTo ? QString::number(step->handedTo->number) : "-");
    serveSoon();
}

void TypeAhead::stepEnded(QWindow& window, bool left) {
    for (const std::shared_ptr<Step>& step : steps_.open)
        if (Shown::of(*step).window == &window) return end(*step, left);
}

bool TypeAhead::answers(const std::shared_ptr<Step>& question, Act act, double at, quint64 stamp,
                        const QString& named) {
    Typed given{.number = keys_, .act = act, .at = at, .step = question};
    if (fateOf(given, steps_, {.over = over(), .question = question}) == Fate::Answer) {
        // The desktop may hold a click back while the keys pressed after it come in, and those pressed after an Alt
        // letter may come in before its turn: they were typed at the question.
        for (TypedKey& key : waiting_)
            if (key.event && ((act == Act::Click && key.number > typedBeforeClick()) ||
                              (stamp != 0 && key.event->timestamp() > stamp)))
                key.step = question;
        if (question->takenAt) return true;
        question->takenAt = at;
        trace("taken step=%1 by=%2 at=%3", question->number, act == Act::Click ? "click" : "alt", at);
        if (act == Act::Click && Shown::of(*question).widget)
            Shown::of(*question).widget->setProperty(keyboardGivenByProperty, stamp);
        return true;
    }
    if (QStringList& early = Shown::of(*question).early; !early.contains(named)) early << named;
    trace("early step=%1 by=%2 at=%3", question->number, act == Act::Click ? "click" : "alt", at);
    if (dropSound_) dropSound_();
    writeTypingLines(waiting());
    return false;
}

bool TypeAhead::heldBack(TypedKey& key, const QWidget& to, const std::shared_ptr<Step>& at) {
    if (!isTold(*key.event)) return false;
    if (at->number == 0 || key.step != at || at != steps_.front() || to.window() != Shown::of(*at).widget) return false;
    at->missedAt = key.at;
    key.refusedBy = at;
    key.step = *(steps_.open.end() - 2);
    trace("untaken id=%1 step=%2", key.number, key.step->number);
    return true;
}

int TypeAhead::beginCommand() {
    const Cause& cause = causeHere();
    return cause.by != Opened::Otherwise ? cause.key : keys_;
}

void TypeAhead::endCommand(int begun, TypingGivenUp givenUp) {
    if (givenUp == TypingGivenUp::Not) return;
    // The keys after a click on the screen were typed for where it went, not for the command; and those that come in
    // from now on, for what stands in front once it is over.
    // The release of a click that went in, or the double click that Qt makes of it, waits behind the box as the rest
    // of that click, such as the one that began the command: it is no new one.
    int to = keys_;
    for (const TypedKey& click : waiting_)
        if (click.click && click.number >= begun && (click.click->type() == QEvent::MouseButtonPress || !click.behind))
            to = std::min(to, click.number);
    giveUp({.from = begun, .to = to, .pickOnly = givenUp == TypingGivenUp::WithPick});
}

void TypeAhead::entryRefused() {
    // The question that the key being handled here raised, also by way of a pick that it asked for, as a size taken
    // from the drawing and then not found; without one, as in a command begun by a click, the question just answered.
    const int entered = causeHere().handled;
    // The latest question on data to have ended that fits, found by reverse iterators: a reversed view piped into a
    // filter does not compile with clang 14 over the g++ 12 library.
    const auto raised =
        std::find_if(steps_.ended.rbegin(), steps_.ended.rend(), [&](const std::shared_ptr<Step>& step) {
            return step->asked == Asked::OnData &&
                   (entered == 0 || (step->openedBy == Opened::ByKey && step->openerKey == entered) ||
                    Shown::of(*step).openedInHandlingOf == entered);
        });
    if (raised == steps_.ended.rend()) return;
    giveUp({.from = (*raised)->openerKey, .to = keys_, .refusedBy = *raised});
}

void TypeAhead::giveUp(GivenUp keys) {
    // Only the keys that still wait can be for what was given up before.
    std::erase_if(steps_.givenUp, [this](const GivenUp& given) {
        return std::ranges::none_of(waiting_,
                                    [&](const TypedKey& key) { return !key.click && key.number <= given.to; });
    });
    trace("given-up from=%1 to=%2", keys.from, keys.to);
    steps_.givenUp.push_back(std::move(keys));
    serveSoon();
}

} // namespace torvik::typing
