#include "platform/proposed_text.h"

#include "support/qt/user.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <string>

#include <gtest/gtest.h>

// A box that proposes a text and is typed into at once: what is typed replaces the proposal, whenever the keys come.
namespace torvik {
namespace {

/// Keys as the type-ahead hands them on: to the box itself, whichever window has the keyboard.
void typeInto(QLineEdit& box, const QString& keys) {
    for (const QChar key : keys) QTest::sendKeyEvent(QTest::Click, &box, Qt::Key(key.unicode()), key, Qt::NoModifier);
}

struct ProposingBox {
    ProposingBox() : box(new QLineEdit) {
        (new QVBoxLayout(&dialog))->addWidget(box);
        propose(*box, "1234-1 ");
        box->setFocus();
        screen.setWindowTitle("the screen behind");
        showWindow(screen);
    }
    QWidget screen;
    QDialog dialog;
    QLineEdit* box;
};

/// The window system's order at its worst: the box's window activated, and the keyboard at the screen behind at the
/// next turn of the event loop.
void keyboardToTheScreenForAMoment(ProposingBox& at) {
    QApplication::setActiveWindow(&at.screen);
    QApplication::setActiveWindow(&at.dialog);
    QApplication::setActiveWindow(&at.screen);
    QCoreApplication::processEvents();
}

/// Runs `then` when `watched` is shown, before the event loop turns again.
class AtShow : public QObject {
public:
    AtShow(QWidget& watched, std::function<void()> then) : then_(std::move(then)) { watched.installEventFilter(this); }

private:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show && then_) std::exchange(then_, {})();
        return false;
    }
    std::function<void()> then_;
};

struct Moment {
    std::string name;
    std::function<void(ProposingBox&, const QString&)> typeAt;
};

TEST(ProposedText, WhatIsTypedReplacesTheProposalWheneverTheKeysCome) {
    const std::vector<Moment> moments{
        {"before the box shows",
         [](ProposingBox& at, const QString& keys) {
             typeInto(*at.box, keys);
             showWindow(at.dialog);
         }},
        {"as the box shows",
         [](ProposingBox& at, const QString& keys) {
             const AtShow typing(at.dialog, [&] { typeInto(*at.box, keys); });
             showWindow(at.dialog);
         }},
        {"once the box has the keyboard",
         [](ProposingBox& at, const QString& keys) {
             showWindow(at.dialog);
             ASSERT_TRUE(at.box->hasFocus());
             typeKeys(keys.toStdString());
         }},
        // Qt looks at the box again at the next turn of the event loop after its window was activated, and drops the
        // selection if the box has not the keyboard then, as when a window shown behind it takes the keyboard for that
        // moment under X.
        {"after the screen behind took the keyboard for a moment",
         [](ProposingBox& at, const QString& keys) {
             showWindow(at.dialog);
             keyboardToTheScreenForAMoment(at);
             QApplication::setActiveWindow(&at.dialog);
             ASSERT_TRUE(at.box->hasFocus());
             typeKeys(keys.toStdString());
         }},
        {"while the screen behind still has the keyboard",
         [](ProposingBox& at, const QString& keys) {
             showWindow(at.dialog);
             keyboardToTheScreenForAMoment(at);
             typeInto(*at.box, keys);
         }},
    };
    for (const Moment& moment : moments) {
        ProposingBox at;
        moment.typeAt(at, "1234-2");
        EXPECT_EQ(at.box->text().toStdString(), "1234-2") << moment.name;
    }
}

// The proposal is the user's to edit once a key has moved in it or a click has placed the cursor: what is typed then
// goes where the cursor stands.
TEST(ProposedText, AKeyThatMovesInItOrAClickInItKeepsTheProposal) {
    ProposingBox at;
    showWindow(at.dialog);
    typeKeys("{End}{Backspace}A");
    EXPECT_EQ(at.box->text().toStdString(), "1234-1A");

    propose(*at.box, "1234-1 ");
    // Before the first character.
    QTest::mouseClick(at.box, Qt::LeftButton, {}, QPoint(1, at.box->height() / 2));
    typeKeys("T");
    EXPECT_EQ(at.box->text().toStdString(), "T1234-1 ");
}

} // namespace
} // namespace torvik
