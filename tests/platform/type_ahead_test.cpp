#include "platform/qt_prompter.h"

#include "core/settings/settings.h"
#include "platform/dialog_runner.h"
#include "platform/outside_wait.h"
#include "platform/type_ahead.h"
#include "platform/waiting_line.h"
#include "platform/x_display.h"
#include "support/memory_disk.h"
#include "support/qt/user.h"
#include "typing/typing_rule.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

// Keys and clicks as the window system sends them, around the boxes that come up as the user types.
namespace torvik {
namespace {

/// Keys as the window system sends them, addressed to the window that was in front when they were typed.
void press(QWindow& window, std::string_view keys) {
    for (const char key : keys) {
        const QString text(QChar::fromLatin1(key));
        const auto code = key == '\r' ? Qt::Key_Return : static_cast<Qt::Key>(text.toUpper().front().unicode());
        qt_handleKeyEvent(&window, QEvent::KeyPress, code, {}, text);
    }
}

/// Alt and a letter, as a user answers a question on data.
void pressAlt(QWindow& window, char letter) {
    const QString text(QChar::fromLatin1(letter));
    qt_handleKeyEvent(&window, QEvent::KeyPress, text.toUpper().front().unicode(), Qt::AltModifier, text);
}

/// Runs `then` for each question, or each window of that name, as it comes up, before the display has shown it.
class AsQuestionsComeUp : public QObject {
public:
    explicit AsQuestionsComeUp(std::vector<std::function<void(QWidget&)>> then, QString name = "messageBox")
        : then_(std::move(then)), name_(std::move(name)) {
        qApp->installEventFilter(this);
    }

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Show || !box || box->objectName() != name_ || then_.empty()) return false;
        QMetaObject::invokeMethod(
            this, [box, then = std::move(then_.front())] { then(*box); }, Qt::QueuedConnection);
        then_.erase(then_.begin());
        return false;
    }

    std::vector<std::function<void(QWidget&)>> then_;
    QString name_;
};

/// Shown, and then the time a person takes to read a question: what is pressed from then on was pressed at it.
void waitUntilSeen(QWidget& window) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QElapsedTimer sinceShown;
    sinceShown.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sinceShown.elapsed() > 700; }));
}

/// The line under a question on data that tells how to answer it, once it says what is to be seen in it.
std::string typingLineOnceItHolds(const QWidget& box, const QString& part) {
    const auto* line = box.findChild<QLabel*>("typingLine");
    if (!line) return "no typing line";
    if (!QTest::qWaitFor([&] { return line->text().contains(part); }))
        return "never said: " + line->text().toStdString();
    return line->text().toStdString();
}

/// The clock that the window system's keys carry, as they come: the test library's own clicks carry another.
class KeysClock : public QObject {
public:
    KeysClock() { qApp->installEventFilter(this); }
    ulong now() const { return lastKey_ + static_cast<ulong>(sinceLastKey_.elapsed()); }

private:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && event->spontaneous()) {
            lastKey_ = static_cast<QKeyEvent*>(event)->timestamp();
            sinceLastKey_.start();
        }
        return false;
    }
    ulong lastKey_ = 0;
    QElapsedTimer sinceLastKey_;
};

struct TypeAheadTest : testing::Test {
    const Settings settings;
    const MemoryDisk disk;
    QtPrompter prompter{settings, disk};
    QLineEdit line;
    int dropped = 0;
    QString droppedTold;
    QString waitingTold;
    const KeysClock keysClock;

    TypeAheadTest() {
        typing::TypeAhead::installed().setDropSound([this] { ++dropped; });
        tellOfKeysWith([this](const QString& text) { waitingTold = text; },
                       [this](const QString& text) { droppedTold = text; }, &line);
        showWindow(line);
    }
    /// A click of the window system's at a widget of a window, or at the corner of the window itself, now.
    void clickAt(QWidget& window, const QWidget* at = nullptr) const {
        const QPointF where = at ? at->mapTo(&window, at->rect().center()) : QPoint(3, 3);
        const QPointF global = window.mapToGlobal(where);
        const auto stamp = static_cast<int>(keysClock.now());
        qt_handleMouseEvent(window.windowHandle(), where, global, Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, {}, stamp);
        qt_handleMouseEvent(window.windowHandle(), where, global, Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, {}, stamp);
    }

    ~TypeAheadTest() override {
        tellOfKeysWith({}, {});
        // The user goes on to the next case once the end of this one's last box could be seen: a key pressed sooner
        // was pressed at that box. A little more, for timestamps in whole milliseconds.
        QElapsedTimer sinceEnded;
        sinceEnded.start();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return static_cast<double>(sinceEnded.elapsed()) > typing::reactionMs + 20; }));
    }
};

/// A window of its own, in place of the fixture's line: a line that has the keyboard, and a button under it that takes
/// none.
struct ScreenWithButton {
    explicit ScreenWithButton(const QString& caption)
        : typed(new QLineEdit(&window)), button(new QPushButton(caption, &window)) {
        button->setFocusPolicy(Qt::NoFocus);
        button->move(0, 40);
        showWindow(window);
        typed->setFocus();
    }
    QWidget window;
    QLineEdit* typed;
    QPushButton* button;
};

/// Names `box` and gives it one entry, which Enter ends the box by, as a command's own prompt is; returns the entry.
QLineEdit* promptBox(QDialog& box, const char* name, const QString& title) {
    box.setObjectName(name);
    box.setWindowTitle(title);
    auto* entry = new QLineEdit(&box);
    QObject::connect(entry, &QLineEdit::returnPressed, &box, &QDialog::accept);
    return entry;
}

/// Runs `then` in the handling of the key "1" at `line`, as a window's own key press would, while `context` lasts.
void onKeyOne(const QObject& context, QLineEdit& line, std::function<void()> then) {
    QObject::connect(&line, &QLineEdit::textEdited, &context, [then = std::move(then)](const QString& text) {
        if (text.endsWith('1')) then();
    });
}

// A question on data takes none of the typing, however it is typed: neither the line typed before it could be seen,
// nor the "y", Enter and "5" typed once it had stood long enough to be read. All of it waits, and the box says what
// waits and how to answer. Only a deliberate act answers it: Alt and a button's letter, a click on a button, or a click
// on the box, after which it takes keys as any box does. What is typed straight after the answer waits for the question
// that the answer brings up; once that one is answered too, every key reaches the window in its order, and none is
// dropped.
TEST_F(TypeAheadTest, AQuestionOnDataIsAnsweredOnlyByADeliberateActAndTheTypingWaitsForIt) {
    enum class Act { AltY, AltN, ClickOnYes, ClickThenY, ClickThenEnter, ClickThenEsc };
    const struct {
        Act act;
        Answer expected;
    } cases[] = {
        {Act::AltY, Answer::Yes},       {Act::AltN, Answer::No},           {Act::ClickOnYes, Answer::Yes},
        {Act::ClickThenY, Answer::Yes}, {Act::ClickThenEnter, Answer::No}, {Act::ClickThenEsc, Answer::No},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(static_cast<int>(each.act));
        line.clear();
        dropped = 0;
        std::string firstLine;
        std::string secondLine;
        const AsQuestionsComeUp answering({[&](QWidget& box) {
                                               press(*line.windowHandle(), "24\r6");
                                               waitUntilSeen(box);
                                               press(*box.windowHandle(), "y\r5");
                                               firstLine = typingLineOnceItHolds(box, "5");
                                               EXPECT_EQ(QApplication::activeModalWidget(), &box)
                                                   << "answered by typing";
                                               QWindow& at = *box.windowHandle();
                                               switch (each.act) {
                                               case Act::AltY: pressAlt(at, 'y'); break;
                                               case Act::AltN: pressAlt(at, 'n'); break;
                                               case Act::ClickOnYes:
                                                   clickAt(box, box.findChild<QPushButton*>("Yes"));
                                                   break;
                                               case Act::ClickThenY: clickAt(box), press(at, "y"); break;
                                               case Act::ClickThenEnter: clickAt(box), press(at, "\r"); break;
                                               case Act::ClickThenEsc:
                                                   clickAt(box);
                                                   qt_handleKeyEvent(&at, QEvent::KeyPress, Qt::Key_Escape, {});
                                                   break;
                                               }
                                               press(*line.windowHandle(), "n\r");
                                           },
                                           [&](QWidget& box) {
                                               waitUntilSeen(box);
                                               press(*box.windowHandle(), "8");
                                               secondLine = typingLineOnceItHolds(box, "8");
                                               pressAlt(*box.windowHandle(), 'n');
                                           }});
        std::vector<Answer> answers;
        const QObject context;
        onKeyOne(context, line, [&] {
            answers.push_back(prompter.ask({"", "First?", Icon::Question, Buttons::YesNo, Answer::No}));
            answers.push_back(prompter.ask({"", "Second?", Icon::Question, Buttons::YesNo, Answer::No}));
        });
        press(*line.windowHandle(), "1");
        EXPECT_EQ(answers, (std::vector{each.expected, Answer::No}));
        EXPECT_TRUE(QTest::qWaitFor([&] { return line.text() == "1246y5n8"; })) << line.text().toStdString();
        EXPECT_EQ(dropped, 0);
        EXPECT_EQ(firstLine, "Answer with Alt+Y or Alt+N, or click.\nYour typing waits (Alt+Backspace takes it back):\n"
                             "24 Enter 6y Enter 5: 7 keys");
        EXPECT_EQ(secondLine,
                  "Answer with Alt+Y or Alt+N, or click.\nYour typing waits (Alt+Backspace takes it back):\n"
                  "24 Enter 6y Enter 5n Enter 8: 10 keys");
    }
}

