#include "platform/qt_prompter.h"

#include "core/settings/settings.h"
#include "platform/dialog_runner.h"
#include "platform/outside_wait.h"
#include "support/memory_disk.h"
#include "support/qt/dialog_script.h"
#include "support/qt/user.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace torvik {
namespace {

struct QtPrompterTest : testing::Test {
    Settings settings;
    MemoryDisk disk;
    QtPrompter prompter{settings, disk};
    DialogScript dialogs;
};

TEST_F(QtPrompterTest, KeysAnswerQuestions) {
    const struct {
        Buttons buttons;
        std::optional<Answer> byDefault;
        const char* keys;
        Answer expected;
    } cases[] = {
        {Buttons::YesNo, {}, "{Enter}", Answer::Yes},
        {Buttons::YesNo, Answer::No, "{Enter}", Answer::No},
        {Buttons::YesNo, Answer::No, "y", Answer::Yes},
        {Buttons::YesNo, {}, "{Esc}", Answer::No},
        {Buttons::YesNoCancel, {}, "{Tab}{Enter}", Answer::No},
        {Buttons::YesNoCancel, {}, "{Esc}", Answer::Cancel},
        {Buttons::OkCancel, {}, " ", Answer::Ok},
        {Buttons::RetryCancel, {}, "R", Answer::Retry},
    };
    for (const auto& each : cases) {
        dialogs.type("Torvik\n", each.keys);
        EXPECT_EQ(prompter.ask({"", "<b>Are you SURE", Icon::Question, each.buttons, each.byDefault}), each.expected)
            << each.keys;
    }
}

TEST_F(QtPrompterTest, TypingReplacesTheProposalAndEscCancels) {
    dialogs.expect("Copies", [](QDialog& box) {
        saveScreenshot(box, "input_box");
        typeKeys("1\xBD{Enter}");
    });
    dialogs.type("Copies", "{Enter}").type("Copies", "5{Esc}");
    const InputRequest request{"Copies", "How many?\n\n(1 to 9)", "3"};
    EXPECT_EQ(prompter.input(request), "1\xBD");
    EXPECT_EQ(prompter.input(request), "3");
    EXPECT_EQ(prompter.input(request), std::nullopt);
}

/// Keys as the window system sends them, addressed to the window that was in front when they were typed.
void press(QWindow& window, std::string_view keys) {
    for (const char key : keys) {
        const QString text(QChar::fromLatin1(key));
        const auto code = key == '\r' ? Qt::Key_Return : static_cast<Qt::Key>(text.toUpper().front().unicode());
        qt_handleKeyEvent(&window, QEvent::KeyPress, code, {}, text);
    }
}

/// Runs `then` for each question as it comes up, before the display has shown it.
class AsQuestionsComeUp : public QObject {
public:
    explicit AsQuestionsComeUp(std::vector<std::function<void(QWidget&)>> then) : then_(std::move(then)) {
        qApp->installEventFilter(this);
    }

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Show || !box || box->objectName() != "messageBox" || then_.empty()) return false;
        QMetaObject::invokeMethod(
            this, [box, then = std::move(then_.front())] { then(*box); }, Qt::QueuedConnection);
        then_.erase(then_.begin());
        return false;
    }

    std::vector<std::function<void(QWidget&)>> then_;
};

/// Shown, and then the time a person takes to read a question: what is pressed from then on was pressed at it.
void waitUntilSeen(QWidget& window) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QElapsedTimer sinceShown;
    sinceShown.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sinceShown.elapsed() > 700; }));
}

struct TypeAheadTest : testing::Test {
    const Settings settings;
    const MemoryDisk disk;
    QtPrompter prompter{settings, disk};
    QLineEdit line;
    int dropped = 0;

    TypeAheadTest() {
        soundDroppedKeysWith([this] { ++dropped; });
        showWindow(line);
    }
};

/// Runs `then` in the handling of the key "1" at `line`, as a window's own key press would, while `context` lasts.
void onKeyOne(const QObject& context, QLineEdit& line, std::function<void()> then) {
    QObject::connect(&line, &QLineEdit::textEdited, &context, [then = std::move(then)](const QString& text) {
        if (text.endsWith('1')) then();
    });
}

