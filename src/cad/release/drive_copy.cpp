/*
 * Copies a release's bar list, and on request its drawing and companion files, to a flash drive or
 * folder and back. The entry function checks the place and hands over to one object, which knows
 * the paths on both sides and runs one direction. The list goes first and the drawing after it,
 * with the drawing closed while its file is copied. Copy steps run in a loop that lets the user
 * try again after an error. The result tells the caller what was replaced here: nothing, the list
 * alone, or the list with the drawing, which is then left closed.
 */
#include "cad/release/drive_copy.h"

#include "cad/release/open_release.h"
#include "cad/release/release_backups.h"
#include "cad/session/drawing_session.h"
#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/bar_list_files.h"
#include "core/files/companion_files.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/files/release_names.h"
#include "core/shop.h"
#include "core/workstation.h"

#include <fmt/core.h>

namespace torvik {
namespace {

constexpr auto copyFromTitle = "Copy From USB Flash Drive/Path";

// Starts with a rule of 40 underscores, made by padding an empty text, so that two blocks set one
// after the other stay apart.
std::string headerBlock(std::string_view whose, const BarListHeader& header) {
    return fmt::format(
        "{:_<40}\n{} Job and Release Info follows\nJob: {}\nCust: {}\nUsage: {}\nMat Code:{}\nGrade: {}\n", "", whose,
        rTrimNulls(header.job.jobName), rTrimNulls(header.job.customer), rTrimNulls(header.release.materialUsage),
        rTrimNulls(header.release.matCode), rTrimNulls(header.release.grade));
}

// Gives the folder with its separator at the end, so that a file name can be put straight after
// it: "E" becomes "E:\" and "/media/usb" becomes "/media/usb/". The place must not be empty.
std::string folderOfPlace(const std::string& place) {
    if (place.size() == 1) return place + ":\\";
    const char separator = place.starts_with('/') ? '/' : '\\';
    return place.ends_with(separator) ? place : place + separator;
}

// Serves one copy in one direction. It holds references to the release, drawing and workstation,
// which have to outlive it, and works out the paths on this computer once, when it is made.
class DriveCopy {
public:
    DriveCopy(std::string place, OpenRelease& release, DrawingSession& drawing, Workstation& workstation)
        : place_(std::move(place)), release_(release), drawing_(drawing), station_(workstation),
          here_(releaseFilesAt(release.detailingFilePath())), drawingHere_(drawing.filesOf(release.name()).path()) {}

    void copyToDrive(bool withDrawing);
    FilesReplaced copyFromDrive(bool withDrawing);

private:
    void writeList(const std::string& target);
    bool takeList(const std::string& source);
    bool withDrawingClosed(const std::function<void()>& copy);

    std::string onDrive(std::string_view pathHere) const { return folderOfPlace(place_) + fileNamePart(pathHere); }
    std::string foundOnDrive(std::string_view pathHere) const;
    bool retried(const std::function<void()>& step);
    // No is the default answer, as the questions asked through here come before files are
    // overwritten.
    bool confirm(const std::string& title, const std::string& text) {
        return station_.prompter.askYes(
            {.title = title, .text = text, .defaultAnswer = Answer::No, .asked = Asked::Always});
    }