// A question whose Yes asks a pick again says, in the line that shows what waits, where each answer sends it.
TEST_F(TypeAheadTest, APickAskedAgainSaysWhereEachAnswerSendsWhatWaits) {
    line.clear();
    std::string told;
    const AsQuestionsComeUp answering({[&](QWidget& box) {
        press(*line.windowHandle(), "5\r");
        told = typingLineOnceItHolds(box, "Enter");
        waitUntilSeen(box);
        pressAlt(*box.windowHandle(), 'n');
    }});
    const QObject context;
    onKeyOne(context, line, [&] {
        Question again{"Pick Structure", "Structure not selected. Try again to pick?"};
        again.typedOn = yesPicksAgain();
        prompter.ask(again);
    });
    press(*line.windowHandle(), "1");
    EXPECT_EQ(told,
              "Answer with Alt+Y or Alt+N, or click.\nYour typing waits (Alt+Backspace takes it back):\n5 Enter: 2 "
              "keys\nYes sends it into the pick, No drops it.");
}

// A click on a cell while a question on data stands waits like a key, in its place among them: once the question is
// answered, what was typed before it goes into the cell that had the keyboard, and what was typed after into the cell
// clicked. A key held down goes in once, not once for each repeat that came while it waited; a key pressed twice goes
// in twice.
TEST_F(TypeAheadTest, AClickBehindAQuestionWaitsInItsPlaceAmongTheKeys) {
    line.hide();
    QWidget screen;
    auto* first = new QLineEdit(&screen);
    auto* second = new QLineEdit(&screen);
    second->move(0, 40);
    showWindow(screen);
    first->setFocus();
    std::string told;
    const AsQuestionsComeUp answering({[&](QWidget& box) {
        press(*screen.windowHandle(), "2");
        waitUntilSeen(box);
        clickAt(screen, second);
        press(*screen.windowHandle(), "3");
        // A keyboard repeats a key held down every 30 ms or so; pressed again in the same moment, a key is a second
        // press that the window system marks as a repeat too.
        for (const bool repeat : {false, true, false, true, true, true}) {
            if (repeat) QTest::qSleep(30);
            qt_handleKeyEvent(screen.windowHandle(), QEvent::KeyPress, Qt::Key_4, {}, "4", repeat);
        }
        qt_handleKeyEvent(screen.windowHandle(), QEvent::KeyPress, Qt::Key_5, {}, "5");
        qt_handleKeyEvent(screen.windowHandle(), QEvent::KeyPress, Qt::Key_5, {}, "5", true);
        told = typingLineOnceItHolds(box, "55");
        EXPECT_EQ(QApplication::activeModalWidget(), &box);
        EXPECT_TRUE(second->text().isEmpty() && !second->hasFocus()) << "the click went in";
        pressAlt(*box.windowHandle(), 'n');
    }});
    const QObject context;
    onKeyOne(context, *first, [&] { prompter.ask({"", "Split?", Icon::Question, Buttons::YesNo, Answer::No}); });
    press(*screen.windowHandle(), "1");
    EXPECT_TRUE(QTest::qWaitFor([&] { return second->text() == "34455"; })) << second->text().toStdString();
    EXPECT_EQ(first->text(), "12");
    EXPECT_EQ(told, "Answer with Alt+Y or Alt+N, or click.\nYour typing waits (Alt+Backspace takes it back):\n"
                    "2 a click 34455: 6 keys, 1 click");
    EXPECT_EQ(dropped, 0);
}

// A click held behind a question whose window goes while it waits, as a screen closed meanwhile, reaches nothing: it
// is dropped and named, and a click after it goes in.
TEST_F(TypeAheadTest, AClickHeldForAWindowThatHasGoneHoldsUpNoClickAfterIt) {
    line.hide();
    auto* gone = new QWidget;
    showWindow(*gone);
    ScreenWithButton shown("Save");
    int saved = 0;
    QObject::connect(shown.button, &QPushButton::clicked, [&] { ++saved; });
    const AsQuestionsComeUp answering({[&](QWidget& box) {
        waitUntilSeen(box);
        clickAt(*gone);
        EXPECT_EQ(typingLineOnceItHolds(box, "a click"),
                  "Answer with Alt+Y or Alt+N, or click.\nYour typing waits (Alt+Backspace takes it back):\n"
                  "a click: 1 click");
        delete gone;
        pressAlt(*box.windowHandle(), 'n');
    }});
    const QObject context;
    onKeyOne(context, *shown.typed, [&] { prompter.ask({"", "Split?", Icon::Question, Buttons::YesNo, Answer::No}); });
    press(*shown.window.windowHandle(), "1");
    EXPECT_TRUE(QTest::qWaitFor([&] { return droppedTold.contains("a click"); })) << droppedTold.toStdString();
    clickAt(shown.window, shown.button);
    EXPECT_TRUE(QTest::qWaitFor([&] { return saved == 1; })) << "the click waited for the one whose window had gone";
}

// Alt and a letter, and a click on a button, given as the question comes up were aimed at what stood there before: they
// neither answer it nor reach the window behind, and its line names them. Once it could be read, Alt and a letter
// answers it, and the typing that waited goes in.
TEST_F(TypeAheadTest, AnAnswerGivenBeforeTheQuestionCouldBeReadIsDroppedAndNamed) {
    std::string told;
    const AsQuestionsComeUp answering({[&](QWidget& box) {
        press(*line.windowHandle(), "2");
        pressAlt(*box.windowHandle(), 'y');
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        clickAt(box, box.findChild<QPushButton*>("Yes"));
        told = typingLineOnceItHolds(box, "Not taken");
        EXPECT_EQ(QApplication::activeModalWidget(), &box) << "answered before it could be read";
        // The box grows for what was not taken, which is told whole under what waits.
        const auto& typingLine = *box.findChild<WaitingLine*>("typingLine");
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const QStringList shown = typingLine.shownLines(typingLine.contentsRect().width());
            return shown.size() >= 3 && shown[1] == "2: 1 key" &&
                   shown.mid(2).join(' ') == "Not taken, given before this could be read: Alt+Y, a click.";
        })) << typingLine.shownLines(typingLine.contentsRect().width()).join('|').toStdString();
        EXPECT_TRUE(box.rect().contains(typingLine.geometry()));
        waitUntilSeen(box);
        pressAlt(*box.windowHandle(), 'n');
    }});
    const QObject context;
    std::optional<Answer> answered;
    onKeyOne(context, line, [&] {
        answered = prompter.ask({"", "Split?", Icon::Question, Buttons::YesNo, Answer::Yes});
    });
    press(*line.windowHandle(), "1");
    EXPECT_EQ(answered, Answer::No);
    EXPECT_TRUE(QTest::qWaitFor([&] { return line.text() == "12"; })) << line.text().toStdString();
    EXPECT_EQ(told,
              "Answer with Alt+Y or Alt+N, or click.\nYour typing waits (Alt+Backspace takes it back):\n2: 1 key\n"
              "Not taken, given before this could be read: Alt+Y, a click.");
}

