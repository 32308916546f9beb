/*
 * Follows printed pages from the printer dialog through the preview window to a PDF file, and text
 * files into the viewer. The preview window and the printer dialog are shown and driven directly,
 * while the boxes that PreviewPrinter and viewFile open themselves are met by handlers queued in
 * the dialog script beforehand. One scripted prompter per test supplies typed answers and counts
 * error sounds, so sounds add up over the whole test.
 */
#include "core/shop.h"
#include "print/page/canvas.h"
#include "screens/preview/file_viewer.h"
#include "screens/preview/preview_printer.h"
#include "screens/preview/preview_window.h"
#include "screens/preview/printer_dialog.h"
#include "support/qt/dialog_script.h"
#include "support/qt/user.h"
#include "support/starter_shop.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace torvik {
namespace {

// Ends each sheet with newPage(), the last one too. That adds no empty page at the end: pages(12)
// is shown as "of 12" below.
Document pages(int count) {
    Canvas canvas;
    for (int page = 1; page <= count; ++page) {
        canvas.printAt(0, 0, "Sheet " + std::to_string(page));
        canvas.newPage();
    }
    return canvas.takeDocument();
}

struct PreviewTest : testing::Test {
    Shop shop;
    MemoryDisk disk;
    FixedClock clock;
    ScriptedPrompter prompter;
    // The store and the workstation are built from the members above them. Members are initialised
    // in the order of declaration, so these two have to stay below.
    FileStore store{shop, disk, prompter, clock};
    Workstation station{shop, disk, store, prompter, clock};
    DialogScript dialogs;
};

TEST_F(PreviewTest, TurnsPagesAndPrintsTheRangeAsked) {
    const Document document = pages(12);
    std::vector<std::pair<PageRange, int>> printed;
    const auto print = [&](PageRange range, int copies) {
        printed.push_back({range, copies});
        return true;
    };
    PreviewWindow window(document, 3, {[] {}, print}, shop.settings, prompter, nullptr);
    showWindow(window);
    const QLabel& position = widgetNamed<QLabel>(window, "Label2");

    typeKeys("{PgDown}");
    EXPECT_EQ(position.text(), "Page 2 of 12");
    clickButton(window, "cmdShowallonoroff");
    EXPECT_EQ(position.text(), " 12 Pages");
    saveScreenshot(window, "preview_all");
    // One PgDown went before, so the first PgUp still has a page to go back to and is silent; the
    // second has none and sounds.
    typeKeys("{PgUp}");
    EXPECT_EQ(prompter.errorSounds(), 0);
    typeKeys("{PgUp}");
    EXPECT_EQ(prompter.errorSounds(), 1);

    // The first click gets no answer and prints nothing. The second asks for 2 to 40, which is cut
    // to the last page, 12, so exactly one print is recorded, with the three copies given to the
    // window.
    prompter.type("Starting page number", std::nullopt).type("Starting page number", "2,40");
    clickButton(window, "cmdPrint");
    clickButton(window, "cmdPrint");
    EXPECT_EQ(prompter.inputs[0].proposal, "1, 12");
    EXPECT_THAT(printed, testing::ElementsAre(std::pair(PageRange{2, 12}, 3)));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(PreviewTest, ThePrinterDialogTakesOneToNineCopies) {
    // 8.6 rounds up to 9 and 2.5 goes to the even 2. 9.2 is refused although it would round to 9,
    // so the limit applies before the rounding; like "x" it falls back to 1 copy with an error
    // sound, which makes the two sounds counted after the loop.
    for (const auto& [typed, copies] : {std::pair("8.6", 9), {"2.5", 2}, {"9.2", 1}, {"x", 1}}) {
        PrinterDialog dialog({"Landscape Printout", 4, "Courier   10 Point"}, {"Office", "Shop"}, "Office", prompter,
                             nullptr);
        showWindow(dialog);
        saveScreenshot(dialog, "printer_dialog");
        widgetNamed<QLineEdit>(dialog, "txtCopies").setText(typed);
        widgetNamed<QListWidget>(dialog, "lstPrinters").setCurrentRow(1);
        // Closing the window counts as accepting it, not as cancelling.
        dialog.close();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.copies(), copies) << typed;
        EXPECT_EQ(dialog.printerName(), "Shop");
    }
    EXPECT_EQ(prompter.errorSounds(), 2);
}

TEST_F(PreviewTest, WithoutThePreviewPagesGoStraightToThePdfFile) {
    const QTemporaryDir folder;
    shop.settings.printPreview = false;
    dialogs.expect("Printer Dialog Box", [](QDialog& dialog) {
        auto& printers = widgetNamed<QListWidget>(dialog, "lstPrinters");
        // The last entry of the list is the one that leads to the PDF file box.
        printers.setCurrentRow(printers.count() - 1);
        clickButton(dialog, "cmdOkay");
    });
    dialogs.expect("Save as PDF File", [&](QDialog& dialog) {
        auto& name = widgetNamed<QLineEdit>(dialog, "fileNameEdit");
        EXPECT_EQ(name.text(), "1234-1.pdf");
        // Typed without an extension on purpose: the file has to appear as list.pdf.
        name.setText(folder.filePath("list"));
        dialog.accept();
    });
    PreviewPrinter printer(station, nullptr, "1234-1  ");
    ASSERT_EQ(printer.askPrinter({}), 1);
    printer.print(pages(2), 1);

    EXPECT_TRUE(QFile::exists(folder.filePath("list.pdf")));
    // The next one, even from another printout, is proposed in the same folder.
    dialogs.expect("Save as PDF File", [&](QDialog& dialog) {
        // Canonical paths are compared because a temporary folder may be reached through a
        // symbolic link, and the two spellings would then differ.
        EXPECT_EQ(dynamic_cast<QFileDialog&>(dialog).directory().canonicalPath(), QDir(folder.path()).canonicalPath());
        dialog.reject();
    });
    // This printer never calls askPrinter(), yet its pages go to the PDF box: the choice of
    // printer outlives the object that asked for it.
    PreviewPrinter(station, nullptr).print(pages(1), 1);
}

// The box that asks for the PDF file's name stands over the pages, which are hidden only while they are written.
TEST_F(PreviewTest, ThePagesStayInSightWhileThePdfFileIsNamed) {
    const QTemporaryDir folder;
    shop.settings.printPreview = shop.settings.hidePreviewWhilePrinting = true;
    // Set by the preview's handler and read by the PDF box's handler, which runs while the preview
    // is still inside its own.
    QWidget* shownPages = nullptr;
    bool pagesInSight = false;
    dialogs.expect("Printer Dialog Box", [](QDialog& dialog) {
        auto& printers = widgetNamed<QListWidget>(dialog, "lstPrinters");
        printers.setCurrentRow(printers.count() - 1);
        clickButton(dialog, "cmdOkay");
    });
    dialogs.expect("Print Preview", [&](QDialog& dialog) {
        shownPages = &widgetNamed<QWidget>(dialog, "VSPrinter");
        prompter.type("Starting page number", "1,2");
        clickButton(dialog, "cmdPrint");
        if (dialog.isVisible()) dialog.reject();
    });
    dialogs.expect("Save as PDF File", [&](QDialog& dialog) {
        // Looked up here because the pages may be hidden as soon as the box is accepted. In Qt a
        // child is visible only if its window is, so hiding the whole preview would be noticed
        // too.
        pagesInSight = shownPages && shownPages->isVisible();
        widgetNamed<QLineEdit>(dialog, "fileNameEdit").setText(folder.filePath("list"));
        dialog.accept();
    });
    PreviewPrinter printer(station, nullptr, "1234-1");
    ASSERT_EQ(printer.askPrinter({}), 1);
    printer.print(pages(2), 1);

    EXPECT_TRUE(pagesInSight);
    EXPECT_TRUE(QFile::exists(folder.filePath("list.pdf")));
}

TEST_F(PreviewTest, TheViewerCutsLinesIntoColumnsAndPrintsItsScreen) {
    // The request cuts at 10 and 30: ten digits, then "Harbour bridge" with its six blanks, then
    // the rest. The blanks are dropped from the cell, and "short" leaves its other two cells
    // empty.
    disk.put("C:\\TEMP.TXT", "0123456789Harbour bridge      12 tons\r\nshort\r\n");
    dialogs.expect("Jobs  --  View File, then Press ENTER KEY to Exit", [](QDialog& viewer) {
        saveScreenshot(viewer, "file_viewer");
        const QAbstractItemModel& model = *widgetNamed<QTableView>(viewer, "zgrid").model();
        QStringList cells;
        for (int row = 0; row < model.rowCount(); ++row)
            for (int column = 0; column < model.columnCount(); ++column)
                cells << model.index(row, column).data().toString();
        EXPECT_EQ(cells.join('|').toStdString(), "0123456789|Harbour bridge|12 tons|short||");
        clickButton(viewer, "cmdPrintscreen");
        typeKeys("{Enter}");
    });
    dialogs.type("Page 1 of 1", "{Esc}").type("Click on X to Exit", "{Esc}");

    const ViewFileRequest request{"Jobs", 10, 30, 0, true, true, true};
    viewFile("C:\\TEMP.TXT", request, station, nullptr);
    // No dialog is queued for this call, as a missing file gets a message and no viewer.
    viewFile("C:\\NONE.TXT", {}, station, nullptr);
    EXPECT_TRUE(prompter.told("file missing"));
}

} // namespace
} // namespace torvik
