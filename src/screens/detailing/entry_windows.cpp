/*
 * Opens the calculators, pickers, function prompts and reports that entries call for, passing the
 * detailing screen to each. Nothing is kept between calls; results go straight back to the caller.
 */
#include "screens/detailing/entry_windows.h"

#include "barlist/functions/guide.h"
#include "core/workstation.h"
#include "screens/calculators/calculators.h"
#include "screens/detailing/function_dialogs.h"
#include "screens/pictures/bend_types_screen.h"
#include "screens/preview/file_viewer.h"

namespace torvik {

std::optional<Length> EntryWindows::calculateLength(Length initial, Units units) {
    return runLengthCalculator(initial, units, workstation_, &screen_);
}

std::optional<int> EntryWindows::calculateQuantity(int quantity, Length length, Length width, Units units) {
    return runQuantityCalculator(quantity, length, width, units, workstation_, &screen_);
}

std::optional<std::string> EntryWindows::pickBendType() {
    return showBendTypesScreen(workstation_, &screen_);
}

std::optional<FunctionCode> EntryWindows::pickFunctionCode() {
    return pickFunctionCodeFromList(screen_, workstation_.prompter);
}

bool EntryWindows::askFunctionInputs(LineNo line, FunctionPopup& popup) {
    // The row's place is worked out before the dialog is made, so the grid is already up to date
    // when the dialog is put beside it. showPrompt_ is passed by copy and stays usable for the
    // next function line.
    return fcnPopupDrive(popup, screen_, placeOfLine_(line), workstation_.prompter, showPrompt_);
}

void EntryWindows::showReport(const std::string& title, const std::vector<std::string>& rows) {
    viewLines(rows, {.title = title, .fitHeight = true, .showExit = true}, workstation_, &screen_);
}

void EntryWindows::showFunctionCodeGuide(std::string_view code) {
    FunctionCodeGuide guide = functionCodeGuide(code, workstation_.shop, workstation_.disk, workstation_.prompter);
    // Only the lines are moved out of the guide; its title is a separate member and can still be
    // read below.
    viewLines(std::move(guide.lines),
              {.title = guide.title,
               .columnChars = FunctionCodeGuide::columns,
               .fitHeight = true,
               .showExit = true,
               .showPrintScreen = true},
              workstation_, &screen_);
}

} // namespace torvik
