#pragma once

#include "barlist/grid/grid_clicks.h"
#include "barlist/grid/length_mode.h"
#include "barlist/list/release_contents.h"
#include "screens/detailing/command_runner.h"
#include "screens/detailing/entry_windows.h"
#include "screens/detailing/menus.h"
#include "screens/detailing/release_commands.h"

#include <QWidget>

class QLabel;
class QScrollBar;

namespace torvik {

class BarListView;
class BendPictureView;
class ButtonBars;
class DimensionPopupView;
class ReleasePicker;

/// The detailing screen: the open release's bar list with its buttons, for the whole run of the program.
class DetailingWindow : public QWidget, private CommandRunner, private EntryListener, private ReleaseScreen {
public:
    DetailingWindow(Workstation& workstation, ReleasePicker& picker);

    /// Brings up the release picker, proposing `proposal` or else the release last detailed here. The window closes
    /// when no release is chosen.
    void chooseFirstRelease(std::optional<std::string> proposal = std::nullopt);
    void onClosed(std::function<void()> closed) { closed_ = std::move(closed); }
    /// Saves the open list as the autosave does, whatever the time since the last save.
    void saveAsAutosave() { commands_.autosave(); }
    /// Keeps at once where the user has just moved or sized this window and the drawing, for a run that ends without
    /// them being destroyed.
    void handOnPendingPlaces() { commands_.handOnPendingPlaces(); }

    const ReleaseContents& contents() const { return release_; }
    Cell cursorCell() const { return controller_.cursor(); }
    /// No drawing command has the screen aside, and the drawing does not stand in front of it for a pause.
    bool inFront() const { return commands_.screenInFront(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void run(const std::function<void()>& command) override;
    void runAfterEntry(const std::function<void()>& command) override;

    void showEntryState() override { refresh(); }
    void aboutToLeaveLine() override { commands_.refreshWeightMaybe(); }
    void cellLeft() override;

    QWidget& widget() override { return *this; }
    QWidget& lowerControls() override;
    void releaseChanged() override;
    void releaseNamed() override;
    void listReloaded() override;
    void listChanged() override { refresh(); }
    void goToLine(LineNo line) override;
    void goToLineNumber(LineNo line) override;
    LineNo topLine() const override { return controller_.page().top; }
    bool inLengthMode() const override { return lengthMode_.on(); }
    void showWeight(std::string_view text) override;
    void endProgram() override;

    ButtonBars* makeButtonBars();
    void layOut();
    void placeMainLayout();
    void setUpGrid(GridMode mode, std::optional<LineNo> top = std::nullopt);
    void refresh();
    void showPopup();
    void showBendPicture(const QRect& row);
    void findJobStockLap();
    void showCaption();
    void focusEntry();
    QRect placeOfLine(LineNo line);
    bool mayClose();

    void f12WasPressed();
    void fitSmallScreen();
    void growStrip(int height);
    void toggleAccessories();
    void switchRecutting();
    void recut(void (*command)(ReleaseContents&, const Shop&, Prompter&));
    void convertLengths();
    void toggleLengthMode();
    void toggleMatList();
    void openMiscMenu();
    void openSetupMenu();

    Workstation& workstation_;
    ReleaseContents release_;
    ReleaseCommands commands_;
    EntryWindows dialogs_;
    EditEngine engine_;
    EntryController controller_;
    GridClicks clicks_;
    LengthMode lengthMode_;
    MiscMenu miscMenu_;

    BarListView* grid_;
    DimensionPopupView* dimensions_;
    BendPictureView* picture_;
    QScrollBar* scrollBar_;
    ButtonBars* bars_;

    bool smallScreen_ = false;
    bool jobHasStockLap_ = false;
    bool ending_ = false;
    /// Commands under way, one within another.
    int commandsRunning_ = 0;
    /// Where the main layout stood when the strip took its place, and whether it filled the display.
    QRect mainFrame_;
    bool mainMaximized_ = false;
    /// The first line that the main layout's grid showed when the strip took its place.
    LineNo mainPageTop_ = 1;
    std::function<void()> closed_;
};

} // namespace torvik
