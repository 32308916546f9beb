#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "barlist/list/field.h"

namespace torvik {

class BarList;
class DrawingLink;
class Prompter;
struct BarlineRecord;

/// What the detailer answered for the bend types of a chart.
struct BendChartAnswer {
    enum class Kind : std::uint8_t { Cancel, Picked, All, Lines };
    Kind kind = Kind::Cancel;
    LineRange lines{}; ///< For Kind::Lines.
};

/// Reads "P", "ALL", "n", "a,b" or "a-b"; what gives no range means the whole list. Ranges are kept within the list.
BendChartAnswer readBendChartAnswer(std::string_view answer, LineNo lineCount);

/// The names of the block drawings of the bent lines that have pieces, each once, in the order of the lines.
using BendBlockNames = std::function<std::vector<std::string>(std::span<const BarlineRecord> lines)>;

struct BendChartChoice {
    std::vector<std::string> entries;
    bool wholeFolder = false;
};

/// The what and how of one chart.
struct BendChartSources {
    const BarList& list;
    BendBlockNames blockNames;
    std::function<std::vector<std::string>()> allBlocks;
    /// The lines behind the callouts of the last bend schedule made in this release; nothing when none is held.
    std::optional<std::vector<LineNo>> heldPick;
    /// Lets the user pick callouts, and gives the lines behind them.
    std::function<std::vector<LineNo>()> pickCallouts;
};

/// Asks which bend types go into the chart. Nothing when the detailer chose none, after telling why.
std::optional<BendChartChoice> chooseBendChartTypes(const BendChartSources& sources, Prompter& prompter);

/// The chart's scale: the callout text height times the shop's multiplier, 4 when that is 0.
double bendChartScale(double textHeight, int multiplier);

} // namespace torvik
