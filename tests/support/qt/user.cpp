/*
 * Plays the user of Qt windows: presses keys and buttons, reads the shown text and saves pictures.
 * Keys travel two ways. typeKeys splits its text into characters and named keys and sends each
 * straight to the widget that keyboardOwner finds, while the AtWindow functions hand key events to
 * a QWindow and leave Qt to find the receiver. A key that cannot be sent, for want of a window or
 * a known name, throws std::logic_error.
 */
#include "support/qt/user.h"

#include "platform/keyboard_focus.h"
#include "platform/qt_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace torvik {
namespace {

// Looked up anew for each key, after the waiting events have run, because the key before may have
// opened a window or moved the focus. An open popup goes before the front window.
QWidget& keyboardOwner() {
    QCoreApplication::processEvents();
    QWidget* window = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : frontWindow();
    if (!window) throw std::logic_error("no window is open to take the keys");
    return window->focusWidget() ? *window->focusWidget() : *window;
}

void pressNamedKey(std::string_view name) {
    // To Qt, "Enter" is the key on the number pad; the main one is "Return".
    const QKeySequence keys(name == "Enter" ? "Return" : toQString(name));
    if (keys.isEmpty() || keys[0].key() == Qt::Key_unknown) throw std::logic_error("no such key: " + std::string(name));
    // Qt reports a real Shift+Tab as Key_Backtab with Shift held, so a plain Key_Tab would not act
    // the same.
    const bool isBacktab = keys[0] == (Qt::SHIFT | Qt::Key_Tab);
    QTest::keyClick(&keyboardOwner(), isBacktab ? Qt::Key_Backtab : keys[0].key(), keys[0].keyboardModifiers());
}

void typeCharacter(char character) {
    const QString text = toQString({&character, 1});
    const auto key = static_cast<Qt::Key>(text.toUpper().front().unicode());
    QTest::sendKeyEvent(QTest::Click, &keyboardOwner(), key, text, Qt::NoModifier);
}

} // namespace

void showWindow(QWidget& window) {
    window.show();
    window.activateWindow();
    QCoreApplication::processEvents();
}

void typeKeys(std::string_view keys) {
    while (!keys.empty()) {
        // For "{Enter}4", close is 6: the name is the 5 characters after the brace, and 7 are
        // removed, leaving "4". A plain character has close 0 and removes 1.
        const std::size_t close = keys.front() == '{' ? keys.find('}') : 0;
        if (close == std::string_view::npos) throw std::logic_error("unclosed brace in " + std::string(keys));
        if (close == 0)
            typeCharacter(keys.front());
        else
            pressNamedKey(keys.substr(1, close - 1));
        keys.remove_prefix(close + 1);
    }
}

namespace {

void sendKeys(QWindow& window, std::string_view keys, bool letGo) {
    for (const char key : keys) {
        const QString text(QChar::fromLatin1(key));
        // The character '\r' has code 13, which is not the value of Key_Return, so it needs its
        // own case.
        const auto code = key == '\r' ? Qt::Key_Return : static_cast<Qt::Key>(text.toUpper().front().unicode());
        qt_handleKeyEvent(&window, QEvent::KeyPress, code, {}, text);
        if (letGo) qt_handleKeyEvent(&window, QEvent::KeyRelease, code, {}, text);
    }
}

} // namespace

void typeAtWindow(QWindow& window, std::string_view keys) {
    sendKeys(window, keys, false);
}

void typeAndLetGoAtWindow(QWindow& window, std::string_view keys) {
    sendKeys(window, keys, true);
}

void pressAltAtWindow(QWindow& window, char letter) {
    const QString text(QChar::fromLatin1(letter));
    qt_handleKeyEvent(&window, QEvent::KeyPress, text.toUpper().front().unicode(), Qt::AltModifier, text);
}

void pressEscAtWindow(QWindow& window) {
    qt_handleKeyEvent(&window, QEvent::KeyPress, Qt::Key_Escape, {});
}

void clickButton(const QWidget& window, const QString& objectName) {
    auto& button = widgetNamed<QAbstractButton>(window, objectName);
    // The assertion leaves this function alone, so the caller runs on in a failed test. Without
    // it, click() would do nothing on a disabled button and would still press a hidden one.
    ASSERT_TRUE(button.isVisible() && button.isEnabled()) << objectName.toStdString() << " cannot be pressed";
    button.click();
}

// findChildren also reaches into dialogs owned by the window, so labels whose own window is
// another one are left out.
std::string shownText(const QWidget& window) {
    QString text = window.windowTitle();
    // The line under a question on data that says how to answer it while the typing waits is the same on every one.
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->window() == window.window() && label->isVisibleTo(&window) && label->objectName() != "typingLine")
            text += '\n' + label->text();
    return fromQString(text);
}

void saveScreenshot(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("TORVIK_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.grab().save(folder + '/' + name + ".png"));
}

} // namespace torvik
