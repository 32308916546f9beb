#include "platform/proposed_text.h"

#include "platform/keyboard_focus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVariant>

#include <optional>

namespace torvik {
namespace {

/// Keeps the proposal of one box selected for as long as it stands.
class Proposal : public QObject {
public:
    static constexpr auto name = "proposalOfTheBox";

    explicit Proposal(QLineEdit& box) : QObject(&box), box_(box) {
        setObjectName(name);
        box.installEventFilter(this);
        // Another text that the program puts there ends it too.
        connect(&box, &QLineEdit::textChanged, this, [this] { standing_ = false; });
    }

    void stand(const QString& text) {
        box_.setText(text);
        box_.selectAll();
        standing_ = true;
    }

private:
    /// Enter, Tab and Esc go on to the dialog, and a modifier alone does nothing.
    static bool leavesTextAlone(const QKeyEvent& key) {
        const int code = key.key();
        return isModifierKey(code) || code == Qt::Key_Return || code == Qt::Key_Enter || code == Qt::Key_Tab ||
               code == Qt::Key_Backtab || code == Qt::Key_Escape;
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (!standing_) return false;
        switch (event->type()) {
        case QEvent::FocusIn: box_.selectAll(); break;
        case QEvent::KeyPress:
            if (leavesTextAlone(static_cast<QKeyEvent&>(*event))) break;
            // Before the box handles it: the key acts on the proposal as it is shown, whole and selected.
            box_.selectAll();
            standing_ = false;
            break;
        case QEvent::MouseButtonPress:
            // A later click than the one that gave the dialog the keyboard places the cursor.
            if (const QVariant given = box_.window()->property(keyboardGivenByProperty);
                given.isValid() && given.toULongLong() == static_cast<QMouseEvent&>(*event).timestamp())
                pressedAt_ = static_cast<QMouseEvent&>(*event).position().toPoint();
            else
                standing_ = false;
            break;
        case QEvent::MouseButtonRelease:
            if (pressedAt_ && (static_cast<QMouseEvent&>(*event).position().toPoint() - *pressedAt_).manhattanLength() <
                                  QApplication::startDragDistance())
                QMetaObject::invokeMethod(
                    this, [this] { box_.selectAll(); }, Qt::QueuedConnection);
            else if (pressedAt_)
                standing_ = false;
            pressedAt_.reset();
            break;
        case QEvent::MouseButtonDblClick: standing_ = false; break;
        default: break;
        }
        return false;
    }

    QLineEdit& box_;
    bool standing_ = false;
    std::optional<QPoint> pressedAt_;
};

} // namespace

void propose(QLineEdit& box, const QString& text) {
    QObject* found = box.findChild<QObject*>(Proposal::name, Qt::FindDirectChildrenOnly);
    (found ? static_cast<Proposal*>(found) : new Proposal(box))->stand(text);
}

} // namespace torvik
