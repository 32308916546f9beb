#include "platform/qt_prompter.h"

#include "core/numbers/rounding.h"
#include "core/settings/titles.h"
#include "platform/desktop.h"
#include "platform/dialog_runner.h"
#include "platform/keyboard_focus.h"
#include "platform/proposed_text.h"
#include "platform/qt_text.h"
#include "platform/type_ahead.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QShortcutEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace torvik {
namespace {

QString titleOrProduct(std::string_view title) {
    return toQString(title.empty() ? productTitle : title);
}

QString paragraphs(std::string_view text) {
    return toQString(text).remove('\r').remove(QChar(0));
}

constexpr int widestText = 720;

/// Many titles say which line or release is meant, so a box leaves room for its title beside the desktop's buttons.
int widthForTitle(const QWidget& box) {
    constexpr int titleBarButtons = 150;
    QFont bold = box.font();
    bold.setBold(true);
    return std::min(QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + titleBarButtons, widestText);
}

QMessageBox::Icon iconOf(Icon icon) {
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

/// Alt and the word's first letter press it.
QString captionOf(Answer answer) {
    return '&' + toQString(answerName(answer));
}

class AnswerBox : public QMessageBox {
public:
    AnswerBox(std::string_view title, std::string_view text, torvik::Icon icon) : QMessageBox(frontWindow()) {
        setObjectName("messageBox");
        setWindowTitle(titleOrProduct(title));
        // Named by its first line, which says more of it than the program's name.
        if (title.empty()) setProperty(typing::typingNameProperty, paragraphs(text).section('\n', 0, 0).simplified());
        setTextFormat(Qt::PlainText);
        setText(paragraphs(text));
        setIcon(iconOf(icon));
        findChild<QDialogButtonBox*>()->setMinimumWidth(widthForTitle(*this));
    }

    /// The buttons stand in the order given on every desktop. Esc and the close box give the last answer.
    Answer run(const std::vector<Answer>& answers, Answer byDefault, Asked asked = Asked::OnData) {
        Answer given = answers.back();
        for (const Answer answer : answers) {
            QPushButton* button = addButton(captionOf(answer), ActionRole);
            button->setObjectName(captionOf(answer).remove('&'));
            connect(button, &QPushButton::clicked, this, [&given, answer] { given = answer; });
            button->installEventFilter(this);
            if (answer == byDefault) setDefaultButton(button);
            setEscapeButton(button);
        }
        runDialog(*this, asked);
        return given;
    }

protected:
    // Qt animates these clicks, and the keys typed in that tenth of a second would go to this box.
    void keyPressEvent(QKeyEvent* key) override {
        if (key->key() == Qt::Key_Escape) return escapeButton()->click();
        for (QAbstractButton* button : buttons()) {
            const QKeySequence letter = QKeySequence::mnemonic(button->text());
            if (!letter.isEmpty() && key->key() == letter[0].key()) return button->click();
        }
        QMessageBox::keyPressEvent(key);
    }

    // Alt and a button's letter come to the button as its shortcut, which Qt animates too: the box would end a tenth
    // of a second after the key, by no key of the user's, and what is typed in that while or just after it would be
    // taken as typed at this box. Pressed at once, the box ends by the key, and what follows goes on.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (event->type() == QEvent::Shortcut && button && button->isEnabled() &&
            !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
            button->click();
            return true;
        }
        return QMessageBox::eventFilter(watched, event);
    }
};

/// Large letters in the middle of the screen. It never takes the keyboard.
class TimedNotice : public QLabel {
public:
    explicit TimedNotice(const QString& text)
        : QLabel(text, nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
        setObjectName("timedNotice");
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignCenter);
        setWordWrap(true);
        setStyleSheet("border: 4px solid palette(highlight); background: palette(base); font-size: 40pt;");
        const QRect room = (frontWindow() ? frontWindow()->screen() : screen())->geometry();
        const QSize size(room.width() / 2, std::max(room.height() / 4, heightForWidth(room.width() / 2)));
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, room));
    }
};

/// Appears only when the work has lasted long enough to be noticed.
class ProgressBox : public Progress {
public:
    ProgressBox(std::string_view title, int total) : title_(toQString(title)), total_(total) { sinceShown_.start(); }

    bool advanceTo(int done) override {
        if (sinceShown_.elapsed() >= (box_ ? redrawMs : appearsAfterMs)) {
            if (!box_) open();
            // A modal progress dialog handles the waiting events here, the click on Cancel among them.
            box_->setValue(std::clamp(done, 0, total_));
            sinceShown_.restart();
        }
        return !box_ || !box_->wasCanceled();
    }

private:
    void open() {
        box_ = std::make_unique<QProgressDialog>(title_, "Cancel", 0, total_, frontWindow());
        box_->setWindowTitle(toQString(productTitle));
        box_->setAutoClose(false);
        box_->setAutoReset(false);
        box_->setMinimumDuration(0);
        box_->setMinimumWidth(360);
        showInFront(*box_);
        box_->setValue(0);
    }

