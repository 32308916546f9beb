#include "platform/qt_prompter.h"

#include "core/settings/settings.h"
#include "platform/keyboard_focus.h"
#include "support/memory_disk.h"
#include "support/qt/dialog_script.h"
#include "support/qt/user.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>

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
