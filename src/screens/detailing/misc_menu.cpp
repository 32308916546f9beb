/*
 * Builds the menu as a table of button names, captions and closures, and runs what the user
 * presses. A press normally only records its closure and closes the dialog, and the command starts
 * once the dialog has returned. Printing the bar list is the exception: it runs while the menu
 * stays open. Line-range commands go through ReleaseCommands, scanning and recomputing through
 * EditEngine, and the entity count and the display of selected calls through DrawingActions.
 */
#include "barlist/grid/screen_texts.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "exchange/asa/asa_export.h"
#include "platform/dialog_runner.h"
#include "screens/calculators/calculators.h"
#include "screens/common/commands.h"
#include "screens/detailing/menus.h"
#include "screens/detailing/release_commands.h"

#include <QDialog>
#include <QGridLayout>
#include <QScreen>

namespace torvik {
namespace {

// Both the button's name in the table and the test in runMenu use this constant, so the exception
// follows the button if it is renamed.
constexpr auto staysOpenAfter = "cmdPrintbarlist";

/// Shows the buttons in the top right corner, clear of the grid's first columns, and runs the one that is pressed.
void runMenu(std::vector<Command> commands, QWidget& screen, Prompter& prompter) {
    QDialog menu(&screen);
    menu.setObjectName("CADfrmMiscmenu");
    menu.setWindowTitle("Misc. Menu");

    // Stays empty when the dialog is closed without a press, and then no command runs. "Exit"
    // leaves an empty closure here, with the same result.
    std::function<void()> chosen;
    for (Command& command : commands) {
        if (command.objectName == staysOpenAfter) continue;
        // The command's own closure is moved into the capture before the wrapper replaces it in
        // the same member. The captured references hold because both locals outlive the dialog's
        // run.
        command.run = [&menu, &chosen, run = std::move(command.run)] {
            chosen = run;
            menu.accept();
        };
    }
    menu.setLayout(makeButtonGrid(std::move(commands), 1, prompter));
    menu.layout()->setSpacing(menu.fontMetrics().height() / 4); // so that all fit a low display
    menu.adjustSize();
    const int margin = menu.fontMetrics().height();
    // Needs the width that adjustSize has just set. With the right edge at x 1919, a width of 300
    // and a margin of 16, the menu starts at x 1603.
    menu.move(screen.screen()->availableGeometry().topRight() + QPoint(-menu.width() - margin, margin));
    runDialog(menu, Asked::ByCommand);
    // Run only after the dialog has returned, so the command's own windows and picks in the
    // drawing don't compete with an open menu.
    if (chosen) chosen();
}

} // namespace

MiscMenu::MiscMenu(QWidget& screen, ReleaseContents& release, Workstation& workstation, ReleaseCommands& commands,
                   EditEngine& engine)
    : screen_(screen), release_(release), workstation_(workstation), commands_(commands), engine_(engine),
      actions_(release, commands.drawingLink(), workstation.shop, workstation.prompter), asaOffer_(workstation) {}

std::optional<LineNo> MiscMenu::run(Command recuttingSwitch) {
    Prompter& prompter = workstation_.prompter;
    const bool rel = workstation_.shop.cad.fColumnIsRel;
    const QString fColumn = rel ? "REL" : "F col";
    // The inner closure copies `command`, since the parameter is gone by the time the button is
    // pressed.
    const auto onLines = [this](LineRangeCommand command) {
        return [this, command] { commands_.runLineRangeCommand(command); };
    };

    // Filled through a reference by the command that shows selected calls, which has finished when
    // runMenu returns. After other commands it stays empty.
    std::optional<LineNo> found;
    // clang-format off
    runMenu({
        {"cmdViewotalschart", "Totals Chart", [this] { commands_.showTotalsChart(); }},
        {"cmdPrintplacementlist", "Print Placement List", [this] { commands_.printPlacementList(); }},
        {staysOpenAfter, "Print Barlist (8.5 x 11)", [this] { printBarList(); }},
        {"cmdDeletelines", "Delete a Group of Lines", onLines(LineRangeCommand::DeleteLines)},
        {"cmdInsertfile", "Copy Barlist/Detlist File", onLines(LineRangeCommand::InsertFile)},
        {"cmdErrorandadjustmentscan", "Scan for Errors/Adjustments", [this] { scanForErrors(); }},
        {"cmdMassageallbentlines", "Recompute All Tag Lengths",
         [&] { prompter.tell(recomputeReport(engine_.massageAllBentLines())); }},
        std::move(recuttingSwitch),
        {"cmdCopytofromfloppy", "Copy File To/From Floppy/Path", onLines(LineRangeCommand::CopyToOrFromDrive)},
        {"cmdMultordivide", "Multiply/Divide Lines by Factor", onLines(LineRangeCommand::MultiplyOrDivide)},
        {"cmdApplystripmarkprefix", "Apply/Strip a Mark Prefix", onLines(LineRangeCommand::MarkPrefix)},
        {"cmdApplyremoveSorT", "Set " + fColumn + " for Selective Takeoff ", onLines(LineRangeCommand::SetFColumn)},
        {"cmdSetfcolfromcadscreen", "Set " + fColumn + " by Select on Dwg Scr",
         [this] { commands_.setFColumnFromSelection(); }},
        {"cmdDetailingselectivetakeoff", "Detailing Selective Takeoff", onLines(LineRangeCommand::SelectiveTakeoff)},
        {"cmdReverttobackup", "Revert to Backup File", [this] { commands_.revertToBackup(); }},
        {"cmdCountentities", "Count Entities", [this] { actions_.countEntities(); }},
        {"cmdSelectonscreenshowcallslinesandfvals", rel ? "Dwg Sel Show Call# Line# Rel" : "Dwg Sel. Show Call#, Line#, F#",
         [&] { found = actions_.showSelectedCalls(); }},
        {"cmdPlottopaperhelp", "Plot-to-Paper Scale Calculator", [this] { runScaleCalculator(workstation_, &screen_); }},
        {"cmdMiscmenuexit", "Exit", [] {}},
    }, screen_, prompter);
    // clang-format on
    return found;
}

void MiscMenu::printBarList() {
    // The exchange file is not offered while a mark of two bars stops the printout: it would carry that mark too.
    if (!commands_.printBarList()) return;
    // The file path is asked for when the file is created, and the request comes from the offer.
    const auto createFile = [this](const AsaFileRequest& request) {
        return asaFileCreate(request, commands_.detailingFilePath(), release_, workstation_);
    };
    asaOffer_.run(release_, commands_.detailingFilePath(), {[this] { scanForErrors(); }, createFile});
}

// Serves the menu's own button and also the offer after printing, which gets it as a callback.
void MiscMenu::scanForErrors() {
    workstation_.prompter.tell(scanReport(engine_.errorAndAdjustmentScan()));
}

} // namespace torvik
