#pragma once

#include "print/barlist/page_heading.h"

// The lists of a bar-list printout. Each starts on a page of its own, and uses none when it has nothing to list.
// `note` is the line that the user typed for the top of page 1.
namespace torvik {

/// Every line in one list: styles 2, 3 and 5, the DOT and bend schedules and the unit price listing.
/// In style 1, the bent bars.
void printScheduleLines(BarlistSheet& sheet, PageHeading& heading, const std::string& note);

/// The straight bars of style 1, in three groups of columns.
void printStraightBarSchedule(BarlistSheet& sheet, PageHeading& heading, const std::string& note);

/// What is not rebar, in style 1.
void printMeshSchedule(BarlistSheet& sheet, PageHeading& heading, const std::string& note);

} // namespace torvik
