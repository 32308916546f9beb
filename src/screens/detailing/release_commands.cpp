#include "screens/detailing/release_commands.h"

#include "barlist/totals/total_weight.h"
#include "barlist/totals/totals_reports.h"
#include "cad/dxf/built_in_cad.h"
#include "cad/pickers/drawing_library.h"
#include "cad/release/open_release.h"
#include "cad/release/release_drawing_link.h"
#include "cad/release/release_session.h"
#include "cad/session/drawing_session.h"
#include "cad/session/drawing_settings.h"
#include "core/numbers/number_text.h"
#include "screens/detailing/callout_choices_dialog.h"

#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/last_used.h"
#include "core/files/release_names.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "platform/dialog_runner.h"
#include "platform/keyboard_focus.h"
#include "print/page/text_printout.h"
#include "print/pictures/picture_paths.h"
#include "screens/common/place_text.h"
#include "screens/common/users_place.h"
#include "screens/common/window_places.h"
#include "screens/detailing/list_commands.h"
#include "screens/detailing/text_height_list.h"
#include "screens/drawing/drawing_window.h"
#include "screens/picker/release_picker.h"
#include "screens/preview/file_viewer.h"
#include "screens/preview/preview_printer.h"
#include <QTimer>
#include <algorithm>

namespace torvik {

struct ReleaseCommands::State : ReleaseWindows {
    State(ReleaseContents& shown, Workstation& station, ReleaseScreen& releaseScreen, ReleasePicker& releasePicker)
        : contents(shown), workstation(station), screen(releaseScreen), picker(releasePicker) {
        drawingWindow.belongTo(screen.widget(), [this] { return &screen.lowerControls(); });
        turns.drawingToBePlaced = [this] { drawingWindow.holdView(); };
        // The two windows' first places are made to stand together: the user's are used for both, or for neither.
        UsersPlace& drawingPlace = drawingWindow.keepUsersPlace(keptPlace(LastUsed::DrawingWindowPlace),
                                                                keepPlace(LastUsed::DrawingWindowPlace));
        drawingPlace.standsWith(screenPlace);
        screenPlace.standsWith(drawingPlace);
        link.setCalloutScreens([this](CalloutChoices& choices) { chooseCallout(choices); },
                               [this](double seconds, std::function<void()> step) {
                                   // A command given up for another has no pause.
                                   if (drawingWindow.picksGivenUp()) return step();
                                   // What the pause shows stands in front, also after a question that the
                                   // command asked once its picks were over, such as a bend schedule's laps.
                                   if (drawingWindow.aside()) {
                                       waitedAside += seconds;
                                       turns.commandStarted();
                                   }
                                   QTimer::singleShot(static_cast<int>(seconds * 1000), &screen.widget(),
                                                      std::move(step));
                               },
                               [this]() -> DrawingSettings* {
                                   OpenRelease* release = session.release();
                                   return release ? &release->drawingSettings() : nullptr;
                               });
        link.setPicksGivenUp([this] { return drawingWindow.picksGivenUp(); });
        link.setListShown([this] {
            screen.listChanged();
            session.showWeight();
        });
    }

    /// Where the user last left a window, from the file of last choices `which`.
    std::optional<QRect> keptPlace(LastUsed which) const {
        return framePlaceFromText(
            readLastUsed(which, workstation.shop.settings, workstation.disk, workstation.prompter));
    }

    /// Keeps each new place that the user gives a window in the file of last choices `which`.
    UsersPlace::Kept keepPlace(LastUsed which) {
        return [this, which](const QRect& frame, const QMargins& edges) {
            writeLastUsed(which, framePlaceText(frame, edges), workstation.shop.settings, workstation.disk,
                          workstation.prompter);
        };
    }

    void chooseCallout(CalloutChoices& choices) {
        Shop& shop = workstation.shop;
        OpenRelease* release = session.release();
        double shown = release ? leadingNumber(release->drawingSettings().textHeight()) : 0;
        if (shown <= 0) shown = shop.cad.calloutHeight;
        const CalloutDialogContext context{shop, workstation.prompter, shown, shop.cad.textWidthFactor,
                                           [this](double height, double factor) { applyTextHeight(height, factor); }};
        showCalloutChoices(choices, context, screen.widget());
    }

    /// Takes a callout text height for the program and the release, and gives it to the drawing. The release's
    /// settings file is written at once, so that the next opening offers the height in force when it was left.
    void applyTextHeight(double height, double factor) {
        Shop& shop = workstation.shop;
        shop.cad.calloutHeight = height;
        shop.cad.textWidthFactor = factor;
        setReleaseTextHeight(TextHeightMode::Silent);
    }

    /// Sets the release's text height, asked or from the program's, and writes its drawing settings at once.
    void setReleaseTextHeight(TextHeightMode mode) {
        OpenRelease* release = session.release();
        if (!release) return;
        Shop& shop = workstation.shop;
        if (textHeightDialog(release->drawingSettings(), mode, drawing.drawing(), contents.units(), shop,
                             workstation.prompter))
            putDwgSettings(release->name(), release->drawingSettings(), shop.settings, workstation.disk);
    }

