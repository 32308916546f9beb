#include "platform/waiting_line.h"
#include "screens/common/keys_notice.h"
#include "screens/common/theme.h"
#include "screens/detailing/button_bars.h"
#include "support/qt/user.h"
#include "support/scripted_prompter.h"

#include <QBoxLayout>
#include <QFontInfo>
#include <QLabel>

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
                             "Left 20 Enter 4 Tab 6-06 Esc Left 20 Enter 4 Tab 6-06 Esc Left 20 Enter 4 Tab...";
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
// tall, what waits and its count stay whole, and what they wait for is cut to the room that is left.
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
        EXPECT_TRUE(shown.front().startsWith("Typed ahead, waiting until")) << shown.front().toStdString();
        expectEachLineFits(line);
    }
}

} // namespace
} // namespace torvik
