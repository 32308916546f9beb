/*
 * Turns the text of preference lines into the fields of the shop's settings and of the drawing
 * settings. applyPreferences() lets the table fill fields first, then runs a reader for each group
 * of lines that needs more than a plain copy, and ends with what follows from other settings.
 * Values finds a line by the setting it holds, so the readers never handle raw line numbers except
 * for the job tracker's address. They all change one Settings object in place, so a later reader
 * sees what an earlier one left, and some values outlast a pass.
 */
#include "core/settings/settings_pass.h"

#include "core/files/file_access.h"
#include "core/lengths/length_entry.h"
#include "core/lengths/length_text.h"
#include "core/lines/dimension_rules.h"
#include "core/numbers/number_text.h"
#include "core/numbers/whole_numbers.h"
#include "core/settings/preference_table.h"
#include "core/shop.h"
#include "core/text/colors.h"
#include "core/text/text.h"

#include <algorithm>

namespace torvik {
namespace {

using S = Settings;

constexpr std::string_view companionJobCheckProgram = R"(C:\QUENRA\JOBCHECK.EXE)";
// Both limits count as allowed: 3 ft 8 in and 11 ft are kept, and a width outside them gives way
// to the built-in default.
constexpr Length narrowestBentWidthLimit = 3 * quartersPerFoot + 8 * quartersPerInch;
constexpr Length widestBentWidthLimit = 11 * quartersPerFoot;

/// The values of a file's lines, by the settings that they hold.
template <class Of>
struct Values {
    // A reference, not a copy, so a default that applyTable() writes on a line after this object
    // is made is still seen by the readers.
    const PreferenceFile& lines;

