#pragma once

#include "core/records/material_record.h"
#include "jobs/grid_column.h"

namespace torvik {

struct Message;
struct Workstation;

/// One sitting at the materials screen. It works on a copy of the table; the shop gets what has been saved.
///
/// A file on this computer locks all but the first three columns until the word that it holds is typed, and forbids
/// deleting lines and retyping what names a material.
class MaterialEditor {
public:
    explicit MaterialEditor(Workstation& station);

    const std::vector<MaterialRecord>& lines() const { return lines_; }

    bool passwordRequired() const { return passwordRequired_; }
    /// Opens the lock, for the rest of the sitting, when this is its word.
    void tryPassword(std::string_view typed);
    bool isLocked(int field) const;

    std::string cellText(GridCell cell) const;
    void editCell(GridCell cell, std::string_view typed);
    void insertLine(int line);
    /// Asks first. False when the line stays.
    bool deleteLine(int line);

    /// Takes up the table as it is stored now, and does what save() does without a word.
    void open();
    /// Gives a line without a long name its short one, then saveIfChanged().
    void save();
    void saveIfChanged();
    /// A table made from this one, with what other workstations have saved meanwhile.
    std::vector<MaterialRecord> withOthersChanges(const std::vector<MaterialRecord>& table) const;
    /// Stores another table in the place of this one, and takes that up.
    void replaceTable(const std::vector<MaterialRecord>& table);
    /// Tells of a change of the stored table, or in read-only mode that there was none.
    void tellStored(const Message& message) const;

private:
    void fillLongNames();
    bool storeIfChanged();
    void reload();
    bool acceptsCategory(int line, std::string_view typed) const;
    bool acceptsTagQuantity(const MaterialRecord& material, std::string_view typed) const;
    bool acceptsKeyCode(int line, const std::string& typed) const;
    bool lockForbids(GridCell cell, std::string_view typed) const;

    Workstation& station_;
    std::vector<MaterialRecord> lines_;
    std::vector<MaterialRecord> atOpening_;
    std::vector<MaterialRecord> stored_;
    bool passwordRequired_;
    bool passwordOk_;
};

} // namespace torvik
