#pragma once

#include "barlist/list/bar_list.h"
#include "barlist/list/field.h"

// What Insert and Delete do to whole lines.
namespace torvik {

class DrawingLink;
class Prompter;

/// Makes a line that has no code, quantity or length a copy of the one above. False when it is no such line.
bool repeatLineAbove(BarList& list, LineNo line);

/// Asks whether a line that was just inserted belongs to the varying bars next to it.
void offerAdjacentVaryGroup(BarList& list, LineNo line, Prompter& prompter);

/// Deletes the line, or a function line with its bars, once the user is sure. Returns the lines that went.
std::optional<LineRange> deleteLineOrGroup(BarList& list, LineNo line, DrawingLink& drawing, Prompter& prompter);

} // namespace torvik
