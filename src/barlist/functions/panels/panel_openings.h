#pragma once

#include <vector>

#include "core/records/barline_record.h"

namespace torvik {

/// An opening of a PANL line, measured from the panel's lower left corner.
struct PanelOpening {
    int number = 0; ///< 1 to 6, as the prompts count them.
    double left = 0, bottom = 0, width = 0, height = 0;
    bool round = false;    ///< A circle within that square.
    bool knockout = false; ///< Cast solid, to be cut out later: the mat runs through it.

    double right() const { return left + width; }
    double top() const { return bottom + height; }
};

/// The openings that have a size. Those numbered 5 and 6 give way to the zones.
std::vector<PanelOpening> panelOpenings(const BarlineRecord& panel);

/// A strip of the panel's whole height that takes no vertical bars.
struct PanelZone {
    double left = 0, width = 0;
};

std::vector<PanelZone> panelZones(const BarlineRecord& panel);

} // namespace torvik
