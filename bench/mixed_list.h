#pragma once

#include "core/records/barline_record.h"

#include <vector>

namespace torvik {

struct Shop;

/// An imperial list as detailers type them, the same at every call: straight bars, bent bars under new and repeated
/// marks, comments, function lines with their bars, mesh and accessories, each entry with its call number.
std::vector<BarlineRecord> mixedList(LineNo lineCount, const Shop& shop);

} // namespace torvik
