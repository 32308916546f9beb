#pragma once

#include <map>
#include <vector>

#include "cad/runs/range_layout.h"
#include "core/records/release_record.h"

namespace torvik {

class Prompter;

/// The bar lines that a range's pieces make, each piece its own bars (those that another piece draws too), merged
/// where they are the same bar, with the function line's call, group, coating and multipliers, computed.
/// `mergedInto`, when given, learns which run label numbers (`k9`) went with their lines into a line of another.
std::vector<BarlineRecord> rangeLines(const RangeLayout& layout, const BarlineRecord& functionLine,
                                      const ReleaseRecord& release, Units units, const Shop& shop,
                                      std::map<int, int>* mergedInto = nullptr);

/// The grade of the function line's size, after the size of each generated bar line that carries one.
void appendRangeGrade(std::vector<BarlineRecord>& lines, const BarlineRecord& functionLine);

/// Merges the lines of one direction that are the same bar, keeping the placement notes at the head of each.
void rangeLinesArrange(std::vector<BarlineRecord>& lines, std::map<int, int>* mergedInto = nullptr);

} // namespace torvik