// An answer given before the question could be read, named under what waits, takes no room from the lines above it:
// how to take back what waits stays whole with them. The box grows for it once, when it is told.
TEST_F(TypeAheadTest, AnEarlyAnswerNamedUnderWhatWaitsLeavesTheLinesAboveItWhole) {
    QString told;
    QStringList shown;
    const AsQuestionsComeUp answering({[&](QWidget& box) {
                                          ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
                                          clickAt(box, box.findChild<QLineEdit*>("entry"));
                                          press(*line.windowHandle(), "m");
                                          typingLineOnceItHolds(box, "Not taken");
                                          typingLineOnceItHolds(box, "m: 1 key");
                                          const auto& typingLine = *box.findChild<WaitingLine*>("typingLine");
                                          told = typingLine.text();
                                          // Shown whole, each line as it is told or run on after the one before it.
                                          (void)QTest::qWaitFor([&] {
                                              shown = typingLine.shownLines(typingLine.contentsRect().width());
                                              return shown.join(' ') == QString(told).replace('\n', ' ');
                                          });
                                          waitUntilSeen(box);
                                          pressAlt(*box.windowHandle(), 'c');
                                      }},
                                      "inputBox");
    const QObject context;
    onKeyOne(context, line, [&] {
        prompter.input({"Mark does not match size", "Mark 501 does not match size 4", "N"});
    });
    press(*line.windowHandle(), "1");
    EXPECT_EQ(told.toStdString(),
              "Answer with Alt+O or Alt+C, or click.\nYour typing waits (Alt+Backspace takes it back):\nm: 1 key\n"
              "Not taken, given before this could be read: a click.");
    EXPECT_EQ(shown.join(' ').toStdString(), QString(told).replace('\n', ' ').toStdString());
}

// Alt+Backspace takes back all that waits behind a question and says what it took; what is typed after it goes on as
// any typing does.
TEST_F(TypeAheadTest, AltBackspaceTakesBackWhatWaits) {
    const AsQuestionsComeUp answering({[&](QWidget& box) {
        press(*line.windowHandle(), "24\r6");
        waitUntilSeen(box);
        qt_handleKeyEvent(box.windowHandle(), QEvent::KeyPress, Qt::Key_Backspace, Qt::AltModifier, {});
        press(*box.windowHandle(), "9");
        pressAlt(*box.windowHandle(), 'y');
    }});
    const QObject context;
    onKeyOne(context, line, [&] { prompter.ask({"", "Hook?", Icon::Question, Buttons::YesNo, Answer::No}); });
    press(*line.windowHandle(), "1");
    EXPECT_TRUE(QTest::qWaitFor([&] { return line.text() == "19"; })) << line.text().toStdString();
    EXPECT_EQ(droppedTold, "Taken back: 24 Enter 6: 4 keys");
    EXPECT_EQ(dropped, 0);
}

// The question's line follows the keys as they come, in its place and its type: however much waits, the box neither
// grows nor moves. While nothing waits, it says only how to answer.
TEST_F(TypeAheadTest, TheQuestionsLineFollowsTheKeysWithoutMovingTheBox) {
    QString before;
    std::string after;
    QString screenSaid;
    QRect shownAt;
    QRect lineAt;
    const AsQuestionsComeUp answering({[&](QWidget& box) {
        waitUntilSeen(box);
        const auto& typingLine = *box.findChild<QLabel*>("typingLine");
        before = typingLine.text();
        shownAt = box.geometry();
        lineAt = typingLine.geometry();
        press(*line.windowHandle(), "12345678901234567890123456\r" + std::string(400, '9'));
        qt_handleKeyEvent(line.windowHandle(), QEvent::KeyPress, Qt::Key_Left, {});
        press(*line.windowHandle(), "1234567890123456");
        after = typingLineOnceItHolds(box, "444 keys");
        screenSaid = waitingTold;
        EXPECT_EQ(box.geometry(), shownAt);
        EXPECT_EQ(typingLine.geometry(), lineAt);
        qt_handleKeyEvent(box.windowHandle(), QEvent::KeyPress, Qt::Key_Backspace, Qt::AltModifier, {});
        pressAlt(*box.windowHandle(), 'n');
    }});
    const QObject context;
    onKeyOne(context, line, [&] { prompter.ask({"", "Split?", Icon::Question, Buttons::YesNo, Answer::No}); });
    press(*line.windowHandle(), "1");
    EXPECT_EQ(before, "Answer with Alt+Y or Alt+N, or click.");
    EXPECT_EQ(after, "Answer with Alt+Y or Alt+N, or click.\nYour typing waits (Alt+Backspace takes it back):\n"
                     "12345678901234567890123456 \u2026 1234567890123456: 444 keys");
    // The box has no title of its own: the screen names it by its first line, as the keys dropped at it are named.
    EXPECT_EQ(screenSaid.section('\n', 0, 0).toStdString(),
              "Typed ahead, waiting until \"Split?\" is answered (Alt+Backspace takes it back):");
    EXPECT_EQ(droppedTold, "Taken back: 12345678901234567890123456 \u2026 1234567890123456: 444 keys");
    EXPECT_EQ(line.text(), "1");
}

// Keys that only change what the others do, held or tapped at a question, are none of what waits: its line names only
// the digit typed after them, and none of them reaches the line once the question is answered.
TEST_F(TypeAheadTest, KeysThatOnlyChangeTheOthersAreNotAmongWhatWaits) {
    line.clear();
    std::string told;
    const AsQuestionsComeUp answering({[&](QWidget& box) {
        waitUntilSeen(box);
        // The last is a key that Qt has no name for and that types nothing, as Hyper comes on some keyboard maps.
        for (const Qt::Key key : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Meta, Qt::Key_Super_L, Qt::Key_Super_R,
                                  Qt::Key_Hyper_L, Qt::Key_Hyper_R, Qt::Key_AltGr, Qt::Key{}}) {
            qt_handleKeyEvent(line.windowHandle(), QEvent::KeyPress, key, {});
            qt_handleKeyEvent(line.windowHandle(), QEvent::KeyRelease, key, {});
        }
        press(*line.windowHandle(), "5");
        told = typingLineOnceItHolds(box, "5");
        pressAlt(*box.windowHandle(), 'n');
    }});
    const QObject context;
    onKeyOne(context, line, [&] { prompter.ask({"", "Split?", Icon::Question, Buttons::YesNo, Answer::No}); });
    press(*line.windowHandle(), "1");
    EXPECT_EQ(told,
              "Answer with Alt+Y or Alt+N, or click.\nYour typing waits (Alt+Backspace takes it back):\n5: 1 key");
    EXPECT_TRUE(QTest::qWaitFor([&] { return line.text() == "15"; })) << line.text().toStdString();
    EXPECT_EQ(dropped, 0);
}

// The click on its entry that gives a question on data the keyboard leaves the proposal standing whole, so that the
// letter typed next replaces it. A click in the entry after that places the cursor, as in any box, also where the
// click that gave the question the keyboard fell on its margin.
TEST_F(TypeAheadTest, TheClickThatGivesAQuestionTheKeyboardKeepsItsProposal) {
    const struct {
        int clicks;
        bool firstOnMargin;
        const char* answer;
    } cases[] = {{1, false, "M"}, {2, false, "NM"}, {2, true, "NM"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << each.clicks << (each.firstOnMargin ? ", the first on the margin" : ""));
        std::optional<std::string> answer;
        const AsQuestionsComeUp answering({[&](QWidget& box) {
                                              waitUntilSeen(box);
                                              auto* entry = box.findChild<QLineEdit*>("entry");
                                              for (int click = 0; click < each.clicks; ++click) {
                                                  if (click > 0) QTest::qWait(qApp->doubleClickInterval() + 50);
                                                  clickAt(box, click == 0 && each.firstOnMargin ? nullptr : entry);
                                              }
                                              press(*box.windowHandle(), "M\r");
                                          }},
                                          "inputBox");
        const QObject context;
        onKeyOne(context, line, [&] { answer = prompter.input({"Mark does not match size", "Mark 601", "N"}); });
        press(*line.windowHandle(), "1");
        EXPECT_EQ(answer, each.answer);
        line.clear();
    }
}

// The keys typed for a command that is given up, here behind the notice that refuses its size, are dropped once it
// is: they go nowhere else, and the screen names each of them, those that type nothing among them. The notice, which
// only tells, says while they wait that its OK drops them.
TEST_F(TypeAheadTest, KeysTypedForACommandGivenUpAreDroppedAndNamed) {
    std::string told;
    const AsQuestionsComeUp answering({[&](QWidget& box) {
        press(*line.windowHandle(), "5\r");
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Escape, Qt::Key_Left})
            qt_handleKeyEvent(line.windowHandle(), QEvent::KeyPress, key, {});
        qt_handleKeyEvent(line.windowHandle(), QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
        told = typingLineOnceItHolds(box, "6 keys");
        waitUntilSeen(box);
        pressAlt(*box.windowHandle(), 'o');
    }});
    const QObject context;
    onKeyOne(context, line, [&] {
        Prompter::CommandTyping typing(prompter);
        typing.giveUp();
        prompter.tell({"", "Material Code 30 Not Found"});
    });
    press(*line.windowHandle(), "1");
    EXPECT_TRUE(QTest::qWaitFor([&] { return dropped == 6; })) << dropped;
    EXPECT_EQ(told, "Answer with Alt+O, or click.\nYour typing waits (Alt+Backspace takes it back):\n"
                    "5 Enter Tab Esc Left Shift+Tab: 6 keys\nOK drops it.");
    EXPECT_EQ(droppedTold, "Not taken, typed for a command that was given up: 5 Enter Tab Esc Left Shift+Tab: 6 keys");
    press(*line.windowHandle(), "a");
    EXPECT_TRUE(QTest::qWaitFor([&] { return line.text() == "1a"; })) << line.text().toStdString();
}

