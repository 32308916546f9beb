#pragma once

#include "print/page/printer.h"

#include <QString>

class QWidget;

namespace torvik {

struct Workstation;

/// The printer dialog, the preview, and paper or a PDF file behind them. Make one for each printout:
///
///     PreviewPrinter printer(workstation, this);
///     printTextFile(path, {.title = "Materials"}, workstation, printer);
class PreviewPrinter : public Printer {
public:
    /// The release's number is offered as the name of a PDF file.
    PreviewPrinter(Workstation& workstation, QWidget* parent, std::string_view releaseNumber = {});

    std::optional<int> askPrinter(const PrintJobSettings& job) override;
    void print(const Document& document, int copies) override;

private:
    void offerReleaseNumber() const;
    QString pdfFolder() const;
    std::optional<QString> askPdfFile() const;
    bool send(const Document& document, PageRange range, int copies, bool collate);

    Workstation& workstation_;
    QWidget* parent_;
    QString releaseNumber_;
    QString printerName_;
    std::optional<QString> pdfFile_; ///< Asked for already, for the next pages that go to a PDF file.
};

} // namespace torvik
