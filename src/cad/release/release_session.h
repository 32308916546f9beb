#pragma once

#include "barlist/totals/total_weight.h"
#include "cad/release/drive_copy.h"
#include "cad/release/release_opener.h"

namespace torvik {

/// What the life of a release needs of the windows.
class ReleaseWindows {
public:
    virtual ~ReleaseWindows() = default;

    /// As a PickRelease does.
    virtual std::optional<std::string> pickRelease(const std::string& proposal) = 0;
    /// Another release is in the contents, or none.
    virtual void releaseChanged() = 0;
    /// The release being opened is known, or its opening came to nothing: jobRelInfoLine() has changed.
    virtual void releaseNamed() = 0;
    /// The same release has other lines, and perhaps another header; the page stays.
    virtual void listReloaded() = 0;
    virtual void showWeight(std::string_view text) = 0;
    /// Nothing is saved while the lengths are shown in the other unit: the drawing's callouts may be reversed too.
    virtual bool inLengthMode() const = 0;
    /// Shows the shop's report file, and then offers to print it.
    virtual void showAndOfferToPrint(const std::string& title) = 0;
    virtual void endProgram() = 0;
};

/// The releases of one run of Torvik, one after the other: opening, saving, watching the weight, and leaving.
class ReleaseSession {
public:
    ReleaseSession(ReleaseContents& contents, DrawingSession& drawing, Workstation& workstation,
                   ReleaseWindows& windows);

    /// Null while no release is open.
    OpenRelease* release() const { return release_.get(); }
    std::string jobRelInfoLine() const;

    /// Leaves the open release, if there is one, and opens the next; ends the program when none is chosen.
    /// The picker proposes `proposal`, or else the release last detailed here.
    void newRelease(std::optional<std::string> proposal = std::nullopt);
    /// The checks on leaving. False when the user stays in the release.
    bool mayLeave();
    /// The last save, the drawing's close, and then the job's lock. False when the save failed and the user stays.
    bool closeRelease();

    /// The "Save " button.
    void saveFile();
    void autosaveMaybe();
    /// The save that autosaveMaybe() makes once its interval has passed, now.
    void autosave();
    void revertToBackup();
    /// False when the release had to be opened anew.
    bool copyToOrFromDrive(const DriveCopyRequest& request);

    /// Puts the list's total into the weight box, as a command that adds lines does.
    void showWeight();
    void refreshWeight();
    /// When the shop's interval has passed.
    void refreshWeightMaybe();
    void warnIfListTooHeavyMaybe();
    void offerTakeoffChart();
    /// The "Quenra" button.
    void startSuite() { establishInSuite(workstation_); }

private:
    void openNext(std::optional<std::string> proposal = std::nullopt);
    enum class Reverted : std::uint8_t { No, Yes };
    void catchUpWith(FilesReplaced replaced, Reverted reverted);
    bool keepsStaleBendSchedule();
    bool wantsTakeoffChart();
    void showTakeoffChart();
    double now() const;

    ReleaseContents& contents_;
    DrawingSession& drawing_;
    Workstation& workstation_;
    ReleaseWindows& windows_;
    std::unique_ptr<OpenRelease> release_;
    /// While its text height and drawing are asked for.
    const OpenRelease* opening_ = nullptr;

    std::string establishRelease_;
    double lastSave_;
    int autosaveCount_ = 0;
    double lastWeightRefresh_;
    std::string weightShown_;
    RunningWeight runningWeight_;
    std::string weightAtOpen_;
    bool truckWarningsOff_ = false;
};

} // namespace torvik