/// Ends the pick in `window` at the first click in it, as the drawing's pick ends at a point picked; the click goes no
/// further.
class PickEndedByAClick : public QObject {
public:
    PickEndedByAClick(QWidget& window, QEventLoop& picking) : window_(window), picking_(picking) {
        window.installEventFilter(this);
    }

private:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress && picking_.isRunning()) {
            endStepOf(window_);
            picking_.quit();
        }
        return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
    }
    QWidget& window_;
    QEventLoop& picking_;
};

// Past an entry that a notice refuses, here a size that the materials do not hold: what was typed on for the cells
// after it before the notice could be read is dropped once it has been answered, and named by the notice's first
// line, as it has no title of its own; what was typed once it could be read goes on. While both wait, the notice says
// what its OK does with them. So it is too where the key asked first for a pick, which a click made, as a size that
// takes its bar from the drawing: the notice follows the click, and what was typed after the click goes.
TEST_F(TypeAheadTest, KeysTypedPastARefusedEntryBeforeItsNoticeCouldBeReadAreDroppedAndNamed) {
    // Each of its own size: keys dropped for the same refusal a moment apart are named together.
    const struct {
        bool picked;
        std::string size;
    } rows[] = {{false, "30"}, {true, "31"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.picked ? "after a pick" : "straight after the key");
        line.clear();
        dropped = 0;
        droppedTold.clear();
        std::string told;
        const AsQuestionsComeUp answering({[&](QWidget& box) {
            press(*line.windowHandle(), "3-00+");
            waitUntilSeen(box);
            press(*line.windowHandle(), "5");
            told = typingLineOnceItHolds(box, "6 keys");
            pressAlt(*box.windowHandle(), 'o');
        }});
        const QObject context;
        onKeyOne(context, line, [&] {
            if (row.picked) {
                QEventLoop picking;
                const PickEndedByAClick pick(line, picking);
                beginPickAt(line);
                QTimer::singleShot(0, &context, [&] { clickAt(line); });
                picking.exec();
            }
            Prompter& refusing = prompter;
            refusing.tell({"", "Material Code " + row.size + "           Not Found", Icon::None, okDropsUnread()});
            refusing.entryRefused();
        });
        press(*line.windowHandle(), "1");
        EXPECT_TRUE(QTest::qWaitFor([&] { return line.text() == "15"; })) << line.text().toStdString();
        EXPECT_EQ(dropped, 5);
        EXPECT_EQ(told, "Answer with Alt+O, or click.\nYour typing waits (Alt+Backspace takes it back):\n"
                        "3-00+5: 6 keys\nOK drops what was typed before this could be read.");
        EXPECT_EQ(droppedTold.toStdString(),
                  "Not taken, typed on past what \"Material Code " + row.size + " Not Found\" refused: 3-00+: 5 keys");
    }
}

// A question that a command always asks takes only what is typed once it could be read. The line "24", Enter, "6" is
// typed at the window after the key that brings it up, before it is seen: the question takes none of it, and is
// answered by the "y" typed once it is read. That answer brings up the next question, and the line waits for that one
// too. The "n" typed straight after that "y" comes before the next question is read, does not answer it, and waits as
// well: once both are answered, the line and the "n" reach the window, in their order, and nothing is dropped.
TEST_F(TypeAheadTest, AQuestionThatACommandAlwaysAsksTakesOnlyTheKeysTypedOnceItCouldBeRead) {
    const AsQuestionsComeUp answering({[&](QWidget& box) {
                                           EXPECT_EQ(QApplication::activeModalWidget(), &box) << "the question stands";
                                           press(*line.windowHandle(), "24\r6");
                                           waitUntilSeen(box);
                                           press(*box.windowHandle(), "yn");
                                       },
                                       [](QWidget& box) {
                                           waitUntilSeen(box);
                                           press(*box.windowHandle(), "y");
                                       }});
    std::vector<Answer> answers;
    const QObject context;
    onKeyOne(context, line, [&] {
        answers.push_back(prompter.ask({"", "First?", Icon::Question, Buttons::YesNo, Answer::No, Asked::Always}));
        answers.push_back(prompter.ask({"", "Second?", Icon::Question, Buttons::YesNo, Answer::No, Asked::Always}));
    });
    press(*line.windowHandle(), "1");
    EXPECT_EQ(answers, (std::vector{Answer::Yes, Answer::Yes}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return line.text() == "1246n"; })) << line.text().toStdString();
    EXPECT_EQ(dropped, 0);
}

// A question that a command always asks says nothing of the typing while nothing waits; while keys typed before it
// could be read wait behind it, it says what waits and what each answer does with it, as a question on data does.
TEST_F(TypeAheadTest, AQuestionThatACommandAlwaysAsksSaysWhatWaitsBehindIt) {
    bool saidNothingFirst = false;
    std::string told;
    const AsQuestionsComeUp answering({[&](QWidget& box) {
        const auto* typingLine = box.findChild<QLabel*>("typingLine");
        saidNothingFirst = typingLine && !typingLine->isVisible();
        press(*line.windowHandle(), "5\r");
        told = typingLineOnceItHolds(box, "Enter");
        EXPECT_TRUE(typingLine && typingLine->isVisible());
        waitUntilSeen(box);
        press(*box.windowHandle(), "y");
    }});
    std::optional<Answer> answer;
    const QObject context;
    onKeyOne(context, line, [&] {
        answer = prompter.ask({"Import File F1",
                               "Import Library Drawing File F1 ?",
                               Icon::Question,
                               Buttons::YesNo,
                               {},
                               Asked::Always,
                               droppedAt(Answer::No, Buttons::YesNo)});
    });
    press(*line.windowHandle(), "1");
    EXPECT_EQ(answer, Answer::Yes);
    EXPECT_TRUE(saidNothingFirst);
    EXPECT_EQ(told, "Your typing waits (Alt+Backspace takes it back):\n5 Enter: 2 keys\nYes sends it on, No drops it.");
    EXPECT_TRUE(QTest::qWaitFor([&] { return line.text() == "15"; })) << line.text().toStdString();
}

// What raised a question is what the program was handling when it came up, not what was typed or clicked last: the
// key that asked it, or the answer to the question before it in the same handling. Keys typed ahead of a question on
// data wait for it, whatever raised it, and then go on; so do those typed ahead of a question that a command always
// asks, when a key raised it, and those typed ahead of one that a click or the program raised are dropped.
TEST_F(TypeAheadTest, AQuestionIsRaisedByWhatTheProgramWasHandlingWhenItCameUp) {
    enum class Raised { ByTheKey, ByATimerAfterIt, AfterAQuestionAnsweredByAKey, AfterAQuestionAnsweredByAClick };
    const struct {
        Asked kind;
        Raised raised;
        const char* expected;
        int dropped;
    } cases[] = {
        {Asked::Always, Raised::ByTheKey, "1ab", 0},
        {Asked::Always, Raised::ByATimerAfterIt, "1", 2},
        {Asked::Always, Raised::AfterAQuestionAnsweredByAKey, "1ab", 0},
        {Asked::Always, Raised::AfterAQuestionAnsweredByAClick, "1", 2},
        {Asked::OnData, Raised::ByTheKey, "1ab", 0},
        {Asked::OnData, Raised::ByATimerAfterIt, "1ab", 0},
        {Asked::OnData, Raised::AfterAQuestionAnsweredByAKey, "1ab", 0},
        {Asked::OnData, Raised::AfterAQuestionAnsweredByAClick, "1ab", 0},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(each.kind) << ", " << static_cast<int>(each.raised));
        line.clear();
        dropped = 0;
        const auto answerNo = [&](QWidget& box) {
            if (each.kind == Asked::OnData) return pressAlt(*box.windowHandle(), 'n');
            press(*box.windowHandle(), "n");
        };
        const auto askLast = [&] {
            const AsQuestionsComeUp answering({[&](QWidget& box) {
                press(*line.windowHandle(), "ab");
                waitUntilSeen(box);
                answerNo(box);
            }});
            prompter.ask({"", "Last?", Icon::Question, Buttons::YesNo, Answer::No, each.kind});
        };
        const auto askFirst = [&](bool answeredByKey) {
            const AsQuestionsComeUp answering({[&, answeredByKey](QWidget& box) {
                waitUntilSeen(box);
                if (answeredByKey) return answerNo(box);
                QTest::mouseClick(box.findChild<QPushButton*>("No"), Qt::LeftButton);
            }});
            prompter.ask({"", "First?", Icon::Question, Buttons::YesNo, Answer::No, each.kind});
            // Work between the two, long enough for the first to be seen gone before the keys are typed.
            QTest::qSleep(300);
            askLast();
        };
        const QObject context;
        onKeyOne(context, line, [&] {
            switch (each.raised) {
            case Raised::ByTheKey: return askLast();
            case Raised::ByATimerAfterIt: return QTimer::singleShot(0, &context, askLast);
            case Raised::AfterAQuestionAnsweredByAKey: return askFirst(true);
            case Raised::AfterAQuestionAnsweredByAClick: return askFirst(false);
            }
        });
        press(*line.windowHandle(), "1");
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == nullptr; }));
        EXPECT_TRUE(QTest::qWaitFor([&] { return line.text() == each.expected && dropped == each.dropped; }))
            << line.text().toStdString() << ", " << dropped << " dropped";
    }
}

