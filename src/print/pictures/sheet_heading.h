#pragma once

#include "print/pictures/bend_sheet.h"

namespace torvik {

struct DateTime;
struct Settings;

/// What stands around the pictures on every page of a bend-type sheet. Only plain landscape pages show the notes.
void printSheetHeading(Canvas& canvas, const BendSheetRequest& request, const std::vector<std::string>& notes,
                       const DateTime& today, const Settings& settings);

} // namespace torvik