// The line "24", Enter, "6" is typed at the window after the key that brings up a question, before it is seen: the
// question takes none of it, and is answered by the "y" typed once it is read. That answer brings up the next
// question, and the line waits for that one too. The "n" typed straight after that "y" comes before the next question
// is read, does not answer it, and waits as well: once both are answered, the line and the "n" reach the window, in
// their order, and nothing is dropped.
TEST_F(TypeAheadTest, AQuestionTakesOnlyTheKeysTypedOnceItWasSeen) {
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
        answers.push_back(prompter.ask({"", "First?", Icon::Question, Buttons::YesNo, Answer::No}));
        answers.push_back(prompter.ask({"", "Second?", Icon::Question, Buttons::YesNo, Answer::No}));
    });
    press(*line.windowHandle(), "1");
    EXPECT_EQ(answers, (std::vector{Answer::Yes, Answer::Yes}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return line.text() == "1246n"; })) << line.text().toStdString();
    EXPECT_EQ(dropped, 0);
}

// What raised a question is what the program was handling when it came up, not what was typed or clicked last: the
// key that asked it, or the answer to the question before it in the same handling. Keys typed ahead of a question
// that a key raised wait for it and then go on; those typed ahead of one that a click or the program raised are
// dropped.
TEST_F(TypeAheadTest, AQuestionIsRaisedByWhatTheProgramWasHandlingWhenItCameUp) {
    enum class Raised { ByTheKey, ByATimerAfterIt, AfterAQuestionAnsweredByAKey, AfterAQuestionAnsweredByAClick };
    const struct {
        Raised raised;
        const char* expected;
        int dropped;
    } cases[] = {
        {Raised::ByTheKey, "1ab", 0},
        {Raised::ByATimerAfterIt, "1", 2},
        {Raised::AfterAQuestionAnsweredByAKey, "1ab", 0},
        {Raised::AfterAQuestionAnsweredByAClick, "1", 2},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(static_cast<int>(each.raised));
        line.clear();
        dropped = 0;
        const auto askLast = [&] {
            const AsQuestionsComeUp answering({[&](QWidget& box) {
                press(*line.windowHandle(), "ab");
                waitUntilSeen(box);
                press(*box.windowHandle(), "n");
            }});
            prompter.ask({"", "Last?", Icon::Question, Buttons::YesNo, Answer::No});
        };
        const auto askFirst = [&](bool answeredByKey) {
            const AsQuestionsComeUp answering({[answeredByKey](QWidget& box) {
                waitUntilSeen(box);
                if (answeredByKey) return press(*box.windowHandle(), "n");
                QTest::mouseClick(box.findChild<QPushButton*>("No"), Qt::LeftButton);
            }});
            prompter.ask({"", "First?", Icon::Question, Buttons::YesNo, Answer::No});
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

// A question that a click brings up was not what the keys typed after the click were meant for, nor is the window
// behind it once it is answered: they are dropped, with the error sound.
TEST_F(TypeAheadTest, KeysTypedAheadOfAQuestionThatAClickBroughtUpAreDropped) {
    const AsQuestionsComeUp answering({[&](QWidget& box) {
        press(*box.windowHandle(), "y\r");
        waitUntilSeen(box);
        press(*box.windowHandle(), "n");
    }});
    QTest::mouseClick(line.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(prompter.ask({"", "Another?", Icon::Question, Buttons::YesNo, Answer::No}), Answer::No);
    press(*line.windowHandle(), "a");
    EXPECT_TRUE(QTest::qWaitFor([&] { return line.text() == "a"; })) << line.text().toStdString();
    EXPECT_EQ(dropped, 2);
}

// What is typed into a box once it is seen stays its own, and what follows the key that closed it goes on to the
// window in front, as does what is typed behind a notice.
// A click that comes while keys typed before it are still on their way in waits for them: a Save pressed straight
// after a line was typed ahead of a question saves the line whole.
TEST_F(TypeAheadTest, AClickWaitsForTheKeysTypedBeforeIt) {
    // The screen with its button is the one window.
    line.hide();
    QWidget screen;
    auto* typed = new QLineEdit(&screen);
    auto* save = new QPushButton("Save", &screen);
    save->move(0, 40);
    showWindow(screen);
    typed->setFocus();
    std::vector<QString> seenAtClick;
    QObject::connect(save, &QPushButton::clicked, [&] { seenAtClick.push_back(typed->text()); });
    const AsQuestionsComeUp answering({[&](QWidget& box) {
        press(*screen.windowHandle(), "24");
        waitUntilSeen(box);
        press(*box.windowHandle(), "y");
    }});
    const QObject context;
    onKeyOne(context, *typed, [&] {
        EXPECT_EQ(prompter.ask({"", "First?", Icon::Question, Buttons::YesNo, Answer::No}), Answer::Yes);
        QTest::mouseClick(screen.windowHandle(), Qt::LeftButton, Qt::NoModifier, save->geometry().center());
    });
    press(*screen.windowHandle(), "1");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !seenAtClick.empty(); }));
    EXPECT_EQ(seenAtClick, (std::vector<QString>{"124"}));
    EXPECT_EQ(dropped, 0);
}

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
    EXPECT_EQ(prompter.input({"", "How many?", ""}), "12");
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
        press(*question.windowHandle(), "y");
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
        press(*box.windowHandle(), "n");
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
// closes and, in the second run, a question comes up that the user did not see coming.
TEST_F(TypeAheadTest, KeysTypedDuringAWaitGoWhereTheyWereTypedOnceItIsOver) {
    for (const bool asksAfter : {false, true}) {
        SCOPED_TRACE(asksAfter);
        line.clear();
        dropped = 0;
        QDialog box;
        box.setWindowTitle("Release");
        auto* ok = new QPushButton("OK", &box);
        bool ended = true;
        QObject::connect(ok, &QPushButton::clicked, &box, [&] {
            OutsideWait wait("Job Tracker", "the job tracker");
            QTimer::singleShot(300, &box, [&] { press(*box.windowHandle(), "24"); });
            // Once the wait's box is seen, an Enter waits too.
            QTimer::singleShot(1600, &box, [&] {
                QWidget* waitBox = QApplication::activeModalWidget();
                ASSERT_TRUE(waitBox && waitBox->objectName() == "waitBox");
                press(*waitBox->windowHandle(), "\r6");
                wait.end();
            });
            ended = wait.run();
            if (asksAfter) {
                const AsQuestionsComeUp answering({[](QWidget& question) {
                    waitUntilSeen(question);
                    press(*question.windowHandle(), "y");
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
    }
}

/// The desktop may give the keyboard to another window of the program as the notice goes; the typing belongs where
/// it was.
TEST(TimedNotice, GivesTheKeyboardBackWhenItGoes) {
    const Settings settings;
    const MemoryDisk disk;
    QtPrompter prompter(settings, disk);
    QLineEdit drawing;
    QLineEdit list;
    showWindow(drawing);
    showWindow(list);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &list; }));

    QTimer::singleShot(0, &drawing, [&drawing] { drawing.activateWindow(); });
    prompter.showTimedMessage("Please Wait . . .", 0.05);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &list; }));
}

/// A window set aside for a pick comes back where it stood; one that filled the display is not pinned to a place, since
/// a desktop then gives it back smaller and its bottom row of buttons falls off the display.
TEST(HideInPlace, PinsAPlacedWindowAndLeavesAFilledOneFilling) {
    QWidget placed;
    QWidget filled;
    showWindow(placed);
    filled.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&filled));

    hideInPlace(placed);
    hideInPlace(filled);
    EXPECT_TRUE(placed.testAttribute(Qt::WA_Moved));
    EXPECT_FALSE(filled.testAttribute(Qt::WA_Moved));
    filled.show();
    EXPECT_TRUE(filled.windowState() & Qt::WindowMaximized);
}

