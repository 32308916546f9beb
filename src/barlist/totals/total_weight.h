#pragma once

#include "barlist/list/bar_list.h"
#include "core/lengths/units.h"
#include "core/materials/material_table.h"
#include "core/records/barline_record.h"
#include "core/records/material_record.h"
#include "core/settings/settings.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

class Prompter;
struct Shop;
struct Workstation;

/// "45,123 lbs = 22.6 tons", two line breaks, and the same in the other unit in parentheses.
std::string fullWeightText(double pounds, Units units);

/// The weight of a list for the box beside the grid: "45,123 lbs".
std::string totalWeightText(std::span<const BarlineRecord> lines, Units units, const Shop& shop);

/// totalWeightText() of a list that is weighed again and again as it is edited. Each line's weight is kept, and
/// weighed again only when the list says that the line may have changed, or the list, the units or the shop's
/// settings and materials are others than last time.
class RunningWeight {
public:
    std::string text(const BarList& list, Units units, const Shop& shop);

private:
    bool keptFor(const BarList& list, Units units, const Shop& shop) const;

    const BarList* list_ = nullptr;
    std::uint64_t weighedAt_ = 0; ///< The list's count of changes when it was last weighed.
    std::vector<std::optional<double>> pounds_;
    std::optional<Units> units_;
    Settings settings_;
    MaterialTable::Making materials_; ///< The making of the shop's table of materials.
    std::string text_;                ///< As it was shown when last weighed.
};

struct WeightRequest {
    LineNo first = 1;
    LineNo last = 0;
    std::int32_t runPounds = 0; ///< From 1000 on, the range is also cut into runs of this weight.

    bool operator==(const WeightRequest&) const = default;
};

/// Reads "1,800 W45000". What cannot be read falls back to the whole list or the nearest bound.
WeightRequest parseWeightRequest(std::string_view answer, LineNo lineCount);

/// Shows the shop's report file under this title, 90 characters wide, until the user closes it.
using ReportFileViewer = std::function<void(const std::string& title)>;

/// Asks for a range of lines and shows its weight, then its breakdowns by F value and by runs of lines.
/// `heading` begins the titles of those.
void totalWeightDialog(std::span<const BarlineRecord> lines, std::string_view heading, Units units,
                       Workstation& workstation, const ReportFileViewer& showReport);

struct TruckWeightCheck {
    bool tooHeavy = false;
    bool cancelled = false;
};

/// Warns when the list weighs more than the shop's truck carries. With `askCancel` the warning can be cancelled.
TruckWeightCheck checkTruckWeight(std::span<const BarlineRecord> lines, bool askCancel, Units units, const Shop& shop,
                                  Prompter& prompter);

} // namespace torvik
