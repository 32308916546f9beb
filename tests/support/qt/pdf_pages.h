#pragma once

#include "print/page/document.h"

#include <QString>

#include <string>
#include <vector>

// Printouts as they reach paper, for tests: the text that a PDF reader finds on each page.
namespace torvik {

/// The text of each page of the PDF file, as pdftotext lays it out, its white space folded.
std::vector<std::string> pdfPages(const QString& file);

/// The document written to a PDF file of its own, every page, and read back as `pdfPages` reads it.
std::vector<std::string> pagesOnPaper(const Document& document);

} // namespace torvik
