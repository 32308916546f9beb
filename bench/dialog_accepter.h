#pragma once

#include <QStringList>
#include <QTimer>

namespace torvik {

/// Presses Enter in every dialog that opens while it lives, as a detailer does who takes what is proposed.
class DialogAccepter {
public:
    DialogAccepter();

    /// A title for each press.
    const QStringList& accepted() const { return accepted_; }

private:
    void pressEnter();

    QTimer timer_;
    QStringList accepted_;
};

} // namespace torvik
