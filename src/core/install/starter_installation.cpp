/*
 * Sets up a first installation under one root folder: first the folders, then the files, which
 * starterFiles prepares in memory. SYSTEM\PARMS.TXT is both the sign of a finished installation
 * and the last file written, so the list's order matters. The two preference files are made from
 * tables that pair a setting with its starting value.
 */
#include "core/install/starter_installation.h"

#include "core/doors/disk.h"
#include "core/files/file_access.h"
#include "core/files/starter_data.h"
#include "core/install/built_in_files.h"
#include "core/settings/preference_prompts.h"
#include "core/settings/preference_table.h"
#include "core/text/text.h"
#include "core/text/text_lines.h"

namespace torvik {
namespace {

// Folders that receive a starter file need no entry here, because writing a file makes its folder.
// DATA\MACROS, for one, comes with its DEFAULT file.
constexpr std::string_view starterFolders[] = {
    R"(SYSTEM\misc)",
    R"(SYSTEM\misc\bendswmf)", // where the shop keeps its bend pictures, which the Bendtypes screen lists
    R"(SYSTEM\ACAD)",           R"(DATA\BARLISTS)", R"(DATA\REL)", R"(DATA\MATERIAL)", R"(DATA\BENDING)",
    R"(DATA\CADDWGS\DWGPROTO)", // where the shop keeps its prototype drawings
};

// S is Settings or CadSettings, which lets preferencesWith serve both tables.
template <class S>
struct StarterValue {
    SettingName<S> setting;
    std::string_view value;
};

constexpr StarterValue<Settings> suiteValues[] = {
    {&Settings::systemDrive, "C:"},
    {&Settings::dataDrive, "C:"},
    {&Settings::fractionHalfMark, "189"},
    {&Settings::fractionQuarterMark, "188"},
    {&Settings::fractionThreeQuarterMark, "190"},
    {&Settings::hookDefaults, "Y"},
    {&Settings::pictureFontName, "Courier"},
    {&Settings::pictureFontSize, "12"},
    {&Settings::printoutFontName, "Courier"},
    {&Settings::verticalDimensions, "Y"},
    {&Settings::textPrintFontName, "Courier"},
    {&Settings::textPrintFontSize, "9.75"},
    {&Settings::autosaveMinutes, "5"},
    {&Settings::bendPictureStep, "100"},
    {&Settings::defaultSizeMode, "I"},
    {&Settings::defaultLengthMode, "I"},
    {&Settings::horizontalDimsAllowed, "Y"},
    {&Settings::genericPictureLetters, "Y"},
};

constexpr StarterValue<CadSettings> cadValues[] = {
    {&CadSettings::drawingFolder, R"(C:\QUENRA\DATA\CADDWGS\)"},
    {&CadSettings::fractionQuarterGlyph, "188"},
    {&CadSettings::fractionHalfGlyph, "189"},
    {&CadSettings::fractionThreeQuarterGlyph, "190"},
    {&CadSettings::saveDrawingWithList, "Y"},
    {&CadSettings::runLabelSingle, "Y"},
    {&CadSettings::outlineLayer, "REBAR-OUTLINES"},
    {&CadSettings::calloutLayer, "REBAR-TEXT"},
    {&CadSettings::barLayer, "REBAR-BAR"},
};

// Works on its own copy of the prompted file. Settings without a starter value keep the line that
// the prompted file gave them.
std::string preferencesWith(PreferenceFile lines, const auto& values) {
    for (const auto& starter : values) lines.setValue(preferenceLine(starter.setting), starter.value);
    return lines.text();
}

// The detour through lines ends each line with CR LF, as in the files that writeLines makes.
std::string builtInText(std::string_view name) {
    return textFromLines(textLines(builtInFile(name)));
}

// The order of this list is the order of writing. The notice markers are SYSTEM\ACAD\mx1 to mx16,
// except for mx6, which lies in SYSTEM\misc; their content equals what writeMarkerFile leaves.
std::vector<StarterDataFile> starterFiles() {
    std::vector<StarterDataFile> files = starterDataFiles();
    files.push_back({R"(DATA\MACROS\DEFAULT)", builtInText("DEFAULT")});
    files.push_back({R"(SYSTEM\misc\QNRMANUA.TXT)", builtInText("QNRMANUA.TXT")});
    files.push_back({R"(SYSTEM\misc\comp.TXT)", builtInText("comp.txt")});
    files.push_back({R"(SYSTEM\pix\LABELS.TXT)", builtInText("picture_labels.txt")});

    // To a new installation no feature is new, so each one-time notice counts as shown.
    for (int notice = 1; notice <= 16; ++notice)
        files.push_back(
            {(notice == 6 ? R"(SYSTEM\misc\mx)" : R"(SYSTEM\ACAD\mx)") + std::to_string(notice), "text\r\n"});

    files.push_back({R"(SYSTEM\PARMSCAD.TXT)", preferencesWith(promptedCadPreferences(), cadValues)});
    // Last, because it marks the installation as done: an interrupted one is finished by the next start.
    files.push_back({R"(SYSTEM\PARMS.TXT)", preferencesWith(promptedSuitePreferences(), suiteValues)});
    return files;
}

} // namespace

bool installOnFirstStart(Disk& disk) {
    const std::string root = R"(C:\QUENRA\)";
    // Both conditions must hold: the preferences drive is C:, in either spelling, and no
    // preferences file is there. With a drive of D: the disk is not even asked for the file.
    if (!sameAsAny(preferencesDrive(disk), {"C:", R"(C:\)"}) || disk.info(root + R"(SYSTEM\PARMS.TXT)")) return false;

    for (const std::string_view folder : starterFolders) disk.makeFolder(root + std::string(folder));
    for (const StarterDataFile& file : starterFiles()) {
        // Checked file by file, so a start that finishes an interrupted installation adds just
        // what is still absent and leaves the rest as it is.
        if (!disk.info(root + file.path)) writeFileBytes(root + file.path, file.bytes, disk);
    }
    return true;
}

} // namespace torvik
