/*
 * Starts the detailing printouts of a release from a screen, with a PreviewPrinter that carries
 * the release number. The lists ask for choices through a callback that runs the dialog; the
 * bending details are printed without asking. The caller's memory pointer is passed on unchanged
 * and may be null.
 */
#include "screens/printing/detailing_printing.h"

#include "core/workstation.h"
#include "platform/dialog_runner.h"
#include "screens/preview/preview_printer.h"
#include "screens/printing/detailing_choices_dialog.h"

namespace torvik {

void printDetailingLists(const DetailingRelease& release, Workstation& workstation, QWidget* parent,
                         DetailingMemory* memory) {
    PreviewPrinter printer(workstation, parent, release.release.releaseNumber);
    printDetailingLists(
        release, workstation, printer,
        [&workstation, parent](const DetailingChoices& preset) {
            DetailingChoicesDialog dialog(preset, workstation.prompter, parent);
            runDialog(dialog, Asked::ByCommand);
            return dialog.choices();
        },
        memory);
}

void printBendingDetails(const DetailingRelease& release, Workstation& workstation, QWidget* parent) {
    PreviewPrinter printer(workstation, parent, release.release.releaseNumber);
    printBendingDetails(release, workstation, printer);
}

} // namespace torvik
