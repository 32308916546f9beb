#include "platform/waiting_line.h"
#include "screens/common/keys_notice.h"
#include "screens/common/theme.h"
#include "screens/detailing/button_bars.h"
#include "support/qt/running_program.h"
#include "support/qt/user.h"
#include "support/scripted_prompter.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFontInfo>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace torvik {
namespace {

/// Each line that the notice shows fits its width.
void expectEachLineFits(const WaitingLine& notice) {
    const int width = notice.contentsRect().width();
    for (const QString& line : notice.shownLines(width))
        EXPECT_LE(notice.fontMetrics().horizontalAdvance(line), width) << line.toStdString();
}

// The words of the keys stand over the prompt under the grid, at 1024 wide, in the type of the window however long
// they run, and neither the prompt nor what stands around it moves or changes. What waits is told on the line of
// every other screen too, such as the releases screen that stands over the grid.
TEST(KeysNotice, StandsOverThePromptInTheWindowsTypeHoweverLongItRuns) {
    ScriptedPrompter prompter;
    QWidget window;
    ButtonBars bars({}, prompter, window);
    auto* layout = new QVBoxLayout(&window);
    layout->addStretch();
    layout->addWidget(&bars.bottom());
    window.resize(1024, 300);
    showWindow(window);
    // The prompt's own type is made smaller for a long prompt.
    bars.showPrompt(QString("Code - the bend type, or a function code such as LINE or RANG. ").repeated(4));

    QWidget releases;
    QLabel* releasesPrompt = makePromptLabel("FieldPrompt", &releases);
    releasesPrompt->resize(600, 40);
    const WaitingLine& releasesLine = coverWithNotice(*releasesPrompt, keysWaitingName);
    showWindow(releases);

    const auto& prompt = widgetNamed<QLabel>(window, "FieldPrompt");
    const auto& notice = widgetNamed<WaitingLine>(window, "keysNotice");
    const QRect promptPlace = prompt.geometry();
    const QRect barsPlace = bars.bottom().geometry();
    const int windowType = QFontInfo(window.font()).pixelSize();
    const QString longWait = "Typed ahead, waiting until \"Identical Line found with Different Mark\" is answered "
                             "(Alt+Backspace takes it back):\n12345678901234567890123456 \u2026 1234567890123456: "
                             "444 keys";
    const QString longDrop = "Not taken, typed while \"Mark does not match size\" was open: 20 Enter 4 Tab 6-06 Esc "
                             "Left 20 Enter 4 Tab 6-06 Esc Left 20 Enter 4 Tab 6-06 Esc Left 20 Enter 4 Tab 6-06 Esc "
                             "Left 20 Enter 4 Tab 6-06 Esc Left 20 Enter 4 Tab...";
    for (const QString& wait : {QString("Typed ahead, waiting until \"Split?\" is answered:\n5: 1 key"), longWait}) {
        bars.showKeysWaiting(wait);
        EXPECT_TRUE(notice.isVisible());
        EXPECT_EQ(notice.text(), wait);
        EXPECT_EQ(QFontInfo(notice.font()).pixelSize(), windowType);
        EXPECT_EQ(notice.geometry(), prompt.rect());
        EXPECT_EQ(notice.shownLines(notice.contentsRect().width()).size(), 2);
        expectEachLineFits(notice);
        EXPECT_TRUE(releasesLine.isVisible());
        EXPECT_EQ(releasesLine.text(), wait);
    }
    bars.showKeysWaiting({});
    EXPECT_FALSE(notice.isVisible());
    EXPECT_FALSE(releasesLine.isVisible());

    bars.showNotice(longDrop);
    EXPECT_TRUE(notice.isVisible());
    EXPECT_EQ(QFontInfo(notice.font()).pixelSize(), windowType);
    const QStringList dropped = notice.shownLines(notice.contentsRect().width());
    ASSERT_EQ(dropped.size(), 2) << "runs on over both lines";
    EXPECT_TRUE(dropped[0].startsWith("Not taken, typed while \"Mark does not match size\" was open:"));
    expectEachLineFits(notice);
    EXPECT_FALSE(releasesLine.isVisible()) << "what was not taken is told where it was typed";

    EXPECT_EQ(prompt.geometry(), promptPlace);
    EXPECT_EQ(bars.bottom().geometry(), barsPlace);
}

// Where the line has room for fewer lines than the words take, as on the releases screen, whose prompt is one line
// tall, what waits and its count stay whole, and what they wait for is cut to the room that is left: on a line of its
// own, between words from its start, so that the question's name shows whole, and the key that takes back what waits
// stays. The line's tooltip tells it whole.
TEST(KeysNotice, KeepsWhatWaitsWholeWhereTheRoomIsShort) {
    const QString wait =
        "Typed ahead, waiting until \"Add New Release 1234-   (At Line 2)\" is answered (Alt+Backspace "
        "takes it back):\n9999-1 Enter Footing Space F1 \u2026 Space schedule Enter: 70 keys";
    for (const int lines : {1, 2}) {
        SCOPED_TRACE(lines);
        QWidget screen;
        QLabel* prompt = makePromptLabel("FieldPrompt", &screen);
        WaitingLine& line = coverWithNotice(*prompt, keysWaitingName);
        showWindow(screen);
        showNoticeText(line, wait);
        const QFontMetrics metrics = line.fontMetrics();
        prompt->resize(metrics.horizontalAdvance(wait.section('\n', 1)) + 200,
                       lines * metrics.lineSpacing() + metrics.lineSpacing() / 2 + line.height() -
                           line.contentsRect().height());
        const QStringList shown = line.shownLines(line.contentsRect().width());
        ASSERT_EQ(shown.size(), lines);
        EXPECT_TRUE(shown.back().endsWith("9999-1 Enter Footing Space F1 \u2026 Space schedule Enter: 70 keys"))
            << shown.back().toStdString();
        if (lines == 1) {
            EXPECT_TRUE(shown.front().startsWith("Typed ahead, waiting until")) << shown.front().toStdString();
        } else {
            const QString waitedFor = wait.section('\n', 0, 0);
            EXPECT_TRUE(shown.front().startsWith("\u2026 ") && waitedFor.endsWith(' ' + shown.front().mid(2)))
                << "cut between words: " << shown.front().toStdString();
            EXPECT_TRUE(shown.front().contains("\"Add New Release 1234-   (At Line 2)\" is answered (Alt+Backspace"))
                << shown.front().toStdString();
        }
        expectEachLineFits(line);
        EXPECT_TRUE(QTest::qWaitFor([&] { return line.toolTip() == wait; })) << line.toolTip().toStdString();
    }
}

/// Whether `shown` is what waits, whole or cut from its middle to fit `line`: a start of `head`, "…", an end of `tail`,
/// and the count whole.
void expectBothEndsAndTheCount(const QString& shown, const QString& head, const QString& tail, const QString& count) {
    SCOPED_TRACE(shown.toStdString());
    ASSERT_TRUE(shown.endsWith(count));
    const QStringList ends = shown.chopped(count.size()).split(" \u2026 ");
    ASSERT_EQ(ends.size(), 2);
    EXPECT_TRUE(head.startsWith(ends[0]) && ends[0].size() >= 4);
    EXPECT_TRUE(tail.endsWith(ends[1]) && ends[1].size() >= 4);
}

struct KeysNoticeOnTheScreen : RunningProgram {};

// 444 keys waiting behind a question show under the grid as both their ends and their count, however narrow the
// prompt that the line covers, cut from its middle where it is short, not its end. The screen stands 935 wide, its
// frame included, on a display 1024 or 1366 wide: the buttons beside the prompt leave it room for the first 30 and
// last 20 characters of what waits and the count, whole. So is the notice of the keys taken back. The line keeps its
// place and height throughout.
TEST_F(KeysNoticeOnTheScreen, TheCountOfWhatWaitsShowsWholeAtEitherWidth) {
    openRelease();
    const QRect place = window().geometry();
    const auto& line = widgetNamed<WaitingLine>(window(), "keysNotice");
    const QString head = "12345678901234567890123456";
    const QString tail(20, '9');
    for (const int width : {place.width(), 1024, 1366}) {
        SCOPED_TRACE(width);
        window().resize(width, place.height());
        QRect lineAt;
        QStringList waiting;
        QStringList takenBack;
        dialogs.expect("Split?", [&](QDialog& question) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&question));
            ASSERT_TRUE(QTest::qWaitFor([&] { return question.isActiveWindow(); }));
            lineAt = line.geometry();
            typeAtWindow(*window().windowHandle(), head.toStdString() + '\r' + std::string(417, '9'));
            ASSERT_TRUE(QTest::qWaitFor([&] {
                const QString text = line.text();
                return line.isVisible() && text.startsWith("Typed ahead") && text.endsWith(": 444 keys");
            })) << line.text().toStdString();
            waiting = line.shownLines(line.contentsRect().width());
            expectEachLineFits(line);
            EXPECT_EQ(line.geometry(), lineAt);
            qt_handleKeyEvent(question.windowHandle(), QEvent::KeyPress, Qt::Key_Backspace, Qt::AltModifier);
            ASSERT_TRUE(QTest::qWaitFor([&] { return line.text().startsWith("Taken back: "); }));
            takenBack = line.shownLines(line.contentsRect().width());
            expectEachLineFits(line);
            EXPECT_EQ(line.geometry(), lineAt);
            QTest::qWait(700);
            pressAltAtWindow(*question.windowHandle(), 'n');
            EXPECT_TRUE(QTest::qWaitFor([&] { return !question.isVisible(); }));
        });
        application->workstation().prompter.ask({"", "Split?", Icon::Question, Buttons::YesNo, Answer::No});
        ASSERT_EQ(waiting.size(), 2);
        expectBothEndsAndTheCount(waiting[1], head, tail, ": 444 keys");
        EXPECT_EQ(waiting[1], head + " \u2026 " + tail + ": 444 keys");
        ASSERT_FALSE(takenBack.isEmpty());
        ASSERT_LE(takenBack.size(), 2);
        ASSERT_TRUE(takenBack.front().startsWith("Taken back: "));
        expectBothEndsAndTheCount(takenBack.join(' ').mid(12), head, tail, ": 444 keys");
    }
}