// The keys that wait for a question on data wait on through whatever its answer brings up, here a question that a
// command always asks after a click on No, and then go in: none is dropped.
TEST_F(TypeAheadTest, KeysWaitingForAQuestionOnDataWaitThroughWhatItsAnswerBringsUp) {
    const AsQuestionsComeUp answering({[&](QWidget& box) {
                                           press(*line.windowHandle(), "ab");
                                           waitUntilSeen(box);
                                           QTest::mouseClick(box.findChild<QPushButton*>("No"), Qt::LeftButton);
                                       },
                                       [&](QWidget& box) {
                                           waitUntilSeen(box);
                                           press(*box.windowHandle(), "n");
                                       }});
    const QObject context;
    onKeyOne(context, line, [&] {
        if (prompter.ask({"", "Split?", Icon::Question, Buttons::YesNo, Answer::No}) == Answer::No)
            prompter.ask({"", "Are you SURE", Icon::Question, Buttons::YesNo, Answer::No, Asked::Always});
    });
    press(*line.windowHandle(), "1");
    EXPECT_TRUE(QTest::qWaitFor([&] { return line.text() == "1ab"; })) << line.text().toStdString();
    EXPECT_EQ(dropped, 0);
}

// Alt and a button's letter answer a question that a command always asks, once it could be read, at once: a key typed
// just after the box has gone goes on to the window behind, and none is dropped as typed at the box.
TEST_F(TypeAheadTest, AnAltAnswerToAQuestionThatACommandAlwaysAsksHandsOnTheKeyTypedJustAfter) {
    const AsQuestionsComeUp answering({[&](QWidget& box) {
        waitUntilSeen(box);
        pressAlt(*box.windowHandle(), 'y');
        EXPECT_TRUE(QTest::qWaitFor([&] { return !box.isVisible(); }));
        press(*line.windowHandle(), "2");
    }});
    std::optional<Answer> answer;
    const QObject context;
    onKeyOne(context, line, [&] {
        answer = prompter.ask({"", "Add New Release?", Icon::Question, Buttons::YesNo, Answer::No, Asked::Always});
    });
    press(*line.windowHandle(), "1");
    EXPECT_EQ(answer, Answer::Yes);
    EXPECT_TRUE(QTest::qWaitFor([&] { return line.text() == "12"; })) << line.text().toStdString();
    EXPECT_EQ(dropped, 0);
}

// A question that a command always asks, brought up by a click, was not what the keys typed after the click were meant
// for, nor is the window behind it once it is answered: they are dropped, with the error sound.
TEST_F(TypeAheadTest, KeysTypedAheadOfAQuestionThatAClickBroughtUpAreDropped) {
    const AsQuestionsComeUp answering({[&](QWidget& box) {
        press(*box.windowHandle(), "y\r");
        waitUntilSeen(box);
        press(*box.windowHandle(), "n");
    }});
    QTest::mouseClick(line.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(prompter.ask({"", "Another?", Icon::Question, Buttons::YesNo, Answer::No, Asked::Always}), Answer::No);
    press(*line.windowHandle(), "a");
    EXPECT_TRUE(QTest::qWaitFor([&] { return line.text() == "a"; })) << line.text().toStdString();
    EXPECT_EQ(dropped, 2);
}

// Keys typed in one go at a question that a click brought up, the first of them a letter that no button answers to,
// are all dropped, and named together against the question at which they were typed.
TEST_F(TypeAheadTest, KeysTypedAtAQuestionThatHasNoUseForThemAreNamedTogether) {
    const AsQuestionsComeUp answering({[&](QWidget& box) {
        waitUntilSeen(box);
        press(*box.windowHandle(), "abc");
        waitUntilSeen(box);
        qt_handleKeyEvent(box.windowHandle(), QEvent::KeyPress, Qt::Key_Escape, {});
    }});
    QTest::mouseClick(line.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(prompter.ask({"Job and Releases Screens",
                            "You will now be able to enter one or more jobs.",
                            Icon::None,
                            Buttons::OkCancel,
                            {},
                            Asked::Always}),
              Answer::Cancel);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dropped == 3; })) << dropped;
    EXPECT_EQ(droppedTold, "Not taken, typed while \"Job and Releases Screens\" was open: abc: 3 keys");
    EXPECT_EQ(line.text(), "");
}

// A click that comes while keys typed before it are still on their way in waits for them: a Save pressed straight
// after a line was typed ahead of a question saves the line whole.
TEST_F(TypeAheadTest, AClickWaitsForTheKeysTypedBeforeIt) {
    line.hide();
    ScreenWithButton shown("Save");
    std::vector<QString> seenAtClick;
    QObject::connect(shown.button, &QPushButton::clicked, [&] { seenAtClick.push_back(shown.typed->text()); });
    const AsQuestionsComeUp answering({[&](QWidget& box) {
        press(*shown.window.windowHandle(), "24");
        waitUntilSeen(box);
        pressAlt(*box.windowHandle(), 'y');
    }});
    const QObject context;
    onKeyOne(context, *shown.typed, [&] {
        EXPECT_EQ(prompter.ask({"", "First?", Icon::Question, Buttons::YesNo, Answer::No}), Answer::Yes);
        QTest::mouseClick(shown.window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          shown.button->geometry().center());
    });
    press(*shown.window.windowHandle(), "1");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !seenAtClick.empty(); }));
    EXPECT_EQ(seenAtClick, (std::vector<QString>{"124"}));
    EXPECT_EQ(dropped, 0);
}

// A click that waited for the keys typed before it, and at its turn finds in front of its window a command's prompt
// that one of those keys brought up, is turned away there, as the window system's own would be, and named.
TEST_F(TypeAheadTest, AClickThatWaitedAndMeetsACommandsPromptIsDroppedAndNamed) {
    line.hide();
    ScreenWithButton shown("Save");
    int saved = 0;
    QObject::connect(shown.button, &QPushButton::clicked, [&] { ++saved; });
    QDialog size(&shown.window);
    const QLineEdit* entry = promptBox(size, "pick", "Size");
    // Should a key go astray, the prompt is left and the test fails rather than hangs.
    QTimer::singleShot(5000, &size, &QDialog::reject);
    std::string told;
    const AsQuestionsComeUp asking({[&](QWidget& box) {
                                       told = QTest::qWaitFor([&] { return droppedTold.contains("a click"); })
                                                  ? droppedTold.toStdString()
                                                  : "never told";
                                       press(*box.windowHandle(), "5\r");
                                   }},
                                   "pick");
    QObject::connect(shown.typed, &QLineEdit::returnPressed, [&] {
        size.setGeometry(shown.window.geometry());
        runDialog(size, Asked::ByCommand);
    });
    // The keys and the click wait while the notice stands, and go in once it is over.
    QTimer::singleShot(100, &shown.window, [&] {
        press(*shown.window.windowHandle(), "7\r");
        clickAt(shown.window, shown.button);
    });
    prompter.showTimedMessage("Saving File", 0.4);
    EXPECT_TRUE(QTest::qWaitFor([&] { return size.result() == QDialog::Accepted; }));
    EXPECT_EQ(told, "Not taken, typed as \"Size\" came up: a click: 1 click");
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(entry->text(), "5");
    EXPECT_EQ(shown.typed->text(), "7");
}

