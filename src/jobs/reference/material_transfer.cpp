/*
 * Carries the materials table to and from other computers by way of files on a drive. An import
 * collects the user's answers, merges into a copy of the editor's lines and only then replaces the
 * stored table. A copy to a drive is taken from the store, so the editor's changes must be saved
 * first. A copy from a drive replaces the whole table, with no merging, after the file has been
 * checked and the user has agreed twice. Failed copies in both directions go through one retry
 * loop.
 */
#include "jobs/reference/material_transfer.h"

#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/files/data_paths.h"
#include "core/files/data_store.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/files/shared_file.h"
#include "core/files/shop_tables.h"
#include "core/numbers/whole_numbers.h"
#include "core/records/record_codec.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/workstation.h"
#include "jobs/reference/material_editor.h"
#include "jobs/reference/material_merge.h"

#include <fmt/core.h>

#include <algorithm>

namespace torvik {
namespace {

constexpr const char* importTitle = "Import and Merge Materials File";
constexpr std::size_t duplicatesListed = 10;
constexpr std::size_t fewestLinesInCopy = 20;

bool confirms(const std::string& title, const std::string& text, Icon icon, Prompter& prompter) {
    return prompter.askYes({title, text, icon, Buttons::YesNo, Answer::No, Asked::Always});
}

std::string materialsFileName(const Settings& settings) {
    return fileNamePart(materialsFilePath(settings));
}

std::string described(const MaterialRecord& line) {
    return "Category = " + line.category.trimmed() + "  Size Mode = " + line.ish.trimmed() +
           "  Short Name = " + line.mat6.trimmed();
}

/// Empty when there is nothing to import.
std::vector<MaterialRecord> askForImportedLines(Workstation& station) {
    // A blank path, a missing file, a refusal and a file without records all end in an empty list,
    // so the caller needs only one test. The messages that tell these cases apart are given here.
    Prompter& prompter = station.prompter;
    const std::string path = prompter.inputOrEmpty(
        {importTitle,
         "This will import and merge a temporary Material file with\n\nyour current Quenra master Material file.\n\n",
         "A:" + materialsFileName(station.shop.settings), Asked::ByCommand});
    if (isBlank(path)) return {};

    prompter.tell({importTitle, "Insert USB Flash Drive or device FROM which Material File will be imported"});
    if (!fileExists(path, station.disk)) {
        prompter.playErrorSound();
        prompter.tell({importTitle, "Material File Not Found: " + path, Icon::Error});
        return {};
    }
    if (!confirms(importTitle, "Are you SURE", Icon::Question, prompter)) return {};

    std::vector<MaterialRecord> lines = decodeRecords<MaterialRecord>(station.disk.read(path));
    if (lines.empty()) prompter.tell({importTitle, "Material File Empty: " + path});
    return lines;
}

/// Nothing when the user gives up.
std::optional<MaterialDuplicates> askAboutDuplicates(const std::vector<const MaterialRecord*>& duplicates,
                                                     Prompter& prompter) {
    // With TreatAsNew each named line takes the path for new lines, even one whose material an
    // earlier imported line has just added.
    if (duplicates.empty()) return MaterialDuplicates::TreatAsNew;

    std::string report = fmt::format(
        "Duplicate Lines Found! Total Duplicated Lines = {}. These are a FEW OF duplicates:\n\n", duplicates.size());
    // The total above counts all pairs, but the list stops at ten: 37 duplicates show ten lines,
    // and 4 show four. The minimum also keeps first() within the span.
    for (const MaterialRecord* line : std::span(duplicates).first(std::min(duplicates.size(), duplicatesListed)))
        report += described(*line) + "\n";
    if (!confirms(importTitle, report + "\n\nAre you sure you want to continue?", Icon::Question, prompter))
        return std::nullopt;

    const InputRequest request{importTitle,
                               "Enter your choice below for handling duplicates (1 to 4).\n\n"
                               "1) Your MASTER Material file has precedence. Ignore Duplicates from Import file.\n\n"
                               "2) The IMPORT Material file has precedence. Erase Duplicates from Master file "
                               "(careful).\n\n"
                               "3) Import ALL duplicates. You will Manually Delete duplicates later.\n\n"
                               "4) You changed your mind. CANCEL this procedure now.\n\n",
                               "1", Asked::ByCommand};
    InputRequest asked = request;
    // Each repeat is built from the first request and not from the last one, so the notices about
    // wrong answers do not pile up in the text.
    while (true) {
        const std::string typed = prompter.inputOrEmpty(asked);
        const int choice = leadingWholeNumber(typed);
        if (choice == 4) return std::nullopt;
        // The menu numbers 1 to 3 are the values of KeepOwn, TakeImported and KeepBoth, so the
        // menu text and the enum have to change together.
        if (choice >= 1 && choice <= 3) return static_cast<MaterialDuplicates>(choice);
        prompter.playErrorSound();
        asked = askedAgain(request, noneOfChoices("1, 2, 3 or 4", trimNulls(typed)));
    }
}

/// Asks about each new line, unless the user wants them all when the first is added.
NewMaterialDecision askAboutNewLines(Prompter& prompter) {
    // `wantsAll` has three states: empty until a line has been accepted, then true to take all the
    // rest, or false to go on asking line by line. It lives in the closure, so one decision object
    // must serve the whole merge; the prompter is held by reference and must outlive it.
    return [&prompter, wantsAll = std::optional<bool>()](const MaterialRecord& line, bool joinsItsKind) mutable {
        if (wantsAll.value_or(false)) return true;
        if (!confirms(importTitle, "New import item: " + described(line) + "\n\nDo you want to add this item?",
                      Icon::None, prompter))
            return false;
        // This is asked once at most. A declined line returns before it, so the question comes
        // with the first line accepted.
        if (!wantsAll) wantsAll = confirms(importTitle, "Import ALL new items without asking?", Icon::None, prompter);
        if (joinsItsKind && !*wantsAll) {
            prompter.playNoticeSound();
            prompter.tell({importTitle, "New import item was just added: " + described(line) + "\n"});
        }
        return true;
    };
}

std::string askDriveLetter(const std::string& title, Prompter& prompter) {
    const InputRequest request{title, "Enter the USB Flash Drive or device drive letter, example: F", "F",
                               Asked::ByCommand};
    // Only the first character is kept, so an answer such as "f:" gives F.
    return safeLeft(trimUpper(prompter.inputOrEmpty(request)), 1);
}

/// Empty, which no file is called, when there is no such drive.
std::string driveCopyPath(const std::string& letter, Workstation& station) {
    return driveExists(letter, station.disk) ? letter + ":\\" + materialsFileName(station.shop.settings) : "";
}

/// Tries as often as the user wants. False when it never worked.
bool copyWithRetries(const std::function<void()>& copy, Prompter& prompter) {
    while (true) {
        try {
            copy();
            return true;
        } catch (const QuitRequested&) {
            // A request to quit goes on to the caller and does not end in the question about
            // retrying.
            throw;
        } catch (const Error&) {
            if (prompter.ask({"File Copy Error - Please check USB Flash Drive",
                              "Error during file copy - maybe USB Flash Drive is full?", Icon::None,
                              Buttons::RetryCancel}) != Answer::Retry)
                return false;
        }
    }
}

/// Empty for a copy that is too short or has no material among the lines that would be loaded.
std::vector<MaterialRecord> linesOfDriveCopy(std::string_view path, const Disk& disk) {
    std::vector<MaterialRecord> lines = decodeRecords<MaterialRecord>(disk.read(path));
    // The copy is only ever shortened here, never padded. Doing it before the check below means
    // that a name beyond the table's limit cannot make an otherwise blank copy count as used.
    lines.resize(std::min(lines.size(), materialLineCount));
    const bool unused = std::ranges::all_of(lines, [](const MaterialRecord& line) { return line.mat6.blank(); });
    // A copy of 19 lines is refused even when it has names; one of 20 lines needs a single name to
    // pass.
    if (unused || lines.size() < fewestLinesInCopy) lines.clear();
    return lines;
}

} // namespace

bool importAndMergeMaterials(MaterialEditor& editor, Workstation& station) {
    Prompter& prompter = station.prompter;
    const std::vector<MaterialRecord> imported = askForImportedLines(station);
    if (imported.empty()) return false;
    // The pointers refer to the editor's own lines, which do not change before replaceTable().
    const auto duplicates = askAboutDuplicates(duplicateMaterials(editor.lines(), imported), prompter);
    if (!duplicates) return false;

    // The merge gets a copy of the lines, so the editor keeps its table while the user is being
    // asked about new ones.
    const MergedMaterials merged = mergeMaterials(editor.lines(), imported, *duplicates, askAboutNewLines(prompter));
    // The questions can take a while, so what other workstations have saved meanwhile is brought
    // in just before the table is stored.
    editor.replaceTable(editor.withOthersChanges(merged.table));
    editor.save();
    if (merged.withoutRoom > 0) {
        prompter.playErrorSound();
        prompter.tell({importTitle,
                       fmt::format("The Material File is full. Lines not imported: {}", merged.withoutRoom),
                       Icon::Warning});
    } else {
        prompter.playNoticeSound();
        editor.tellStored({importTitle, "Material File has been Successfully Imported/Merged"});
    }
    return true;
}

void copyMaterialsToDrive(MaterialEditor& editor, Workstation& station) {
    Prompter& prompter = station.prompter;
    // The copy below reads the stored table and not the editor's lines, so edits that are still
    // unsaved would be missing from it.
    editor.saveIfChanged();
    const std::string letter = askDriveLetter("Copy Materials File to Drive", prompter);
    if (!confirms("Copy Material File TO USB Flash Drive or Device", "Are you SURE", Icon::Question, prompter)) return;
    prompter.tell({"", "Insert USB Flash Drive or device TO which Material File will be Copied"});

    // Path and table are worked out inside the copy, so each retry looks for the drive again and
    // finds one that was plugged in after the first failure.
    const auto copy = [&] {
        const std::string bytes = encodeRecords<MaterialRecord>(station.store.loadMaterialLines());
        replaceFile(driveCopyPath(letter, station), bytes, station.disk);
    };
    if (copyWithRetries(copy, prompter))
        prompter.tell({"File Successfully Saved To USB Flash Drive/Device",
                       "Material File Has Been Copied TO USB Flash Drive/Device"});
}

bool copyMaterialsFromDrive(MaterialEditor& editor, Workstation& station) {
    Prompter& prompter = station.prompter;
    const std::string letter = askDriveLetter("Copy Materials File FROM Drive", prompter);
    const std::string path = driveCopyPath(letter, station);
    if (!fileExists(path, station.disk)) {
        prompter.playErrorSound();
        prompter.tell({"", "Material File Not Found On Drive " + letter + ":"});
        return false;
    }
    const Message isEmpty{"", "Material File Empty On Drive " + letter + ":"};
    // This first reading only spares the user the questions when the copy is of no use; its lines
    // are not kept.
    if (linesOfDriveCopy(path, station.disk).empty()) {
        prompter.tell(isEmpty);
        return false;
    }
    if (!confirms("Copy Material File FROM USB Flash Drive", "Are you SURE", Icon::Question, prompter) ||
        !confirms("Copy Material File From USB Flash Drive", "Are you SURE you are SURE", Icon::Question, prompter))
        return false;
    prompter.tell({"", "Insert USB Flash Drive FROM which Material File will be Copied"});

    // It is read again, since another drive may have been put in by now.
    std::vector<MaterialRecord> lines;
    // Reading and storing are retried together. An unusable copy raises no error here: it leaves
    // the table alone and ends the loop, which is why `lines` is tested again afterwards.
    const auto copy = [&] {
        lines = linesOfDriveCopy(path, station.disk);
        if (!lines.empty()) editor.replaceTable(lines);
    };
    if (!copyWithRetries(copy, prompter)) return false;
    if (lines.empty()) {
        prompter.tell(isEmpty);
        return false;
    }
    editor.tellStored({"", "Material File Copied FROM USB Flash Drive"});
    // The loaded lines may lack long names; save() fills these in and stores the table again if
    // that changed anything.
    editor.save();
    return true;
}

} // namespace torvik
