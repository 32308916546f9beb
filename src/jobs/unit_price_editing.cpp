/*
 * Edits the unit price table of a job and saves it without losing what another computer has stored
 * in the meantime. Edits go to rows_, while loaded_ keeps the table as it was last loaded or
 * saved. On saving, the file is read again, and rows_ and the file are each compared with loaded_
 * to tell which side changed what. Editing must therefore leave loaded_ alone. Lines and fields
 * count from 1, the rows and cells in the tables from 0.
 */
#include "jobs/unit_price_editing.h"

#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/files/text_file.h"
#include "core/lengths/conversion.h"
#include "core/numbers/number_format.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "jobs/job_entry.h"
#include "jobs/reference/three_way_merge.h"

#include <algorithm>
#include <map>

namespace torvik {
namespace {

constexpr int shortNameLength = 6;
constexpr int valueLength = 10;
/// Between these two stand an item and its price, four times.
constexpr int firstItemField = 2;
// Fields 2, 4, 6 and 8 are items and 3, 5, 7 and 9 their prices, so an odd field in this range is
// a price.
constexpr int unitCodeField = 10;

bool isItemOrPrice(int field) {
    return field >= firstItemField && field < unitCodeField;
}

std::string formatted(int field, std::string_view typed) {
    const std::string text = rTrimNulls(typed);
    if (field == unitCodeField) return upperCase(text);
    return isItemOrPrice(field) && field % 2 == 1 ? rTrimNulls(rightField(text, valueLength)) : text;
}

// Brings the tables to one length and drops trailing blanks, so that the comparisons in
// pricesToStore see differences in content only. It works on a copy, and rows beyond lineCount are
// not part of it.
UnitPriceTable asStored(UnitPriceTable table, int lineCount) {
    table.resize(lineCount);
    for (UnitPriceRow& row : table)
        for (std::string& cell : std::span(row).first(unitCodeField)) cell = rTrimNulls(cell);
    return table;
}

bool isUnused(const UnitPriceRow& row) {
    return std::ranges::all_of(row, [](const std::string& cell) { return isBlank(cell); });
}

/// A material's name, and its place among namesakes.
using PriceRowKey = std::pair<std::string, int>;

// Two rows of the same material get the places 1 and 2, counted from the top. A renamed material
// has a new key, so the merge sees it as one row deleted and another added.
std::map<PriceRowKey, std::size_t> usedPriceRows(const UnitPriceTable& table) {
    std::map<PriceRowKey, std::size_t> places;
    std::map<std::string, int> namesakes;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (!isUnused(table[i])) places[{table[i].front(), ++namesakes[table[i].front()]}] = i;
    return places;
}

// The row keeps its own line if that is free and otherwise takes the first unused one. With no
// room the error leaves save() before anything is written.
void placePriceRow(UnitPriceTable& table, std::size_t index, const UnitPriceRow& row) {
    const auto place = isUnused(table[index]) ? table.begin() + static_cast<std::ptrdiff_t>(index)
                                              : std::ranges::find_if(table, isUnused);
    if (place == table.end())
        throw Error("Unit Pricing File", "there is no room for the lines added here and on another computer");
    *place = row;
}

/// Inserting and deleting shift the rows, so a row is followed by its material: a price never lands on another one.
UnitPriceTable pricesToStore(const UnitPriceTable& loaded, const UnitPriceTable& ours, const UnitPriceTable& onFile) {
    // Nobody else has written since loading, so our table is stored whole, with its deletions and
    // its order.
    if (onFile == loaded) return ours;
    const auto before = usedPriceRows(loaded);
    const auto here = usedPriceRows(ours);
    const auto there = usedPriceRows(onFile);
    // A row that was not there at loading is compared with an empty one, and so counts as changed.
    const auto loadedRow = [&](const PriceRowKey& key) {
        return before.contains(key) ? loaded[before.at(key)] : UnitPriceRow{};
    };
    // The order is that of the side which moved rows; ours when both did.
    const bool movedHere = here != before;
    const auto& order = movedHere ? here : there;
    const auto& other = movedHere ? there : here;

    // The indexes in order point into this table, so it has to start as a copy of the same side.
    UnitPriceTable table = movedHere ? ours : onFile;
    for (const auto& [key, index] : order) {
        const UnitPriceRow old = loadedRow(key);
        UnitPriceRow& row = table[index];
        if (other.contains(key)) {
            // Each cell is decided by itself from its loaded, our and its filed entry. Taking
            // whole rows would lose a change when the two sides edited different cells of one row.
            for (std::size_t i = 0; i < row.size(); ++i)
                row[i] = entryToStore(old[i], ours[here.at(key)][i], onFile[there.at(key)][i]);
        } else if (row == old) { // A deletion gives way to a change.
            // The other side deleted this row and this side left it as it was loaded. A row added
            // on this side differs from its empty old row and stays.
            row = {};
        }
    }
    // Brings in rows that only the other side has, if they are new or changed there; an unchanged
    // one was deleted on this side and stays out. This runs second so that lines emptied above can
    // be used again.
    for (const auto& [key, index] : other) {
        const UnitPriceRow& row = (movedHere ? onFile : ours)[index];
        if (!order.contains(key) && row != loadedRow(key)) placePriceRow(table, index, row);
    }
    return table;
}

} // namespace

std::vector<GridColumn> unitPriceColumns() {
    std::vector<GridColumn> columns;
    for (const char* title : {"MATERIAL", "STR ITEM #", "STR $/UNIT", "LT ITEM #", "LT $/UNIT", "HVY ITEM #",
                              "HVY $/UNIT", "STOCK ITEM #", "STOCK $/UNIT", "PRICE UNIT CODE"})
        columns.push_back({countOf(columns) + 1, title, 13, columns.empty() ? shortNameLength : valueLength});
    return columns;
}

UnitPriceEditing::UnitPriceEditing(const JobRecord& job, Workstation& station)
    : JobFileEditing({"UNITPRIC", "Unit Pricing", "pricing", "Create New Pricing File"}, station),
      jobSizeMode_(trimUpper(job.szIsh)) {
    // Comes after jobSizeMode_ has been set, as load() reads it. A job without a number works on
    // the default file.
    open(job.jobNumber.blank() ? defaultFile : trimUpper(job.jobNumber));
}

void UnitPriceEditing::load(const std::string& name) {
    if (!readFileBytes(pathOf(name), station_.disk)) createEmpty(name);
    // Both tables start equal, so nothing counts as changed yet. If no prices can be had, there is
    // one empty row for each material.
    rows_ = loaded_ = loadUnitPrices(name, jobSizeMode_, station_).value_or(UnitPriceTable(lineCount()));
}

void UnitPriceEditing::createEmpty(const std::string& name) {
    saveUnitPrices(name, {}, station_);
}

std::string UnitPriceEditing::nameToCopy(const std::string& typed) const {
    return cleanFileName(typed, station_.prompter);
}

/// A file that is missing or names no material is nobody's change, and loading it would offer to fill it.
UnitPriceTable UnitPriceEditing::tableOnFile() const {
    constexpr std::size_t rowLength = std::tuple_size_v<UnitPriceRow>;
    const auto lines = readLines(pathOf(currentFile()), station_.disk).value_or(std::vector<std::string>{});
    // The file has one cell per line, so every rowLength-th line is the material of a row. The
    // first that is filled in is enough to load the file.
    for (std::size_t i = 0; i < std::min(lines.size(), loaded_.size() * rowLength); i += rowLength)
        if (!isBlank(lines[i])) return loadUnitPrices(currentFile(), jobSizeMode_, station_).value_or(loaded_);
    // Returning loaded_ makes the file look unchanged to pricesToStore, which then stores our rows
    // as they are.
    return loaded_;
}

void UnitPriceEditing::save() {
    if (station_.shop.settings.readOnlyMode) return;
    const int count = lineCount();
    const UnitPriceTable table =
        pricesToStore(asStored(loaded_, count), asStored(rows_, count), asStored(tableOnFile(), count));
    saveUnitPrices(currentFile(), table, station_);
    // insertLine can make rows_ longer than the stored table; max keeps those extra rows instead
    // of cutting them off.
    rows_.resize(std::max(rows_.size(), table.size()));
    std::ranges::copy(table, rows_.begin());
    // The next merge starts from here. Otherwise our own saved changes would look like those of
    // another computer.
    loaded_ = table;
}

int UnitPriceEditing::lineCount() const {
    return station_.shop.materials.count();
}

std::string UnitPriceEditing::cellText(GridCell cell) const {
    return rTrimNulls(rows_.at(cell.line - 1).at(cell.field - 1));
}

void UnitPriceEditing::editCell(GridCell cell, std::string_view typed, PriceEntryAids aids) {
    UnitPriceRow& row = rows_.at(cell.line - 1);
    const bool completes = aids.completesMaterials && cell.field == priceMaterialField;
    const std::string text = completes ? completedMaterial(typed, row.front()) : formatted(cell.field, typed);
    row.at(cell.field - 1) = text;
    if (!aids.fillsAllColumns || !isItemOrPrice(cell.field)) return;
    // Starts at the first field of the same kind and goes in steps of two: a price typed in field
    // 5 fills 3, 5, 7 and 9, an item in field 4 fills 2, 4, 6 and 8.
    for (int field = firstItemField + cell.field % 2; field < unitCodeField; field += 2) row.at(field - 1) = text;
}

void UnitPriceEditing::insertLine(int line) {
    rows_.emplace(rows_.begin() + (line - 1));
    station_.prompter.play(Sound::Beep);
}

void UnitPriceEditing::deleteLine(int line) {
    if (!confirmLineDeletion(line, station_.prompter)) return;
    rows_.erase(rows_.begin() + (line - 1));
    // The empty row at the end keeps the number of rows as it was, so every line can still be
    // addressed.
    rows_.emplace_back();
}

std::vector<SizeName> UnitPriceEditing::namesBeginningWith(std::string_view typed) const {
    // A job without a size mode takes the shop's, and a letter that stands for no mode counts as
    // imperial. An empty text matches every name.
    const std::string letter =
        jobSizeMode_.empty() ? std::string(1, station_.shop.settings.defaultSizeMode) : jobSizeMode_;
    std::vector<SizeName> names;
    for (const SizeName& name : station_.shop.sizeNames.entries(sizeModeOfLetter(letter).value_or(SizeMode::Imperial)))
        if (trimUpper(name.code).starts_with(trimUpper(typed))) names.push_back(name);
    return names;
}

std::vector<std::string> UnitPriceEditing::materialChoices(std::string_view typed) const {
    std::vector<std::string> choices;
    for (const SizeName& name : namesBeginningWith(typed))
        choices.push_back(fitWidth(trimNulls(name.code), 7) + "| " + trimNulls(name.description));
    return choices;
}

/// The first name on offer. A cell that is retyped as it was offers none, and only takes the table's spelling.
std::string UnitPriceEditing::completedMaterial(std::string_view typed, std::string_view before) const {
    // An empty text would match every name, so without this line a cleared cell would be filled
    // with the first material.
    if (isBlank(typed)) return "";
    for (const SizeName& name : namesBeginningWith(typed))
        if (!sameText(typed, before) || sameText(name.code, typed))
            return trimNulls(safeLeft(trimNulls(name.code), shortNameLength));
    // A text that no name completes is kept as typed, so materials outside the table can be priced
    // too.
    return rTrimNulls(typed);
}

} // namespace torvik