// A question on data that a click brings up once it has waited for the keys typed before it is a question like any
// other: a click on it before it could be read is aimed at what stood there before, presses nothing and is named, and
// Alt and a letter once it could be read answers it.
TEST_F(TypeAheadTest, AQuestionThatAClickThatWaitedBringsUpTakesNoClickBeforeItCouldBeRead) {
    line.hide();
    ScreenWithButton shown("Split");
    std::optional<Answer> answered;
    QObject::connect(shown.button, &QPushButton::clicked, [&] {
        answered = prompter.ask({"", "Split?", Icon::Question, Buttons::YesNo, Answer::No});
    });
    std::string told;
    const AsQuestionsComeUp answering({[&](QWidget& box) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        clickAt(box, box.findChild<QPushButton*>("Yes"));
        ASSERT_EQ(QApplication::activeModalWidget(), &box) << "answered before it could be read";
        told = typingLineOnceItHolds(box, "Not taken");
        waitUntilSeen(box);
        pressAlt(*box.windowHandle(), 'n');
    }});
    // The key and the click wait while the notice stands, and go in once it is over: long enough for the click on the
    // question to be no second press of a double click.
    QTimer::singleShot(100, &shown.window, [&] {
        press(*shown.window.windowHandle(), "7");
        clickAt(shown.window, shown.button);
    });
    prompter.showTimedMessage("Saving File", 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered.has_value(); }));
    EXPECT_EQ(answered, Answer::No);
    EXPECT_EQ(told, "Answer with Alt+Y or Alt+N, or click.\nNot taken, given before this could be read: a click.");
    EXPECT_EQ(shown.typed->text(), "7");
}

// A pick's window keeps its modality after the pick is over until the desktop has shown it anew, which a busy desktop
// takes its time over: a click on the screen's Save meanwhile is for the Save, since nothing stands in front of it.
TEST_F(TypeAheadTest, AClickOnTheScreenAfterAPickIsOverReachesItThoughThePicksWindowIsStillModal) {
    line.hide();
    ScreenWithButton shown("Save");
    int saved = 0;
    QObject::connect(shown.button, &QPushButton::clicked, [&] { ++saved; });
    QWidget pick;
    pick.setWindowModality(Qt::WindowModal);
    pick.winId();
    pick.windowHandle()->setTransientParent(nullptr);
    showWindow(pick);
    beginPickAt(pick);
    ASSERT_EQ(QGuiApplication::modalWindow(), pick.windowHandle());
    endStepOf(pick);
    QTest::mouseClick(shown.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, shown.button->geometry().center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return saved == 1; })) << "the click was kept from the screen";
    EXPECT_EQ(dropped, 0);
}

// A screen that a button opens for its own input takes what is typed after the click, whole and in order, though the
// typing began before it came up; the keys after the Enter that closes it go on to the window behind. Keys that are
// dropped while it stands over the place where the grid tells of them, here those typed ahead of a question that a
// click on it brought up, are named in the screen itself: over its own line of what waits, in the strip under its grid
// with the buttons below it, which it leaves uncovered; or, in a screen without such a line, along its foot, in red.
struct ScreenOpenedByAClick : TypeAheadTest, testing::WithParamInterface<bool> {};

TEST_P(ScreenOpenedByAClick, TakesWhatIsTypedAfterTheClick) {
    const bool hasOwnLine = GetParam();
    // Each row's screen has a title of its own: keys dropped at one screen within a few seconds of each other are told
    // in one notice, and the rows run that close together.
    const QString title = hasOwnLine ? "Jobs" : "Job List";
    line.hide();
    ScreenWithButton shown("Jobs");
    QDialog jobs(&shown.window);
    const QLineEdit* number = promptBox(jobs, "jobs", title);
    auto* strip = new QLabel("The job's number", &jobs);
    strip->setGeometry(0, 30, 400, 40);
    if (hasOwnLine) {
        auto* ownLine = new WaitingLine(strip);
        ownLine->setObjectName(keysWaitingName);
        ownLine->setGeometry(strip->rect());
        ownLine->hide();
    }
    auto* below = new QPushButton("Report", &jobs);
    below->setGeometry(0, 72, 100, 24);
    QString toldInJobs;
    QRect toldAt;
    QColor toldIn;
    const auto askAfterAWhile = [&] {
        const AsQuestionsComeUp answering({[&](QWidget& box) {
            press(*jobs.windowHandle(), "y\r");
            waitUntilSeen(box);
            const auto* told = jobs.findChild<QLabel*>("keysNotTaken");
            if (told && told->isVisible()) {
                toldInJobs = told->text();
                toldAt = QRect(told->mapTo(&jobs, QPoint(0, 0)), told->size());
                toldIn = told->palette().color(QPalette::WindowText);
            }
            press(*box.windowHandle(), "n");
        }});
        prompter.ask({"", "Are you SURE", Icon::Question, Buttons::YesNo, Answer::No, Asked::Always});
        press(*jobs.windowHandle(), "\r56");
    };
    const AsQuestionsComeUp typing({[&](QWidget&) {
                                       press(*shown.window.windowHandle(), "1234");
                                       QTimer::singleShot(100, &jobs, askAfterAWhile);
                                   }},
                                   "jobs");
    QObject::connect(shown.button, &QPushButton::clicked, [&] {
        jobs.setGeometry(shown.window.geometry());
        runDialog(jobs, Asked::ByCommand);
    });
    QTest::mouseClick(shown.window.windowHandle(), Qt::LeftButton, {}, shown.button->geometry().center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.typed->text() == "56"; })) << shown.typed->text().toStdString();
    EXPECT_EQ(jobs.result(), QDialog::Accepted);
    EXPECT_EQ(number->text(), "1234");
    EXPECT_EQ(toldInJobs, "Not taken, typed while \"" + title + "\" was open: y Enter: 2 keys");
    if (hasOwnLine) {
        EXPECT_EQ(toldAt, strip->geometry()) << "over the line of what waits";
        EXPECT_FALSE(toldAt.intersects(below->geometry()));
    } else {
        EXPECT_EQ(toldAt.bottom(), jobs.height() - 1) << "along its foot";
        EXPECT_EQ(toldAt.width(), jobs.width());
        EXPECT_EQ(toldIn, QColor(Qt::red));
    }
    EXPECT_EQ(dropped, 2);
}

INSTANTIATE_TEST_SUITE_P(OverItsOwnLineOrAlongItsFoot, ScreenOpenedByAClick, testing::Bool());

// A key that a command's own prompt has no use for, such as Up at a pick's point entry, is not offered to it again:
// it is dropped and named, since a click brought the prompt up, and what is typed after it still goes in.
TEST_F(TypeAheadTest, AKeyThatACommandsPromptHasNoUseForIsNotOfferedToItAgain) {
    line.hide();
    ScreenWithButton shown("Draw");
    QDialog pick(&shown.window);
    const QLineEdit* entry = promptBox(pick, "pick", "Point");
    const AsQuestionsComeUp typing({[&](QWidget& box) {
                                       waitUntilSeen(box);
                                       qt_handleKeyEvent(box.windowHandle(), QEvent::KeyPress, Qt::Key_Up, {});
                                       press(*box.windowHandle(), "5\r");
                                   }},
                                   "pick");
    // Should the key go round for ever, the prompt is left and the test fails rather than hangs.
    QTimer::singleShot(5000, &pick, &QDialog::reject);
    QObject::connect(shown.button, &QPushButton::clicked, [&] {
        pick.setGeometry(shown.window.geometry());
        runDialog(pick, Asked::ByCommand);
    });
    QTest::mouseClick(shown.window.windowHandle(), Qt::LeftButton, {}, shown.button->geometry().center());
    EXPECT_EQ(pick.result(), QDialog::Accepted);
    EXPECT_EQ(entry->text(), "5");
    EXPECT_TRUE(QTest::qWaitFor([&] { return dropped == 1; })) << dropped;
    EXPECT_EQ(droppedTold.toStdString(), "Not taken, typed while \"Point\" was open: Up: 1 key");
}

