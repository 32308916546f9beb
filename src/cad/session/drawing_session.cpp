/*
 * Holds the connection to the CAD program and one open drawing, and takes that drawing from
 * opening through saving to closing. open() connects, makes a missing drawing, keeps the opening
 * copy and only then takes the drawing over; the saving calls work on it until a close lets it go.
 * Opening and saving turn an Error into a message and a return value, so callers act on the
 * result. Read-only mode skips the saves and backups. The file paths outlive the closed drawing,
 * because the backups are copied after it is closed.
 */
#include "cad/session/drawing_session.h"

#include "cad/adapter/texts.h"
#include "cad/session/prototype.h"
#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/file_names.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/workstation.h"

namespace torvik {
namespace {

constexpr int connectionTries = 6;
constexpr int focusTries = 4;
constexpr double noticeSeconds = 0.4;
constexpr double usualWindowWidth = 750;
constexpr int architecturalUnits = 4;

/// A copy that cannot be made is told of, but keeps nobody from opening or leaving a release.
template <class Copying>
void tryBackup(const Copying& copy, Prompter& prompter) {
    // Only Error is caught here; any other exception still reaches the caller.
    try {
        copy();
    } catch (const Error& error) {
        prompter.tell({"Drawing Backup NOT Made", error.what(), Icon::Warning});
    }
}

} // namespace

bool DrawingSession::cadConnectIfNeeded() {
    if (connected_) return true;
    Prompter& prompter = station_.prompter;
    prompter.playNoticeSound();
    prompter.showTimedMessage("Starting " + std::string(cad_.name()), noticeSeconds);

    std::string failure;
    // Failures are kept quiet while tries remain; after the sixth the user sees the last one.
    for (int tries = 0; tries < connectionTries && !connected_; ++tries) {
        try {
            cad_.connect();
            connected_ = true;
        } catch (const Error& error) {
            failure = error.what();
        }
    }
    if (!connected_) {
        prompter.tell({"", failure});
        prompter.tell({"", "Must Terminate Torvik.\nIf you repeatedly get this error,\n"
                           "please call your Torvik supplier for assistance."});
        return false;
    }
    cad_.setVisible(true);
    return true;
}

bool DrawingSession::cadSetFocus() {
    for (int tries = 0; tries < focusTries; ++tries)
        if (cad_.activate()) return true;
    return false;
}

void DrawingSession::quit() {
    // The drawing is let go, unsaved, while the CAD program it came from is still running.
    drawing_.reset();
    if (connected_) cad_.quit();
}

DrawingOpened DrawingSession::open(std::string_view release, OpeningCopy copy) {
    if (!cadConnectIfNeeded()) return DrawingOpened::MustExit;
    // Declared outside the try so that the handler can look for backup copies. It stays empty when
    // the paths themselves could not be worked out.
    std::optional<DrawingFiles> found;
    bool existed = false;
    try {
        const DrawingFiles& files = found.emplace(filesOf(release));
        // Opening the same release again keeps the drawing as it is, with whatever is unsaved in
        // it, and makes no new opening copy.
        if (drawing_ && sameText(drawing_->path(), files.path())) return DrawingOpened::Yes;
        // Caught below, so the user is told and the other drawing stays open.
        if (drawing_) throw Error(drawing_->path(), "this drawing is still open");

        existed = station_.disk.info(files.path()).has_value();
        if (!existed)
            if (const DrawingOpened made = createMissing(release, files); made != DrawingOpened::Yes) return made;
        std::unique_ptr<Drawing> opened = cad_.open(files.path(), readOnlyMode());
        // Only now is the file known to be sound: a damaged one must not take the place of the last good copy.
        if (existed && copy == OpeningCopy::Keep && !readOnlyMode())
            tryBackup([&files] { files.keepOpeningCopy(); }, station_.prompter);
        // Set only after the open succeeded, and together with files_, which the backups at
        // closing rely on.
        drawing_ = std::move(opened);
        files_.emplace(files);
    } catch (const Error& error) {
        std::string text = error.what();
        // Copies are offered only for a drawing that was there and could not be opened, not when a
        // new one could not be made or another is still open.
        if (found && existed && !drawing_) text += soundCopyText(*found);
        station_.prompter.playErrorSound();
        station_.prompter.tell({"Drawing NOT Opened", text, Icon::Error});
        return DrawingOpened::ChooseAgain;
    }
    prepare(release);
    return DrawingOpened::Yes;
}

/// Where a drawing that cannot be read has a copy that can, the way back to it; nothing when none can be read.
std::string DrawingSession::soundCopyText(const DrawingFiles& files) {
    // Each copy is tried by really opening it, read-only, and is let go at once. The copies come
    // newest kind first, so the first that opens is the one to offer.
    for (const std::string& copy : files.backupCopies()) {
        try {
            cad_.open(copy, true);
        } catch (const Error&) { // NOLINT(bugprone-empty-catch): a copy as damaged as the drawing is not offered
            continue;
        }
        return "\n\nA copy of the drawing that can be read stands in\n" + copy +
               "\n\nTo bring it back, copy it over\n" + files.path() +
               "\nand open the release again. Keep the damaged drawing under another name first if anything in it is "
               "wanted: what was drawn after the copy was made is not in it.";
    }
    return {};
}

void DrawingSession::finishSetup(const DrawingSettings& drawingSettings, Units units, double screenShare) {
    if (!drawing_) return;
    const CadSettings& cad = station_.shop.cad;
    if (units.imperial()) drawing_->setVariable(DrawingVariable::LengthUnits, architecturalUnits);
    // The share must be above 0. A share of 0.5 with an adjustment of 0.25 gives 750 / 0.5 + 25 =
    // 1525.
    cad_.placeWindow(floorToInt(usualWindowWidth / screenShare + floorToInt(100 * cad.cadWindowAdjust)));
    applyTextHeight(*drawing_, drawingSettings);
    try {
        ensureTextStyle(*drawing_, cad);
    } catch (const Error& error) {
        // A bad name in the preferences must not keep every release from opening.
        station_.prompter.tell({"Text Style NOT Set", error.what(), Icon::Warning});
    }
}

bool DrawingSession::save() {
    if (!drawing_ || readOnlyMode()) return true;
    drawing_->cancelCommand();
    // retried() is also true when the user declines to overwrite, since nothing was thrown. This
    // flag tells that case from a real save.
    bool saved = false;
    return retried([&] {
               if (!mayOverwrite()) return;
               drawing_->save();
               saved = true;
           }) &&
           saved;
}

std::optional<std::string> DrawingSession::bytesToSave() {
    if (!drawing_ || readOnlyMode()) return std::nullopt;
    drawing_->cancelCommand();
    std::optional<std::string> bytes;
    // The result can be ignored: giving up and declining to overwrite both leave bytes empty.
    retried([&] {
        if (mayOverwrite()) bytes = drawing_->bytesToSave();
    });
    return bytes;
}

void DrawingSession::noteSaved(std::string_view bytes) {
    if (drawing_) drawing_->noteSaved(bytes);
}

// Repeats without limit until the step runs through or the user answers No. The whole step runs
// again, including the question about overwriting. A drawing must be open, as the message names
// its path.
bool DrawingSession::retried(const std::function<void()>& step) {
    while (true) {
        try {
            step();
            return true;
        } catch (const Error& error) {
            station_.prompter.playErrorSound();
            if (!station_.prompter.askYes({"Drawing NOT Saved",
                                           "The drawing " + drawing_->path() + " was NOT saved:\n" + error.cause() +
                                               "\n\nTry again? (No goes on without it.)",
                                           Icon::Error}))
                return false;
        }
    }
}

bool DrawingSession::saveAndClose(DrawingBackups backups) {
    if (!drawing_) return true;
    // The order matters: saving needs the open drawing, and the backups copy the file from disk
    // once it is closed. After a failed save that file lacks the latest work, so the earlier
    // backups stay.
    const bool saved = save();
    drawing_.reset();
    if (!saved || readOnlyMode() || backups == DrawingBackups::Leave) return saved;
    tryBackup([this] { files_->refreshBackups(); }, station_.prompter);
    return true;
}

void DrawingSession::closeSaved(bool saved) {
    // With no drawing open there is nothing to back up either, even if files_ still names the last
    // one.
    if (!drawing_) return;
    drawing_.reset();
    if (saved && !readOnlyMode()) tryBackup([this] { files_->refreshBackups(); }, station_.prompter);
}

void DrawingSession::restoreOpeningCopy(std::string_view release) {
    if (!readOnlyMode() && !isBlank(release)) filesOf(release).restoreOpeningCopy();
}

void DrawingSession::toggleThreeDMode() {
    station_.prompter.play(Sound::Beep);
    threeDMode_ = !threeDMode_;
    station_.prompter.showTimedMessage(threeDMode_ ? "---- 3D ON ----" : "---- 3D OFF ----", noticeSeconds);
}

DrawingFiles DrawingSession::filesOf(std::string_view release) const {
    return {release, cad_.extension(), station_.shop, station_.disk};
}

bool DrawingSession::readOnlyMode() const {
    return station_.shop.settings.readOnlyMode;
}

DrawingOpened DrawingSession::createMissing(std::string_view release, const DrawingFiles& files) {
    // Looked for before the read-only check, so that the user learns of the drawing in the other
    // format and may choose again instead of having to exit.
    if (const std::string foreign = withExtension(files.path(), ".DWG"); station_.disk.info(foreign))
        throw Error(foreign, "this drawing must be saved as DXF to be used here.\n\n"
                             "Open it in your CAD program and save it as " +
                                 files.path());
    if (readOnlyMode()) {
        station_.prompter.playErrorSound();
        station_.prompter.tell({"Must Exit Torvik", "Read Only Mode: Drawing not found, Must now exit Torvik"});
        return DrawingOpened::MustExit;
    }
    station_.disk.makeFolder(folderPart(files.path()));
    // Hidden while the new drawing is made; prepare() shows the window again after the open.
    cad_.setVisible(false);
    // A new drawing is created only when no prototype was taken.
    if (!offerPrototype(release, cad_.extension(), files, station_)) cad_.create(files.path());
    return DrawingOpened::Yes;
}

void DrawingSession::prepare(std::string_view release) {
    cad_.setVisible(true);
    drawing_->registerApplication();
    // Concerns a drawing that opened read-only although the program is not in read-only mode. The
    // user is warned, but the release stays open.
    if (drawing_->readOnly() && !readOnlyMode()) {
        station_.prompter.playErrorSound();
        station_.prompter.tell(
            {trimNulls(release), "WARNING! This Drawing is Read-Only. Consider Exiting NOW!!", Icon::Error});
    }
    drawing_->setVariable(DrawingVariable::PolylineType, 2);
    drawing_->setVariable(DrawingVariable::PolylineGeneration, 1);
}

// The question comes only when the file has changed, and No is the preset answer. A No makes
// save() return false, so saveAndClose() closes the drawing and leaves the backups alone.
bool DrawingSession::mayOverwrite() {
    return !drawing_->changedElsewhere() ||
           station_.prompter.askYes({"Drawing Changed by Another Program",
                                     drawing_->path() +
                                         "\n\nhas been changed by another program since Torvik opened it.\n\n"
                                         "Overwrite it? Yes loses those changes; No loses what Torvik has drawn since.",
                                     Icon::Warning, Buttons::YesNo, Answer::No});
}

} // namespace torvik
