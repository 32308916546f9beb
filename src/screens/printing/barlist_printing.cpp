/*
 * Starts bar-list printouts from a screen by handing a PreviewPrinter and a choices callback to
 * the overloads that do the printing. The callback shows a new dialog each time it is called and
 * returns what its controls say.
 */
#include "screens/printing/barlist_printing.h"

#include "core/settings/preferences.h"
#include "core/workstation.h"
#include "platform/dialog_runner.h"
#include "print/barlist/barlist_printout.h"
#include "screens/preview/preview_printer.h"
#include "screens/printing/printout_choices_dialog.h"

namespace torvik {
namespace {

AskPrintoutChoices choicesDialog(Workstation& workstation, QWidget* parent) {
    return [&workstation, parent](const PrintoutChoices& preset) {
        PrintoutChoicesDialog dialog(preset, workstation.prompter, parent);
        runDialog(dialog, Asked::ByCommand);
        // The close box also goes on with the printout, but only Okay keeps the preferences, so
        // the test is leftByOkay() and not choices().cancelled.
        if (dialog.leftByOkay()) savePreferences(workstation);
        return dialog.choices();
    };
}

} // namespace

void printBarList(const BarlistRequest& request, Workstation& workstation, QWidget* parent) {
    PreviewPrinter printer(workstation, parent, request.release.releaseNumber);
    printBarList(request, workstation, printer, choicesDialog(workstation, parent));
}

void printBarListsForJob(const JobRecord& job, Workstation& workstation, QWidget* parent) {
    PreviewPrinter printer(workstation, parent, job.jobNumber);
    printBarListsForJob(job, workstation, printer, choicesDialog(workstation, parent));
}

} // namespace torvik
