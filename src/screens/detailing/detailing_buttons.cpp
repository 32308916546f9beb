/*
 * Builds the button rows of the detailing screen and carries out the commands that change the
 * screen itself. A press goes through runAfterEntry(), which commits what is being typed, runs the
 * command inside the guard and refreshes the screen afterwards. Commands on the release are passed
 * on to commands_. Those that alter the grid's columns change a copy of its mode and hand it to
 * setUpGrid(), which also renews the caption and the buttons.
 */
#include "barlist/commands/conversion_chart.h"
#include "barlist/edit/recutting.h"
#include "barlist/grid/entry_tips.h"
#include "core/doors/prompter.h"
#include "core/files/macro_files.h"
#include "core/files/stock_lap_files.h"
#include "core/settings/preferences.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "screens/detailing/bar_list_view.h"
#include "screens/detailing/button_bars.h"
#include "screens/detailing/detailing_window.h"
#include "screens/preview/text_viewer.h"

// The buttons of the detailing screen, and what those do that belong to the screen itself.
namespace torvik {

ButtonBars* DetailingWindow::makeButtonBars() {
    // The returned closure holds the window and its own copy of the command, so it can run long
    // after this function has ended. A refused entry means that the command does not run.
    const auto does = [this](std::function<void()> command) {
        return [this, command = std::move(command)] { runAfterEntry(command); };
    };
    // This helper and the next capture locals by reference, which holds because they are called
    // only while the rows are being built; what they return captures by value.
    const auto screen = [&](void (DetailingWindow::*command)()) {
        return does([this, command] { (this->*command)(); });
    };
    const auto release = [&](void (ReleaseCommands::*command)()) {
        return does([this, command] { (commands_.*command)(); });
    };
    // The setting is read when the button is pressed, so each press turns over the value of that
    // moment.
    const auto toggleReq = [this] {
        changePreference(workstation_, &CadSettings::calloutShowReq, !workstation_.shop.cad.calloutShowReq);
    };
    Prompter& prompter = workstation_.prompter;

    // clang-format off
    ButtonBars::Rows rows{
        .top = {
            {"cmdNewrelease",         "New Release",  does([this] { commands_.newRelease(); })},
            {"cmdEntrytips",          "Entry Tips",   does([this] { showEntryTips(this); })},
            {"cmdAccessoriesonoroff", "Acc On/Off",   screen(&DetailingWindow::toggleAccessories)},
            {"cmdConvertIM",          "Convert",      screen(&DetailingWindow::convertLengths)},
            {"cmdLenmode",            "Length Mode",  screen(&DetailingWindow::toggleLengthMode)},
            {"cmdMatlistonoff",       "Mat List OFF", screen(&DetailingWindow::toggleMatList)},
            {"cmdSetup",              "Setup Menu",   screen(&DetailingWindow::openSetupMenu)},
            {"cmdInsertbendtypes",    "Insert Bends", release(&ReleaseCommands::insertBendTypes)},
            {"cmdAutocadcall",        "CAD Callout",  release(&ReleaseCommands::makeCallout)},
            {"cmdCadsetfocus",        "CAD Screen",   release(&ReleaseCommands::showDrawing)}},
        .besidePrompt = {
            {"cmdTvkpreferenceline12onoff", "Req",    does(toggleReq)},
            {"cmdCopycallouts",       "Copy",         does([this] { commands_.copyCallouts(controller_.cursor().line); })},
            {"cmdStretchedit",        "-Stretch-",    release(&ReleaseCommands::stretch)},
            {"cmdTotalweight",        "Total Wt",     release(&ReleaseCommands::showTotalWeight)},
            {"cmdMiscmenu",           "Menu",         screen(&DetailingWindow::openMiscMenu)},
            {"cmdCadscr",             "CAD Scr",      release(&ReleaseCommands::showDrawing)},
            {"cmd3Donoff",            "3D OFF",       release(&ReleaseCommands::toggleThreeDMode)}},
        .beforeWeight = {
            {"cmdzBendingdetails",    "Bent",         release(&ReleaseCommands::printBendingDetails)},
            {"cmdTextht",             "TxHt",         does([this] { commands_.showTextHeights(*this); })},
            {"cmTotwtrefresh",        "Wt",           release(&ReleaseCommands::refreshWeight)}},
        .beforeLineCount = {
            {"cmdQuenra",             "Quenra",       release(&ReleaseCommands::startSuite)},
            {"cmdSavefile",           "Save ",        release(&ReleaseCommands::saveFile)}},
        .last = {
            {"cmdTakeoff",            "TakeOff",      release(&ReleaseCommands::offerTakeoffChart)},
            {"cmdLibrary",            "Library",      release(&ReleaseCommands::library)}},
        .recut = {
            {"cmdRecutalllines",        "Apply Recut Rule to EVERY Line",
             does([this] { recut(&recutAllLines); })},
            {"cmdRecutallbutRorIlines", "Apply Recut Rule Except for R and I lines",
             does([this] { recut(&recutAllButROrILines); })}},
    };
    // clang-format on
    return new ButtonBars(std::move(rows), prompter, *this);
}

void DetailingWindow::toggleAccessories() {
    // The mode is copied and one flag turned over, so that recutting stays as it was.
    GridMode mode = controller_.layout().mode();
    mode.accessories = !mode.accessories;
    setUpGrid(mode);
}

/// The recut columns are shown, and the cursor goes to the first line that is recut already.
void DetailingWindow::switchRecutting() {
    GridMode mode = controller_.layout().mode();
    const RecuttingMode recutting = recuttingOnOrOff(mode.recutting, release_, workstation_.prompter);
    mode.recutting = recutting.on;
    // The grid is set up before the cursor moves, because goToLine() takes the entry field from
    // the layout then in force.
    setUpGrid(mode);
    goToLine(recutting.cursorLine);
}

/// Whether the detailer went ahead or not, the list is shown again from its first line.
void DetailingWindow::recut(void (*command)(ReleaseContents&, const Shop&, Prompter&)) {
    // The weight needs no call here: run() shows it again when the command has changed the list.
    command(release_, workstation_.shop, workstation_.prompter);
    controller_.scrollTo(1);
}

void DetailingWindow::convertLengths() {
    showLengthConversionChart(
        release_.units(), workstation_.shop, workstation_.prompter,
        [this](std::string_view typed, Units units) { return engine_.lengthCalculatorForm(typed, units); });
}

void DetailingWindow::toggleLengthMode() {
    // The callback lays out the grid and renews the caption, since both depend on whether length
    // mode is on. mayClose() also comes through here to leave the mode.
    lengthMode_.toggle(release_.units(), [this] {
        grid_->setUp();
        showCaption();
        refresh();
    });
}

void DetailingWindow::toggleMatList() {
    const bool on = !workstation_.shop.settings.materialsList;
    workstation_.prompter.play(Sound::Beep);
    // The notice belongs to switching on only, and comes before the setting is changed.
    if (on) matListNotice(workstation_);
    changePreference(workstation_, &Settings::materialsList, on);
}

void DetailingWindow::openMiscMenu() {
    const Cell before = controller_.cursor();
    // A save that fails is reported, and must not bar the way to printing the list or copying it elsewhere.
    guarded(workstation_.prompter, [this] { commands_.saveBeforeMenu(); });
    // The refresh by run() comes only after the whole command, so the screen is brought up to date
    // here before the menu opens over it.
    refresh();
    const Cell afterSave = controller_.cursor();
    const bool recutting = controller_.layout().mode().recutting;
    const auto found = miscMenu_.run(
        {"cmdRecuttingonoroff", recutting ? "Recutting Mode OFF" : "Recutting Mode ON", [this] { switchRecutting(); }});
    // Left on the line above, the detailer's next bar would be typed over it.
    if (afterSave != before && controller_.cursor() == afterSave) controller_.returnToNewLine(before.field);
    // The menu gives a line number only when something was found; without one there is nothing to
    // ask.
    if (!found) return;
    const std::string question = "Go directly to Line #" + std::to_string(*found);
    if (workstation_.prompter.askYes({question, question, Icon::None, Buttons::YesNo, Answer::No})) goToLine(*found);
}

void DetailingWindow::openSetupMenu() {
    runSetupMenu(*this, release_, workstation_, commands_);

    Shop& shop = workstation_.shop;
    // The job number is read after the menu has closed, so the macros and the stock lap are loaded
    // for the job as it then stands. This happens whatever was done in the menu.
    const std::string job = release_.job.jobNumber.trimmed();
    shop.macros = loadMacroFile(job, shop.settings, workstation_.disk);
    shop.stockLap = loadStockLap(release_.job.companyIndex, job, shop, workstation_.disk);
    // Must come before setUpGrid(), whose caption tells whether the job has a stock lap file of
    // its own. setUpGrid() also reads the number of grid lines afresh from the settings.
    findJobStockLap();
    setUpGrid(controller_.layout().mode());
}

} // namespace torvik
