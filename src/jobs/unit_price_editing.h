#pragma once

#include "core/files/unit_price_files.h"
#include "core/records/job_record.h"
#include "core/tables/size_name_table.h"
#include "jobs/grid_column.h"
#include "jobs/job_file_editing.h"

namespace torvik {

inline constexpr int priceMaterialField = 1;

std::vector<GridColumn> unitPriceColumns();

/// The switches of the unit pricing editor.
struct PriceEntryAids {
    bool completesMaterials = false;
    bool fillsAllColumns = false; ///< An item or a price goes to straight, light, heavy and stock alike.
};

/// One sitting at the unit pricing editor.
class UnitPriceEditing : public JobFileEditing {
public:
    /// Opens the job's file, or the default one for a job without a number, and creates it when it is missing.
    UnitPriceEditing(const JobRecord& job, Workstation& station);

    /// Cells that were not changed here stay as another workstation may have saved them.
    void save() override;

    int lineCount() const;
    std::string cellText(GridCell cell) const;
    void editCell(GridCell cell, std::string_view typed, PriceEntryAids aids);
    void insertLine(int line);
    void deleteLine(int line);

    /// The pop-up list's entries for the material names that begin with `typed`.
    std::vector<std::string> materialChoices(std::string_view typed) const;

private:
    void load(const std::string& name) override;
    void createEmpty(const std::string& name) override;
    std::string nameToCopy(const std::string& typed) const override;
    UnitPriceTable tableOnFile() const;
    std::vector<SizeName> namesBeginningWith(std::string_view typed) const;
    std::string completedMaterial(std::string_view typed, std::string_view before) const;

    std::string jobSizeMode_;
    /// Rows that an insertion has pushed out of view stay here, so that a deletion brings them back.
    UnitPriceTable rows_;
    UnitPriceTable loaded_;
};

} // namespace torvik
