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

/// The angle is the one opposite a slope's first offset, or the one that an arc spans. False, after the error sound and
/// with the line as it was, when the bend type has no use for an angle there.
bool enterAngle(const AngleEntry& entry, int degrees);

/// "=": a slope of 45 degrees. An offset whose slope has no length yet becomes empty.
bool enterHalfRightAngle(const AngleEntry& entry);

} // namespace torvik
