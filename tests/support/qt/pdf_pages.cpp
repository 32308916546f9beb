/*
 * Writes a document to a temporary PDF and runs pdftotext on it, so that tests can compare the
 * text of each page.
 */
#include "support/qt/pdf_pages.h"

#include "platform/page_output.h"
#include "support/scripted_prompter.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace torvik {

std::vector<std::string> pdfPages(const QString& file) {
    QProcess reader;
    reader.start("pdftotext", {"-layout", file, "-"});
    EXPECT_TRUE(reader.waitForFinished());
    std::vector<std::string> pages;
    // pdftotext ends each page with a form feed, so the split leaves an empty part after the last
    // one, which is dropped.
    for (const QString& page : QString(reader.readAllStandardOutput()).split('\f', Qt::SkipEmptyParts))
        pages.push_back(page.simplified().toStdString());
    return pages;
}

std::vector<std::string> pagesOnPaper(const Document& document) {
    const QTemporaryDir folder;
    const QString file = folder.filePath("printout.pdf");
    ScriptedPrompter quiet;
    EXPECT_TRUE(writePdf(document, {1, document.pageCount()}, file, quiet));
    return pdfPages(file);
}

} // namespace torvik
