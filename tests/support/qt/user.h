#pragma once

#include <QWidget>

class QWindow;

#include <stdexcept>
#include <string>
#include <string_view>

// What a user does at the windows, for tests.
namespace torvik {

/// The widget of that objectName; the test fails at once without it.
template <class Widget = QWidget>
Widget& widgetNamed(const QWidget& window, const QString& objectName) {
    for (QWidget* found : window.findChildren<QWidget*>(objectName))
        if (auto* widget = dynamic_cast<Widget*>(found)) return *widget;
    throw std::logic_error("no such widget: " + objectName.toStdString());
}

/// Shows a window and gives it the keyboard.
void showWindow(QWidget& window);

/// Types into whatever has the focus, key by key. Keys other than characters stand in braces under Qt's names:
/// "1234{Enter}{Down}{PgDown}{Shift+Tab}{Ctrl+V}{F12}{Ins}{Del}{Backspace}{Esc}".
void typeKeys(std::string_view keys);

/// Keys as the window system sends them to `window`, which go where a person's typing goes: characters, and '\r' for
/// Enter.
void typeAtWindow(QWindow& window, std::string_view keys);
/// The same, each key let go after it is pressed.
void typeAndLetGoAtWindow(QWindow& window, std::string_view keys);
/// Alt and a letter, or Esc, as the window system sends them.
void pressAltAtWindow(QWindow& window, char letter);
void pressEscAtWindow(QWindow& window);

/// Presses a button, which must be visible and enabled.
void clickButton(const QWidget& window, const QString& objectName);

/// The title of a window and the texts of its labels, each on a line, but the line under a question on data that says
/// how to answer it.
std::string shownText(const QWidget& window);

/// Saves `name`.png in the folder that TORVIK_SCREENSHOTS names; nothing when it is not set.
void saveScreenshot(QWidget& window, const QString& name);

} // namespace torvik
