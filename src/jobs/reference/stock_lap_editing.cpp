/*
 * Edits the shop's numbered sets of stock and lap lengths, and writes the active one as the shop's
 * default, for a company or for a job. Edits gather in `sets_`, while `loaded_` and
 * `loadedDefault_` hold what the files last contained, so that save() can merge in the work of
 * other workstations and write only what differs. Which set is active is remembered per computer,
 * and a choice made elsewhere is inferred from the default table. Files for a company or a new job
 * are written after a save(), so they contain the merged lengths.
 */
#include "jobs/reference/stock_lap_editing.h"

#include "bends/entry/length_entry.h"
#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/files/last_used.h"
#include "core/files/stock_lap_files.h"
#include "core/lengths/length_entry.h"
#include "core/lengths/length_text.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/workstation.h"
#include "jobs/job_file_editing.h"
#include "jobs/reference/three_way_merge.h"

#include <fmt/core.h>

#include <algorithm>

namespace torvik {
namespace {

// Indexed by row less one. Size 10 stands in row 9 and again in row 14, so a size means nothing
// without the unit of its row.
constexpr std::array<int, StockLapTable::rowCount> rowSizes = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                                               14, 18, 10, 15, 20, 25, 30, 35, 45, 55};
constexpr int setCount = std::tuple_size_v<StockLapSets>;
constexpr int lastCompanyIndex = 50;
constexpr int longestLikelyLap = 100; // bar diameters
constexpr int leastLapMultiple = 10;
constexpr const char* screenTitle = "Stock and Lap";

int rowToSize(int row) {
    return rowSizes.at(row - 1);
}

Units entryUnitsOf(int row) {
    return StockLapTable::unitOfRow(row) == LengthUnit::Imperial ? imperialUnits : hardMetricUnits;
}

bool isSetNumber(int number) {
    return number >= 1 && number <= setCount;
}

// Fields count from 1 and alternate, stock then lap, so the even ones are laps.
bool isLap(int field) {
    return field % 2 == 0;
}

// Field 3 gives index (3 - 1) / 2 = 1 and is odd: the stock length of set 2. Field 4 gives index 1
// as well and is even: its lap. The `auto&` parameter lets one function serve both constant and
// changeable sets.
auto& lengthAt(auto& sets, GridCell cell) {
    auto& pair = sets.at((cell.field - 1) / 2).row(cell.line);
    return isLap(cell.field) ? pair.lap : pair.stock;
}

/// The one last activated on this computer, else the one that the shop works with, else the first.
int findActivatedSet(const StockLapSets& sets, const Workstation& station) {
    const int last =
        leadingWholeNumber(readLastUsed(LastUsed::StockLapSet, station.shop.settings, station.disk, station.prompter));
    if (isSetNumber(last)) return last;
    // When several sets hold the same lengths, the first of them is taken, since equal tables
    // cannot be told apart.
    const auto inUse = std::ranges::find(sets, station.shop.stockLap);
    return inUse == sets.end() ? 1 : narrowToInt32(inUse - sets.begin()) + 1;
}

} // namespace

std::vector<GridColumn> stockLapColumns() {
    std::vector<GridColumn> columns;
    for (int set = 1; set <= setCount; ++set)
        for (const char* length : {"Stock", "Lap"})
            columns.push_back({.field = countOf(columns) + 1,
                               .title = fmt::format("{} #{}", length, set),
                               .width = 10,
                               .maxLength = 8,
                               .rightAligned = true});
    return columns;
}

std::string stockLapRowTitle(int row) {
    return (entryUnitsOf(row).imperial() ? "Imperial Size " : "Metric   Size ") + std::to_string(rowToSize(row));
}

