#include "platform/type_ahead.h"

#include "platform/keys_held_for_wait.h"
#include "platform/qt_text.h"
#include "platform/waiting_line.h"
#include "typing/waiting_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressDialog>

#include <algorithm>

namespace torvik::typing {

namespace {

/// What a key typed, or, for a key that types nothing, Enter and Tab among them, its name.
Waiting waitingOf(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) return {Waiting::Kind::Named, "Enter"};
    if (key.key() == Qt::Key_Backtab) return {Waiting::Kind::Named, "Shift+Tab"};
    const QString text = key.text();
    const bool plain = (key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;
    if (plain && key.key() != Qt::Key_Tab && key.key() != Qt::Key_Space && !text.isEmpty() && text.at(0).isPrint())
        return {Waiting::Kind::Typed, fromQString(text)};
    return {Waiting::Kind::Named, fromQString(QKeySequence(key.keyCombination()).toString(QKeySequence::PortableText))};
}

constexpr auto typingLineName = "typingLine";

/// What a box says under it of what waits: a question on data also how to answer it, and `early`, the answers given
/// before it could be read, which it names; any other box only while something waits, as it takes the keys typed once
/// it could be read.
QString typingLine(const QWidget& question, const std::vector<Waiting>& waiting, const QStringList& early = {}) {
    const std::string typedOn = fromQString(question.property(typedOnProperty).toString());
    if (kindOf(question) != Asked::OnData) return toQString(waitsLine(waiting, typedOn));
    std::vector<std::string> letters;
    for (const QAbstractButton* button : question.findChildren<QAbstractButton*>()) {
        const QKeySequence letter = QKeySequence::mnemonic(button->text());
        if (!letter.isEmpty() && button->isEnabled() && !button->isHidden())
            letters.push_back(fromQString(QKeySequence(letter[0]).toString(QKeySequence::PortableText)));
    }
    QString line = toQString(questionLine(waiting, letters, typedOn));
    if (!early.isEmpty()) line += "\nNot taken, given before this could be read: " + early.join(", ") + '.';
    return line;
}

void writeTypingLine(QWidget& box, const QString& text) {
    auto* line = box.findChild<QLabel*>(typingLineName, Qt::FindDirectChildrenOnly);
    if (!line) return;
    if (line->text() != text) line->setText(text);
    if (!text.isEmpty() && line->isHidden()) line->show();
}

/// The step that a key dropped is named against: the one that it was typed at, as the user saw it.
const Step& typedAtBox(const Steps& steps, const Typed& key) {
    const Step* typedAt = key.refusedBy ? key.refusedBy.get() : key.step.get();
    // A key pressed while a box stood that had been passed a key of no use to it belongs to the step behind, as one
    // typed before the box was seen; but the user typed it at the box, as the key passed, and the two are named
    // together.
    for (const auto* kept : {&steps.open, &steps.ended})
        for (const std::shared_ptr<Step>& step : *kept)
            if (step->number > typedAt->number && step->missedAt && *step->missedAt <= key.at &&
                (!step->endedAt || key.at < *step->endedAt))
                typedAt = step.get();
    return *typedAt;
}

/// The window, other than a box of the prompter's, that stands over `place`, the place of the notices, or in front
/// while there is none.
QWidget* hidingNotices(const Steps& steps, const QWidget* place) {
    const bool placeShows = place && place->isVisible();
    const QRect placed = placeShows ? QRect(place->mapToGlobal(QPoint(0, 0)), place->size()) : QRect();
    // A box of the prompter's has buttons along its foot and says little: the screen behind it holds the words.
    const auto isBox = [](const QWidget& window) {
        return window.objectName() == "messageBox" || window.objectName() == "inputBox";
    };
    for (auto step = steps.open.rbegin(); step != steps.open.rend(); ++step) {
        QWidget* window = Shown::of(**step).widget;
        if ((*step)->number == 0 || !window || !window->isVisible() || isBox(*window)) continue;
        if (placeShows && window == place->window()) return nullptr;
        if (!placeShows || window->frameGeometry().intersects(placed)) return window;
    }
    if (placeShows) return nullptr;
    QWidget* inFront = frontWindow();
    return inFront && !isBox(*inFront) ? inFront : nullptr;
}

} // namespace

void TypeAhead::noteDropped(const TypedKey& key) {
    if (key.event && !isTold(*key.event)) return;
    QString what;
    const GivenUp* given = key.click ? nullptr : steps_.givenUpFor(key);
    if (given && given->refusedBy)
        what = QString("Not taken, typed on past what %1 refused: ").arg(quoted(Shown::of(*given->refusedBy).title));
    else if (given)
        what = given->pickOnly ? "Not taken, typed for a pick that was given up: "
                               : "Not taken, typed for a command that was given up: ";
    else if (const Shown& typedAt = Shown::of(typedAtBox(steps_, key)); typedAt.number != 0)
        what = QString("Not taken, typed while %1 was open: ").arg(quoted(typedAt.title));
    else
        what = QString("Not taken, typed as %1 came up: ").arg(quoted(Shown::of(*steps_.front()).title));
    tellDropped(what, {key.event ? waitingOf(*key.event) : Waiting{Waiting::Kind::Click, {}}}, true);
}

void TypeAhead::popUpKeptBack() {
    const Cause& cause = causeHere();
    if (cause.handling ? !cause.handledKey : cause.by != Opened::ByClick) return;
    const Waiting act = cause.handledKey ? waitingOf(*cause.handledKey) : Waiting{Waiting::Kind::Click, {}};
    trace("popup-kept-back key=%1", cause.handled);
    tellDropped("Not taken, the list or menu that it asked for came up while you were in another program: ", {act});
}

void TypeAhead::tellDropped(const QString& why, const std::vector<Waiting>& keys, bool gathers) {
    if (!gathers || why != droppedFor_ || now() > droppedAt_ + droppedTogetherMs) droppedKeys_.clear();
    droppedFor_ = why;
    droppedAt_ = now();
    droppedKeys_.insert(droppedKeys_.end(), keys.begin(), keys.end());
    const QString text = why + toQString(waitingText(droppedKeys_));
    trace("notice dropped text=%1", quoted(text));
    if (tellDropped_) tellDropped_(text);
    if (QWidget* inFront = hidingNotices(steps_, noticesShownIn_)) noticeOver(*inFront, text);
}

std::vector<Waiting> TypeAhead::waiting() {
    std::vector<Waiting> waiting;
    // Before a wait's box, and while a timed notice stands, every click waits.
    const bool clicksHeld = holdsClicks(over());
    for (TypedKey& key : waiting_)
        if (key.click && (key.behind || clicksHeld) && key.click->type() == QEvent::MouseButtonPress)
            waiting.push_back({Waiting::Kind::Click, {}});
        else if (key.event && isTold(*key.event) && fate(key) == Fate::Wait)
            waiting.push_back(waitingOf(*key.event));
    return waiting;
}

void TypeAhead::tellWaiting() {
    const std::vector<Waiting> keys = waiting();
    writeTypingLines(keys);
    if (!tellWaiting_) return;
    const QWidget* modal = QApplication::activeModalWidget();
    // A step is named as the keys dropped at it are, a box with no title of its own by its first line.
    const Shown& front = Shown::of(*steps_.front());
    const QString title =
        modal && modal != front.widget && !modal->windowTitle().isEmpty() ? modal->windowTitle() : front.title;
    // A wait, a progress bar or a timed notice asks nothing: it is over, not answered. A wait is named by its box's
    // title from its start, before that box is up.
    const auto* wait = static_cast<const OutsideWaitSpan*>(steps_.openWait());
    const Over in = over();
    QString work;
    if (wait)
        work = "the wait for " + quoted(wait->title);
    else if (const auto* progress = qobject_cast<const QProgressDialog*>(modal); progress && in == Over::Progress)
        work = quoted(progress->labelText());
    else if (const auto* notice = qobject_cast<const QLabel*>(modal); notice && in == Over::Notice)
        work = quoted(notice->text().simplified());
    const QString text =
        toQString(work.isEmpty() ? screenLine(fromQString(title), keys) : overLine(fromQString(work), keys));
    if (text == waitingTold_) return;
    waitingTold_ = text;
    // One line of the trace for each event.
    trace("notice waiting text=%1", quoted(QString(text).replace('\n', ' ')));
    tellWaiting_(text);
}

void TypeAhead::addTypingLine(QDialog& question) {
    if (question.findChild<QLabel*>(typingLineName, Qt::FindDirectChildrenOnly)) return;
    if (qobject_cast<QProgressDialog*>(&question)) question.setProperty(typedOnProperty, goesOnOnceOver);
    WaitingLine* line = addWaitingLine(question, typingLineName);
    if (!line) return;
    // Tall enough from the first for all that can wait: a count in thousands, and both ends of a long wait.
    line->reserveFor(typingLine(question, std::vector<Waiting>(9999, {Waiting::Kind::Typed, "8"})));
    line->setText(typingLine(question, waiting()));
    // A box that says nothing while nothing waits keeps no room for it until something does, and keeps it from then.
    if (line->text().isEmpty()) line->hide();
}

void TypeAhead::writeTypingLines(const std::vector<Waiting>& waiting) {
    for (const std::shared_ptr<Step>& step : steps_.open) {
        const Shown& question = Shown::of(*step);
        if (!step->isPrompt() && question.widget)
            writeTypingLine(*question.widget, typingLine(*question.widget, waiting, question.early));
    }
    // The box of a wait, or of a progress bar, which is no step, in front of them all.
    if (auto* busy = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget()))
        writeTypingLine(*busy, typingLine(*busy, waiting));
}

void TypeAhead::takeBack() {
    const std::vector<Waiting> keys = waiting();
    const auto clicksTaken = std::erase_if(waiting_, [clicksHeld = holdsClicks(over())](const TypedKey& click) {
        return click.click && (click.behind || clicksHeld);
    });
    const auto keysTaken = std::erase_if(waiting_, [this](TypedKey& key) {
        if (key.click || fate(key) != Fate::Wait) return false;
        trace("drop id=%1 step=%2 taken-back", key.number, key.step->number);
        return true;
    });
    trace("takeback keys=%1 clicks=%2", keysTaken, clicksTaken);
    if (!keys.empty()) tellDropped("Taken back: ", keys);
    tellWaiting();
}

} // namespace torvik::typing
