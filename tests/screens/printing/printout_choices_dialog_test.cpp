/*
 * Checks the dialog that asks how a bar list is printed, then the way from it through the printer
 * dialog to the preview. Style number and kind of printout are two views of one choice, so the
 * table changes one and expects the other to follow. The outcome is read from choices(), which
 * also serves after the dialog has been cancelled.
 */
#include "screens/printing/barlist_printing.h"
#include "screens/printing/printout_choices_dialog.h"
#include "support/barlist_bench.h"
#include "support/qt/dialog_script.h"
#include "support/qt/user.h"

#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace torvik {
namespace {

TEST(PrintoutChoicesDialog, TheTypedStyleAndTheKindOfPrintoutAgree) {
    // The first two rows type a style and expect the kind to follow. The others click a kind
    // afterwards: style 4 suits the standard list and stays, while 3 gives way to Landscape.
    const struct {
        const char* typed;
        const char* clicked;
        BarlistKind kind;
        BarlistStyle style;
    } cases[] = {
        {"5", nullptr, BarlistKind::Portrait, BarlistStyle::CutSheet},
        {"6", nullptr, BarlistKind::Landscape, BarlistStyle::Landscape},
        {"4", "optStandardbarlist", BarlistKind::Portrait, BarlistStyle::Schedules},
        {"3", "optLandscapebarlist", BarlistKind::Landscape, BarlistStyle::Landscape},
        {"4", "optDotschedule", BarlistKind::DotSchedule, BarlistStyle::Landscape},
    };
    for (const auto& given : cases) {
        ScriptedPrompter prompter;
        PrintoutChoicesDialog dialog({}, prompter);
        widgetNamed<QLineEdit>(dialog, "txtBarliststyle").setText(given.typed);
        // The click comes after the typing, since the later of the two decides.
        if (given.clicked) widgetNamed<QRadioButton>(dialog, given.clicked).click();
        EXPECT_EQ(dialog.choices().kind, given.kind) << given.typed;
        EXPECT_EQ(dialog.choices().style, given.style) << given.typed;
    }
}

TEST(PrintoutChoicesDialog, RefusesAShortPageAndKeepsANumberThatIsNone) {
    ScriptedPrompter prompter;
    PrintoutChoicesDialog dialog({.barListNumber = 57, .offersCoating = true}, prompter);
    // The dialog has to be shown before the buttons are checked, as isVisible() is false for a
    // child of a hidden window.
    showWindow(dialog);
    saveScreenshot(dialog, "printout_choices");
    EXPECT_TRUE(widgetNamed(dialog, "optKPVepoxy").isVisible());
    EXPECT_FALSE(widgetNamed(dialog, "optKzlrecutlist").isVisible());

    // Neither entry survives, even on the way out by Cancel: 29 is too short and gives a length of
    // 75, and "abc" is no number, so the 57 passed in stays.
    widgetNamed<QLineEdit>(dialog, "txtPagelength").setText("29");
    widgetNamed<QLineEdit>(dialog, "txtBarlistsequencenumber").setText("abc");
    clickButton(dialog, "cmdCancel");
    EXPECT_EQ(dialog.choices().pageLength, 75);
    EXPECT_EQ(dialog.choices().barListNumber, 57);
    EXPECT_TRUE(dialog.choices().cancelled);
}

TEST(BarlistPrinting, LeadsFromTheChoicesThroughThePrinterDialogToThePreview) {
    BarlistBench bench;
    bench.request.lines = {straightLine(1, "4", 480)};
    bench.shop.settings.printPreview = true;
    bench.expectNoteLine();
    DialogScript dialogs;
    dialogs.type("frmzBLinputs", "{Enter}").type("frmPrinterdialogbox", "{Enter}");
    dialogs.expect("", [](QDialog& preview) { preview.reject(); });
    printBarList(bench.request, bench, nullptr);
}

} // namespace
} // namespace torvik
