#include "platform/qt_prompter.h"

#include "core/settings/settings.h"
#include "platform/dialog_runner.h"
#include "support/memory_disk.h"
#include "support/qt/dialog_script.h"
#include "support/qt/user.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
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

/// Shown, and then a person's reaction time: what is pressed from then on was pressed at the window.
void waitUntilSeen(QWidget& window) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QElapsedTimer sinceShown;
    sinceShown.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sinceShown.elapsed() > 300; }));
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

// The line "24", Enter, "6" is typed at the window after the key that brings up a question, before it is seen: the
// question takes none of it, and is answered by the "y" typed once it is seen. That answer brings up the next
// question, which stands where the line was meant to go: the line is dropped, with the error sound, since it cannot
// reach the window before what was typed after it. The "n" typed straight after that "y" comes before the next question
// is seen, does not answer it, and reaches the window once it is in front again.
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
    press(*line.windowHandle(), "1");
    EXPECT_EQ(prompter.ask({"", "First?", Icon::Question, Buttons::YesNo, Answer::No}), Answer::Yes);
    EXPECT_EQ(prompter.ask({"", "Second?", Icon::Question, Buttons::YesNo, Answer::No}), Answer::Yes);
    EXPECT_TRUE(QTest::qWaitFor([&] { return line.text() == "1n"; })) << line.text().toStdString();
    EXPECT_EQ(dropped, 4);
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