// `loaded_` and `activated_` are made from `sets_`. Members are initialised in the order in which
// the class declares them, so `sets_` has to be declared before both.
StockLapEditing::StockLapEditing(Workstation& station)
    : station_(station), sets_(loadStockLap3(station.shop, station.disk)), loaded_(sets_),
      loadedDefault_(loadStockLapDefault(station.shop, station.disk)), activated_(findActivatedSet(sets_, station)) {
    // A set found by comparing tables is written down too, so the next sitting on this computer
    // starts from the same number.
    rememberActivated();
}

std::string StockLapEditing::cellText(GridCell cell) const {
    return rTrimNulls(lenText(lengthAt(sets_, cell), entryUnitsOf(cell.line), station_.shop));
}

// Stores the value of an entry without judging its length, which lets a whole column be filled
// without a warning for each row. The value passes through its text form, so a difference too fine
// to be shown does not make the sets look changed when save() compares them.
void StockLapEditing::evaluateInto(GridCell cell, std::string_view typed) {
    const Units units = entryUnitsOf(cell.line);
    const Shop& shop = station_.shop;
    const EntryBar bar{.size = rowToSize(cell.line)};
    const ParsedLength parsed =
        parseLen(evaluateLengthEntry(typed, bar, true, units, shop, station_.prompter), units, shop);
    if (parsed.refused) station_.prompter.playErrorSound();
    // The files hold the text, so no more is kept than the cell shows.
    lengthAt(sets_, cell) = lengthOfText(lenText(parsed.value, units, shop), units, shop);
}

void StockLapEditing::editCell(GridCell cell, std::string_view typed) {
    evaluateInto(cell, typed);
    const double diameter = barDiameter(rowToSize(cell.line), entryUnitsOf(cell.line));
    // The length is already stored, and the message does not take it back. With a bar diameter of
    // 1, a lap of 100 passes and anything longer is reported.
    if (isLap(cell.field) && lengthAt(sets_, cell) > longestLikelyLap * diameter)
        station_.prompter.tell(
            {"Please check this lap length", "Length = " + cellText(cell) + " is more then 100 bar diameters!"});
}

// Fills one lap column as if the same entry had been typed in each row. Both answers are checked
// before the first cell changes, and the files stay as they are until save().
void StockLapEditing::setLapsByDiameters() {
    Prompter& prompter = station_.prompter;
    const auto askNumber = [&](const char* question, int proposal) {
        return integerFromValue(
            leadingNumber(prompter.inputOrEmpty({"", question, std::to_string(proposal), Asked::ByCommand})));
    };
    const int set = askNumber("Enter which Lap column to set, 1,2 or 3", activated_);
    if (!isSetNumber(set)) return prompter.playErrorSound();
    const int multiple = askNumber("Enter multiple of bar diameter, example 48", lastMultiple_);
    if (multiple < leastLapMultiple) return prompter.playErrorSound();

    // Kept only once it has been accepted, so a refused number is not proposed next time.
    lastMultiple_ = multiple;
    // For set 2 and a multiple of 48, "48D" goes into field 4 of each row and is evaluated with
    // the bar size of that row.
    for (int row = 1; row <= StockLapTable::rowCount; ++row)
        evaluateInto({row, 2 * set}, std::to_string(multiple) + "D");
}

bool StockLapEditing::activate(std::string_view typed) {
    const int set = leadingWholeNumber(typed);
    if (!isSetNumber(set)) {
        if (!isBlank(typed)) station_.prompter.tell({screenTitle, "Stock and Lap File must be from 1 to 3"});
        return false;
    }
    station_.prompter.tell({screenTitle, fmt::format("Stock and Lap File # {} has just been activated.", set)});
    // Choosing a set here overrides one seen to be activated elsewhere. Until save() writes the
    // default table, `activationUnsaved_` keeps takeOthersChanges() from reading the old default
    // as someone else's newer choice.
    activated_ = set;
    activatedElsewhere_.reset();
    activationUnsaved_ = true;
    rememberActivated();
    return true;
}

void StockLapEditing::rememberActivated() const {
    writeLastUsed(LastUsed::StockLapSet, std::to_string(activated_), station_.shop.settings, station_.disk,
                  station_.prompter);
}

