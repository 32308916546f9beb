#pragma once

#include "core/doors/prompter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <optional>

// What the type-ahead knows of each window that the user answers and of each key on its way, by the rule that the
// architecture page tells.
namespace torvik::typing {

/// How long a person takes to see that a window has come up and to act on it. A key pressed sooner after the window
/// first showed was on its way before the window could be seen, and so was one pressed sooner after a step ended.
constexpr double reactionMs = 250;
/// How long a question that a command always asks must have stood on the display before a key counts as typed at it:
/// a person reads it first, at whatever pace the keys came before.
constexpr double readMs = 600;

/// The property that tells which kind of step a dialog is, as an `Asked`. A window without it, such as the desktop's
/// own file box, was not asked on data: it is taken as one that a command always asks.
constexpr auto askedProperty = "asked";

inline Asked kindOf(const QWidget& window) {
    const QVariant kind = window.property(askedProperty);
    return kind.isValid() ? static_cast<Asked>(kind.toInt()) : Asked::Always;
}

/// What the user answers, one window at a time: a dialog, or a pick in the drawing. The window in which everything
/// else is typed, the first step, never ends.
struct Step {
    int number = 0;
    QPointer<QWidget> widget;
    QPointer<QWindow> window;
    /// What the screen calls it when it tells of the keys typed ahead of it.
    QString title;
    Asked asked = Asked::OnData;
    /// On the monotonic clock of the keys' typing, in milliseconds.
    std::optional<double> seenAt;
    /// When a key that it had no use for was pressed at it: the user, typing on, had not seen it come, and it counts
    /// as seen again from then.
    std::optional<double> missedAt;
    /// A question on data takes keys only from the moment it was given the keyboard, by a click on it or by Alt and
    /// one of its buttons' letters.
    std::optional<double> takenAt;
    std::optional<double> endedAt;
    /// Brought up by a key, or by the answer by a key to the step that the same work waited for.
    bool openedByKey = false;
    /// Brought up by a click of the user's, or by a step that a click answered, such as a point picked.
    bool openedByClick = false;
    /// The program's first step, which its start brought up: every key was typed after what asked for it.
    bool openedByStart = false;
    /// Brought up by the answer to a question on data, or to a step that such an answer brought up: it stands in the
    /// way of the keys that waited for that question, whatever gave the answer.
    bool afterQuestion = false;
    /// That key's number; of a click, the newest key pressed before it. A key pressed no later, such as one typed
    /// ahead of the step that it answered, is older than this step.
    int openerKey = 0;
    /// Ended by a key that it took: the keys typed after it go on to what stood in front next.
    bool endedByKey = false;
    /// Ended by a click in its own window, such as a point picked.
    bool endedByClick = false;
    std::shared_ptr<Step> handedTo;
    /// Left by the user from elsewhere once this key had come: only the keys after it go on to `handedTo`, those
    /// before it were typed for this step. 0 for a step ended by a key or a click of its own, which hands on every key
    /// that comes after the one that ended it.
    int handedAfter = 0;
    /// What stood in front once it had ended.
    std::shared_ptr<Step> behind;

    bool isPrompt() const { return asked == Asked::ByCommand; }
    /// A command's own prompt takes the keys pressed after what asked for it, as a command line takes typed points.
    bool takesTypedAhead(int key) const {
        return isPrompt() && (openedByKey || openedByClick || openedByStart) && openerKey < key;
    }
    bool seenBy(double moment) const {
        if (asked == Asked::OnData) return takenAt && *takenAt <= moment;
        const double readIn = isPrompt() ? reactionMs : readMs;
        return seenAt && *seenAt + readIn <= moment && (!missedAt || *missedAt + readIn <= moment);
    }
    /// As the user saw it: in front once it could be seen, and until its end could be seen.
    bool inFrontAt(double moment) const { return seenBy(moment) && (!endedAt || moment < *endedAt + reactionMs); }
};

struct TypedKey {
    int number = 0;
    std::unique_ptr<QKeyEvent> event;
    double typedAt = 0;
    std::shared_ptr<Step> step;
    /// Typed while the program waited for something outside it: the user could not see what came after.
    bool duringWait = false;
    /// The step that had no use for it, such as a pick's entry for an arrow key: it is not offered to that one again.
    std::shared_ptr<Step> refusedBy;
};

/// A click that came while keys typed before it were still on their way in, or behind a question: it follows them.
struct HeldClick {
    /// The newest key typed before it.
    int after = 0;
    std::unique_ptr<QMouseEvent> event;
    QPointer<QWindow> window;
    /// Behind a question: it waits until no question stands in front of its window and every key typed before it has
    /// gone.
    bool behind = false;
};

/// What the program is working on at one level of its event loops: what a box opened there was raised by.
struct Cause {
    /// A key, or the answer by a key to the step that the work at this level waited for last.
    bool byKey = false;
    /// A click of the user's, or a step that one ended.
    bool byClick = false;
    /// The answer to a question on data, or to a step that such an answer brought up.
    bool afterQuestion = false;
    /// Where that click was.
    QPointer<QWindow> clickedIn;
    /// A key is being handled at this level, and not yet done with: the step that it went to.
    std::shared_ptr<Step> handling;
    /// The number of that key or answer; for a key that the program sent, past the newest; for a click, the newest
    /// key pressed before it.
    int key = 0;
};

} // namespace torvik::typing
