#pragma once

#include "core/lengths/units.h"
#include "core/numbers/point.h"

#include <string>
#include <string_view>

// The labels written beside drawn bars, and what a call's record keeps of where its callout went.
//
// Callers: the bar drawer writes drawnBarLabelText() beside a bar of a line. The range-bar labels and the bar-run
// drawers build theirs with bentBarLabelText(), from what they set in a LabelVariables just before; the callout
// inserter records each callout it places with bentBarLabelPlace().
namespace torvik {

struct BarlineRecord;
struct CalloutChoices;
struct DrawingCompanions;
struct Shop;

/// What the next run label carries besides the caller's text. bentBarLabelText() takes it up, as the comments say.
struct LabelVariables {
    /// Bars written at the front of the label, with a "-". A label is built only when it is above 0, or the override
    /// is used. Back to 0 after each built label.
    int labelBarCount = 0;
    /// Put at the end of the built label (" EF", " MID", "VERT "), and emptied after it.
    std::string labelSuffix;
    /// When not blank, the label is made of this instead of the caller's text; emptied as soon as it is taken.
    std::string labelOverride;
};

/// The label of a run's bars: count, size, coating and `text` (a mark or a length). Without a bar count, where the
/// shop wants none, or for a blank text, the text comes back as it is and the count and suffix stay for later.
std::string bentBarLabelText(std::string_view text, int sizeNumber, bool rangeBars, std::string_view coating, int times,
                             LabelVariables& variables, Units units, const Shop& shop);

/// The label of a bar drawn from a line. A `recorded` drawing is a callout: it names the quantity and the note too.
std::string drawnBarLabelText(const BarlineRecord& line, bool recorded, Units units, const Shop& shop);

/// The direction from `from` to `to` in degrees, 0 to 360, snapped to an axis within 3 degrees. Two equal points give
/// 270.
double segmentAngle(Point from, Point to);

/// Where a callout text was placed, as the inserter tells it.
struct LabelPlace {
    Point at{};
    /// Either records the place again, over one that the call already has.
    bool newPick = false;
    bool force = false;
    bool keepHeading = false;
    /// With boxes drawn and no heading kept: added to the height, and the boxes' width kept.
    double yOffset = 0;
    double boxesWidth = 0;
};

/// Keeps the choices that made a call's callout, and where it was placed, in the call's record. While a bar is
/// drawn (format 11) the place is not recorded: the bar's own place is.
void bentBarLabelPlace(DrawingCompanions& companions, const CalloutChoices& choices, int callNo,
                       const LabelPlace& place);

} // namespace torvik