// Brings the files' present state into this sitting and makes it the new basis for comparison. It
// must run before save() writes, or lengths stored by others since the last load would be
// overwritten.
void StockLapEditing::takeOthersChanges() {
    const StockLapSets onFile = loadStockLap3(station_.shop, station_.disk);
    for (int row = 1; row <= StockLapTable::rowCount; ++row)
        for (int field = 1; field <= 2 * setCount; ++field) {
            // Each cell is settled by itself from three values: the one last loaded, the one held
            // here and the one on file now.
            const GridCell cell{row, field};
            lengthAt(sets_, cell) =
                entryToStore(lengthAt(loaded_, cell), lengthAt(sets_, cell), lengthAt(onFile, cell));
        }
    loaded_ = onFile;

    // No shared file names the activated set: it shows only in the default table.
    const StockLapTable defaultTable = loadStockLapDefault(station_.shop, station_.disk);
    // A default that still equals the active set on file has only followed an edit of its lengths,
    // so nobody has switched. If set 1 is active here and the default has changed to the lengths
    // of set 3, then set 3 was activated elsewhere. The comparison uses `onFile`, because `sets_`
    // also holds edits that are not yet stored. When several sets match, the last one counts.
    if (!activationUnsaved_ && defaultTable != loadedDefault_ &&
        defaultTable != onFile.at(activatedElsewhere_.value_or(activated_) - 1))
        for (int set = 1; set <= setCount; ++set)
            if (onFile.at(set - 1) == defaultTable) activatedElsewhere_ = set;
    loadedDefault_ = defaultTable;
}

void StockLapEditing::save() {
    Shop& shop = station_.shop;
    takeOthersChanges();
    // A set activated elsewhere goes before the one remembered here, so saving some lengths does
    // not undo another workstation's choice.
    const StockLapTable& defaultTable = sets_.at(activatedElsewhere_.value_or(activated_) - 1);
    if (sets_ != loaded_) saveStockLap3(sets_, shop, station_.disk);
    // Read back so that the next comparison starts from what the file holds.
    loaded_ = loadStockLap3(shop, station_.disk);
    if (defaultTable != loadedDefault_)
        saveStockLap(shopStockLapPath(shop.settings), defaultTable, shop, station_.disk);
    // The running shop takes up the default as it was stored, whether or not this call wrote it.
    shop.stockLap = loadedDefault_ = loadStockLapDefault(shop, station_.disk);
    // Cleared last: takeOthersChanges() above still needs it, and if a write throws, the
    // activation stays marked as unsaved.
    activationUnsaved_ = false;
}

void StockLapEditing::saveForCompany(std::string_view typedIndex) {
    if (isBlank(typedIndex)) return;
    const int index = leadingWholeNumber(typedIndex);
    if (index < 1 || index > lastCompanyIndex)
        return station_.prompter.tell({"Stock and Lap per Company", "Stock and Lap File must be from 1 to 50"});

    // Merges and stores first, so the company's file gets the same lengths as the shop's sets. The
    // set written is the one activated on this computer, even if save() kept another as the
    // default.
    save();
    const Shop& shop = station_.shop;
    saveStockLap(shopStockLapPath(shop.settings, index), sets_.at(activated_ - 1), shop, station_.disk);
    station_.prompter.tell(
        {screenTitle,
         fmt::format("The currently activated Stock and Lap File # has just been saved for Company Index {}", index)});
}

