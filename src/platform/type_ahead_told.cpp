#include "platform/type_ahead.h"

#include "platform/dialog_runner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

#include <algorithm>
#include <limits>

namespace torvik::typing {

namespace {

/// What was typed, as the detailer would write it down: each key that types nothing, Enter and Tab among them, by
/// its name.
QString typedText(const QKeyEvent& key) {
    const QString text = key.text();
    const bool plain = (key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;
    const bool parts = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Tab ||
                       key.key() == Qt::Key_Backtab || key.key() == Qt::Key_Space;
    if (plain && !parts && !text.isEmpty() && text.at(0).isPrint()) return text;
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) return " Enter ";
    return ' ' + QKeySequence(key.keyCombination()).toString(QKeySequence::PortableText) + ' ';
}

constexpr qsizetype toldKeys = 60;

QString told(QString keys) {
    keys = keys.simplified();
    return keys.size() > toldKeys ? keys.left(toldKeys) + "..." : keys;
}

constexpr auto takeBackName = "Alt+Backspace";

} // namespace

void TypeAhead::noteDropped(const TypedKey& key) {
    if (!isTold(*key.event)) return;
    QString what;
    if (forGivenUp(key))
        what = "Not taken, typed for a command that was given up: ";
    else if (const Step& typedAt = key.refusedBy ? *key.refusedBy : *key.step; typedAt.number != 0)
        what = QString("Not taken, typed while %1 was open: ").arg(quoted(typedAt.title));
    else
        what = QString("Not taken, typed as %1 came up: ").arg(quoted(front()->title));
    if (what != droppedFor_ || now() > droppedAt_ + droppedTogetherMs) droppedKeys_.clear();
    droppedFor_ = what;
    droppedAt_ = now();
    droppedKeys_ += typedText(*key.event);
    tellDropped(what + told(droppedKeys_));
}

QWidget* TypeAhead::hidingNotices() const {
    const QWidget* place = noticesShownIn_;
    const bool shown = place && place->isVisible();
    const QRect placed = shown ? QRect(place->mapToGlobal(QPoint(0, 0)), place->size()) : QRect();
    // A box of the prompter's has buttons along its foot and says little: the screen behind it holds the words.
    const auto isBox = [](const QWidget& window) {
        return window.objectName() == "messageBox" || window.objectName() == "inputBox";
    };
    for (auto step = open_.rbegin(); step != open_.rend(); ++step) {
        QWidget* window = (*step)->widget;
        if ((*step)->number == 0 || !window || !window->isVisible() || isBox(*window)) continue;
        if (shown && window == place->window()) return nullptr;
        if (!shown || window->frameGeometry().intersects(placed)) return window;
    }
    if (shown) return nullptr;
    QWidget* inFront = frontWindow();
    return inFront && !isBox(*inFront) ? inFront : nullptr;
}

void TypeAhead::tellDropped(const QString& text) {
    trace_.line(now(), "notice dropped text=" + quoted(text));
    if (tellDropped_) tellDropped_(text);
    QWidget* inFront = hidingNotices();
    if (!inFront) return;
    if (!droppedInFront_ || droppedInFront_->parentWidget() != inFront) {
        delete droppedInFront_;
        droppedInFront_ = new QLabel(inFront);
        droppedInFront_->setObjectName("keysNotTaken");
        droppedInFront_->setTextFormat(Qt::PlainText);
        droppedInFront_->setWordWrap(true);
        droppedInFront_->setAutoFillBackground(true);
        droppedInFront_->setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette palette = droppedInFront_->palette();
        palette.setColor(QPalette::WindowText, Qt::red);
        droppedInFront_->setPalette(palette);
        droppedInFrontShown_.setSingleShot(true);
        connect(&droppedInFrontShown_, &QTimer::timeout, droppedInFront_.data(), &QWidget::hide, Qt::UniqueConnection);
    }
    QLabel& label = *droppedInFront_;
    label.setText(text);
    // Along the foot of the window, over what stands there, and through to it for the mouse.
    const int width = inFront->width();
    const int height = label.heightForWidth(width);
    label.setGeometry(0, inFront->height() - height, width, height);
    label.show();
    label.raise();
    droppedInFrontShown_.start(droppedShownMs);
}

QString TypeAhead::waitingText() {
    QString keys;
    auto click = clicks_.begin();
    const auto clicksUpTo = [&](int number) {
        for (; click != clicks_.end() && click->after < number; ++click)
            if (click->behind && click->event->type() == QEvent::MouseButtonPress) keys += " a click ";
    };
    for (TypedKey& key : waiting_) {
        if (!isTold(*key.event) || fateOf(key) != Fate::Wait) continue;
        clicksUpTo(key.number);
        keys += typedText(*key.event);
    }
    clicksUpTo(std::numeric_limits<int>::max());
    return told(keys);
}

void TypeAhead::tellWaiting() {
    const QString keys = waitingText();
    writeTypingLines(keys);
    if (!tellWaiting_) return;
    QString text;
    if (!keys.isEmpty()) {
        const QWidget* modal = QApplication::activeModalWidget();
        const QString title = modal && !modal->windowTitle().isEmpty() ? modal->windowTitle() : front()->title;
        const QString what = title.isEmpty() ? QString("what is in front is done") : quoted(title) + " is answered";
        text = QString("Typed ahead, waiting until %1: %2 (%3 takes it back)").arg(what, keys, takeBackName);
    }
    if (text == waitingTold_) return;
    waitingTold_ = text;
    trace_.line(now(), "notice waiting text=" + quoted(text));
    tellWaiting_(text);
}

void TypeAhead::addTypingLine(QDialog& question) {
    if (question.findChild<QLabel*>(typingLineName, Qt::FindDirectChildrenOnly)) return;
    auto* line = new QLabel(&question);
    line->setObjectName(typingLineName);
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    if (auto* grid = qobject_cast<QGridLayout*>(question.layout()))
        grid->addWidget(line, grid->rowCount(), 0, 1, std::max(grid->columnCount(), 1));
    else if (auto* form = qobject_cast<QFormLayout*>(question.layout()))
        form->addRow(line);
    else if (question.layout())
        question.layout()->addWidget(line);
    else
        return delete line;
    line->setText(typingLine(question, waitingText()));
}

void TypeAhead::writeTypingLines(const QString& waiting) {
    for (const std::shared_ptr<Step>& step : open_) {
        if (step->asked != Asked::OnData || !step->widget) continue;
        auto* line = step->widget->findChild<QLabel*>(typingLineName, Qt::FindDirectChildrenOnly);
        if (!line) continue;
        const QString text = typingLine(*step->widget, waiting);
        if (line->text() != text) line->setText(text);
    }
}

QString TypeAhead::typingLine(const QWidget& question, const QString& waiting) {
    QStringList letters;
    for (const QAbstractButton* button : question.findChildren<QAbstractButton*>()) {
        const QKeySequence letter = QKeySequence::mnemonic(button->text());
        if (!letter.isEmpty() && button->isEnabled() && !button->isHidden())
            letters << QKeySequence(letter[0]).toString(QKeySequence::PortableText);
    }
    QString answer = "Answer with a click.";
    if (letters.size() == 1) answer = QString("Answer with %1, or click.").arg(letters.front());
    if (letters.size() > 1) {
        const QString last = letters.takeLast();
        answer = QString("Answer with %1 or %2, or click.").arg(letters.join(", "), last);
    }
    if (waiting.isEmpty()) return "Your typing waits. " + answer;
    return QString("Your typing waits: %1 (%2 takes it back). %3").arg(waiting, takeBackName, answer);
}

bool TypeAhead::isTakeBack(const QKeyEvent& key) {
    return key.type() != QEvent::KeyRelease && key.key() == Qt::Key_Backspace && key.modifiers() == Qt::AltModifier &&
           !waitingText().isEmpty();
}

void TypeAhead::takeBack() {
    const QString keys = waitingText();
    const auto keysTaken = std::erase_if(waiting_, [this](TypedKey& key) {
        if (fateOf(key) != Fate::Wait) return false;
        trace_.line(now(), QString("drop id=%1 step=%2 taken-back").arg(key.number).arg(key.step->number));
        return true;
    });
    const auto clicksTaken = std::erase_if(clicks_, [](const HeldClick& click) { return click.behind; });
    trace_.line(now(), QString("takeback keys=%1 clicks=%2").arg(keysTaken).arg(clicksTaken));
    if (!keys.isEmpty()) {
        droppedKeys_.clear();
        droppedFor_.clear();
        tellDropped("Taken back: " + keys);
    }
    tellWaiting();
}

} // namespace torvik::typing
