/*
 * Edits a file of macros as rows of ID, formula and usage note, beside a locked column of fixed
 * instructions. `load` reads the file into the shop's own table and makes two equal copies of its
 * rows: `rows_` takes the edits and `loaded_` stays as the common starting point. `save` reads the
 * file again, merges both sides against `loaded_`, writes if anything differs, and reloads the
 * shop's table from the file.
 */
#include "jobs/reference/macro_files_editing.h"

#include "core/files/file_access.h"
#include "core/files/macro_files.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "jobs/reference/three_way_merge.h"

#include <algorithm>

namespace torvik {
namespace {

// clang-format off
constexpr const char* instructionLines[] = {
    "Enter Macro Formulas to the right>>",
    "ID identifies macro, ex X12 A 123",
    "L1 L2 L3 etc. are length variables;",
    "in data entry they're replaced by",
    "values you enter in the MACR",
    "function in Est. or Detailing Mode",
    "",
    "To use the Macro function, enter",
    "MA in the code field;",
    "You will enter the macro ID,",
    "followed by the length values",
    "",
    "15D means 15 diam. for this size",
    "> means the larger of 2 lengths",
    "S90  S135 S180 are replaced by the",
    "standard hook for this bar size",
    "",
    "Use SQUARE Brackets [] for lengths",
    "Example of Imperial length: [12-11]",
    "Ex of Metric length in mm: [1234]",
    "",
    "Below are Macro Formulas examples",
    "15D+(L1*.5)+(L2*.5)+15D",
    "L1*.33+L1*.33",
    "4*L1*.33",
    "S90+L1+L2+.33*(L1>L2)+S180",
    "S90+[3-11]+L1+(L1*.33)",
    "S90+L3+L4+L5+SQRT(L1*L1-L2*L2)",
    "",
    "",
    "Important Note: To email someone an",
    "Estimating or Detailing file which",
    "uses Macros, you must also email the",
    "Macro file which applies to this Job",
    "(Either the DEFAULT macro file or",
    "the Custom Macro file you may",
    "have created for this specific Job)",
};
// clang-format on

} // namespace

std::vector<GridColumn> macroColumns() {
    return {{.field = macro_field::instructions, .title = "Quenra Macro Instructions", .width = 38, .locked = true},
            {.field = macro_field::id, .title = "ID", .width = 4, .maxLength = MacroEntry::idWidth},
            {.field = macro_field::formula, .title = "Quenra Macro Formula", .width = 38, .maxLength = 35},
            {.field = macro_field::usageNote, .title = "Quenra Macro Usage Note", .width = 38, .maxLength = 35}};
}

MacroFilesEditing::MacroFilesEditing(Workstation& station)
    : JobFileEditing({"MACROS", "Macro Formulas", "Macros", "Create New Macros File"}, station) {
    // A copy, because `load` replaces the whole of `shop.macros`, which the name comes from.
    const std::string name = station.shop.macros.macroFileName;
    open(name.empty() ? defaultFile : name);
}

void MacroFilesEditing::load(const std::string& name) {
    Shop& shop = station_.shop;
    shop.macros = loadMacroFile(name, shop.settings, station_.disk);
    rows_ = loaded_ = rowsOf(shop.macros);
}

// Gives the texts in the trimmed capitals that the grid shows and the merge compares, so a
// difference in case or outer blanks alone does not count as an edit. A third macro with a blank
// ID gets the ID "3".
std::vector<MacroFilesEditing::Row> MacroFilesEditing::rowsOf(const MacroTable& macros) {
    std::vector<Row> rows;
    for (const MacroEntry& macro : macros.entries) {
        // A macro without an ID goes by its number.
        const std::string id = isBlank(macro.id()) ? std::to_string(rows.size() + 1) : trimUpper(macro.id());
        rows.push_back({id, trimUpper(macro.formula()), trimUpper(macro.usageNote())});
    }
    return rows;
}

void MacroFilesEditing::createEmpty(const std::string& name) {
    writeFileBytes(pathOf(name), "", station_.disk);
}

void MacroFilesEditing::save() {
    Shop& shop = station_.shop;
    // In the place of a missing file the default one would be read.
    const bool hasFile = fileIsThere(pathOf(currentFile()), station_.disk);
    const MacroTable onFile = hasFile ? loadMacroFile(currentFile(), shop.settings, station_.disk) : MacroTable{};
    if (hasFile) {
        const std::vector<Row> theirs = rowsOf(onFile);
        // The rows are matched by position, not by ID, so `loaded_`, `rows_` and `theirs` must
        // have the same length.
        for (std::size_t i = 0; i < rows_.size(); ++i) rows_[i] = entryToStore(loaded_[i], rows_[i], theirs[i]);
        // From here `loaded_` stands for what is on file, so the comparison below asks whether the
        // merged rows differ from the file and not whether the user typed something.
        loaded_ = theirs;
    }

    MacroTable macros;
    // Drops whatever entries a new table starts with; otherwise the rows would be appended behind
    // them and no longer stand at their own positions.
    macros.entries.clear();
    for (const Row& row : rows_) macros.entries.emplace_back(row.usageNote, row.formula, row.id);

    // Even without an edit, a macro that has no ID on file is given its number.
    const auto usedEnd = macros.entries.begin() + macros.lastUsedMacroLine();
    // `hasFile` is tested first because without a file `onFile` is a bare table with nothing to
    // compare. The last test looks at the entries themselves, since `rowsOf` has already evened
    // out IDs and case on both sides and would hide such a difference.
    if (!hasFile || rows_ != loaded_ || !std::equal(macros.entries.begin(), usedEnd, onFile.entries.begin()))
        saveMacroFile(currentFile(), macros, shop.settings, station_.disk);
    // The shop goes on computing with what the file now holds, including lines merged in from
    // another workstation.
    shop.macros = loadMacroFile(currentFile(), shop.settings, station_.disk);
    loaded_ = rowsOf(shop.macros);
}

// One mapping for reading and writing. A field that is neither ID nor formula yields the usage
// note, so the instructions column, which has no member in `Row`, must be kept away from here.
std::string MacroFilesEditing::Row::*MacroFilesEditing::memberOf(int field) {
    if (field == macro_field::id) return &Row::id;
    return field == macro_field::formula ? &Row::formula : &Row::usageNote;
}

std::string MacroFilesEditing::cellText(GridCell cell) const {
    if (cell.field != macro_field::instructions) return rows_.at(cell.line - 1).*memberOf(cell.field);
    // The grid may have more lines than there are instructions; the rest of that column stays
    // empty.
    return cell.line <= std::ssize(instructionLines) ? instructionLines[cell.line - 1] : "";
}

// Changes `rows_` alone; the shop's table and the file follow at `save`.
void MacroFilesEditing::editCell(GridCell cell, std::string_view typed) {
    rows_.at(cell.line - 1).*memberOf(cell.field) = upperCase(rTrimNulls(typed));
}

} // namespace torvik