void StockLapEditing::editJobFile(const std::string& currentJob) {
    Prompter& prompter = station_.prompter;
    lastJob_ = askJobFileName({"Create New Stock/Lap File", "Enter the Job Number, example: 1234",
                               isBlank(currentJob) ? lastJob_ : currentJob, Asked::ByCommand},
                              prompter);
    if (lastJob_.empty()) return prompter.playErrorSound();
    requirePlainName(lastJob_);

    const bool hasFile = fileExists(stockLapFilePath(lastJob_, station_.shop.settings), station_.disk);
    if (hasFile) {
        prompter.play(Sound::Beep);
        prompter.tell(
            {"Stock/Lap File Already Exists", "NOTE: " + lastJob_ + " -- This Stock/Lap file already exists!"});
    }
    const int choice = askJobFileChoice(lastJob_, hasFile);
    if (choice == 1) createJobFile(lastJob_);
    if (choice == 2) copyJobFile(lastJob_);
    // Without an existing file the menu offers 3 as Cancel, so 3 deletes only when there is a
    // file. A 4, or any other number, matches no branch and changes nothing.
    if (choice == 3 && hasFile) deleteJobFile(lastJob_);
}

/// 0 for an answer that is no whole number.
int StockLapEditing::askJobFileChoice(const std::string& job, bool hasFile) const {
    const std::string cancel = hasFile ? "4" : "3";
    std::string choices = fmt::format("\n1) Create from the currently activated stock/lap file # {}\n\n", activated_);
    choices += "2) Copy from a pre-existing job specific stock/lap file\n\n";
    if (hasFile) choices += "3) Delete job specific stock/lap file" + job + "\n\n";
    choices += cancel + ") Cancel\n\n";
    const double answer = leadingNumber(station_.prompter.inputOrEmpty(
        {"Create/Modify/Delete Stock/Lap File for JOB " + job, choices, cancel, Asked::ByCommand}));
    // An answer of 2.5 rounds to 2, differs from it and gives 0, so a fraction never picks a
    // neighbouring choice.
    return answer == roundHalfEven(answer) ? roundHalfEven(answer) : 0;
}

// Uses the set activated on this computer, with other workstations' lengths already merged in by
// save().
void StockLapEditing::createJobFile(const std::string& job) {
    save();
    const Shop& shop = station_.shop;
    saveStockLap(stockLapFilePath(job, shop.settings), sets_.at(activated_ - 1), shop, station_.disk);
    station_.prompter.playNoticeSound();
    station_.prompter.tell(
        {"Created job specific stock/lap file" + job, "Job specific stock/lap file" + job + " has just been Created."});
}

void StockLapEditing::copyJobFile(const std::string& job) const {
    Prompter& prompter = station_.prompter;
    const Settings& settings = station_.shop.settings;
    const std::string model = trimUpper(prompter.inputOrEmpty(
        {"Create New Stock and Lap File",
         "Copy from a pre-existing Stock/Lap file, enter Job Number (empty means CANCEL) ", "", Asked::ByCommand}));
    // Only the file name part of the answer is used, so a typed folder has no effect.
    const std::string modelPath = stockLapFilePath(fileNamePart(model), settings);
    // The copy is made from file to file, so edits in this sitting play no part and need no
    // save(). If there is no such model, it ends without a message.
    if (modelPath.empty() || !copyFileIfPresent(modelPath, stockLapFilePath(job, settings), station_.disk)) return;
    prompter.playNoticeSound();
    prompter.tell({"Created job specific stock/lap file" + job,
                   "Job specific stock/lap file " + job + " has just been Created from " + model});
}

void StockLapEditing::deleteJobFile(const std::string& job) const {
    Prompter& prompter = station_.prompter;
    const std::string title = "Delete job specific stock/lap file" + job;
    prompter.play(Sound::Beep);
    // Declining leaves the file as it is, and the notice of deletion is given only after the file
    // has been dealt with.
    if (!prompter.askYes({title, title + "\n\nAre you sure? ", Icon::None, Buttons::YesNo, Answer::No, Asked::Always}))
        return;
    deleteFiles(stockLapFilePath(job, station_.shop.settings), station_.disk);
    prompter.play(Sound::Beep);
    prompter.tell(
        {"Deleted job specific stock/lap file" + job, "Job specific stock/lap file" + job + " has just been Deleted."});
}

} // namespace torvik
