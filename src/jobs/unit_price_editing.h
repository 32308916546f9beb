#pragma once

#include "core/files/unit_price_files.h"
#include "core/records/job_record.h"
#include "core/tables/size_name_table.h"
#include "jobs/grid_column.h"

#include <functional>

namespace torvik {

inline constexpr int priceMaterialField = 1;

std::vector<GridColumn> unitPriceColumns();

/// The switches of the unit pricing editor.
struct PriceEntryAids {
    bool completesMaterials = false;
    bool fillsAllColumns = false; ///< An item or a price goes to straight, light, heavy and stock alike.
};

/// One sitting at the unit pricing editor. The file in hand is saved whenever another takes its place.
class UnitPriceEditing {
public:
    /// Opens the job's file, or the default one for a job without a number, and creates it when it is missing.
    UnitPriceEditing(const JobRecord& job, Workstation& station);

    /// Called when another file is in hand or the folder has changed, before the user is told so.
    std::function<void()> filesChanged = [] {};

    const std::string& currentFile() const { return currentFile_; }
    std::vector<std::string> fileNames() const;
    void chooseFile(const std::string& name);
    void createFile();
    void deleteFile();
    void save();

    int lineCount() const;
    std::string cellText(GridCell cell) const;
    void editCell(GridCell cell, std::string_view typed, PriceEntryAids aids);
    void insertLine(int line);
    void deleteLine(int line);

    /// The pop-up list's entries for the material names that begin with `typed`.
    std::vector<std::string> materialChoices(std::string_view typed) const;

private:
    void open(const std::string& name);
    std::string pathOf(std::string_view name) const;
    bool exists(std::string_view name) const;
    bool refusedAsCurrent(const std::string& name) const;
    std::string askFileName(const std::string& title, const std::string& question) const;
    std::optional<std::string> askFileToCopy() const;
    std::vector<SizeName> namesBeginningWith(std::string_view typed) const;
    std::string completedMaterial(std::string_view typed, std::string_view before) const;

    Workstation& station_;
    std::string jobSizeMode_;
    std::string currentFile_;
    /// Rows that an insertion has pushed out of view stay here, so that a deletion brings them back.
    UnitPriceTable rows_;
};

} // namespace torvik
