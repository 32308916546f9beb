#include "core/settings/preferences.h"

#include "core/dates/calendar.h"
#include "core/doors/clock.h"
#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/files/data_store.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/files/shared_file.h"
#include "core/files/text_file.h"
#include "core/numbers/number_text.h"
#include "core/settings/data_drive.h"
#include "core/settings/preference_table.h"
#include "core/settings/settings_pass.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/text/text_lines.h"
#include "core/workstation.h"

#include <algorithm>

namespace torvik {
namespace {

constexpr int daysBetweenBackups = 30;

Error missingPreferences(std::string_view path) {
    return {path, "the preferences are missing. Is the network drive connected?"};
}

/// The preferences have their own rules for when the archive is used, so the caller says.
SharedFile suiteFile(Workstation& workstation, bool zipped) {
    Settings access;
    access.zipSpeedup = zipped;
    return {preferencesPath("PARMS.TXT", workstation.disk), access, workstation.disk, workstation.prompter};
}

/// True when a queued template was taken in.
bool mergeSuiteQueue(Workstation& workstation) {
    Disk& disk = workstation.disk;
    const std::string path = preferencesPath("PARMS.que", disk);
    const auto queue = readFileBytes(path, disk);
    if (!queue) return false;
    if (workstation.shop.preferences.mergeQueue(*queue)) savePreferences(workstation);
    renameFileIfPresent(path, preferencesPath("PARMS.quf", disk), disk);
    return true;
}

std::vector<std::string> wholeLines(const PreferenceFile& preferences) {
    std::vector<std::string> lines;
    for (int number = 1; number <= preferences.lineCount(); ++number) lines.push_back(preferences.line(number));
    return lines;
}

/// The prompts of a taken-in template reach the other programs that read them from the database.
void storePrompts(Workstation& workstation) {
    workstation.store.savePreferencePrompts(wholeLines(workstation.shop.preferences));
}

/// Applies the lines, offering another data drive when that is due. True when a line was corrected.
bool applyAndAsk(Workstation& workstation) {
    Settings& settings = workstation.shop.settings;
    const PassOutcome outcome = applyPreferences(workstation.shop, workstation.disk);
    if (outcome.lengthRefused) workstation.prompter.playErrorSound();

    if (settings.askAlternateDataDrive && !settings.alternateDriveAsked) {
        settings.alternateDriveAsked = true;
        if (const auto drive = askForAlternateDataDrive(workstation)) {
            settings.alternateDataDrive = *drive;
            applyPreferences(workstation.shop, workstation.disk);
        }
    }
    return outcome.preferencesDirty;
}

RecutRules loadRecutRules(const Settings& settings, const Disk& disk) {
    RecutRules rules;
    if (settings.recutMode) {
        std::ranges::copy(readLinesPadded(settings.miscFolder + "recut.TXT", rules.texts.size() - 1, disk),
                          rules.texts.begin() + 1);
    }
    return rules;
}

bool maySave(const Shop& shop) {
    const Settings& settings = shop.settings;
    if (shop.variants.customerStyleSpacingQuarter && contains(settings.tagSaveDocument, "TAGSSAVEDOC")) return false;
    // Lines that were never loaded must not replace the file that the whole shop shares.
    return !preferenceText(shop, &Settings::systemDrive).empty();
}

/// The drawings follow the data to the drive that was chosen for this session.
void moveDrawingsToAlternateDrive(CadSettings& cad, const std::string& drive, Prompter& prompter) {
    if (drive.empty() || sameText(drive, safeLeft(cad.drawingFolder, 2))) return;
    cad.drawingFolder.replace(0, 2, drive);
    if (cad.drawingDriveNoticeShown) return;

    cad.drawingDriveNoticeShown = true;
    prompter.playNoticeSound();
    prompter.tell({"CAD DRAWING PATH DRIVE CHANGED TO " + drive,
                   "For the duration of this Torvik session,\n\nthe Cad Drawing path\n\nis temporarily changed to " +
                       cad.drawingFolder});
}

} // namespace

PreferenceValue::PreferenceValue(bool on) : text(on ? "Y" : "N") {}
PreferenceValue::PreferenceValue(int number) : text(std::to_string(number)) {}
PreferenceValue::PreferenceValue(double number) : text(numberText(number)) {}

std::string preferencesDrive(const Disk& disk) {
    const std::string named = trimNulls(readLinesPadded(R"(C:\QUENRA\SYSTEM\PARMSDRV.TXT)", 1, disk).front());
    return named.empty() ? "C:" : named;
}

std::string preferencesPath(std::string_view fileName, const Disk& disk) {
    return preferencesDrive(disk).append(R"(\QUENRA\SYSTEM\)").append(fileName);
}

void loadPreferences(Workstation& workstation) {
    Shop& shop = workstation.shop;
    if (const auto lines = workstation.store.loadPreferenceLines(shop.settings.edbUserName)) {
        shop.preferences = PreferenceFile(suitePreferenceLineCount, textFromLines(*lines));
    } else {
        const SharedFile file = suiteFile(workstation, shop.settings.zipSpeedup && !shop.settings.zipWorkDrive.empty());
        const auto contents = file.read();
        if (!contents) throw missingPreferences(file.path());
        shop.preferences = PreferenceFile(suitePreferenceLineCount, *contents);
    }
    const bool merged = mergeSuiteQueue(workstation);
    const bool corrected = applyAndAsk(workstation);
    if (merged) storePrompts(workstation);
    shop.recutRules = loadRecutRules(shop.settings, workstation.disk);
    if (corrected && !shop.settings.edbInUse()) savePreferences(workstation);
}

void savePreferences(Workstation& workstation) {
    if (!maySave(workstation.shop)) return;
    Disk& disk = workstation.disk;
    const Shop& shop = workstation.shop;
    // The database keeps values by user; without a user name they stay in the file, or a change of setup would be
    // lost.
    if (workstation.store.savePreferenceValues(shop.settings.edbUserName, wholeLines(shop.preferences))) return;
    // The save that switches the speed-up on renews the archive too, or one left from earlier would be read back.
    const bool zipped = shop.settings.zipSpeedup || sameText(preferenceText(shop, &Settings::zipSpeedup), "Y");
    const SharedFile file = suiteFile(workstation, zipped);
    const std::string contents = shop.preferences.text();

    // Start-up reads the plain file, since only then does it learn of the archive.
    disk.replace(file.path(), contents);
    if (file.zipped()) file.write(contents);

    const std::string backupPath = preferencesPath("PARMS.BAK", disk);
    const auto backup = disk.info(backupPath);
    if (!backup || daysBetween(backup->modified, workstation.clock.now()) > daysBetweenBackups)
        disk.copy(file.path(), backupPath);
}

void reapplyPreferences(Workstation& workstation) {
    applyAndAsk(workstation);
}

void loadCadPreferences(Workstation& workstation) {
    Shop& shop = workstation.shop;
    Disk& disk = workstation.disk;
    const std::string path = preferencesPath("PARMSCAD.TXT", disk);
    const auto contents = readFileBytes(path, disk);
    // Blank lines taken from a drive that has dropped out would be saved over the shop's once it is back.
    if (!contents && !folderExists(folderPart(path), disk)) throw missingPreferences(path);
    shop.cadPreferences = PreferenceFile(cadPreferenceLineCount, contents.value_or(""));

    // Unlike the suite's queue this one stays, and is taken in at every load.
    if (const auto queue = readFileBytes(preferencesPath("PARMSCAD.que", disk), disk)) {
        shop.cadPreferences.mergeQueue(*queue);
        if (contents != shop.cadPreferences.text()) saveCadPreferences(workstation);
    }

    applyCadPreferences(shop.cad, shop.cadPreferences);
    moveDrawingsToAlternateDrive(shop.cad, shop.settings.alternateDataDrive, workstation.prompter);
    ensureFolder(shop.cad.drawingFolder, disk);
}

void saveCadPreferences(Workstation& workstation) {
    workstation.disk.replace(preferencesPath("PARMSCAD.TXT", workstation.disk), workstation.shop.cadPreferences.text());
}

void writePreference(Shop& shop, SettingName<Settings> setting, const PreferenceValue& value) {
    shop.preferences.setValue(preferenceLine(setting), value.text);
}

void writePreference(Shop& shop, SettingName<CadSettings> setting, const PreferenceValue& value) {
    shop.cadPreferences.setValue(preferenceLine(setting), value.text);
}

void changePreference(Workstation& workstation, SettingName<Settings> setting, const PreferenceValue& value) {
    writePreference(workstation.shop, setting, value);
    savePreferences(workstation);
    loadPreferences(workstation);
}

void changePreference(Workstation& workstation, SettingName<CadSettings> setting, const PreferenceValue& value) {
    writePreference(workstation.shop, setting, value);
    saveCadPreferences(workstation);
    loadCadPreferences(workstation);
}

void storePreference(Workstation& workstation, SettingName<Settings> setting, const PreferenceValue& value) {
    writePreference(workstation.shop, setting, value);
    savePreferences(workstation);
    reapplyPreferences(workstation);
}

std::string preferenceText(const Shop& shop, SettingName<Settings> setting) {
    return shop.preferences.value(preferenceLine(setting));
}

void normaliseBupsFile(Disk& disk) {
    constexpr int lineCount = 200;
    constexpr int lineWidth = 40;
    const std::string path = preferencesPath("bupS.TXT", disk);
    const auto contents = readFileBytes(path, disk);
    std::vector<std::string> lines = textLines(contents.value_or(""));
    lines.resize(lineCount);
    if (contents) {
        for (std::string& line : lines) line = fitWidth(line, lineWidth);
    }
    if (const std::string normal = textFromLines(lines); contents != normal) disk.replace(path, normal);
}

} // namespace torvik
