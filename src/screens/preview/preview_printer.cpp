#include "screens/preview/preview_printer.h"

#include "core/files/last_used.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/workstation.h"
#include "platform/dialog_runner.h"
#include "platform/keyboard_focus.h"
#include "platform/page_output.h"
#include "platform/qt_text.h"
#include "screens/common/theme.h"
#include "screens/preview/preview_window.h"
#include "screens/preview/printer_dialog.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QStandardPaths>
#include <QTreeView>

#include <utility>

namespace torvik {
namespace {

/// Stands in the list of printers, and is the current one when none is installed.
constexpr auto pdfFile = "PDF File";

} // namespace

PreviewPrinter::PreviewPrinter(Workstation& workstation, QWidget* parent, std::string_view releaseNumber)
    : workstation_(workstation), parent_(parent), releaseNumber_(toQString(trimNulls(releaseNumber))),
      printerName_(defaultPrinter()) {
    if (printerName_.isEmpty()) printerName_ = pdfFile;
}

std::optional<int> PreviewPrinter::askPrinter(const PrintJobSettings& job) {
    if (const QString wanted = findPrinterName(toQString(job.printerName)); !wanted.isEmpty()) printerName_ = wanted;
    PrinterDialog dialog(job, installedPrinters() << pdfFile, printerName_, workstation_.prompter, parent_);
    if (runDialog(dialog, Asked::ByCommand) != QDialog::Accepted) return std::nullopt;
    printerName_ = dialog.printerName();
    return dialog.copies();
}

void PreviewPrinter::print(const Document& document, int copies) {
    const Settings& settings = workstation_.shop.settings;
    if (!settings.printPreview) {
        if (document.pageCount() > 0) send(document, {1, document.pageCount()}, copies, !settings.noCollate);
        return;
    }
    // Each copy from the preview is the whole range once more, which is what collating gives. The file's name is
    // asked for with the pages in sight: they are hidden only while they go out.
    const PreviewWindow::Output output{[this] { offerReleaseNumber(); },
                                       [&](PageRange range, int count) {
                                           range.lastPageFirst = settings.printReversePages;
                                           return send(document, range, count, true);
                                       },
                                       [this] {
                                           if (printerName_ != pdfFile) return true;
                                           pdfFile_ = askPdfFile();
                                           return pdfFile_.has_value();
                                       }};
    PreviewWindow window(document, copies, output, settings, workstation_.prompter, parent_);
    runDialog(window, Asked::ByCommand);
}

/// The job tracker wants its PDF files named for the release, so the number is put ready for pasting.
void PreviewPrinter::offerReleaseNumber() const {
    if (workstation_.shop.settings.jobTrackerInUse && printerName_.contains("PDF", Qt::CaseInsensitive))
        QGuiApplication::clipboard()->setText(releaseNumber_);
}

/// The folder where the last PDF file went, on this computer; else the documents folder.
QString PreviewPrinter::pdfFolder() const {
    const Workstation& station = workstation_;
    const QString last =
        toQString(readLastUsed(LastUsed::PdfFolder, station.shop.settings, station.disk, workstation_.prompter));
    if (!last.isEmpty() && QDir(last).exists()) return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

std::optional<QString> PreviewPrinter::askPdfFile() const {
    QFileDialog dialog(frontWindow(), "Save as PDF File", pdfFolder(), "PDF files (*.pdf)");
    dialog.setObjectName("pdfFileDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("pdf");
    dialog.selectFile((releaseNumber_.isEmpty() ? "Printout" : QString(releaseNumber_).replace('/', '-')) + ".pdf");
    // At its own size, the list of files cuts its sizes, kinds and dates short.
    fitToScreen(dialog, QSize(dialog.sizeHint().width() * 3 / 2, dialog.sizeHint().height()));
    if (auto* files = dialog.findChild<QTreeView*>()) {
        for (const int column : {1, 2, 3}) files->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    if (runDialog(dialog, Asked::ByCommand) != QDialog::Accepted) return std::nullopt;
    const QString file = dialog.selectedFiles().value(0);
    // Quoted, since a folder's name may hold a comma.
    writeLastUsed(LastUsed::PdfFolder, "\"" + fromQString(QFileInfo(file).absolutePath()) + "\"",
                  workstation_.shop.settings, workstation_.disk, workstation_.prompter);
    return file;
}

bool PreviewPrinter::send(const Document& document, PageRange range, int copies, bool collate) {
    if (printerName_ != pdfFile) {
        const PrinterChoice choice{printerName_, copies, collate, workstation_.shop.settings.paperBin};
        return printPages(document, range, choice, workstation_.prompter);
    }
    std::optional<QString> file = std::exchange(pdfFile_, std::nullopt);
    if (!file) file = askPdfFile();
    return file && writePdf(document, range, *file, workstation_.prompter);
}

} // namespace torvik