    std::string place_;
    OpenRelease& release_;
    DrawingSession& drawing_;
    Workstation& station_;
    ReleaseFiles here_;
    std::string drawingHere_;
};

void DriveCopy::copyToDrive(bool withDrawing) {
    Disk& disk = station_.disk;
    Prompter& prompter = station_.prompter;
    const std::string target = onDrive(here_.lines);
    // A longer file at the target may hold work that is not here, so it takes a clear yes to
    // replace it. An equal or shorter one is replaced without a question.
    if (fileLength(target, disk) > fileLength(here_.lines, disk)) {
        prompter.tell({"", "WARNING: File on USB Flash Drive/Path has more lines than the file on the hard drive!",
                       Icon::Warning});
        if (!confirm("Copy TO USB Flash Drive/Path", "Are you SURE")) return;
    }
    // The drawing that goes along is saved first, and with it the list and companions that agree with it: a save
    // without the drawing wrote those of the drawing as it was. A disk that refused the last save is not asked again:
    // the list is rescued from memory.
    if (withDrawing && !release_.lastSaveFailed() &&
        !retried([&] { release_.saveBarList(TrailingLines::Keep, &drawing_); }))
        return;
    // The list goes out before the drawing is closed, so giving up here leaves the drawing open
    // and untouched.
    if (!retried([&] { writeList(target); })) return;
    if (!withDrawing)
        return prompter.tell(
            {"File Copied To USB Flash Drive/Path", "File has been succesfully copied to USB Flash Drive/Path."});

    // A retry runs both steps again from the start, so the drawing is copied a second time if only
    // the companions failed.
    const bool copied = withDrawingClosed([&] {
        copyFileIfPresent(drawingHere_, onDrive(drawingHere_), disk);
        saveCompanions(target, release_.contents().companions, disk);
    });
    // The drawing was closed for the copy, so it is opened again whether the copy worked or was
    // given up. Only the message depends on the outcome.
    reopenDrawing(release_, drawing_);
    if (copied)
        prompter.tell(
            {"Files Copied To USB Flash Drive/Path", "Files have been succesfully copied to USB Flash Drive/Path."});
}

/// When the computer's disk refuses the list, this is the way to rescue it: the file there is out of date.
void DriveCopy::writeList(const std::string& target) {
    ensureFolder(folderOfPlace(place_), station_.disk);
    // After a failed save the list is written from memory. Otherwise the file on this computer is
    // copied as it stands.
    if (release_.lastSaveFailed())
        station_.store.saveBarList(target, release_.header(), release_.contents().list.lines());
    else
        station_.disk.copy(here_.lines, target);
}

FilesReplaced DriveCopy::copyFromDrive(bool withDrawing) {
    // Thrown before the first question and outside the retry loop, so the error goes straight to
    // the caller.
    if (station_.shop.settings.readOnlyMode) throw Error(here_.lines, "nothing is changed in Read Only Mode");
    if (!takeList(foundOnDrive(here_.lines))) return FilesReplaced::No;
    // The list has already been replaced by now, so even giving up this save counts as Reloaded.
    // The save comes before the companion files are fetched, so that it cannot write over what the
    // drive brings.
    if (!withDrawing || !retried([&] { release_.saveBarList(); })) return FilesReplaced::Reloaded;

    const bool copied = withDrawingClosed([&] {
        for (const std::string& path : {drawingHere_, here_.entityLinks, here_.callRecords})
            copyFileIfPresent(foundOnDrive(path), path, station_.disk);
    });
    // The new list stays in place although the other files did not all arrive. One or two of the
    // three may have been copied before the user gave up.
    if (!copied) {
        reopenDrawing(release_, drawing_);
        return FilesReplaced::Reloaded;
    }
    station_.prompter.tell(
        {"Files Copied From USB Flash Drive/Path", "Files have been succesfully copied from USB Flash Drive/Path."});
    return FilesReplaced::WithDrawing;
}

bool DriveCopy::takeList(const std::string& source) {
    Prompter& prompter = station_.prompter;
    // Checked before the questions and before the copy, so a damaged file never replaces the list
    // here.
    if (const std::string damage = barListFileDamage(source, station_.disk); !damage.empty()) {
        prompter.playErrorSound();
        prompter.tell(
            {copyFromTitle, source + " - File could not be read\n\n" + damage + ". Nothing was copied", Icon::Warning});
        return false;
    }
    // Read into memory first, both to see that there is a list and to show its header beside the
    // one here.
    const std::optional<StoredBarList> carried = station_.store.loadBarList(source);
    if (!carried) {
        prompter.playErrorSound();
        prompter.tell({copyFromTitle, releaseNameFromDatPath(source) + " File Not Found On Drive " + place_});
        return false;
    }
    // No to this question does not stop the copy. It only leaves the job and release information
    // out and changes the wording of the next two questions.
    const bool takesHeader = confirm("Copy FROM USB Flash Drive - Job & Release Info (careful)?",
                                     headerBlock("COMPUTER DISK", release_.header()) +
                                         headerBlock("USB Flash Drive", carried->header) + std::string(40, '_') +
                                         "\nDo you want to Copy the USB Flash Drive Job and Release Info to \n"
                                         "REPLACE HARD DRIVE Job and Release Information");
    const std::string suffix = takesHeader ? " and Replace Job and Release Info " : "";
    // Both have to be answered with yes. The second is asked only after a yes to the first, and a
    // no to either returns before anything is copied.
    if (!confirm("Copy FROM USB Flash Drive/Path" + suffix, "Are you SURE") ||
        !confirm(copyFromTitle + suffix, "Are you SURE you are SURE"))
        return false;

    // One step, so that a reload that fails is retried together with a fresh copy of the file.
    const auto copyAndRead = [&] {
        station_.disk.copy(source, here_.lines);
        release_.reload();
    };
    if (!retried(copyAndRead)) return false;
    // Set after the reload, from the header that was read before the questions, so the detailer
    // gets the information that was shown.
    if (takesHeader) {
        release_.setHeader(carried->header);
        prompter.tell({"Job and Release Info was copied from USB Flash Drive/Path",
                       headerBlock("NEW COMPUTER DISK", carried->header)});
    }
    return true;
}

/// The drawing stays closed. False when the user gave up on the copy.
bool DriveCopy::withDrawingClosed(const std::function<void()>& copy) {
    // Outside the retry loop: the drawing is closed once, while the copy may run several times.
    // After a false result the caller has to open it again.
    drawing_.saveAndClose();
    return retried(copy);
}

/// Some mail programs turn the dashes of a file name into underscores.
std::string DriveCopy::foundOnDrive(std::string_view pathHere) const {
    const std::string path = onDrive(pathHere);
    if (fileIsThere(path, station_.disk)) return path;
    // The whole path is changed first, then the file name alone, for a folder whose own dashes are
    // real. For "A-12.dat" in "/media/usb-1" the tries are "/media/usb-1/A-12.dat",
    // "/media/usb_1/A_12.dat" and "/media/usb-1/A_12.dat".
    for (const std::string& other : {replaceAll(path, "-", "_"), onDrive(replaceAll(pathHere, "-", "_"))})
        if (fileIsThere(other, station_.disk)) return other;
    // With none of them there, the plain name is given back, so that is the path the caller works
    // with and names in its messages.
    return path;
}

// Runs the step until it succeeds or the user answers anything but Retry. A step has to bear being
// run again from its start, as it may have failed halfway. Only Error is caught, and other
// exceptions pass through.
bool DriveCopy::retried(const std::function<void()>& step) {
    while (true) {
        try {
            step();
            return true;
        } catch (const Error& error) {
            const std::string text = "Error during file copy - maybe USB Flash Drive/Path is full?\n\n";
            if (station_.prompter.ask({"File Copy Error - Please check USB Flash Drive/Path", text + error.what(),
                                       Icon::None, Buttons::RetryCancel}) != Answer::Retry)
                return false;
        }
    }
}

} // namespace

FilesReplaced copyToFromFloppyAsk(const DriveCopyRequest& request, OpenRelease& release, DrawingSession& drawing,
                                  Workstation& workstation) {
    Prompter& prompter = workstation.prompter;
    std::string place = request.place;
    // Fewer than three characters are read as a drive letter: "e:" becomes "E". Longer places are
    // used as typed.
    if (place.size() < 3) {
        place = trimUpper(replaceAll(place, ":", ""));
        // An empty place, two letters and the drive C are refused here. A folder on C, such as
        // "C:\jobs", is long enough to pass by this test.
        if (place.size() != 1 || place == "C") {
            prompter.tell({"", place + " is an Invalid Drive. Must cancel."});
            return FilesReplaced::No;
        }
    }
    if (!upperCase(place).starts_with("C:"))
        prompter.tell({request.toDrive ? "Copy To USB Flash Drive/Path" : copyFromTitle,
                       "Insert USB Flash Drive into Drive " + place});

    DriveCopy copy(place, release, drawing, workstation);
    if (!request.toDrive) return copy.copyFromDrive(request.withDrawingAndCompanions);
    copy.copyToDrive(request.withDrawingAndCompanions);
    // Copying to the drive replaces none of the files here, whether it went through or was given
    // up.
    return FilesReplaced::No;
}

} // namespace torvik