    std::string text(SettingName<Of> setting) const { return lines.value(preferenceLine(setting)); }
    std::string capitals(SettingName<Of> setting) const { return upperCase(text(setting)); }
    double number(SettingName<Of> setting) const { return leadingNumber(text(setting)); }
};

/// "S" and "S1" mean S:. Anything longer is taken for a path and stays.
std::string driveOf(const std::string& value) {
    if (value.empty()) return "C:";
    return value.size() <= 2 ? safeLeft(value, 1) + ":" : value;
}

// Unlike driveOf(), this keeps a blank value blank and drops all after the first letter: "s:\jobs"
// gives "S:".
std::string driveByFirstLetter(const std::string& value) {
    return value.empty() ? "" : upperCase(safeLeft(value, 1)) + ":";
}

void readDrives(S& s, const Values<S>& values, const Disk& disk) {
    const std::string system = values.text(&S::systemDrive);
    // driveOf() keeps anything longer than two characters, so "C:\" would stay whole and the
    // folder below would start with "C:\\QUENRA".
    s.systemDrive = system.size() == 3 && upperCase(system).starts_with("C:") ? "C:" : driveOf(system);
    // Each folder is built on the one before, so the drive must be settled first. The sort options
    // file is looked for in this folder too.
    s.systemFolder = s.systemDrive + R"(\QUENRA\SYSTEM\)";
    s.miscFolder = s.systemFolder + R"(misc\)";
    s.cadSystemFolder = s.systemFolder + R"(ACAD\)";
    s.reportFile = s.miscFolder + "TEMP.TXT";

    // The alternate drive wins over the preference line only when the shop asks for one and one
    // has been given.
    const bool alternate = s.askAlternateDataDrive && !s.alternateDataDrive.empty();
    s.dataDrive = alternate ? s.alternateDataDrive : driveOf(values.text(&S::dataDrive));
    // front() needs text, and both sources give it: the alternate was tested above and driveOf()
    // turns a blank into "C:". Local copies are on unless the line says N, but never for data on
    // drive C.
    s.localCopyMode = upperCase(s.dataDrive.front()) != 'C' && values.capitals(&S::localCopyMode) != "N";

    s.detailerDrive = driveByFirstLetter(values.text(&S::detailerDrive));
    s.zipWorkDrive = driveByFirstLetter(values.text(&S::zipWorkDrive));
    if (!driveExists(s.zipWorkDrive, disk)) s.zipWorkDrive.clear();
}

void readKeywords(S& s) {
    // The first four need the keyword text to match as a whole, so at most one of them is on. The
    // last two are looked for anywhere in it, so "DEBUGEDB REBUILDDATABASE" turns on both.
    s.eraseDuplicatesAtStart = s.keywords == "ERASEDUPLICATES";
    s.validCopyAtStart = s.keywords == "VALIDDATANDDETCOPYTOFOLDER";
    s.debugTrace = s.keywords == "DEBUGTRACE";
    s.debugJtm = s.keywords == "DEBUGJTM";
    s.debugEdb = contains(s.keywords, "DEBUGEDB");
    s.rebuildDatabase = contains(s.keywords, "REBUILDDATABASE");
}

void readPrintoutPresets(S& s, const Values<S>& values) {
    // One line chooses among four forms, so at most one of these flags is set; other text clears
    // them all.
    const std::string form = values.capitals(&S::detailingLandscape);
    s.detailingLandscape = form == "Y";
    s.detailingCutSheet = form == "C";
    s.detailing11x17 = form == "11X17";
    s.detailing85x14 = form == "85X14";
    // Read on the first pass only, so a change made during the session is not undone when the
    // preferences are applied again.
    if (!s.applied) s.hideWeights = values.capitals(&S::hideWeights) == "Y";
    s.estimatingListOffset = 10 * values.number(&S::estimatingListOffset);
}

void readReleaseDefaults(S& s, const Values<S>& values) {
    const std::string value = values.capitals(&S::releaseDefaults);
    s.releaseDefaults = value.starts_with('Y');
    // "Y G=60" turns the defaults on and gives grade "60". Without "G=" the grade stays as it was.
    if (const auto at = value.find("G="); at != std::string::npos)
        s.releaseDefaultGrade = trimNulls(value.substr(at + 2));
}

void readEntryRules(S& s, const Values<S>& values) {
    s.alternateBendSet = values.number(&S::alternateBendSet) == 2;
    // The L is taken out before the number is read, so that "L24" is read as "24".
    s.macroLapInput = wholeRoundedDown(replaceAll(values.capitals(&S::macroLapInput), "L", ""), s.macroLapInput);

    const double fraction = values.number(&S::qtyCalcFraction);
    // Blank is tested apart from the number, so an empty line gives 0.5 while a typed 0 stays 0. A
    // value over 1 also gives 0.5, and a negative one is raised to 0.
    const bool usable = !values.text(&S::qtyCalcFraction).empty() && fraction <= 1;
    s.qtyCalcFraction = usable ? std::max(fraction, 0.0) : 0.5;
}

/// Read as a typed length, so after the lines that say how lengths are typed. True when it is refused.
bool readMaxBentWidth(Shop& shop, const Values<S>& values) {
    S& s = shop.settings;
    ParsedLength width;
    if (const std::string typed = values.capitals(&S::maxBentWidth); !typed.empty()) {
        width = parseLen(typed, imperialUnits, shop);
        const bool sensible = width.value >= narrowestBentWidthLimit && width.value <= widestBentWidthLimit;
        // An unusable width falls back to the default of a fresh Settings, not to the width in use
        // before. A blank line never gets here and leaves the width alone.
        s.maxBentWidth = sensible ? width.value : S().maxBentWidth;
    }
    // Written from the width that was kept, so text and number agree even when the typed width was
    // turned down.
    s.maxBentWidthText = trimNulls(lenText(s.maxBentWidth, imperialUnits, shop));
    return width.refused;
}

void readDatabaseSwitches(S& s, const Values<S>& values) {
    // Going back to the files in mid-session would split the day's work between two stores.
    if (values.capitals(&S::edbUsing) == "EDBUSING") s.edbUsing = true;
    // A user's values from the database leave this line blank, so it counts only while no user is named.
    if (s.edbUserName.empty()) s.edbOneTimeCreate = values.capitals(&S::edbOneTimeCreate) == "XEDBONETIMECREATE";
    s.edbDualWrite = values.capitals(&S::edbDualWrite) == "EDBDUALWRITEMODE";
    s.edbReadFromFlatFiles = values.capitals(&S::edbReadFromFlatFiles) == "EDBREADFROMFLATFILES";
    // Needs both switches above to be settled. It only turns locking on; nothing here turns it off
    // again.
    if (s.edbUsing && !s.edbDualWrite) s.rivavivirLocking = true;
}

void readJobTracker(S& s, const Values<S>& values) {
    constexpr int keywordWidth = 10;
    // Only the first ten characters are compared, so text further along the line does not matter.
    // A tracker switched off for the session stays off whatever the line says.
    s.jobTrackerInUse =
        !s.jobTrackerSessionOff && sameText(safeLeft(values.text(&S::jobTrackerInUse), keywordWidth), "JTMUSING");
    // The address and the other tracker settings then keep what an earlier pass gave them.
    if (!s.jobTrackerInUse) return;

    // An address too long for the editor is typed in halves on the next two lines.
    const int line = preferenceLine(&S::jobTrackerUrl);
    s.jobTrackerUrl = values.lines.value(line);
    // The two halves count only when the main line is blank, and are joined with nothing between
    // them.
    if (s.jobTrackerUrl.empty()) s.jobTrackerUrl = values.lines.value(line + 1) + values.lines.value(line + 2);
    s.jobTrackerInit = sameText(safeLeft(values.text(&S::jobTrackerInit), keywordWidth), "JTMINIT");
    s.jobTrackerQrCodeOnStub = values.capitals(&S::jobTrackerQrCodeOnStub) == "JTMQRCODEONSTUB";
}

/// Takes one screen's options ("J-1" for no highlight, "JF3" for a shade) out of the row colour's line.
std::string takeRowOptions(std::string value, const std::string& screen, bool& highlightOff, int& shade) {
    if (contains(value, screen + "-1")) highlightOff = true;
    // The option is cut out so that its "-1" is not left to be read as part of the colour.
    value = replaceAll(value, screen + "-1", "");
    const auto at = value.find(screen + "F");
    if (at == std::string::npos) return value;
    // Takes at most two digits: for screen J, "JF3RED" yields "3R", which reads as 3, and "JF3" is
    // then removed to leave "RED".
    shade = leadingWholeNumber(value.substr(at + 2, 2));
    return replaceAll(value, screen + "F" + std::to_string(shade), "");
}

void readGridColours(S& s, const Values<S>& values) {
    // One line serves both flags: Y for white, B for black, anything else for neither.
    s.whiteGrid = values.capitals(&S::whiteGrid) == "Y";
    s.blackGrid = values.capitals(&S::whiteGrid) == "B";

    // Each call hands on what it did not use, and the colour is what remains. "J-1RF2-1" turns the
    // jobs highlight off, sets the releases shade to 2 and leaves "-1" as the colour. An empty
    // remainder means dark grey.
    std::string colour = values.capitals(&S::activeRowColour);
    colour = takeRowOptions(colour, "J", s.jobsRowHighlightOff, s.jobsRowShade);
    colour = trimNulls(takeRowOptions(colour, "R", s.releasesRowHighlightOff, s.releasesRowShade));
    if (colour.empty())
        s.activeRowColour = colorValue(80, 80, 80);
    else
        s.activeRowColour = colour == "-1" ? -1 : preferenceColour(colour);
}

// Runs after the readers because it works from finished settings. The last three rules force a
// flag on and never clear one.
void deriveSettings(S& s, const CustomerVariants& variants, const Disk& disk) {
    s.screenGridRows = std::clamp(s.screenGridRows, 25, 50);
    s.customerStyle101 = s.customerStyleNumber == 101;
    s.customerStyle102 = s.customerStyleNumber == 102;
    s.customerCodeTwenty = s.customerCode == 20;
    // The disk is asked only for company style 4, since the style is tested first.
    s.companionJobCheck = s.companyStyle == 4 && fileExists(companionJobCheckProgram, disk);
    s.dimensionLetterOrderValid = isDimLetterOrder(s.dimensionLetterOrder);
    if (!s.horizontalDimsAllowed) s.verticalDimensions = true;
    if (s.readOnlyForSession) s.readOnlyMode = true;
    if (variants.customerStyleEstimateSuffix) s.tagReleaseRenameLock = true;
}

} // namespace

PassOutcome applyPreferences(Shop& shop, const Disk& disk) {
    S& s = shop.settings;
    const Values<S> values{shop.preferences};
    PassOutcome outcome;
    // Comes before the readers because they rely on fields that none of them fills, such as the
    // keywords.
    outcome.preferencesDirty = applyTable(s, shop.preferences);
    readDrives(s, values, disk);
    readKeywords(s);
    readPrintoutPresets(s, values);
    readReleaseDefaults(s, values);
    readEntryRules(s, values);
    outcome.lengthRefused = readMaxBentWidth(shop, values);
    readDatabaseSwitches(s, values);
    readJobTracker(s, values);
    readGridColours(s, values);
    deriveSettings(s, shop.variants, disk);
    // Set last: readPrintoutPresets() tests it, and setting it sooner would skip the weights line
    // on the first pass.
    s.applied = true;
    return outcome;
}

void applyCadPreferences(CadSettings& cad, PreferenceFile& lines) {
    using C = CadSettings;
    const Values<C> values{lines};
    applyTable(cad, lines);

    const std::string folder = values.capitals(&C::drawingFolder);
    // A folder counts only if it has a colon, and so a drive; otherwise the built-in folder is
    // used.
    cad.drawingFolder = contains(folder, ':') ? folder : C().drawingFolder;
    cad.useIntelliCad = values.capitals(&C::useIntelliCad) != "Y";
    cad.scheduleColumnPercent = leadingNumber(replaceAll(values.text(&C::scheduleColumnPercent), "%", ""));
    if (!cad.runLabelStyle) cad.runLabelMode = 'N';

    // Once set, the factor belongs to the open drawing.
    if (!cad.applied || cad.textWidthFactor <= 0.1) {
        const double factor = values.number(&C::textWidthFactor);
        // A factor outside the range from 0.1 to 3 would distort the text, so 1 takes its place.
        cad.textWidthFactor = above(0.1, 3).hold(factor) ? factor : 1;
    }

    // One line holds a switch and a distance: "Y-0.5" turns the margin on and sets it to -0.5. The
    // number is read from the second character, and a positive one becomes 0.
    const std::string margin = lines.typedValue(preferenceLine(&C::smallScreenMargin));
    cad.smallScreenMargin = trimUpper(margin).starts_with('Y');
    cad.smallScreenMarginInches = std::min(leadingNumber(safeMid(margin, 2)), 0.0);
    cad.applied = true;
}

} // namespace torvik
