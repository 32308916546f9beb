#pragma once

#include <QStringList>

class QTimer;

// The points a user types where the drawing asks for them, for tests.
namespace torvik {

/// Starts `hand` ticking: whenever the drawing's entry line has the keyboard, the first of `points` is typed into
/// it and entered; one that starts with "{" is typed as it stands. Both must outlive the ticking.
void typePointsWhenAsked(QTimer& hand, QStringList& points);

} // namespace torvik
