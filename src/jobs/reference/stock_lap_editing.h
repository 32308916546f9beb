#pragma once

#include "core/tables/stock_lap_table.h"
#include "jobs/grid_column.h"

#include <optional>
#include <string_view>

namespace torvik {

struct Workstation;

/// The stock and the lap of each of the three sets: odd fields are stocks, even ones laps.
std::vector<GridColumn> stockLapColumns();
std::string stockLapRowTitle(int row);

/// One sitting at the editor of the stock and lap lengths.
class StockLapEditing {
public:
    explicit StockLapEditing(Workstation& station);

    std::string cellText(GridCell cell) const;
    /// Takes a length, a number of diameters (48D), a standard hook or a lap code.
    void editCell(GridCell cell, std::string_view typed);
    /// Asks for a set and a multiple, and sets every lap of that set to so many bar diameters.
    void setLapsByDiameters();

    /// The set, from 1, that a save makes the shop's default table.
    int activatedSet() const { return activated_; }
    /// False when the text names no set.
    bool activate(std::string_view typed);

    /// Lengths that were not changed here, and a set activated elsewhere meanwhile, stay as they are on file.
    void save();
    /// Saves, and makes the activated set the table of the company with this index.
    void saveForCompany(std::string_view typedIndex);
    /// Asks for a job and creates, copies or deletes its own table.
    void editJobFile(const std::string& currentJob);

private:
    void evaluateInto(GridCell cell, std::string_view typed);
    void takeOthersChanges();
    void rememberActivated() const;
    int askJobFileChoice(const std::string& job, bool hasFile) const;
    void createJobFile(const std::string& job);
    void copyJobFile(const std::string& job) const;
    void deleteJobFile(const std::string& job) const;

    Workstation& station_;
    StockLapSets sets_;
    StockLapSets loaded_;
    StockLapTable loadedDefault_;
    int activated_;
    std::optional<int> activatedElsewhere_;
    bool activationUnsaved_ = false;
    int lastMultiple_ = 0;
    std::string lastJob_;
};

} // namespace torvik
