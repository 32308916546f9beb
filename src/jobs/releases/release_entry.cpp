/*
 * Applies what was typed into a cell of the releases grid, except for the rules of renaming and
 * deleting that a release number brings. enterReleaseCell first turns the typed text into the text
 * to keep, stores it, and then runs the follow-up of its column. Initials may copy from another
 * line, and a material usage either starts a copy of release information or is compared with the
 * other lines. The follow-ups work on the list after the store, so a copy replaces the text that
 * asked for it.
 */
#include "jobs/releases/release_entry.h"

#include "core/dates/date_text.h"
#include "core/doors/clock.h"
#include "core/doors/prompter.h"
#include "core/files/data_paths.h"
#include "core/files/data_store.h"
#include "core/files/file_names.h"
#include "core/numbers/number_text.h"
#include "core/numbers/whole_numbers.h"
#include "core/shop.h"
#include "core/text/digits.h"
#include "core/workstation.h"
#include "jobs/releases/release_columns.h"
#include "jobs/releases/release_list.h"
#include "jobs/releases/release_number.h"

#include <algorithm>

namespace torvik {
namespace {

constexpr std::string_view copyInformationCommand = "*CI";
constexpr int mostLinesCopied = 20;

// Tells once for each other line with the same usage, so three equal lines give two messages. An
// empty usage is no duplicate. It only informs; the entry stays.
void cautionOfDuplicateUsage(const ReleaseList& list, int line, Prompter& prompter) {
    const std::string usage = list.at(line).materialUsage.trimmed();
    if (usage.empty()) return;
    for (int other = 1; other <= list.count(); ++other)
        if (other != line && sameText(list.at(other).materialUsage, usage))
            prompter.tell({"Caution: Duplicate Material Usage", "Caution: Duplicate Material Usage found on line" +
                                                                    signedNumberText(other) + "\n\n" + usage});
}

// Returns only with a number from 1 to `most`; a cancelled question is asked again like a wrong
// number. The caller must therefore pass a `most` of at least 1, or the loop could not end.
int askLinesToCopy(int firstSource, int most, Prompter& prompter) {
    const std::string title = "Copy Release Information for HOW MANY Line(s)";
    const std::string text = "Starting from line" + signedNumberText(firstSource) +
                             " on the Turqoise screen,\n\nHOW MANY Total Release lines do you want to copy:";
    while (true) {
        const int lines = leadingWholeNumber(prompter.inputOrEmpty({title, text, "1", Asked::ByCommand}));
        if (lines >= 1 && lines <= most) return lines;
        prompter.playErrorSound();
        prompter.tell({title,
                       "Please try again. You either clicked Cancel or entered" + signedNumberText(lines) +
                           "\n\nMinimum lines to copy is 1, Maximum lines you can copy in this case is" +
                           signedNumberText(most),
                       Icon::Warning});
    }
}

/// The release as its own bar list has it; without such a list, the error sound.
std::optional<ReleaseRecord> releaseInBarList(const std::string& number, Workstation& station) {
    if (isPlainName(number))
        if (const auto header = station.store.loadBarListHeader(barListFilePath(number, station.shop.settings)))
            return header->release;
    // Reached both for a number that is not a plain name and for a bar list whose header could not
    // be loaded.
    station.prompter.playErrorSound();
    return std::nullopt;
}

// Everything but the two release numbers comes from the source, the material usage included, so
// the copy command in that cell is overwritten. The source is taken by value because its numbers
// are changed before the assignment.
void copyOnto(ReleaseRecord& target, ReleaseRecord source) {
    source.releaseNumber = target.releaseNumber;
    source.oldReleaseNumber = target.oldReleaseNumber;
    target = source;
}

// For "*CI5432-1" the name is "5432-1". If its bar list has no header to give, the line is left
// with the command as its material usage.
void copyReleaseInformation(ReleaseList& list, int line, std::string_view command, Workstation& station) {
    const std::string name =
        cleanFileName(replaceAll(trimUpper(command), copyInformationCommand, ""), station.prompter);
    const std::optional<ReleaseRecord> first = releaseInBarList(name, station);
    if (!first) return;

    const int source = list.lineOf(name).value_or(line);
    const int lines =
        source < line ? askLinesToCopy(source, std::min(line - source, mostLinesCopied), station.prompter) : 1;
    list.extendTo(line + lines - 1);
    copyOnto(list.change(line), *first);
    for (int step = 1; step < lines; ++step) {
        // The later releases are read from their own bar lists too, not from the grid. One that
        // cannot be read sounds the error and leaves its target line as it was, and the copying
        // goes on.
        const std::string next = cleanFileName(list.at(source + step).releaseNumber.trimmed(), station.prompter);
        if (const auto release = releaseInBarList(next, station)) copyOnto(list.change(line + step), *release);
    }
}

/// With the job check, an order number is typed behind "DW" and stored without it.
std::string checkedOrderNumber(std::string_view typed, Prompter& prompter) {
    // "dw1234" gives "1234". A bare "DW" is refused like any other text, and the empty result is
    // then stored, which clears the cell.
    const std::string order = trimUpper(typed);
    if (order.starts_with("DW") && order.size() > 2) return order.substr(2);
    prompter.playErrorSound();
    prompter.tell(
        {"Invalid Order Number", order + " is an Invalid Order Number Entry\n\nPlease consult system administrator"});
    return "";
}

void copyInitialsAndNotes(ReleaseList& list, int line, std::string_view typed) {
    const int source = longFromText(typed);
    if (source < 1 || source > list.count()) return;
    ReleaseRecord& release = list.change(line);
    release.inputBy = list.at(source).inputBy;
    release.note = list.at(source).note;
}

// "." and "-" stand for today in the order date and delivery date only. In the tag date, text that
// begins with something other than a digit is kept as typed, so those two signs are stored as they
// are.
std::string textToStore(int field, const std::string& typed, Workstation& station) {
    const DateTime today = station.clock.now();
    const bool meansToday = sameAsAny(typed, {".", "-"});
    switch (field) {
    case ReleaseField::DateOrdered: return meansToday ? dateTextMmDdYy(today) : dateTextMmDdYy(typed, today.year);
    case ReleaseField::DateTagged: return startsWithNonDigit(typed) ? typed : dateTextMmDdYy(typed, today.year);
    case ReleaseField::DeliveryDate: return meansToday ? dateTextMmDdYy(today) : dateTextOrNone(typed, today.year);
    case ReleaseField::FabDate: return dateTextMmDdYy(typed, today.year);
    case ReleaseField::OrderNumber:
        return station.shop.settings.companionJobCheck ? checkedOrderNumber(typed, station.prompter) : typed;
    default: return typed;
    }
}

} // namespace

// The text is stored before the follow-up because copyInitialsAndNotes and copyReleaseInformation
// overwrite the cell, and cautionOfDuplicateUsage reads it from the list. The cell's line must
// exist already.
void enterReleaseCell(ReleaseList& list, GridCell cell, std::string_view typed, Workstation& station) {
    const std::string text = textToStore(cell.field, rTrimNulls(typed), station);
    storeReleaseCell(list.change(cell.line), cell.field, text);

    if (cell.field == ReleaseField::InputBy && !station.shop.variants.customerStyleNoReleaseCopy)
        copyInitialsAndNotes(list, cell.line, text);
    if (cell.field != ReleaseField::MaterialUsage) return;
    if (trimUpper(text).starts_with(copyInformationCommand))
        copyReleaseInformation(list, cell.line, text, station);
    else
        cautionOfDuplicateUsage(list, cell.line, station.prompter);
}

// The release numbers are checked over the whole list, the material usage only for the cell's own
// line.
void repeatReleaseCautions(const ReleaseList& list, GridCell cell, Workstation& station) {
    if (cell.field == ReleaseField::Number) warnOfForeignReleaseNumbers(list, station);
    if (cell.field == ReleaseField::MaterialUsage) cautionOfDuplicateUsage(list, cell.line, station.prompter);
}

} // namespace torvik