    std::optional<std::string> pickRelease(const std::string& proposal) override {
        return picker.pick(proposal, &screen.widget());
    }

    void releaseChanged() override {
        screen.releaseChanged();
        // Opening a drawing has brought its window to the front; without a release there is nothing to show in it.
        if (session.release())
            comeToFront();
        else
            drawingWindow.setShown(false);
    }

    void releaseNamed() override { screen.releaseNamed(); }
    void listReloaded() override { screen.listReloaded(); }
    void showWeight(std::string_view text) override { screen.showWeight(text); }
    bool inLengthMode() const override { return screen.inLengthMode(); }

    void showAndOfferToPrint(const std::string& title) override {
        viewReport({.title = title});
        PreviewPrinter printer(workstation, &screen.widget());
        printTextFile(workstation.shop.settings.reportFile, {.title = title}, workstation, printer);
    }

    void endProgram() override {
        drawing.quit();
        screen.endProgram();
    }

    void viewReport(const ViewFileRequest& request) {
        viewFile(workstation.shop.settings.reportFile, request, workstation, &screen.widget());
    }

    void comeToFront() {
        showKeepingTheKeyboard(screen.widget());
        turns.screenInFront();
    }

    /// Neither window moves: while the screen stands aside, the drawing stands in front of it, and once the command's
    /// picks are over, what it placed stays in front for the pause on a callout where the screen would hide it.
    void showScreen(bool shown) {
        if (shown) {
            // A command that placed and showed nothing, such as one given up by Esc at its first pick, has no pause.
            const bool showsWhatItDid = drawingWindow.commandShown();
            // A callout that was zoomed to has had its pause while the screen stood aside: only what is left of it.
            const double pause = drawingWindow.picksGivenUp() || !showsWhatItDid
                                     ? 0.0
                                     : std::max(0.0, workstation.shop.cad.calloutZoomSeconds - waitedAside);
            turns.commandOver(drawingWindow.picksAsked() != picksWhenAside, pause);
        } else {
            picksWhenAside = drawingWindow.picksAsked();
            waitedAside = 0;
            // Closed by the user, the window would otherwise come up only at the first pick, or not at all while a
            // callout is zoomed to.
            if (drawing.drawing()) drawingWindow.setShown(true);
            drawingWindow.commandStarted();
            turns.commandStarted();
        }
    }

    ReleaseContents& contents;
    Workstation& workstation;
    ReleaseScreen& screen;
    ReleasePicker& picker;

