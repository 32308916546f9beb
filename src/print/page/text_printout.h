#pragma once

#include "print/page/page_text.h"

#include <optional>
#include <string>
#include <vector>

// Reports that are written as plain text and printed as they are. A form feed starts a new page.
namespace torvik {

class Printer;
struct Workstation;

struct TextPrintout {
    std::string title; ///< named in the question before printing
    int maxPages = 9999;
    bool ruled = false;
    RowBox ruling = RowBox::TwoRows;
    int firstRuledRow = 0; ///< the first line of a page stands on row 3
};

/// How the lines of a landscape printout are spread across the page.
struct LandscapeLine {
    int characters = 130;
    double fontSize = 9.75;
    double inches = 10.3;
};

/// Asks, and prints the file upright, 80 characters to the line. False when the user declined or cancelled.
bool printTextFile(std::string_view path, const TextPrintout& printout, Workstation& workstation, Printer& printer);

/// The same in landscape.
bool printTextFileOriented(std::string_view path, const TextPrintout& printout, const LandscapeLine& line,
                           Workstation& workstation, Printer& printer);

/// The question and the printer dialog of `printTextFile`: the copies wanted, or nothing.
std::optional<int> askToPrintText(std::string_view title, Workstation& workstation, Printer& printer);

/// Lays lines out from the top of the canvas's current page, for a printout that adds pages of its own.
void layOutPortraitText(Canvas& canvas, const std::vector<std::string>& lines, const TextPrintout& printout,
                        const Settings& settings);
void layOutLandscapeText(Canvas& canvas, const std::vector<std::string>& lines, const TextPrintout& printout,
                         const LandscapeLine& line);

} // namespace torvik
