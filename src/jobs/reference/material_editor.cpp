/*
 * Runs an editing session on the shop's materials: checks what is typed, inserts and deletes
 * lines, and stores the table together with what other workstations have saved. `lines_` is the
 * table being edited, `stored_` the one last read from the shop after a load, and `atOpening_` the
 * one that a save is compared with to see whether the session changed anything. `open` must come
 * before editing, so that the session starts from the file. Saving fills in long names, merges,
 * writes, and reloads all lines.
 */
#include "jobs/reference/material_editor.h"

#include "core/doors/prompter.h"
#include "core/files/data_store.h"
#include "core/files/file_access.h"
#include "core/files/shop_tables.h"
#include "core/files/text_file.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/records/record_rules.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "jobs/reference/material_changes.h"
#include "jobs/reference/material_columns.h"
#include "jobs/reference/material_merge.h"

#include <fmt/core.h>

#include <algorithm>

namespace torvik {
namespace {

// The presence of this file is what makes a password necessary, and its first line is the text
// that `tryPassword` compares with.
constexpr const char* lockFile = "C:\\QUENRA\\SYSTEM\\misc\\qnrsysm";
constexpr const char* fileTitle = "Material File";
/// The suite's shipping totals have a row for each line up to this one.
constexpr int lastRebarLine = 98;

void warn(const Message& message, Prompter& prompter) {
    prompter.playErrorSound();
    prompter.tell(message);
}

bool sameTables(const std::vector<MaterialRecord>& a, const std::vector<MaterialRecord>& b) {
    return std::ranges::equal(a, b, materialsEqual);
}

} // namespace

MaterialEditor::MaterialEditor(Workstation& station)
    : station_(station), lines_(station.shop.materials.lines()), passwordRequired_(fileExists(lockFile, station.disk)),
      passwordOk_(!passwordRequired_) {
    // Gives the table its full length, so that each grid line has a record behind it.
    lines_.resize(materialLineCount);
    atOpening_ = stored_ = lines_;
}

void MaterialEditor::tryPassword(std::string_view typed) {
    // Once the password has been accepted, later input cannot withdraw it.
    if (passwordOk_ || isBlank(typed)) return;
    passwordOk_ = sameText(typed, readLinesPadded(lockFile, 1, station_.disk).front());
    if (passwordOk_) station_.prompter.playNoticeSound();
}

// Covers the columns from the long name on; the three before it have their own rule in
// `lockForbids`.
bool MaterialEditor::isLocked(int field) const {
    return !passwordOk_ && field >= material_field::longName;
}

std::string MaterialEditor::cellText(GridCell cell) const {
    return materialCellText(lines_.at(cell.line - 1), cell.field);
}

void MaterialEditor::editCell(GridCell cell, std::string_view typed) {
    MaterialRecord& material = lines_.at(cell.line - 1);
    std::string text = rTrimNulls(typed);
    // A refused entry is replaced by empty text, which then goes through the remaining checks and
    // clears the cell.
    if (cell.field == material_field::category && !acceptsCategory(cell.line, text)) text.clear();
    if (cell.field == material_field::quantityPerTag && !acceptsTagQuantity(material, text)) text.clear();

    // Nothing is stored in the last line, because `insertLine` drops that line to make room.
    if (cell.line == countOf(lines_))
        return warn({fileTitle, "Warning: Last line of Material File must be left empty!\nPlease erase this line!"},
                    station_.prompter);
    if (lockForbids(cell, text)) return station_.prompter.playErrorSound();
    // Comes after the lock, so that typing which the lock refuses brings no message about
    // duplicates.
    if (cell.field == material_field::keyCode && !acceptsKeyCode(cell.line, text)) text.clear();
    setMaterialCell(material, cell.field, text);
}

bool MaterialEditor::acceptsCategory(int line, std::string_view typed) const {
    // The first letter alone is judged, in capitals; empty text is valid and clears the category.
    const std::string category = safeLeft(trimUpper(typed), 1);
    if (!sameAsAny(category, {"", "R", "M", "A", "L"})) {
        warn({fileTitle,
              "Warning: Please re-enter this Category.\n\n"
              "The only valid entries for this field are: R or M or A or L\n",
              Icon::Error},
             station_.prompter);
        return false;
    }
    if (category == "R" && line > lastRebarLine)
        warn({"Material File Warning",
              "Warning: If you use the Shipper/Invoice Subsystem, then\n\n"
              "please consider re-entering this Category R item on a line number between 1 and 98.\n\n"
              "In general, Rebar items (Category R), should not be entered past line number 98.\n\n\n"
              "All Rebar items past line number 98 will be grouped with 'OTHER' in the\n\n"
              "Shipper system screen Totals Chart and Truck Load Report printout.\n\n",
              Icon::Warning},
             station_.prompter);
    return true;
}

bool MaterialEditor::acceptsTagQuantity(const MaterialRecord& material, std::string_view typed) const {
    const bool isAcc = sameText(material.mat6, "ACC");
    const bool isBundled = sameAsAny(material.category, {"M", "R"}) || (sameText(material.category, "A") && !isAcc);
    // Zero and empty text pass for any material, so a quantity can always be removed. For category
    // L, 25 is refused and `editCell` then stores 0.
    if (isBundled || leadingWholeNumber(typed) == 0) return true;

    const std::string why =
        isAcc ? "For 'ACC' you are not allowed to set the Tag quantity per bundle"
              : "Only REBAR or Mesh or Accessories items allow you to set the Tag quantity per bundle";
    warn({fileTitle, "Warning: Qty/Bundle will be reset to zero!\n\n" + why + "\n", Icon::Error}, station_.prompter);
    return false;
}

bool MaterialEditor::acceptsKeyCode(int line, const std::string& typed) const {
    if (isBlank(typed)) return true;
    for (int other = 1; other <= countOf(lines_); ++other) {
        // The line being edited is skipped, so retyping its own code is no duplicate. The first
        // other line with the code is the one named.
        if (other == line || !sameText(lines_[other - 1].keyCode, typed)) continue;
        station_.prompter.tell({typed, fmt::format("Keycode is duplicated on line # {}", other)});
        return false;
    }
    return true;
}

// Where a password is required, the first three columns take new text only after it was given, and
// only into an empty cell: a short name has to be cleared before another can be typed. Without
// that requirement this comes down to `isLocked`, which then forbids nothing.
bool MaterialEditor::lockForbids(GridCell cell, std::string_view typed) const {
    if (!passwordRequired_ || cell.field > material_field::shortName) return isLocked(cell.field);
    return !isBlank(typed) && (!passwordOk_ || !isBlank(cellText(cell)));
}

void MaterialEditor::insertLine(int line) {
    if (!passwordOk_ || !hasRoomForMaterial(lines_)) return station_.prompter.playErrorSound();
    // One line in and one out keeps the table's length; the lines from here on move down by one.
    lines_.insert(lines_.begin() + (line - 1), MaterialRecord{});
    lines_.pop_back();
    station_.prompter.play(Sound::Beep);
}

bool MaterialEditor::deleteLine(int line) {
    // Depends on whether a password is required at all, so having given it does not allow
    // deleting.
    if (passwordRequired_) {
        warn({"", "Deleting a Material Line is not allowed"}, station_.prompter);
        return false;
    }
    const std::string title = fmt::format("Delete Line {}    Item: {}", line, lines_.at(line - 1).mat12.trimmed());
    if (!station_.prompter.askYes(
            {title, title + "\n\nAre you SURE", Icon::Question, Buttons::YesNo, Answer::No, Asked::Always}))
        return false;
    lines_.erase(lines_.begin() + (line - 1));
    // An empty line at the end makes up for the one removed.
    lines_.emplace_back();
    return true;
}

void MaterialEditor::open() {
    // The shop's table may be hours old, and storing it would undo what another workstation has saved since.
    reload();
    const std::vector<MaterialRecord> unfilled = lines_;
    // The long names filled in from the short ones are saved at once, without a word. The table is compared at the
    // closing with what it was before that fill, so that the closing saves it again and says that it was saved.
    fillLongNames();
    // With `atOpening_` equal to `lines_`, the difference from `stored_` alone decides, so nothing
    // is written unless a long name was filled in.
    atOpening_ = lines_;
    storeIfChanged();
    atOpening_ = unfilled;
}

void MaterialEditor::save() {
    fillLongNames();
    saveIfChanged();
}

void MaterialEditor::saveIfChanged() {
    if (storeIfChanged())
        tellStored({"Saving Material File", "The Changes You Made to the Material File have been Saved"});
}

void MaterialEditor::fillLongNames() {
    // Lines that cannot be read are passed over, so that the save can carry them on as they are.
    for (MaterialRecord& material : lines_)
        if (material.mat12.blank() && !material.mat6.blank() && !materialLineIsUnreadable(material))
            material.mat12 = rTrimNulls(material.mat6);
}

bool MaterialEditor::storeIfChanged() {
    // Both comparisons are needed. If a price is changed, saved and then set back, the table
    // equals `atOpening_` again but not `stored_`, and must still be written.
    if (sameTables(lines_, atOpening_) && sameTables(lines_, stored_)) return false;
    // The merge is finished before anything is written, so when it throws for lack of room the
    // file stays as it was.
    station_.store.saveMaterials(withOthersChanges(lines_));
    // The opening has named the lines that cannot be read, and the save carried them over unchanged.
    loadMaterials(station_, UnreadableLines::AlreadyKnown);
    ensureAccMaterial(station_);
    // The merged table replaces the edited one, so lines saved elsewhere appear here, and the next
    // merge starts from this state.
    lines_ = stored_ = station_.shop.materials.lines();
    return true;
}

std::vector<MaterialRecord> MaterialEditor::withOthersChanges(const std::vector<MaterialRecord>& table) const {
    // Read at the moment of saving, to catch what was stored since `stored_` was taken.
    std::vector<MaterialRecord> onFile = station_.store.loadMaterialLines();
    // A file without a material is nobody's change.
    if (std::ranges::all_of(onFile, materialLineIsEmpty)) onFile = stored_;
    onFile.resize(materialLineCount);
    std::vector<MaterialRecord> merged = materialsToStore(stored_, table, onFile);
    // Merging can change and move lines, so the hashes are made from the final table.
    rebuildMaterialHashes(merged);
    return merged;
}

// Writes the table as given, without merging, and gives up unsaved edits in `lines_`. `atOpening_`
// stays, so a later save still compares with the opening.
void MaterialEditor::replaceTable(const std::vector<MaterialRecord>& table) {
    station_.store.saveMaterials(table);
    reload();
}

void MaterialEditor::tellStored(const Message& message) const {
    // Saving runs the same way in read-only mode, so the message is what tells the user that the
    // file did not change.
    if (station_.shop.settings.readOnlyMode)
        station_.prompter.tell({message.title, "Read Only Mode: the Material File was not changed.", Icon::Warning});
    else
        station_.prompter.tell(message);
}

// Discards unsaved edits and makes `lines_` and `stored_` equal. `atOpening_` is left to the
// caller; `open` sets it afterwards.
void MaterialEditor::reload() {
    loadMaterials(station_);
    lines_ = stored_ = station_.shop.materials.lines();
}

} // namespace torvik
