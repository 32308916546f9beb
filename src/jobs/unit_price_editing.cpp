#include "jobs/unit_price_editing.h"

#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/files/job_deletion.h"
#include "core/lengths/conversion.h"
#include "core/numbers/number_format.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/workstation.h"

#include <fmt/core.h>

namespace torvik {
namespace {

constexpr const char* defaultFile = "default";
constexpr const char* fileTitle = "Unit Pricing File";
constexpr const char* createTitle = "Create New Unit Pricing File";
constexpr const char* deleteTitle = "Unit Pricing File Delete";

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
    : station_(station), jobSizeMode_(trimUpper(job.szIsh)) {
    open(job.jobNumber.blank() ? defaultFile : trimUpper(job.jobNumber));
}

std::string UnitPriceEditing::pathOf(std::string_view name) const {
    return unitPriceFilePath(name, station_.shop.settings);
}

bool UnitPriceEditing::exists(std::string_view name) const {
    return isPlainName(name) && fileExists(pathOf(name), station_.disk);
}

void UnitPriceEditing::open(const std::string& name) {
    requirePlainName(name);
    if (!readFileBytes(pathOf(name), station_.disk)) saveUnitPrices(name, {}, station_);
    rows_ = loadUnitPrices(name, jobSizeMode_, station_).value_or(UnitPriceTable(lineCount()));
    currentFile_ = name;
    filesChanged();
}

void UnitPriceEditing::save() {
    UnitPriceTable shown(rows_.begin(), rows_.begin() + lineCount());
    for (UnitPriceRow& row : shown)
        for (std::string& cell : std::span(row).first(unitCodeField)) cell = rTrimNulls(cell);
    saveUnitPrices(currentFile_, shown, station_);
}

std::vector<std::string> UnitPriceEditing::fileNames() const {
    return listFiles(dataFolder(station_.shop.settings, "UNITPRIC") + "*", station_.disk);
}

bool UnitPriceEditing::refusedAsCurrent(const std::string& name) const {
    if (!sameText(name, currentFile_)) return false;
    station_.prompter.tell({fileTitle, name + " is the current Unit Pricing file!"});
    return true;
}

void UnitPriceEditing::chooseFile(const std::string& name) {
    if (refusedAsCurrent(name)) return;
    save();
    open(name);
    station_.prompter.tell({fileTitle, "Now you can Edit Unit Pricing File: " + name});
}

std::string UnitPriceEditing::askFileName(const std::string& title, const std::string& question) const {
    const std::string typed = station_.prompter.inputOrEmpty({title, question + ", example: 1234"});
    return safeLeft(cleanFileName(typed, station_.prompter), decltype(JobRecord::jobNumber)::width);
}

/// Empty for a start from scratch; nothing when the user gives up.
std::optional<std::string> UnitPriceEditing::askFileToCopy() const {
    Prompter& prompter = station_.prompter;
    while (true) {
        const std::string typed = trimUpper(prompter.inputOrEmpty(
            {createTitle, "Copy from existing pricing file, enter Job Number (empty means start from scratch) ",
             defaultFile}));
        const std::string name = cleanFileName(typed, prompter);
        if (typed.empty() || exists(name)) return name;
        if (prompter.ask({"Create New Pricing File", "File Not Found: " + typed, Icon::None, Buttons::RetryCancel}) !=
            Answer::Retry)
            return std::nullopt;
    }
}

void UnitPriceEditing::createFile() {
    const std::string name = askFileName(createTitle, "Enter the Job Number");
    if (name.empty() || refusedAsCurrent(name)) return;
    if (exists(name)) return station_.prompter.tell({fileTitle, name + " -- This Unit Pricing file already exists!"});

    save();
    const std::optional<std::string> model = askFileToCopy();
    if (!model) return;
    if (!model->empty()) station_.disk.copy(pathOf(*model), pathOf(name));
    open(name);
    station_.prompter.tell({fileTitle, name + " -- Unit Pricing file created, you can now edit it"});
}

void UnitPriceEditing::deleteFile() {
    Prompter& prompter = station_.prompter;
    const std::string name = askFileName("Delete Unit Pricing File", "Enter the Unit Pricing File Number to Delete");
    if (name.empty()) return;
    if (!exists(name)) return prompter.tell({deleteTitle, name + " -- Unit Pricing file not found!"});
    if (sameText(name, defaultFile))
        return prompter.tell({"Unit Pricing File Not Deleted", "The Default Unit Pricing file Cannot be Deleted!"});
    if (!prompter.askYes({deleteTitle, "Delete Unit Pricing File " + name + " -- Are You Sure??", Icon::None,
                          Buttons::YesNo, Answer::No}))
        return prompter.tell({"", "No Action Taken"});

    deleteToDeletedFolder(pathOf(name), station_);
    if (!sameText(name, currentFile_)) return filesChanged();
    prompter.tell({deleteTitle, "The current Unit Pricing file was just deleted.\nSwitching to Default File"});
    open(defaultFile);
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
    if (!station_.prompter.askYes(
            {fmt::format("Delete Line  {}", line), "Are you SURE", Icon::Question, Buttons::YesNo, Answer::No}))
        return;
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
