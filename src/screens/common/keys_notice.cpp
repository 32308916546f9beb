/*
 * Lays a hidden WaitingLine over a prompt label as its child, and shows, raises or hides it as its
 * text changes. An event filter keeps it as large as the prompt. showKeysWaitingOnScreens finds
 * its lines by object name in the top-level windows, so a notice takes part when it was named
 * keysWaitingName.
 */
#include "screens/common/keys_notice.h"

#include "platform/waiting_line.h"
#include "screens/common/theme.h"

#include <QApplication>
#include <QEvent>

namespace torvik {
namespace {

/// Keeps the notice over the whole of its prompt.
class Covering : public QObject {
public:
    Covering(WaitingLine& notice, QLabel& prompt) : QObject(&notice), notice_(notice) {
        prompt.installEventFilter(this);
    }

private:
    bool eventFilter(QObject* prompt, QEvent* event) override {
        // A child is placed in its parent's coordinates, so the prompt's own rect covers the
        // prompt whole.
        if (event->type() == QEvent::Resize) notice_.setGeometry(static_cast<QWidget*>(prompt)->rect());
        return false;
    }

    WaitingLine& notice_;
};

} // namespace

WaitingLine& coverWithNotice(QLabel& prompt, const QString& name) {
    auto* notice = new WaitingLine(&prompt);
    notice->setObjectName(name);
    notice->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette palette = notice->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(colors::alarm));
    notice->setPalette(palette);
    notice->setGeometry(prompt.rect());
    // The notice is the filter's QObject parent and deletes it, so no pointer is kept.
    new Covering(*notice, prompt);
    notice->hide();
    return *notice;
}

void showNoticeText(WaitingLine& notice, const QString& text) {
    // A long prompt is set in smaller type to fit; the notice keeps the type of the window around it.
    if (const QWidget* around = notice.parentWidget()->parentWidget(); around && notice.font() != around->font())
        notice.setFont(around->font());
    if (notice.text() != text) {
        notice.setText(text);
        notice.update();
    }
    notice.setVisible(!text.isEmpty());
    if (!text.isEmpty()) notice.raise();
}

void showKeysWaitingOnScreens(const QString& text) {
    for (QWidget* window : QApplication::topLevelWidgets())
        for (WaitingLine* line : window->findChildren<WaitingLine*>(keysWaitingName)) showNoticeText(*line, text);
}

} // namespace torvik
