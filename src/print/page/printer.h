#pragma once

#include "print/page/document.h"

#include <optional>
#include <string>
#include <string_view>

namespace torvik {

/// What a printout tells the printer dialog.
struct PrintJobSettings {
    std::string dialogTitle;
    int copies = 1;
    std::string fontText;      ///< see `printFontText`
    std::string printerName{}; ///< proposed when a printer of that name is installed
};

/// Where finished pages go. A printout asks first, lays its pages out, and then hands them over.
class Printer {
public:
    virtual ~Printer() = default;

    /// Shows the printer dialog and keeps the printer chosen. Returns the copies wanted; nothing when cancelled.
    virtual std::optional<int> askPrinter(const PrintJobSettings& job) = 0;
    /// Shows the pages in the preview or, with the preview switched off, prints them at once.
    virtual void print(const Document& document, int copies) = 0;
};

/// "Courier   9.75 Point"
std::string printFontText(std::string_view fontName, double points);

/// Pages counted from 1, both ends included.
struct PageRange {
    int first = 1;
    int last = 0;
    bool lastPageFirst = false; ///< For a printer that stacks its sheets face up.
    bool operator==(const PageRange&) const = default;
};

/// Reads "2,5" or "3" as typed in the preview. A reply that names no page means all; a blank one, none.
std::optional<PageRange> parsePageRange(std::string_view reply, int pageCount);

} // namespace torvik
