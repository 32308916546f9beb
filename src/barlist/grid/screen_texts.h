#pragma once

#include "barlist/edit/edit_engine.h"
#include "core/doors/prompter.h"

namespace torvik {

struct Shop;

/// The detailing screen's title. `ownStockLapJob` is the job's number when it has a stock and lap file of its own.
std::string screenCaption(Units units, std::string_view ownStockLapJob, bool smallScreen, const Shop& shop);

/// " 1 Line", " 12 Lines".
std::string lineCountText(LineNo count);

Message recomputeReport(const RecomputeCounts& counts);
Message scanReport(bool finished);

/// An entry of the materials pick list.
struct MaterialChoice {
    std::string name;
    std::string row; ///< The name, a bar and the description.
};

/// The names that begin with what has been typed into Sz/Gr, in the order of the shop's table.
std::vector<MaterialChoice> materialChoices(std::string_view typed, Units units, const Shop& shop);

} // namespace torvik