// A command's own prompt that the program ends, as a pick ends when the screen is brought back by its title bar, does
// not keep what is typed after the click that begins the next command, though its end could not yet be seen: the point
// typed straight after that click goes into the next command's prompt, and nothing is dropped.
TEST_F(TypeAheadTest, WhatIsTypedAfterTheClickThatBeginsTheNextCommandGoesToItsPrompt) {
    line.hide();
    ScreenWithButton shown("Draw");
    QDialog first(&shown.window);
    QDialog next(&shown.window);
    for (QDialog* pick : {&first, &next}) {
        pick->setObjectName("pick");
        pick->setWindowTitle("Point");
        auto* entry = new QLineEdit(pick);
        QObject::connect(entry, &QLineEdit::returnPressed, pick, &QDialog::accept);
        // Should a key go astray, the prompt is left and the test fails rather than hangs.
        QTimer::singleShot(5000, pick, &QDialog::reject);
    }
    const AsQuestionsComeUp picking({[&](QWidget& box) {
                                         waitUntilSeen(box);
                                         static_cast<QDialog&>(box).reject();
                                     },
                                     [&](QWidget& box) { press(*box.windowHandle(), "5\r"); }},
                                    "pick");
    int begun = 0;
    QObject::connect(shown.button, &QPushButton::clicked, [&] {
        QDialog& pick = begun++ == 0 ? first : next;
        pick.setGeometry(shown.window.geometry());
        // As the drawing's point entry has the keyboard as its pick begins.
        pick.findChild<QLineEdit*>()->setFocus();
        runDialog(pick, Asked::ByCommand);
    });
    for (int click = 0; click < 2; ++click)
        QTest::mouseClick(shown.window.windowHandle(), Qt::LeftButton, {}, shown.button->geometry().center());
    EXPECT_EQ(first.result(), QDialog::Rejected);
    EXPECT_EQ(next.result(), QDialog::Accepted);
    EXPECT_EQ(next.findChild<QLineEdit*>()->text(), "5");
    EXPECT_EQ(dropped, 0) << droppedTold.toStdString();
}

// A command's own prompt that the user leaves by an act that the program does not see, as a click on the screen's title
// bar leaves a pick, hands what is typed after it to the screen at once, though its end could not yet be seen there:
// a key typed at the prompt before goes into it, and the one typed after into the screen's line. Nothing is dropped.
TEST_F(TypeAheadTest, WhatIsTypedAfterThePromptIsLeftGoesToTheScreen) {
    line.hide();
    ScreenWithButton shown("Draw");
    QDialog pick(&shown.window);
    pick.setObjectName("pick");
    pick.setWindowTitle("Point");
    auto* entry = new QLineEdit(&pick);
    // Should a key go astray, the prompt is left and the test fails rather than hangs.
    QTimer::singleShot(5000, &pick, &QDialog::reject);
    const AsQuestionsComeUp picking({[&](QWidget& box) {
                                        waitUntilSeen(box);
                                        press(*box.windowHandle(), "1");
                                        endStepOf(box, true);
                                        static_cast<QDialog&>(box).reject();
                                        press(*shown.window.windowHandle(), "2");
                                    }},
                                    "pick");
    QObject::connect(shown.button, &QPushButton::clicked, [&] {
        pick.setGeometry(shown.window.geometry());
        entry->setFocus();
        runDialog(pick, Asked::ByCommand);
    });
    QTest::mouseClick(shown.window.windowHandle(), Qt::LeftButton, {}, shown.button->geometry().center());
    EXPECT_EQ(entry->text(), "1");
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.typed->text() == "2"; })) << shown.typed->text().toStdString();
    EXPECT_EQ(dropped, 0) << droppedTold.toStdString();
}

/// A window that writes down what reaches it, "P" for a press, "R" for a release and each key's text, and asks a
/// question on data at the first press.
class PressedTwice : public QWidget {
public:
    explicit PressedTwice(QtPrompter& prompter) : prompter_(prompter) { resize(200, 100); }
    QString reached;
    std::optional<Answer> answer;

protected:
    void mousePressEvent(QMouseEvent*) override {
        reached += 'P';
        if (reached == "P")
            answer = prompter_.ask({"", "Identical line?", Icon::Question, Buttons::YesNo, Answer::No, Asked::OnData});
    }
    void mouseReleaseEvent(QMouseEvent*) override { reached += 'R'; }
    void keyPressEvent(QKeyEvent* key) override { reached += key->text(); }

private:
    QtPrompter& prompter_;
};

/// A press or release of the window system's, at a point of the display, sent to a window at no time of its own.
void sendButton(QWindow& window, QEvent::Type type, QPoint global) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    qt_handleMouseEvent(&window, window.mapFromGlobal(QPointF(global)), QPointF(global), held, Qt::LeftButton, type, {},
                        0);
}

// A double click whose first press brings up a question on data: the first release comes behind the question, and
// the second press and its release land on it, which the user had no time to see. They neither answer the question
// nor give it the keyboard, so the "y" typed next waits as all typing does, and the question is answered by Alt+N.
// Then the release, the second press and its release go in behind the answer, to the window that they were aimed
// at, in their order, and the "y" after them: nothing of the double click reaches the window while the question
// stands, and its second press is not left without its release.
TEST_F(TypeAheadTest, TheSecondPressOfADoubleClickThatBroughtUpAQuestionGoesWhereItWasAimed) {
    line.hide();
    PressedTwice window(prompter);
    showWindow(window);
    const QPoint aimed = window.mapToGlobal(QPoint(100, 50));
    const AsQuestionsComeUp answering({[&](QWidget& box) {
        sendButton(*window.windowHandle(), QEvent::MouseButtonRelease, aimed);
        sendButton(*box.windowHandle(), QEvent::MouseButtonPress, aimed);
        sendButton(*box.windowHandle(), QEvent::MouseButtonRelease, aimed);
        waitUntilSeen(box);
        press(*box.windowHandle(), "y");
        EXPECT_EQ(window.reached, "P") << "went in while the question stood";
        pressAlt(*box.windowHandle(), 'n');
    }});
    sendButton(*window.windowHandle(), QEvent::MouseButtonPress, aimed);
    EXPECT_EQ(window.answer, Answer::No);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.reached == "PRPRy"; })) << window.reached.toStdString();
    EXPECT_EQ(dropped, 0);
}

// What is typed into a box once it is seen stays its own, and what follows the key that closed it goes on to the
// window in front, as does what is typed behind a notice.
TEST_F(TypeAheadTest, KeysTypedIntoABoxAndAfterItGoInOrder) {
    QTimer typing;
    QObject::connect(&typing, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || box->objectName() != "inputBox" || !box->windowHandle()->isExposed()) return;
        typing.stop();
        waitUntilSeen(*box);
        press(*box->windowHandle(), "12\rnab");
    });
    typing.start(5);
    EXPECT_EQ(prompter.input({"", "How many?", "", Asked::Always}), "12");
    prompter.showTimedMessage("Saving File", 0.01);
    EXPECT_TRUE(QTest::qWaitFor([&] { return line.text() == "nab"; })) << line.text().toStdString();
}

// A box that a key closes once the question that the key asked first is answered was ended by that key: what is typed
// just after it goes on to the window behind, as after any box closed by a key.
TEST_F(TypeAheadTest, ABoxClosedByAKeyAfterItsQuestionHandsOnWhatIsTypedAfter) {
    QDialog box;
    auto* entry = new QLineEdit(&box);
    const AsQuestionsComeUp answering({[](QWidget& question) {
        waitUntilSeen(question);
        pressAlt(*question.windowHandle(), 'y');
    }});
    onKeyOne(box, *entry, [&] {
        prompter.ask({"", "Leave?", Icon::Question, Buttons::YesNo, Answer::No});
        box.accept();
        QTimer::singleShot(0, &line, [this] { press(*line.windowHandle(), "ab"); });
    });
    QTimer::singleShot(0, &box, [&] {
        waitUntilSeen(box);
        press(*box.windowHandle(), "1");
    });
    runDialog(box);
    EXPECT_TRUE(QTest::qWaitFor([&] { return line.text() == "ab"; })) << line.text().toStdString();
    EXPECT_EQ(dropped, 0);
}

// A key held for a question goes in as the window system's keys do, through the shortcuts: typed ahead, a shortcut
// does what it would have done.
TEST_F(TypeAheadTest, AShortcutTypedAheadOfAQuestionDoesWhatItWould) {
    int shortcuts = 0;
    QShortcut shortcut(QKeySequence(Qt::Key_F3), &line);
    QObject::connect(&shortcut, &QShortcut::activated, [&] { ++shortcuts; });
    const AsQuestionsComeUp answering({[&](QWidget& box) {
        qt_handleKeyEvent(line.windowHandle(), QEvent::KeyPress, Qt::Key_F3, {}, {});
        waitUntilSeen(box);
        pressAlt(*box.windowHandle(), 'n');
    }});
    const QObject context;
    onKeyOne(context, line, [&] { prompter.ask({"", "Another?", Icon::Question, Buttons::YesNo, Answer::No}); });
    press(*line.windowHandle(), "1");
    EXPECT_TRUE(QTest::qWaitFor([&] { return shortcuts == 1; })) << shortcuts;
    EXPECT_EQ(line.text(), "1");
    EXPECT_EQ(dropped, 0);
}

