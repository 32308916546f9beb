/*
 * Puts a ready installation on disk for the benchmarks: the shop is set up first, then one release
 * is saved with its list, marked as last used and given an empty drawing. The prompter answers at
 * once, so its questions wait for no user.
 */
#include "installation.h"

#include "cad/dxf/built_in_cad.h"
#include "cad/dxf/empty_drawing.h"
#include "cad/session/drawing_files.h"
#include "cad/session/new_feature_notices.h"
#include "core/files/data_paths.h"
#include "core/files/file_names.h"
#include "core/files/last_used.h"
#include "core/install/load_shop.h"
#include "core/install/starter_installation.h"
#include "mixed_list.h"

namespace torvik {
namespace {

constexpr std::string_view releaseName = "1234-1";

struct UnseenProgress : Progress {
    bool advanceTo(int) override { return true; }
};

} // namespace

Answer AgreeablePrompter::ask(const Question& question) {
    // With no default, OkCancel gets Ok and every other set of buttons gets Yes.
    return question.defaultAnswer.value_or(question.buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes);
}

std::unique_ptr<Progress> AgreeablePrompter::startProgress(std::string_view, int) {
    return std::make_unique<UnseenProgress>();
}

Installation::Installation(LineNo lineCount) {
    installOnFirstStart(disk);
    // Until here the shop is only default-constructed, and the list and both paths below are made
    // from it.
    loadShop(workstation);
    newFeatureNotices(dxfExtension, workstation);

    header.job.jobNumber = "1234";
    header.job.jobName = "HARBOR TOWER";
    header.job.szIsh = "I";
    header.job.lenIm = "I";
    header.release.releaseNumber = releaseName;
    header.release.materialUsage = "ALL FLOORS";
    lines = mixedList(lineCount, shop);
    listPath = barListFilePath(releaseName, shop.settings);
    store.saveBarList(listPath, header, lines);
    writeLastUsed(LastUsed::DetailedRelease, releaseName, shop.settings, disk, prompter);

    const std::string drawing = DrawingFiles(releaseName, dxfExtension, shop, disk).path();
    // The folder comes first, since the drawing is written into it.
    disk.makeFolder(folderPart(drawing));
    disk.replace(drawing, emptyDxfDrawing());
}

} // namespace torvik
