/*
 * Works out where drawings are kept from the CAD settings, and reads the same folder lines
 * straight from the preference file for callers that need them unprocessed. It also shows the
 * optional status message.
 */
#include "core/settings/drawing_folders.h"

#include "core/doors/prompter.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/files/release_names.h"
#include "core/settings/preference_table.h"
#include "core/shop.h"
#include "core/text/text.h"

namespace torvik {

std::string drawingFolderFor(std::string_view drawingName, const Shop& shop, Disk& disk) {
    const std::string release = replaceAll(trimUpper(drawingName), ".DWG", "");
    // A name without a dash is not split into job and release, so its drawing stays in the main
    // folder.
    if (!shop.cad.jobSubfolders || !contains(release, '-')) return shop.cad.drawingFolder;

    const std::string job = jobNumberFromReleaseName(release, shop.settings);
    // This test comes before the job number is used as a folder name, so a rejected one creates
    // nothing on disk.
    if (!isPlainName(job)) return shop.cad.drawingFolder;
    const std::string folder = pathOfName(shop.cad.drawingFolder, job, "\\");
    ensureFolder(folder, disk);
    return folder;
}

std::string drawingLibraryFolder(const CadSettings& cad) {
    // The name is joined straight on, so the drawing folder has to end in a backslash.
    return cad.drawingFolder + R"(DWGLIBRARY\)";
}

CadFolderPreferences readCadFolderPreferences(const Disk& disk) {
    const PreferenceFile lines(cadPreferenceLineCount,
                               readFileBytes(preferencesPath("PARMSCAD.TXT", disk), disk).value_or(""));
    return {upperCase(lines.value(preferenceLine(&CadSettings::drawingFolder))),
            upperCase(lines.value(preferenceLine(&CadSettings::jobSubfolders))).starts_with('Y')};
}

void cadStatusNotice(std::string_view text, const CadSettings& cad, Prompter& prompter) {
    if (!cad.cadStatusNotices) return;
    prompter.playNoticeSound();
    prompter.showTimedMessage(text, 0.3);
}

} // namespace torvik