// Under a question the room kept is how to answer and one line of what waits, however narrow the box: what waits is
// cut from its middle, or from three fifths of the way along it where it was shown whole, a key's name whole, and what
// tells of it runs on after how to answer, cut where the box is narrower than the line asks before the key that takes
// it back, which stays. What is told after what waits has room of its own.
TEST(KeysNotice, WhatWaitsUnderAQuestionKeepsToOneLine) {
    const QString answer = "Answer with Alt+Y or Alt+N, or click.";
    const QString waits = answer + "\nYour typing waits (Alt+Backspace takes it back):\n";
    const QString head = "12345678901234567890123456";
    const QString tail = "1234567890123456";
    const QString longWait = head + " \u2026 " + tail + ": 9999 keys";
    WaitingLine line;
    line.setWordWrap(true);
    line.reserveFor(waits + longWait);
    const int width = std::max(line.fontMetrics().horizontalAdvance(longWait) * 2 / 3,
                               line.fontMetrics().horizontalAdvance(answer) + 10);
    line.resize(width, line.heightForWidth(width));
    const int around = line.height() - line.contentsRect().height();
    EXPECT_EQ(line.height(), 2 * line.fontMetrics().lineSpacing() + around) << "how to answer, and what waits";
    const QString whole = head + " Enter " + tail;
    const struct {
        QString wait;
        QString head;
        QString tail;
    } cases[] = {
        {longWait, head, tail},
        {whole + ": 44 keys", whole, whole},
    };
    for (const auto& each : cases) {
        line.setText(waits + each.wait);
        EXPECT_EQ(line.heightForWidth(width), line.height()) << "the keys take no more room";
        const QStringList shown = line.shownLines(line.contentsRect().width());
        ASSERT_EQ(shown.size(), 2);
        EXPECT_TRUE(shown[0].startsWith(answer)) << "how to answer stays whole: " << shown[0].toStdString();
        expectBothEndsAndTheCount(shown.back(), each.head, each.tail, each.wait.mid(each.wait.lastIndexOf(": ")));
        EXPECT_FALSE(shown.back().contains(" En \u2026") || shown.back().contains("\u2026 ter"));
        expectEachLineFits(line);
    }
    // As narrow as it can be made, the box has room for how to answer and all that it says of what waits.
    const int least = line.minimumSizeHint().width();
    line.resize(least, line.heightForWidth(least));
    EXPECT_EQ(line.height(), 2 * line.fontMetrics().lineSpacing() + around);
    EXPECT_EQ(line.shownLines(line.contentsRect().width()).front(),
              answer + " Your typing waits (Alt+Backspace takes it back):");
    // Narrower, what tells of the wait is cut before the key that takes it back, which stays, as does how to answer.
    const int narrower = least - line.fontMetrics().horizontalAdvance("waits");
    line.resize(narrower, line.heightForWidth(narrower));
    const QString cut = line.shownLines(line.contentsRect().width()).front();
    EXPECT_TRUE(cut.startsWith(answer + " Your") && cut.endsWith(" \u2026 (Alt+Backspace takes it back):"))
        << cut.toStdString();
    line.resize(width, line.heightForWidth(width));
    const QString notTaken = "Not taken, given before this could be read: Alt+Y, a click.";
    const int kept = line.height();
    for (const QString& wait : {QString("Your typing waits (Alt+Backspace takes it back):\n2: 1 key\n"), QString()}) {
        line.setText(answer + '\n' + wait + notTaken);
        line.resize(width, line.heightForWidth(width));
        EXPECT_GE(line.height(), kept);
        const QStringList shown = line.shownLines(line.contentsRect().width());
        ASSERT_GE(shown.size(), wait.isEmpty() ? 2 : 3);
        EXPECT_TRUE(shown[0].startsWith(answer));
        if (!wait.isEmpty()) {
            EXPECT_EQ(shown[1], "2: 1 key");
        }
        EXPECT_EQ(shown.mid(wait.isEmpty() ? 1 : 2).join(' '), notTaken) << "told whole, on lines of its own";
        line.resize(width, kept);
    }
}

} // namespace
} // namespace torvik
