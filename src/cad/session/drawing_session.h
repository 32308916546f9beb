#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cad/drawing/cad_application.h"
#include "cad/session/drawing_files.h"
#include "cad/session/drawing_settings.h"

namespace torvik {

struct Workstation;

/// After the last two the user has been told why.
enum class DrawingOpened {
    Yes,
    ChooseAgain, ///< The file is left alone; go back to the choice of release.
    MustExit,
};

enum class OpeningCopy { Keep, Leave };
enum class DrawingBackups { Refresh, Leave };

/// The connection to the CAD back end, which lasts for the run, and the drawing of the release that is open.
class DrawingSession {
public:
    DrawingSession(CadApplication& cad, Workstation& station) : cad_(cad), station_(station) {}

    std::string_view extension() const { return cad_.extension(); }
    /// Null while no drawing is open.
    Drawing* drawing() const { return drawing_.get(); }

    /// False when the back end cannot be reached: the user has been told, and the program must end.
    bool cadConnectIfNeeded();
    /// Brings the drawing's window to the front.
    bool cadSetFocus();
    void quit();

    /// Connects if need be, and opens the release's drawing, which is made first when there is none.
    /// The drawing of another release must have been closed.
    DrawingOpened open(std::string_view release, OpeningCopy copy = OpeningCopy::Keep);
    /// Units, text height and style, and the window. `screenShare` is the part of the screen's width that the
    /// detailing screen takes in its small layout.
    void finishSetup(const DrawingSettings& drawingSettings, Units units, double screenShare = 1);

    /// False when the user chose to go on without the drawing saved. Read-only mode saves nothing, and is true.
    bool save();
    /// What save() would write, for a save that puts it in place together with the release's files. Nothing when
    /// no drawing is open, in read-only mode, or when the user chose to go on without it.
    std::optional<std::string> bytesToSave();
    /// Those bytes now stand at the drawing's path.
    void noteSaved(std::string_view bytes);
    /// Closes the drawing whether or not it could be saved, but leaves the backups alone when it was not.
    bool saveAndClose(DrawingBackups backups = DrawingBackups::Refresh);
    /// Closes the drawing after a save that took it along, and makes the backups when it was saved.
    void closeSaved(bool saved);
    /// Closes the drawing unsaved, when its release could not be opened after all.
    void abandon() { drawing_.reset(); }

    DrawingFiles filesOf(std::string_view release) const;
    /// Puts the closed drawing back as it was when the release was last opened.
    void restoreOpeningCopy(std::string_view release);

    /// Whether bent bars are offered in the 3-D view first.
    bool threeDMode() const { return threeDMode_; }
    void toggleThreeDMode();

private:
    bool readOnlyMode() const;
    DrawingOpened createMissing(std::string_view release, const DrawingFiles& files);
    std::string soundCopyText(const DrawingFiles& files);
    void prepare(std::string_view release);
    bool mayOverwrite();
    /// False when the user gave up on it.
    bool retried(const std::function<void()>& step);

    CadApplication& cad_;
    Workstation& station_;
    bool connected_ = false;
    bool threeDMode_ = false;
    std::optional<DrawingFiles> files_;
    std::unique_ptr<Drawing> drawing_;
};

} // namespace torvik
