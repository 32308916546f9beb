#pragma once

#include <span>
#include <string>
#include <vector>

#include "cad/calls/call_index.h"
#include "core/lengths/units.h"

namespace torvik {

struct ReleaseRecord;
struct Shop;

/// The bar lines behind what the detailer selected in the drawing, and what they weigh. Weights are whole pounds of
/// the lines that carry no function code; those are counted and listed all the same.
struct SelectedCalls {
    std::vector<int> calls;    ///< Ascending.
    std::vector<LineNo> lines; ///< Call by call, each in list order.
    LineNo lowest = 0;         ///< 0 when no line is selected, as is the highest.
    LineNo highest = 0;
    double weight = 0;

    int fSetCount = 0; ///< Lines whose F column is set.
    double fSetWeight = 0;
    std::vector<std::string> fValues; ///< The distinct F texts, in the order met; case does not tell them apart.

    int blackCount = 0;
    int nonBlackCount = 0;
    double epoxyWeight = 0;
};

/// Which calls the selected entities are linked to or are the outline of, and their lines.
SelectedCalls summarizeSelectedCalls(const BarList& list, const CallIndex& calls, std::span<const Handle> selected,
                                     const ReleaseRecord& release, Units units, const Shop& shop);

/// Uncoated: its own code is "B", or it has none and neither has the release, or that is "B".
bool isBlackLine(const BarlineRecord& line, const ReleaseRecord& release);

/// The weight of a selection, both units on one line.
std::string selectionWeightLine(double pounds, Units units);

/// Each line followed by two blanks, runs of consecutive lines as "2-4". Past 80 characters after a single line the
/// list ends with " and others . . .".
std::string lineNumbersText(std::span<const LineNo> lines);
/// Each text followed by two blanks, cut off as above after any text.
std::string listedTexts(std::span<const std::string> texts);

/// The part of a summary that tells how many lines there are, which lines they are and what they weigh.
std::string selectionTotalsText(const SelectedCalls& selection, std::string_view weightOf, Units units);

} // namespace torvik
