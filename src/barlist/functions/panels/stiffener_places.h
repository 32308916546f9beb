#pragma once

#include "core/records/barline_record.h"

namespace torvik {

/// Places up to four stiffeners of the panel's clear height, one at each side of its openings 1 and 2, in the inputs
/// of a STIF line. There is none on the outer side of an opening that leaves no room there.
void stiffenersFromPanel(BarlineRecord& stif, const BarlineRecord& panel, Length width);

} // namespace torvik
