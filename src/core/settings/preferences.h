#pragma once

#include <string>
#include <string_view>
#include <variant>

// Loading, changing and saving PARMS.TXT and PARMSCAD.TXT. A setting is named by its member:
//
//     changePreference(workstation, &Settings::materialsList, true);
namespace torvik {

class Disk;
struct CadSettings;
struct Settings;
struct Shop;
struct Workstation;

/// A setting of `Settings` or `CadSettings` that one line holds.
template <class S>
using SettingName = std::variant<bool S::*, char S::*, int S::*, double S::*, std::string S::*>;

/// A value as it is written on a line: "Y" or "N", a plain number, or a text.
struct PreferenceValue {
    PreferenceValue(bool on);
    PreferenceValue(int number);
    PreferenceValue(double number);
    PreferenceValue(const char* typed) : text(typed) {}
    PreferenceValue(std::string typed) : text(std::move(typed)) {}

    std::string text;
};

/// The drive that holds both files: the one that PARMSDRV.TXT names, else C:.
std::string preferencesDrive(const Disk& disk);
/// The path of a file in the system folder of that drive.
std::string preferencesPath(std::string_view fileName, const Disk& disk);

/// Reads PARMS.TXT, takes in a queued template, applies the lines and saves what that corrected. The prompts of a
/// template that was taken in also go to the store.
void loadPreferences(Workstation& workstation);
/// Writes the lines and keeps a monthly backup. Nothing is written while line 1 is blank.
void savePreferences(Workstation& workstation);
/// Sets every setting again from the lines in memory.
void reapplyPreferences(Workstation& workstation);

/// Reads PARMSCAD.TXT, takes in a queued template, applies the lines and makes the drawing folder.
void loadCadPreferences(Workstation& workstation);
void saveCadPreferences(Workstation& workstation);

/// Writes a setting's line in memory. The setting follows at the next application.
void writePreference(Shop& shop, SettingName<Settings> setting, const PreferenceValue& value);
void writePreference(Shop& shop, SettingName<CadSettings> setting, const PreferenceValue& value);

/// Writes the line, saves the file and loads it again: for a command that flips one setting.
void changePreference(Workstation& workstation, SettingName<Settings> setting, const PreferenceValue& value);
void changePreference(Workstation& workstation, SettingName<CadSettings> setting, const PreferenceValue& value);

/// Writes the line, saves the file and applies the lines in memory: for a remembered answer.
void storePreference(Workstation& workstation, SettingName<Settings> setting, const PreferenceValue& value);

/// What stands on a setting's line, for a rule that tells a blank line from "N".
std::string preferenceText(const Shop& shop, SettingName<Settings> setting);

/// Keeps bupS.TXT, which belongs to another program of the suite, at 200 lines of 40 characters.
void normaliseBupsFile(Disk& disk);

} // namespace torvik