/// A desktop takes the filling off a window that it no longer shows, and says so while the window is set aside or just
/// after it is shown again, as when the screen stands aside twice at once for a bend schedule's pick and its drawing.
TEST(HideInPlace, FillsTheDisplayAgainWithAWindowThatTheDesktopSaidFilledNothing) {
    QWidget filled;
    filled.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&filled));

    hideInPlace(filled);
    filled.setWindowState(Qt::WindowNoState);
    filled.show();
    EXPECT_TRUE(filled.windowState() & Qt::WindowMaximized);

    hideInPlace(filled);
    filled.show();
    hideInPlace(filled);
    filled.setWindowState(Qt::WindowNoState);
    filled.show();
    EXPECT_TRUE(filled.windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(filled.testAttribute(Qt::WA_Moved));
}

/// Counts the exposes of a window: isExposed() may say so before the window has been told.
struct ExposeCount : QObject {
    explicit ExposeCount(QWindow& window) { window.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Expose) ++count;
        return false;
    }
    int count = 0;
};

/// Once the desktop has shown it again, the window is the user's: made smaller, it stays smaller when set aside.
TEST(HideInPlace, LeavesAWindowThatWasMadeSmallerAfterItCameBack) {
    QWidget window;
    window.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    hideInPlace(window);
    const ExposeCount exposes(*window.windowHandle());
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return exposes.count > 0 && window.windowHandle()->isExposed(); }));

    window.showNormal();
    hideInPlace(window);
    window.show();
    EXPECT_FALSE(window.windowState() & Qt::WindowMaximized);
}

} // namespace
} // namespace torvik
