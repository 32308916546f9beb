#pragma once

#include "barlist/list/field.h"

#include <QRect>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace torvik {

class DrawingLink;
class ReleasePicker;
class UsersPlace;
class WindowTurns;
struct ReleaseContents;
struct Workstation;

/// What the commands on the open release need of the screen that shows it.
class ReleaseScreen {
public:
    virtual ~ReleaseScreen() = default;

    virtual QWidget& widget() = 0;
    /// The rows of buttons along the screen's bottom, which the drawing leaves in reach where it stands over the
    /// screen.
    virtual QWidget& lowerControls() = 0;
    /// Another release is in the contents, or none: the cursor starts over, and caption and columns are made anew.
    virtual void releaseChanged() = 0;
    /// The release being opened is known, or its opening came to nothing: the release's caption says so.
    virtual void releaseNamed() = 0;
    /// The same release has other lines, and perhaps another header. The cursor stays as near as it can.
    virtual void listReloaded() = 0;
    /// Lines have changed, and a question follows. After a command the screen catches up by itself.
    virtual void listChanged() = 0;
    virtual void goToLine(LineNo line) = 0;
    /// Where a command on a range of lines leaves the cursor.
    virtual void goToLineNumber(LineNo line) = 0;
    virtual LineNo topLine() const = 0;
    virtual bool inLengthMode() const = 0;
    virtual void showWeight(std::string_view text) = 0;
    /// Closes the screen without another question: no release was chosen.
    virtual void endProgram() = 0;
};

/// The line-range dialog's operations that the misc. menu offers.
enum class LineRangeCommand : std::uint8_t {
    InsertFile,
    DeleteLines,
    MultiplyOrDivide,
    MarkPrefix,
    CopyToOrFromDrive,
    SetFColumn,
    SelectiveTakeoff,
};

/// The life of the open release and the commands on its whole list, wired to their windows.
class ReleaseCommands {
public:
    /// The picker is the run's: it remembers its sorts.
    ReleaseCommands(ReleaseContents& contents, Workstation& workstation, ReleaseScreen& screen, ReleasePicker& picker);
    ~ReleaseCommands();

    /// Serves whichever release is open.
    DrawingLink& drawingLink();
    /// Empty while no release is open.
    std::string detailingFilePath() const;
    std::string jobRelInfoLine() const;

    /// Leaves the open release, if there is one, and opens the next; ends the program when none is chosen.
    /// The picker proposes `proposal`, or else the release last detailed here.
    void newRelease(std::optional<std::string> proposal = std::nullopt);
    /// The checks on leaving. False when the user stays in the release.
    bool mayLeave();
    /// The last save, the drawing's close, and then the job's lock. False when a save failed and the user stays.
    bool closeRelease();

    void saveFile();
    void saveBeforeMenu();
    void autosaveMaybe();
    void autosave();
    void revertToBackup();

    /// When the shop's interval has passed.
    void refreshWeightMaybe();
    /// A command of the screen is over.
    void commandEnded();
    /// No command of the screen is under way, none within another.
    void commandsOver();
    /// Which of the screen and the drawing window stands in front, and the drawing's place under the strip.
    WindowTurns& windowTurns();
    /// The place that the user gives the screen, kept from one start to the next.
    UsersPlace& screenPlace();
    /// Keeps at once the places that the user has given the screen and the drawing and not yet left a moment.
    void handOnPendingPlaces();
    /// No command has the screen aside, and no pause holds the drawing in front of it.
    bool screenInFront() const;
    void refreshWeight();
    /// The list's weight as it stands, in the weight box.
    void showWeight();
    void showTotalWeight();
    void showTotalsChart();
    void offerTakeoffChart();

    void runLineRangeCommand(LineRangeCommand command);
    void findTextInNotes();
    /// False when a mark of two bars stopped the printout, which the detailer was told.
    bool printBarList();
    void printPlacementList();
    void printBendingDetails();

    void setTextHeight();
    void makeCallout();
    /// The list of callout text heights, under `anchor`.
    void showTextHeights(QWidget& anchor);
    void showDrawing();
    bool threeDMode() const;
    void toggleThreeDMode();
    /// Stretches drawn bars, and puts the cursor on the last line that it changed.
    void stretch();
    void setFColumnFromSelection();
    /// Copies callouts in the drawing; their lines go before the cursor's line or at the end.
    void copyCallouts(LineNo cursor);
    void insertBendTypes();
    /// Saves the list, then stores the drawing in the library or brings one in.
    void library();
    void startSuite();

private:
    void applyTextHeightFromList(double height);

    struct State;
    std::unique_ptr<State> state_;
};

} // namespace torvik