    DrawingWindow drawingWindow;
    WindowTurns turns{screen.widget(), drawingWindow};
    UsersPlace screenPlace{screen.widget(), keptPlace(LastUsed::DetailingScreenPlace),
                           keepPlace(LastUsed::DetailingScreenPlace)};
    int picksWhenAside = 0;
    /// Seconds that the command waited, with the screen aside, before it was over.
    double waitedAside = 0;
    BuiltInCad cad{workstation.disk, drawingWindow};
    DrawingSession drawing{cad, workstation};
    ReleaseDrawingLink link{contents, drawing, workstation, [this](bool shown) { showScreen(shown); }};
    ReleaseSession session{contents, drawing, workstation, *this};
    ListCommands listCommands{session, link, workstation, screen};
};

ReleaseCommands::ReleaseCommands(ReleaseContents& contents, Workstation& workstation, ReleaseScreen& screen,
                                 ReleasePicker& picker)
    : state_(std::make_unique<State>(contents, workstation, screen, picker)) {}

ReleaseCommands::~ReleaseCommands() = default;

DrawingLink& ReleaseCommands::drawingLink() {
    return state_->link;
}

std::string ReleaseCommands::detailingFilePath() const {
    const OpenRelease* release = state_->session.release();
    return release ? release->detailingFilePath() : "";
}

std::string ReleaseCommands::jobRelInfoLine() const {
    return state_->session.jobRelInfoLine();
}

void ReleaseCommands::newRelease(std::optional<std::string> proposal) {
    state_->session.newRelease(std::move(proposal));
}

bool ReleaseCommands::mayLeave() {
    return state_->session.mayLeave();
}

bool ReleaseCommands::closeRelease() {
    if (!state_->session.closeRelease()) return false;
    state_->drawing.quit();
    return true;
}

void ReleaseCommands::saveFile() {
    state_->session.saveFile();
}

void ReleaseCommands::saveBeforeMenu() {
    if (OpenRelease* release = state_->session.release()) release->saveBarList(TrailingLines::DropUnlessBegun);
}

void ReleaseCommands::autosaveMaybe() {
    state_->session.autosaveMaybe();
}

void ReleaseCommands::autosave() {
    state_->session.autosave();
}

void ReleaseCommands::revertToBackup() {
    state_->session.revertToBackup();
}

void ReleaseCommands::commandEnded() {
    state_->drawingWindow.commandEnded();
}

void ReleaseCommands::commandsOver() {
    state_->drawingWindow.commandsOver();
}

WindowTurns& ReleaseCommands::windowTurns() {
    return state_->turns;
}

UsersPlace& ReleaseCommands::screenPlace() {
    return state_->screenPlace;
}

void ReleaseCommands::handOnPendingPlaces() {
    state_->screenPlace.handOnPending();
    state_->drawingWindow.handOnPendingPlace();
}

bool ReleaseCommands::screenInFront() const {
    return !state_->drawingWindow.aside() && !state_->turns.pausing();
}

void ReleaseCommands::refreshWeightMaybe() {
    state_->session.refreshWeightMaybe();
}

void ReleaseCommands::refreshWeight() {
    state_->session.refreshWeight();
}

void ReleaseCommands::showWeight() {
    state_->session.showWeight();
}

void ReleaseCommands::showTotalWeight() {
    const ReleaseContents& contents = state_->contents;
    totalWeightDialog(contents.list.lines(), releaseNameFromDatPath(detailingFilePath()), contents.units(),
                      state_->workstation,
                      [this](const std::string& title) { state_->viewReport({.title = title, .columnChars = 90}); });
    state_->session.warnIfListTooHeavyMaybe();
}

void ReleaseCommands::showTotalsChart() {
    Workstation& workstation = state_->workstation;
    const Units units = state_->contents.units();
    const Question question{
        "Totals Chart", "Show Quantity rather than Linear Feet (rebar)", Icon::None, Buttons::YesNo, {}, Asked::Always};
    const bool linearFeet = units.imperial() && !workstation.prompter.askYes(question);
    saveReportFile(
        writeReleaseTotals(state_->contents.list.lines(), linearFeet, units, workstation.shop, workstation.disk),
        workstation);
    state_->viewReport({.title = "Totals Chart", .firstCut = 84, .showPrintScreen = true});
}

void ReleaseCommands::offerTakeoffChart() {
    state_->session.offerTakeoffChart();
}

void ReleaseCommands::runLineRangeCommand(LineRangeCommand command) {
    state_->listCommands.run(command);
}

void ReleaseCommands::findTextInNotes() {
    state_->listCommands.findTextInNotes();
}

bool ReleaseCommands::printBarList() {
    return state_->listCommands.printBarList();
}

void ReleaseCommands::printPlacementList() {
    state_->listCommands.printDetailingList(false);
}

void ReleaseCommands::printBendingDetails() {
    state_->listCommands.printDetailingList(true);
}

void ReleaseCommands::setTextHeight() {
    state_->setReleaseTextHeight(TextHeightMode::Ask);
}

void ReleaseCommands::makeCallout() {
    state_->link.makeCallout({});
}

void ReleaseCommands::showTextHeights(QWidget& anchor) {
    OpenRelease* release = state_->session.release();
    const double current = release ? leadingNumber(release->drawingSettings().textHeight()) : 0;
    showTextHeightList(anchor, state_->contents.units().imperial(), current, [this](double height) {
        applyTextHeightFromList(height);
        state_->workstation.prompter.playNoticeSound();
    });
}

void ReleaseCommands::applyTextHeightFromList(double height) {
    state_->applyTextHeight(height, state_->workstation.shop.cad.textWidthFactor);
}

void ReleaseCommands::showDrawing() {
    state_->drawing.cadSetFocus();
}

bool ReleaseCommands::threeDMode() const {
    return state_->drawing.threeDMode();
}

void ReleaseCommands::toggleThreeDMode() {
    state_->drawing.toggleThreeDMode();
}

void ReleaseCommands::stretch() {
    if (const std::optional<LineNo> line = state_->link.stretch()) state_->screen.goToLine(*line);
}

void ReleaseCommands::setFColumnFromSelection() {
    state_->link.setFColumnFromSelection();
}

// The copies and what an import brings count in the list's weight at once.
void ReleaseCommands::copyCallouts(LineNo cursor) {
    const std::optional<LineNo> line = state_->link.copyCallouts(cursor);
    state_->session.showWeight();
    if (line) state_->screen.goToLine(*line);
}

void ReleaseCommands::insertBendTypes() {
    const Workstation& station = state_->workstation;
    state_->link.insertBendTypes([&station](std::span<const BarlineRecord> lines) {
        return distinctBendPictures(lines, PictureName::Block, station.shop.settings, station.disk);
    });
}

void ReleaseCommands::library() {
    const int choice = askLibraryChoice(state_->workstation);
    if (choice == 0) return;
    OpenRelease* release = state_->session.release();
    if (!release) throw Error("The drawing library", "no release is open");
    release->saveBarList(TrailingLines::DropUnlessBegun);
    const std::optional<LineNo> line = state_->link.library(choice == 1, detailingFilePath());
    if (choice == 2) state_->session.showWeight();
    if (line) state_->screen.goToLine(*line);
}

void ReleaseCommands::startSuite() {
    state_->session.startSuite();
}

} // namespace torvik
