#pragma once

#include "platform/waiting_line.h"

#include <QString>

class QLabel;

namespace torvik {

/// A red line laid over `prompt`, the strip under a grid, covering it whole and looking as it does: hidden while it has
/// nothing to say, so that the prompt shows through. It never changes the prompt's size or type.
WaitingLine& coverWithNotice(QLabel& prompt, const QString& name);

/// Shows `text` in `notice`, or hides it for an empty text.
void showNoticeText(WaitingLine& notice, const QString& text);

/// Says what waits, or with an empty text that nothing does, on every screen's line of what waits: the jobs and
/// releases screens stand over the grid's own.
void showKeysWaitingOnScreens(const QString& text);

} // namespace torvik
