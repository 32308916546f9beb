#pragma once

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <optional>

// What the type-ahead knows of each window that the user answers and of each key on its way: see dialog_runner.h.
namespace torvik::typing {

/// How long a person takes to see that a window has come up and to act on it. A key pressed sooner after the window
/// first showed was on its way before the window could be seen, and so was one pressed sooner after a step ended.
constexpr double reactionMs = 250;

/// What the user answers, one window at a time: a dialog, or a pick in the drawing. The window in which everything
/// else is typed, the first step, never ends.
struct Step {
    int number = 0;
    QPointer<QWidget> widget;
    QPointer<QWindow> window;
    /// On the monotonic clock of the keys' typing, in milliseconds.
    std::optional<double> seenAt;
    /// When the first key was pressed after the typing had stopped for a reaction's time since it showed: a person
    /// who sees a window come up stops typing, and the keys of a run that goes on through its showing were meant for
    /// what stood before it.
    std::optional<double> heededAt;
    std::optional<double> endedAt;
    /// Brought up by a key: the keys typed after that key, before it could be seen, wait for it and then go on.
    bool openedByKey = false;
    /// That key's number. A key pressed before it, such as one typed ahead of the step that it answered, is older than
    /// this step and never waits for it.
    int openerKey = 0;
    /// A pick's keys are for it alone: ended by a key, it hands none of those typed after it on.
    bool handsOn = true;
    /// Ended by a key that it took: the keys typed after it go on to what stood in front next.
    bool endedByKey = false;
    std::shared_ptr<Step> handedTo;
    /// What stood in front once it had ended.
    std::shared_ptr<Step> behind;
    /// Ended, and the typing has gone on since with no pause of a reaction's time: what is typed in that run was
    /// meant for it, not for what came up after it unseen.
    bool typedOnThrough = true;

    bool seenBy(double moment) const {
        return seenAt && *seenAt + reactionMs <= moment && heededAt && *heededAt <= moment;
    }
    /// As the user saw it: in front once it could be seen, and until its end could be seen.
    /// A pick, whose keys are its own, keeps the run of typing that goes on through its end.
    bool inFrontAt(double moment) const {
        return seenBy(moment) &&
               (!endedAt || moment < *endedAt + reactionMs || (!handsOn && typedOnThrough && moment >= *endedAt));
    }
};

struct TypedKey {
    int number = 0;
    std::unique_ptr<QKeyEvent> event;
    double typedAt = 0;
    std::shared_ptr<Step> step;
    /// Typed while the program waited for something outside it: the user could not see what came after.
    bool duringWait = false;
};

/// A click that came while keys typed before it were still on their way in: it follows them.
struct HeldClick {
    /// The newest key typed before it.
    int after = 0;
    std::unique_ptr<QMouseEvent> event;
    QPointer<QWindow> window;
};

/// What the program is working on at one level of its event loops: what a box opened there was raised by.
struct Cause {
    /// A key, or the answer by a key to the step that the work at this level waited for last.
    bool byKey = false;
    /// A key is being handled at this level, and not yet done with: the step that it went to.
    std::shared_ptr<Step> handling;
    /// The number of that key or answer; for a key that the program sent, past the newest.
    int key = 0;
};

} // namespace torvik::typing
