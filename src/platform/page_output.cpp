/*
 * Sends a range of a document's pages to a printer or into a PDF file. printPages and writePdf
 * each set up a device and hand it to paintPages, which starts the sheets, scales the painter to
 * twips and lets one PagePainter draw them. The two callers own the painter and end it themselves,
 * since a failure may show only then. An empty range counts as done and opens no device.
 */
#include "platform/page_output.h"

#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/settings/titles.h"
#include "platform/page_painter.h"
#include "platform/qt_text.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

namespace torvik {
namespace {

QPageLayout layoutOf(const Paper& paper) {
    const QPageSize size(paper.size == PaperSize::Letter  ? QPageSize::Letter
                         : paper.size == PaperSize::Legal ? QPageSize::Legal
                                                          : QPageSize::Tabloid);
    QPageLayout layout(size,
                       paper.orientation == Orientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape, {});
    // Full-page mode puts the origin at the corner of the sheet, not of the printable area, as
    // PagePainter::paint needs it.
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

/// False when the user cancelled. The painter is left open, so that the caller can still call the job off.
bool paintPages(QPainter& painter, QPagedPaintDevice& device, const Document& document, PageRange range,
                const QString& deviceName, Prompter& prompter) {
    const int count = range.last - range.first + 1;
    const std::unique_ptr<Progress> progress = prompter.startProgress("Printing", count);
    PagePainter pagePainter;
    for (int done = 0; done < count; ++done) {
        // Pages count from 1: for pages 3 to 5 with the last first, done runs 0, 1, 2 and number
        // 5, 4, 3.
        const int number = range.lastPageFirst ? range.last - done : range.first + done;
        const Page& page = document.pages.at(static_cast<std::size_t>(number - 1));
        device.setPageLayout(layoutOf(page.paper));
        // The layout must be set by now, since it takes effect with the sheet started here;
        // begin() starts the first sheet itself.
        if (!(done == 0 ? painter.begin(&device) : device.newPage()))
            throw Error(fromQString(deviceName), "it did not take the page");
        // At 600 dots an inch, one twip (1/1440 inch) is about 0.42 dots.
        painter.setTransform(
            QTransform::fromScale(device.logicalDpiX() / twipsPerInch, device.logicalDpiY() / twipsPerInch));
        pagePainter.paint(painter, page);
        if (!progress->advanceTo(done + 1)) return false;
    }
    return true;
}

} // namespace

QStringList installedPrinters() {
    return QPrinterInfo::availablePrinterNames();
}

QString defaultPrinter() {
    const QString name = QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? installedPrinters().value(0) : name;
}

QString findPrinterName(const QString& name) {
    for (const QString& installed : installedPrinters())
        if (installed.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0) return installed;
    return {};
}

bool printPages(const Document& document, PageRange range, const PrinterChoice& choice, Prompter& prompter) {
    if (range.last < range.first || choice.copies < 1) return true;
    const QPrinterInfo installed = QPrinterInfo::printerInfo(findPrinterName(choice.name));
    if (installed.isNull()) throw Error(fromQString(choice.name), "there is no such printer");

    QPrinter printer(installed, QPrinter::HighResolution);
    printer.setDocName(toQString(productTitle));
    printer.setFullPage(true);
    printer.setCopyCount(choice.copies);
    printer.setCollateCopies(choice.collate);
    // Bins are numbered as Windows numbers them; Qt's list is the same from 0.
    if (choice.paperBin > 0) printer.setPaperSource(static_cast<QPrinter::PaperSource>(choice.paperBin - 1));

    QPainter painter;
    if (!paintPages(painter, printer, document, range, choice.name, prompter)) {
        // Must come while the painter is open: ending it, as its destructor would, finishes the
        // job with the pages painted so far.
        printer.abort();
        return false;
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw Error(fromQString(choice.name), "the printout did not reach the printer");
    return true;
}

bool writePdf(const Document& document, PageRange range, const QString& file, Prompter& prompter) {
    if (range.last < range.first) return true;
    // The bytes go to a temporary file that takes the place of `file` only at commit(), so leaving
    // early keeps what was there.
    QSaveFile saved(file);
    const auto failure = [&] {
        return Error(fromQString(file), "it could not be written (" + fromQString(saved.errorString()) + ")");
    };
    if (!saved.open(QIODevice::WriteOnly)) throw failure();

    QPdfWriter writer(&saved);
    writer.setCreator(toQString(productTitle));
    QPainter painter;
    if (!paintPages(painter, writer, document, range, file, prompter)) return false;
    // In this order: end() still writes the closing part of the PDF, and a failed step keeps
    // commit() from being reached.
    if (!painter.end() || !saved.flush() || !saved.commit()) throw failure();
    return true;
}

} // namespace torvik
