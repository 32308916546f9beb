/*
 * Takes one release at a time from opening to leaving. newRelease() runs mayLeave(), where the
 * user can still stay, then closeRelease(), which saves and lets go of release_, then openNext(),
 * which fills contents_ again or ends the program. Button, timed and closing saves all go through
 * saveBarList() on the open release and differ in whether trailing lines and the drawing go along.
 * When a revert or drive copy has replaced the files, catchUpWith() brings session and windows
 * back in step. The weight text kept by showWeight() also decides on leaving whether the release
 * has changed.
 */
#include "cad/release/release_session.h"

#include "barlist/commands/takeoff_chart.h"
#include "barlist/totals/total_weight.h"
#include "cad/release/link_mending.h"
#include "cad/release/release_backups.h"
#include "cad/session/drawing_session.h"
#include "core/doors/clock.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/last_used.h"
#include "core/files/release_names.h"
#include "core/files/text_file.h"
#include "core/shop.h"
#include "core/workstation.h"

namespace torvik {
namespace {

constexpr double secondsPerMinute = 60;
// Zero does not switch autosave off: with 0 minutes a save is due as soon as any time has passed
// since the last.
constexpr int autosaveOff = -1;
constexpr auto takeoffTitle = "Takeoff Chart for Release ";
constexpr auto takeoffQuestion = "Would you like to see the Takeoff Chart for this release?\n\n";

} // namespace

// now() reads workstation_, which the class declares ahead of both times. Members are set up in
// the order of declaration, so lastSave_ and lastWeightRefresh_ must stay below it there.
ReleaseSession::ReleaseSession(ReleaseContents& contents, DrawingSession& drawing, Workstation& workstation,
                               ReleaseWindows& windows)
    : contents_(contents), drawing_(drawing), workstation_(workstation), windows_(windows), lastSave_(now()),
      lastWeightRefresh_(now()) {}

double ReleaseSession::now() const {
    return workstation_.clock.monotonicSeconds();
}

std::string ReleaseSession::jobRelInfoLine() const {
    // release_ is filled only when the opener returns, so during the opening the name comes from
    // opening_.
    const OpenRelease* release = release_ ? release_.get() : opening_;
    if (!release)
        return "Click in the list above to choose a Release, or Enter Release >>> at the top right of this screen.";
    std::vector<std::string> pieces{releaseNameFromDatPath(release->detailingFilePath()),
                                    contents_.job.jobName.trimmed(), contents_.job.customer.trimmed()};
    // Added only when filled in, so that the line does not end in a bare " - ".
    if (!contents_.release.materialUsage.blank()) pieces.push_back(contents_.release.materialUsage.trimmed());
    return join(pieces, " - ");
}

// With no release open both checks return true, so the first opening of a run takes this path too.
void ReleaseSession::newRelease(std::optional<std::string> proposal) {
    if (mayLeave() && closeRelease()) openNext(std::move(proposal));
}

void ReleaseSession::openNext(std::optional<std::string> proposal) {
    // catchUpWith() arrives here with the old release still set. It is dropped without
    // closeRelease(), whose save would write the old list over the files just put back.
    release_.reset();
    windows_.releaseChanged();
    windows_.showWeight("");
    const auto pick = [this](const std::string& proposed) { return windows_.pickRelease(proposed); };
    try {
        // Only a missing proposal is looked up; an empty string counts as one and goes to the
        // picker as it is.
        if (!proposal)
            proposal = readLastUsed(LastUsed::DetailedRelease, workstation_.shop.settings, workstation_.disk,
                                    workstation_.prompter);
        const auto opening = [this](const OpenRelease* release) {
            opening_ = release;
            windows_.releaseNamed();
        };
        release_ = chooseAndOpenRelease(pick, std::move(*proposal), contents_, establishRelease_, drawing_,
                                        workstation_, opening);
    } catch (const Error& error) {
        // The picker itself has failed. Whatever was typed into a screen without a release would be lost.
        workstation_.prompter.tell({"Must Exit Torvik", error.what(), Icon::Error});
    }
    // Cleared after success, cancel and error alike: the pointer is borrowed from the opener, and
    // jobRelInfoLine() would go on reading it.
    opening_ = nullptr;
    if (!release_) return windows_.endProgram();

    windows_.releaseChanged();
    showWeight();
    // The mark that wantsTakeoffChart() compares with on leaving; it has to follow showWeight(),
    // which sets weightShown_.
    weightAtOpen_ = weightShown_;
}

bool ReleaseSession::mayLeave() {
    if (!release_) return true;
    // List-wide commands change the weight without an edit, so the offer below compares a fresh weight.
    showWeight();
    // Once the user has ended the truck warnings, the weight is not checked on leaving either.
    if (!truckWarningsOff_ &&
        checkTruckWeight(contents_.list.lines(), true, contents_.units(), workstation_.shop, workstation_.prompter)
            .cancelled)
        return false;
    if (!keepsStaleBendSchedule()) return false;
    if (!wantsTakeoffChart()) return true;
    // Whoever asks for the chart stays in the release to read it, and has to leave a second time.
    showTakeoffChart();
    return false;
}

/// True also when there is no stale schedule.
bool ReleaseSession::keepsStaleBendSchedule() {
    if (!workstation_.shop.cad.bendScheduleReminder || !contents_.bentMarksChanged ||
        !sameText(release_->drawingSettings().bendScheduleNote(), "Bend Schedule has been done"))
        return true;
    workstation_.prompter.playErrorSound();
    // Ok leaves with the old schedule in place; Cancel, the default, stays.
    return workstation_.prompter.ask(
               {"Bend Schedule Warning",
                "Warning: A Bend Schedule has been done previously.\n\n"
                "One or more bent marks have been changed during this Torvik session.\n\n\n"
                "You may need to erase the old Bend Schedule, and reinsert a new Bend Schedule!\n\n",
                Icon::Warning, Buttons::OkCancel, Answer::Cancel}) == Answer::Ok;
}

bool ReleaseSession::wantsTakeoffChart() {
    // The weights are compared as shown text. The edited flag catches what that misses, such as
    // two changes that cancel out in the total.
    if (!workstation_.shop.cad.weightCheckOnLeave || (weightShown_ == weightAtOpen_ && !contents_.edited)) return false;
    const std::string& name = release_->name();
    return workstation_.prompter.askYes(
        {takeoffTitle + name,
         "To not show this notice in the future, change the Torvik Preference on line 130 to: N\n"
         "In the future, even if the Torvik Preference on line 130 is set to N,\n"
         "you can view/print the Take Off Chart by clicking the 'TakeOff' button at the bottom of the Torvik screen."
         "\n\n\nRelease " +
             name + " has been changed during this Torvik session.\n\n" + takeoffQuestion,
         Icon::Information, Buttons::YesNo, Answer::No, Asked::Always});
}

bool ReleaseSession::closeRelease() {
    if (!release_) return true;
    // Stays empty when the save gives no answer about the drawing; closeRelease() then saves and
    // closes the drawing itself.
    std::optional<bool> drawingSaved;
    try {
        // The drawing goes along whatever saveDrawingWithList says, and this is the one save that
        // drops trailing lines.
        drawingSaved = release_->saveBarList(TrailingLines::Drop, &drawing_);
    } catch (const Error& error) {
        workstation_.prompter.playErrorSound();
        // On No, release and drawing are both still open, so the user can mend the cause and leave
        // again.
        if (!workstation_.prompter.askYes(
                {"Release NOT Saved",
                 std::string(error.what()) + "\n\nLeave it anyway, and LOSE all changes since the last save?",
                 Icon::Error, Buttons::YesNo, Answer::No}))
            return false;
        // What was drawn since the last save goes with the lines that the list lost: a drawing saved now would hold
        // bars and callouts of lines that the list never kept.
        drawing_.abandon();
        release_.reset();
        return true;
    }
    // In read-only mode nothing was saved, and the drawing is closed as it always is.
    if (drawingSaved && !workstation_.shop.settings.readOnlyMode)
        drawing_.closeSaved(*drawingSaved);
    else
        drawing_.saveAndClose();
    // Last, because this gives up the job's lock, which has to hold until the drawing is closed.
    release_.reset();
    return true;
}

void ReleaseSession::saveFile() {
    if (!release_) return;
    if (windows_.inLengthMode())
        return workstation_.prompter.tell(
            {"Release NOT Saved", "Nothing is saved in REVERSED LENGTH MODE -- Click on 'Length Mode' to return"});
    workstation_.prompter.playNoticeSound();
    workstation_.prompter.showTimedMessage("Saving File", 0.25);
    // An error here goes on to the caller and leaves lastSave_ alone, so the autosave falls due as
    // if this save had not been tried.
    release_->saveBarList(TrailingLines::Keep, workstation_.shop.cad.saveDrawingWithList ? &drawing_ : nullptr);
    lastSave_ = now();
}

void ReleaseSession::autosaveMaybe() {
    const int minutes = workstation_.shop.settings.autosaveMinutes;
    // With 10 minutes set, nothing happens at exactly 600 seconds; the first call after that
    // saves.
    if (!release_ || minutes == autosaveOff || now() - lastSave_ <= minutes * secondsPerMinute) return;
    autosave();
}

void ReleaseSession::autosave() {
    // Returns before lastSave_ moves, so a save that fell due in length mode is made at the first
    // call after it.
    if (!release_ || windows_.inLengthMode()) return;
    // Counted from the attempt, so that a disk that keeps failing is reported once an interval and not at every cell.
    lastSave_ = now();
    // The drawing joins every other autosave, at counts 0, 2, 4. The count rises only after a save
    // that did not throw, so a failed save with the drawing is tried with it again. It runs on
    // from one release to the next.
    const bool withDrawing = workstation_.shop.cad.saveDrawingWithList && autosaveCount_ % 2 == 0;
    release_->saveBarList(TrailingLines::Keep, withDrawing ? &drawing_ : nullptr);
    if (workstation_.shop.cad.saveDrawingWithList) ++autosaveCount_;
}

void ReleaseSession::revertToBackup() {
    if (release_) catchUpWith(revertToBackupFile(*release_, drawing_, workstation_), Reverted::Yes);
}

bool ReleaseSession::copyToOrFromDrive(const DriveCopyRequest& request) {
    if (!release_) return false;
    const FilesReplaced replaced = copyToFromFloppyAsk(request, *release_, drawing_, workstation_);
    catchUpWith(replaced, Reverted::No);
    return replaced != FilesReplaced::WithDrawing;
}

void ReleaseSession::catchUpWith(FilesReplaced replaced, Reverted reverted) {
    // The drawing was closed for the copying, so the release is opened from the start instead of
    // being mended.
    if (replaced == FilesReplaced::WithDrawing) openNext();
    // Also guards the lines below against a null release_, which openNext() leaves when no release
    // is chosen.
    if (replaced != FilesReplaced::Reloaded) return;
    // The list and its companions were read again beside the drawing that stayed open: they are checked against it
    // as at the opening. What was drawn for lines that a revert took back goes with them.
    if (Drawing* drawing = drawing_.drawing()) {
        const std::string links = releaseFilesAt(release_->detailingFilePath()).entityLinks;
        if (reverted == Reverted::No) mendCompanionsWithDrawing(contents_, *drawing, links, workstation_);
        // The drawing on disk may still hold what was erased, with no link to it in the files put back: it is saved
        // with them at once, so that no kill or save without the drawing leaves it there for a later call's number.
        if (reverted == Reverted::Yes && mendCompanionsAfterRevert(contents_, *drawing, links, workstation_)) {
            // Caught here so that the windows still get the reloaded list. weightAtOpen_ is not
            // touched, so a revert that alters the weight counts as a change on leaving.
            try {
                release_->saveBarList(TrailingLines::Keep, &drawing_);
            } catch (const Error& error) {
                workstation_.prompter.playErrorSound();
                workstation_.prompter.tell({"Release NOT Saved", error.what(), Icon::Error});
            }
        }
    }
    windows_.listReloaded();
    showWeight();
}

void ReleaseSession::showWeight() {
    weightShown_ = runningWeight_.text(contents_.list, contents_.units(), workstation_.shop);
    windows_.showWeight(weightShown_);
}

void ReleaseSession::refreshWeight() {
    showWeight();
    warnIfListTooHeavyMaybe();
    // Set after the warning, so that the time a user takes to answer is not counted in the next
    // interval.
    lastWeightRefresh_ = now();
}

void ReleaseSession::refreshWeightMaybe() {
    const double minutes = workstation_.shop.cad.totalRefreshMinutes;
    // Zero or less turns the timed refresh off; 0.5 makes it due after 30 seconds.
    if (minutes > 0 && now() - lastWeightRefresh_ > minutes * secondsPerMinute) refreshWeight();
}

void ReleaseSession::warnIfListTooHeavyMaybe() {
    Prompter& prompter = workstation_.prompter;
    if (truckWarningsOff_ ||
        !checkTruckWeight(contents_.list.lines(), false, contents_.units(), workstation_.shop, prompter).tooHeavy)
        return;
    // Nothing sets this back to false, so a Yes holds for later releases too.
    truckWarningsOff_ = prompter.askYes({"Truck weight warning - Quit showing?",
                                         "For the duration of this Torvik session (until you exit Torvik):\n\n"
                                         "Do you want to end the warnings about exceeding the truck weight?",
                                         Icon::None, Buttons::YesNo, Answer::No});
}

void ReleaseSession::offerTakeoffChart() {
    if (release_ &&
        workstation_.prompter.askYes(
            {takeoffTitle + release_->name(), takeoffQuestion, Icon::None, Buttons::YesNo, {}, Asked::Always}))
        showTakeoffChart();
}

void ReleaseSession::showTakeoffChart() {
    // In length mode saveFile() would only report that it cannot save; the chart is then made from
    // the contents in memory.
    if (!windows_.inLengthMode()) saveFile();
    // Edits up to this point no longer bring up the offer on leaving by themselves, even if the
    // chart is refused just below.
    contents_.edited = false;
    const JobRecord& job = contents_.job;
    const Settings& settings = workstation_.shop.settings;
    if (job.jobNumber.blank() || settings.readOnlyMode)
        return workstation_.prompter.tell({"", "Take Off Chart can not be shown"});
    // Written first, because the window shows this report file and not the lines themselves.
    writeLines(settings.reportFile,
               takeoffChart(job, takeoffWeights(contents_, workstation_), workstation_.clock.now()), workstation_.disk);
    windows_.showAndOfferToPrint("Take Off Chart Job: " + job.jobNumber.trimmed());
}

} // namespace torvik
