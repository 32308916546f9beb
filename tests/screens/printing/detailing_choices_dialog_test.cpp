/*
 * Checks the dialog that asks how detailing lists are printed, then the whole way from it to the
 * preview. The dialog tests build it directly on a list of ten lines and read choices() for the
 * outcome. The last test goes through printDetailingLists, whose dialogs are answered in the order
 * queued.
 */
#include "screens/printing/detailing_choices_dialog.h"
#include "screens/printing/detailing_printing.h"
#include "support/barlist_bench.h"
#include "support/qt/dialog_script.h"
#include "support/qt/user.h"

#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace torvik {
namespace {

DetailingChoices tenLines() {
    DetailingChoices choices;
    choices.lastLine = 10;
    return choices;
}

TEST(DetailingChoicesDialog, NoWayOutIsTakenUntilTheLinesAreLinesOfTheList) {
    ScriptedPrompter prompter;
    DetailingChoicesDialog dialog(tenLines(), prompter);
    showWindow(dialog);
    saveScreenshot(dialog, "detailing_choices");
    auto& first = widgetNamed<QLineEdit>(dialog, "txtLinenumberstart");
    auto& last = widgetNamed<QLineEdit>(dialog, "txtLinenumberend");

    // A first line after the last is refused even by Cancel, and the first field goes back to 1.
    // The dialog stays open, so the next step goes on with the same fields.
    first.setText("5");
    last.setText("3");
    clickButton(dialog, "cmdCancel");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(prompter.told("Invalid Starting Line Number"));
    EXPECT_EQ(first.text(), "1");

    // One more than the ten lines of the list, so the field goes back to 10. Each refusal sounds
    // once, which makes two by the end of this step.
    last.setText("11");
    clickButton(dialog, "cmdOkay");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(prompter.told("Invalid Ending Line Number"));
    EXPECT_EQ(last.text(), "10");
    EXPECT_EQ(prompter.errorSounds(), 2);

    last.setText("7");
    clickButton(dialog, "cmdOkay");
    EXPECT_FALSE(dialog.isVisible());
    const DetailingChoices choices = dialog.choices();
    EXPECT_FALSE(choices.cancelled);
    EXPECT_EQ(choices.firstLine, 1);
    EXPECT_EQ(choices.lastLine, 7);
}

TEST(DetailingChoicesDialog, OnlyTheLegalLayoutChoosesItsUnitOfWeight) {
    ScriptedPrompter prompter;
    DetailingChoicesDialog dialog(tenLines(), prompter);
    EXPECT_FALSE(widgetNamed(dialog, "optWtkg").isEnabled());
    widgetNamed<QRadioButton>(dialog, "optLandscape85x14").click();
    EXPECT_TRUE(widgetNamed(dialog, "optWtkg").isEnabled());
    // Leaving the legal layout has to lock the unit again, not just leave it as the click before
    // set it.
    widgetNamed<QRadioButton>(dialog, "optBendingdetails").click();
    EXPECT_FALSE(widgetNamed(dialog, "optWtkg").isEnabled());
    EXPECT_EQ(dialog.choices().layout, DetailingLayout::BendingDetails);
}

TEST(DetailingPrinting, LeadsFromTheChoicesThroughThePrinterDialogToThePreview) {
    BarlistBench bench;
    bench.request.lines = {straightLine(1, "4", 480)};
    // Without this setting the pages would pass the preview by, and the last handler queued below
    // would not be met.
    bench.shop.settings.printPreview = true;
    DialogScript dialogs;
    dialogs.type("frmzDLinputs", "{Enter}").type("frmPrinterdialogbox", "{Enter}");
    dialogs.expect("", [](QDialog& preview) { preview.reject(); });
    const DetailingRelease release{bench.request.job, bench.request.release, bench.request.lines, imperialUnits};
    printDetailingLists(release, bench, nullptr);
}

} // namespace
} // namespace torvik
