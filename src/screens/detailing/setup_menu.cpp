/*
 * Shows a menu of editors for preferences and reference tables, each opened on top of the menu,
 * which stays until "Return" accepts it or the user closes it. The commands run inside the
 * dialog's own loop, so their closures can refer to this function's locals. After every click the
 * caption of the bend dimensions button is set again from the live settings.
 */
#include "barlist/list/release_contents.h"
#include "core/doors/prompter.h"
#include "core/settings/preferences.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "platform/dialog_runner.h"
#include "screens/common/commands.h"
#include "screens/detailing/menus.h"
#include "screens/detailing/release_commands.h"
#include "screens/pictures/bend_types_screen.h"
#include "screens/preferences/preference_editor.h"
#include "screens/preview/screen_printing.h"
#include "screens/reference/reference_screens.h"

#include <QDialog>
#include <QGridLayout>
#include <QPushButton>

namespace torvik {
namespace {

// Used to create the button and to find it again for its caption. The two must agree, because
// findChild gives null for an unknown name.
constexpr auto dimensionsButton = "cmdDimsVerticalorHorizontal";

// Names the mode that a click leads to, not the one in force: with vertical dimensions on, it
// offers the horizontal ones.
QString dimensionsCaption(bool vertical) {
    return vertical ? "Click Here For Horizontal (Scrolling) Bend Dimensions"
                    : "Click Here for Vertical Bend Dimensions";
}

void printClipboardPicture(QWidget& menu, Workstation& workstation) {
    workstation.prompter.tell(
        {"Print Clipboard Screen Image to System Default Printer",
         "Pressing the 'Print Screen' key stores the screen contents onto the Clipboard.\n\n"
         "(If upcoming print preview is empty, it is because you haven't pressed the 'Print Screen' key.) \n\n"
         "This page will print to your 'System Default' Printer.\n\n"});
    printScreenPicture(&menu, workstation);
}

} // namespace

void runSetupMenu(QWidget& screen, const ReleaseContents& release, Workstation& workstation,
                  ReleaseCommands& commands) {
    QDialog menu(&screen);
    menu.setObjectName("CADfrmSetup");
    menu.setWindowTitle("Torvik Setup Menu");
    // A reference, so that the toggle and the caption read the value in force at each click. The
    // job number below is a copy taken once, when the menu opens.
    const Settings& settings = workstation.shop.settings;
    const std::string job = release.job.jobNumber.trimmed();

    // clang-format off
    menu.setLayout(makeButtonGrid({
        {"cmdCADSetuppreferences", "Torvik Setup Preferences", [&] { editCadPreferences(workstation, &menu); }},
        {"cmdQUENRASetup", "Quenra Setup Preferences", [&] { editSuitePreferences(workstation, &menu); }},
        {"cmdMaterials", "Materials File", [&] { editMaterials(workstation, &menu); }},
        {"cmdStocklap", "Stock and Lap File", [&] { editStockAndLap(job, workstation, &menu); }},
        {"cmdBendtypesprint", "Bend Types", [&] { showBendTypesScreen(workstation, &menu); }},
        {dimensionsButton, dimensionsCaption(true),
         [&] { changePreference(workstation, &Settings::verticalDimensions, !settings.verticalDimensions); }},
        {"cmdMacros", "Estimating/Detailing Macro Formulas", [&] { editMacroFiles(job, workstation, &menu); }},
        {"cmdSettextheight", "Set Text Height and Width Scale Factor", [&] { commands.setTextHeight(); }},
        {"cmdPrintscreen", "Print Screen", [&] { printClipboardPicture(menu, workstation); }},
        {"cmdExit", "Return", [&] { menu.accept(); }},
    }, 1, workstation.prompter));
    // clang-format on
    menu.setMinimumSize(menu.sizeHint()); // with the longer caption

    // The preferences editor can change the setting as well as its own button.
    const auto showDimensionsCaption = [&] {
        menu.findChild<QPushButton*>(dimensionsButton)->setText(dimensionsCaption(settings.verticalDimensions));
    };
    // Qt calls slots in the order of their connection. Connected after the grid was built, this
    // one follows the handlers that the grid has put on the same signal, and so sees the changed
    // setting.
    for (QPushButton* button : menu.findChildren<QPushButton*>())
        QObject::connect(button, &QPushButton::clicked, &menu, showDimensionsCaption);
    // The button was made with the longer caption only to fix the minimum size; this puts in the
    // one that fits the setting.
    showDimensionsCaption();
    runDialog(menu, Asked::ByCommand);
}

} // namespace torvik
