#include "jobs/unit_price_editing.h"

#include "core/doors/prompter.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/lengths/conversion.h"
#include "core/numbers/number_format.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "jobs/job_entry.h"

namespace torvik {
namespace {

constexpr int shortNameLength = 6;
constexpr int valueLength = 10;
/// Between these two stand an item and its price, four times.
constexpr int firstItemField = 2;
constexpr int unitCodeField = 10;

bool isItemOrPrice(int field) {
    return field >= firstItemField && field < unitCodeField;
}

std::string formatted(int field, std::string_view typed) {
    const std::string text = rTrimNulls(typed);
    if (field == unitCodeField) return upperCase(text);
    return isItemOrPrice(field) && field % 2 == 1 ? rTrimNulls(rightField(text, valueLength)) : text;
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
    open(job.jobNumber.blank() ? defaultFile : trimUpper(job.jobNumber));
}

void UnitPriceEditing::load(const std::string& name) {
    if (!readFileBytes(pathOf(name), station_.disk)) createEmpty(name);
    rows_ = loadUnitPrices(name, jobSizeMode_, station_).value_or(UnitPriceTable(lineCount()));
}

void UnitPriceEditing::createEmpty(const std::string& name) {
    saveUnitPrices(name, {}, station_);
}

std::string UnitPriceEditing::nameToCopy(const std::string& typed) const {
    return cleanFileName(typed, station_.prompter);
}

void UnitPriceEditing::save() {
    UnitPriceTable shown(rows_.begin(), rows_.begin() + lineCount());
    for (UnitPriceRow& row : shown)
        for (std::string& cell : std::span(row).first(unitCodeField)) cell = rTrimNulls(cell);
    saveUnitPrices(currentFile(), shown, station_);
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
    for (int field = firstItemField + cell.field % 2; field < unitCodeField; field += 2) row.at(field - 1) = text;
}

void UnitPriceEditing::insertLine(int line) {
    rows_.emplace(rows_.begin() + (line - 1));
    station_.prompter.play(Sound::Beep);
}

void UnitPriceEditing::deleteLine(int line) {
    if (!confirmLineDeletion(line, station_.prompter)) return;
    rows_.erase(rows_.begin() + (line - 1));
    rows_.emplace_back();
}

std::vector<SizeName> UnitPriceEditing::namesBeginningWith(std::string_view typed) const {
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
    if (isBlank(typed)) return "";
    for (const SizeName& name : namesBeginningWith(typed))
        if (!sameText(typed, before) || sameText(name.code, typed))
            return trimNulls(safeLeft(trimNulls(name.code), shortNameLength));
    return rTrimNulls(typed);
}

} // namespace torvik
