#pragma once

#include "barlist/edit/dimension_entry.h"

namespace torvik {

/// An angle that is typed into a dimension, to spare the detailer the trigonometry.
struct AngleEntry {
    BarlineRecord& line;
    Dim dim;
    DimensionPlace place;
    const Shop& shop;
    Prompter& prompter;
};

// Both give false, after the error sound and with the line as it was, when the bend type has no use for an angle there.

/// The angle is the one opposite a slope's first offset, or the one that an arc spans.
bool enterAngle(const AngleEntry& entry, int degrees);

/// "=": a slope of 45 degrees.
bool enterHalfRightAngle(const AngleEntry& entry);

} // namespace torvik
