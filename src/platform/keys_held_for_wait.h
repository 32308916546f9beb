#pragma once

#include "typing/typing_rule.h"

#include <QPointer>
#include <QString>
#include <QWindow>

#include <memory>

class QWidget;

namespace torvik {

/// A wait for something outside the program, and the box that shows how long it lasts, once there is one.
struct OutsideWaitSpan : typing::OutsideWait {
    QPointer<QWindow> box;
    /// The title of its box, which the screen names the wait by from its start, before the box shows.
    QString title;
};

/// Holds the keys while the program waits for something outside it, from its making until it goes. Those typed
/// meanwhile, or before a person could see that it was over, go where they were typed once it is over, and wait for
/// whatever comes up after it: the user saw none of it coming. Only an Esc pressed at the wait's box, once it could be
/// seen, goes at once, to the box.
class KeysHeldForWait {
public:
    /// `title` is that of the wait's box.
    explicit KeysHeldForWait(const QString& title);
    ~KeysHeldForWait();
    KeysHeldForWait(const KeysHeldForWait&) = delete;
    KeysHeldForWait& operator=(const KeysHeldForWait&) = delete;

    /// The box that shows how long the wait has lasted, before it is shown.
    void showsIn(QWidget& box);

private:
    std::shared_ptr<OutsideWaitSpan> span_;
};

} // namespace torvik