    static constexpr int appearsAfterMs = 400;
    static constexpr int redrawMs = 50;
    QString title_;
    int total_;
    QElapsedTimer sinceShown_;
    std::unique_ptr<QProgressDialog> box_;
};

} // namespace

QtPrompter::QtPrompter(const Settings& settings, const Disk& disk) : settings_(settings), disk_(disk) {
    if (qApp) typing::TypeAhead::installed().setDropSound([this] { play(Sound::Error); });
}

QtPrompter::~QtPrompter() {
    if (qApp) typing::TypeAhead::installed().setDropSound({});
}

void QtPrompter::tell(const Message& message) {
    AnswerBox box(message.title, message.text, message.icon);
    // A command given up takes all that was typed for it with it, whatever the box says of its own.
    const TypedOnAnswers typedOn = typedOnTold();
    box.setProperty(typing::typedOnProperty,
                    toQString(typing::typedOnSentence(typedOn.empty() ? message.typedOn : typedOn)));
    box.run({Answer::Ok}, Answer::Ok);
}

Answer QtPrompter::ask(const Question& question) {
    const std::vector<Answer> answers = answersOf(question.buttons);
    AnswerBox box(question.title, question.text, question.icon);
    box.setProperty(typing::typedOnProperty, toQString(typing::typedOnSentence(question.typedOn)));
    return box.run(answers, question.defaultAnswer.value_or(answers.front()), question.asked);
}

std::optional<std::string> QtPrompter::input(const InputRequest& request) {
    QDialog box(frontWindow());
    box.setObjectName("inputBox");
    box.setProperty(typing::typedOnProperty, toQString(typing::typedOnSentence(request.typedOn)));
    box.setWindowTitle(titleOrProduct(request.title));

    auto* prompt = new QLabel(paragraphs(request.text));
    prompt->setTextFormat(Qt::PlainText);
    prompt->setWordWrap(true);
    const int longestLine = prompt->fontMetrics().size(0, prompt->text()).width() + 8;
    prompt->setFixedWidth(std::clamp(std::max(longestLine, widthForTitle(box)), 360, widestText));
    auto* entry = new QLineEdit;
    entry->setObjectName("entry");
    propose(*entry, paragraphs(request.proposal));
    auto* buttons = new QDialogButtonBox;
    for (const Answer answer : {Answer::Ok, Answer::Cancel}) {
        QPushButton* button = buttons->addButton(captionOf(answer), QDialogButtonBox::ActionRole);
        button->setObjectName(captionOf(answer).remove('&'));
        QObject::connect(button, &QPushButton::clicked, &box,
                         answer == Answer::Ok ? &QDialog::accept : &QDialog::reject);
    }

    auto* layout = new QVBoxLayout(&box);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(10);
    for (QWidget* part : std::initializer_list<QWidget*>{prompt, entry, buttons}) layout->addWidget(part);
    box.findChild<QPushButton*>("OK")->setDefault(true);
    entry->setFocus();
    if (runDialog(box, askedOf(request)) != QDialog::Accepted) return std::nullopt;
    return fromQString(entry->text());
}

int QtPrompter::beginCommandTyping() {
    return typing::TypeAhead::installed().beginCommand();
}

void QtPrompter::endCommandTyping(int begun, TypingGivenUp givenUp) {
    typing::TypeAhead::installed().endCommand(begun, givenUp);
}

void QtPrompter::entryRefused() {
    typing::TypeAhead::installed().entryRefused();
}

void QtPrompter::showTimedMessage(std::string_view text, double seconds) {
    if (seconds <= 0) return;
    const QPointer<QWidget> returnTo = frontWindow();
    {
        TimedNotice notice(paragraphs(text));
        showInFront(notice);
        QEventLoop wait;
        QTimer::singleShot(roundHalfEven(seconds * 1000), &wait, &QEventLoop::quit);
        // The keys typed meanwhile wait until the notice has gone, shown as they come, and so do the clicks; a key
        // keeps the moment it was pressed, so that a box that comes next takes none of them.
        wait.exec();
    }
    // When the notice goes, a desktop may hand the keyboard to whichever window lies under the pointer.
    if (returnTo && returnTo->isVisible() && !userIsInAnotherProgram()) returnTo->activateWindow();
}

void QtPrompter::play(Sound sound) {
    playSound(sound, settings_, disk_);
}

std::unique_ptr<Progress> QtPrompter::startProgress(std::string_view title, int total) {
    return std::make_unique<ProgressBox>(title, std::max(total, 1));
}

} // namespace torvik