// Keys typed while the program waits for something outside it, before its box shows and while it shows, wait for
// it and then go where they were typed, whatever started the wait: here a click on a box's OK, after which the box
// closes and, in the second run, a question comes up that the user did not see coming. The screen names the wait from
// its start, before its box is up.
TEST_F(TypeAheadTest, KeysTypedDuringAWaitGoWhereTheyWereTypedOnceItIsOver) {
    for (const bool asksAfter : {false, true}) {
        SCOPED_TRACE(asksAfter);
        std::string boxSaid;
        std::string screenSaid;
        std::string screenBeforeBox;
        line.clear();
        dropped = 0;
        QDialog box;
        box.setWindowTitle("Release");
        auto* ok = new QPushButton("OK", &box);
        bool ended = true;
        QObject::connect(ok, &QPushButton::clicked, &box, [&] {
            OutsideWait wait("Job Tracker", "the job tracker");
            QTimer::singleShot(300, &box, [&] { press(*box.windowHandle(), "24"); });
            QTimer::singleShot(600, &box, [&] { screenBeforeBox = waitingTold.toStdString(); });
            // Once the wait's box is seen, an Enter waits too. The box says what waits, under its own words, as the
            // screen behind it does, and both that it goes on once the wait is over.
            QTimer::singleShot(1600, &box, [&] {
                QWidget* waitBox = QApplication::activeModalWidget();
                ASSERT_TRUE(waitBox && waitBox->objectName() == "waitBox");
                press(*waitBox->windowHandle(), "\r6");
                boxSaid = typingLineOnceItHolds(*waitBox, "6: ");
                const auto& typingLine = *waitBox->findChild<WaitingLine*>("typingLine");
                const auto* words = waitBox->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
                const auto* bar = waitBox->findChild<QProgressBar*>();
                ASSERT_TRUE(words && bar);
                EXPECT_TRUE(QTest::qWaitFor([&] {
                    const QRect shown = typingLine.geometry();
                    return waitBox->rect().contains(shown) && !shown.intersects(bar->geometry()) &&
                           !shown.intersects(words->contentsRect().translated(words->pos())) &&
                           !typingLine.shownLines(typingLine.contentsRect().width()).join(' ').contains(QChar(0x2026));
                })) << typingLine.shownLines(typingLine.contentsRect().width()).join('|').toStdString();
                screenSaid = waitingTold.toStdString();
                wait.end();
            });
            ended = wait.run();
            if (asksAfter) {
                const AsQuestionsComeUp answering({[](QWidget& question) {
                    waitUntilSeen(question);
                    pressAlt(*question.windowHandle(), 'y');
                }});
                prompter.ask({"", "Sure?", Icon::Question, Buttons::YesNo, Answer::No});
            }
            box.accept();
        });
        QTimer::singleShot(0, &box, [&] {
            waitUntilSeen(box);
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        runDialog(box);
        EXPECT_TRUE(ended);
        EXPECT_TRUE(QTest::qWaitFor([&] { return line.text() == "246"; })) << line.text().toStdString();
        EXPECT_EQ(dropped, 0);
        EXPECT_EQ(boxSaid, "Your typing waits (Alt+Backspace takes it back):\n24 Enter 6: 4 keys\n"
                           "It goes on once this is over.");
        EXPECT_EQ(screenSaid, "Typed ahead, to go on after the wait for \"Job Tracker\" (Alt+Backspace takes it "
                              "back):\n24 Enter 6: 4 keys");
        EXPECT_EQ(
            screenBeforeBox,
            "Typed ahead, to go on after the wait for \"Job Tracker\" (Alt+Backspace takes it back):\n24: 2 keys");
    }
}

/// Tells whether the program was busy when each press of a button of the mouse reached the widget.
class PressesSeen : public QObject {
public:
    PressesSeen(QWidget& widget, const bool& busy) : busy_(busy) { widget.installEventFilter(this); }
    std::vector<bool> busyAt;

private:
    bool eventFilter(QObject*, QEvent* event) override {
        // A click that waited comes in again as the window system's, which takes the press that it saw first and the
        // one that comes again at the same moment for a double click: a widget takes that as its press.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            busyAt.push_back(busy_);
        return false;
    }
    const bool& busy_;
};

// Before the box of a wait is up, and while a timed notice stands, the keys typed wait and the screen shows them, named
// by what they wait for, as they come; a click waits too, counted with them, and goes in where it was aimed once that
// is over. Alt+Backspace takes back the click with the keys.
TEST_F(TypeAheadTest, WhatIsGivenBeforeAWaitsBoxOrDuringATimedNoticeWaitsShown) {
    bool busy = false;
    PressesSeen presses(line, busy);
    const std::pair<std::string, std::function<void()>> cases[] = {
        {"the wait for \"Job Tracker\"",
         [&] {
             OutsideWait wait("Job Tracker", "the job tracker");
             QTimer::singleShot(600, &line, [&] { wait.end(); });
             EXPECT_TRUE(wait.run());
         }},
        {"\"Saving File\"", [&] { prompter.showTimedMessage("Saving File", 0.6); }},
    };
    for (const bool takenBack : {false, true})
        for (const auto& [named, work] : cases) {
            SCOPED_TRACE(named + (takenBack ? ", taken back" : ""));
            line.clear();
            presses.busyAt.clear();
            droppedTold.clear();
            std::vector<std::string> screenSaid;
            QTimer::singleShot(150, &line, [&] { press(*line.windowHandle(), "7"); });
            QTimer::singleShot(250, &line, [&] {
                screenSaid.push_back(waitingTold.toStdString());
                press(*line.windowHandle(), "\r");
                clickAt(line);
            });
            QTimer::singleShot(400, &line, [&] {
                screenSaid.push_back(waitingTold.toStdString());
                if (takenBack)
                    qt_handleKeyEvent(line.windowHandle(), QEvent::KeyPress, Qt::Key_Backspace, Qt::AltModifier, {});
            });
            busy = true;
            work();
            busy = false;
            const std::string told = "Typed ahead, to go on after " + named + " (Alt+Backspace takes it back):\n";
            EXPECT_EQ(screenSaid, (std::vector{told + "7: 1 key", told + "7 Enter a click: 2 keys, 1 click"}));
            if (takenBack) {
                QTest::qWait(300);
                EXPECT_EQ(droppedTold.toStdString(), "Taken back: 7 Enter a click: 2 keys, 1 click");
                EXPECT_TRUE(presses.busyAt.empty()) << "the click went in";
                EXPECT_EQ(line.text(), "");
            } else {
                EXPECT_TRUE(QTest::qWaitFor([&] { return presses.busyAt.size() == 1; }));
                EXPECT_EQ(presses.busyAt, std::vector<bool>{false});
                EXPECT_EQ(line.text(), "7");
            }
            EXPECT_EQ(dropped, 0);
        }
}

// Keys typed while a progress bar stands wait until the work is over, and the bar's box says what waits, as the screen
// behind it does; then they go in.
TEST_F(TypeAheadTest, KeysTypedWhileAProgressBarStandsAreShownOnItAndGoInOnceItIsOver) {
    std::string boxSaid;
    {
        const std::unique_ptr<Progress> progress = prompter.startProgress("Printing", 100);
        QElapsedTimer since;
        since.start();
        QWidget* box = nullptr;
        for (int done = 0; !box && since.elapsed() < 5000; ++done) {
            progress->advanceTo(done);
            QTest::qSleep(10);
            box = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        }
        ASSERT_TRUE(box);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
        press(*box->windowHandle(), "7\r");
        boxSaid = typingLineOnceItHolds(*box, "Enter: ");
    }
    EXPECT_EQ(boxSaid,
              "Your typing waits (Alt+Backspace takes it back):\n7 Enter: 2 keys\nIt goes on once this is over.");
    EXPECT_EQ(waitingTold.toStdString(),
              "Typed ahead, to go on after \"Printing\" (Alt+Backspace takes it back):\n7 Enter: 2 keys");
    EXPECT_TRUE(QTest::qWaitFor([&] { return line.text() == "7"; })) << line.text().toStdString();
    EXPECT_EQ(dropped, 0);
}

// The X server's clock starts again from 0 every 49.7 days: a moment just past the wrap follows the one just before it,
// and one just before it, come late, stays behind, however many wraps lie behind.
TEST(ServerTime, AStampIsTakenOnTheSideOfTheWrapNearestTheLastMoment) {
    constexpr std::int64_t wrap = std::int64_t{1} << 32;
    const struct {
        std::uint32_t stamp;
        std::int64_t near;
        std::int64_t expected;
    } cases[] = {
        {105, 100, 105},
        {95, 100, 95},
        {5, wrap - 10, wrap + 5},
        {0xfffffff6, wrap + 5, wrap - 10},
        {3, 3 * wrap + 7, 3 * wrap + 3},
        {0x7fffffff, 0, 0x7fffffff},
    };
    for (const auto& each : cases)
        EXPECT_EQ(nearestServerTime(each.stamp, each.near), each.expected) << each.stamp << " near " << each.near;
}

} // namespace
} // namespace torvik
