#pragma once

#include "core/records/barline_record.h"
#include "print/barlist/printout_choices.h"

#include <span>
#include <vector>

// From the lines of a release to those that a printout lists.
namespace torvik {

struct ReleaseRecord;

/// An accessory line, or pieces of something.
bool isPrintableLine(const BarlineRecord& line, const Shop& shop);

/// The lines to print, each with its total pieces as its quantity and no multiplier or sign left to count again.
/// Customer style 101 lists the notes of a detailing list too.
std::vector<BarlineRecord> printableLines(std::span<const BarlineRecord> lines, Units units, const Shop& shop);

/// Mesh and accessories move ahead of the bars where the shop's style wants it so.
void putNonRebarFirst(std::vector<BarlineRecord>& lines, const Shop& shop);

/// Cut lengths in place of tag lengths, the chosen coating only, and each mark once in a bend schedule.
void applyPrintoutChoices(std::vector<BarlineRecord>& lines, const PrintoutChoices& choices,
                          const ReleaseRecord& release, const Shop& shop);

bool hasNonStandardBendTypes(std::span<const BarlineRecord> lines, const Shop& shop);

} // namespace torvik
