/*
 * Prints a made-up release of job 1234 into a recording printer, so that a test can read the pages
 * back as drawing operations. A test first fills `request.lines`, adjusts the shop or the request
 * and queues answers to the prompts, and then prints, because printing works from that shared
 * state. Both ways of printing replace the dialog with a function that edits the choices, and both
 * return the pages of the last document.
 */
#pragma once

#include "print/barlist/barlist_printout.h"
#include "print/detailing/detailing_printout.h"
#include "support/recording_printer.h"
#include "support/starter_shop.h"
#include "support/straight_line.h"

#include <algorithm>
#include <cmath>

namespace torvik {

inline BarlineRecord bentBars(int quantity, std::string_view size, std::string_view mark, std::string_view type,
                              Length length, const Dimensions& dims) {
    // `straightLine` takes the length before the mark, the reverse of the order here.
    BarlineRecord line = straightLine(quantity, size, length, mark);
    line.typ = type;
    line.dim = dims;
    return line;
}

inline BarlineRecord accessoryItems(int quantity, std::string_view description, int pounds) {
    BarlineRecord line = straightLine(quantity, "ACC", 0);
    line.accUnits = "EA";
    line.accDesc = description;
    line.accLbs = pounds;
    return line;
}

/// A release of job 1234 and a printer that keeps its pages.
struct BarlistBench : TestWorkstation {
    BarlistBench() {
        request.job.jobNumber = "1234";
        request.job.jobName = "RIVER BRIDGE";
        request.job.customer = "NORTH CONCRETE";
        request.job.szIsh = "I";
        request.job.lenIm = "I";
        request.release.releaseNumber = "1234-5";
        request.release.materialUsage = "PIER 2 FOOTING";
        request.release.grade = "60";
    }

    // Switches only the job's two unit codes. Lengths already in `request.lines` keep their
    // numbers, and `printDetailing` still takes its units from its own argument.
    void makeMetric() {
        request.job.szIsh = "S";
        request.job.lenIm = "M";
    }

    /// The dialog, in which the user picks the style and does what `change` does.
    static AskPrintoutChoices choosing(BarlistStyle style, std::function<void(PrintoutChoices&)> change = {}) {
        // Both captures are copies, as the returned function outlives this call's parameters. The
        // style is set before `change` runs, so `change` can still override it.
        return [style, change](PrintoutChoices choices) {
            choices.style = style;
            if (change) change(choices);
            return choices;
        };
    }

    std::vector<Page> print(BarlistStyle style, std::function<void(PrintoutChoices&)> change = {}) {
        // Without this, a run that prints nothing would return the pages of the run before; now it
        // returns an empty list.
        printer.documents.clear();
        printBarList(request, workstation, printer, choosing(style, std::move(change)));
        return printer.documents.empty() ? std::vector<Page>{} : printer.documents.back().pages;
    }

    /// The pages of the release's detailing lists in `layout`, with what `change` sets of the other choices.
    std::vector<Page> printDetailing(DetailingLayout layout, std::function<void(DetailingChoices&)> change = {},
                                     Units units = imperialUnits) {
        printer.documents.clear();
        const DetailingRelease release{request.job, request.release, request.lines, units};
        printDetailingLists(release, workstation, printer, [&](DetailingChoices choices) {
            choices.layout = layout;
            if (change) change(choices);
            return choices;
        });
        return printer.documents.empty() ? std::vector<Page>{} : printer.documents.back().pages;
    }

    /// Its size is in inches.
    void useLogo(double width, double height) {
        Settings& settings = shop.settings;
        settings.headingPictureFile = settings.logoFile = "C:\\LOGO.BMP";
        settings.headingPictureWidth = width;
        settings.headingPictureHeight = height;
        // The file has a bitmap's two signature letters and then 60 zero bytes, so its header
        // gives no picture size; that stands in the settings above.
        disk.put(settings.logoFile, "BM" + std::string(60, '\0'));
    }

    /// Smooth bars of size 5 under their names, "5S", "S5" and 5/8", for every size mode.
    void addSmoothBars() {
        std::vector<MaterialRecord> lines = shop.materials.lines();
        for (const char* name : {"5S", "S5", "5/8\""}) {
            MaterialRecord bar;
            bar.category = "R";
            bar.mat6 = name;
            bar.wtFactor = "L";
            bar.lbsPerUnit = 1.043;
            // Searched afresh for each name, since the slot filled last time is no longer blank
            // and `push_back` may move the vector. With one blank line in the table, "5S" takes it
            // and the other two names are appended.
            const auto unused =
                std::ranges::find_if(lines, [](const MaterialRecord& line) { return line.mat6.blank(); });
            if (unused == lines.end())
                lines.push_back(bar);
            else
                *unused = bar;
        }
        // `lines` is a copy, so the shop sees the new bars only once the table is rebuilt here.
        shop.materials = MaterialTable(std::move(lines));
    }

    void expectNoteLine(std::string typed = "") { prompter.type("Enter Note Line", std::move(typed)); }

    void expectPricing(std::string freight = "", std::string tax = "", Answer completeJob = Answer::No) {
        prompter.type("Shipment", "").type("Freight", std::move(freight)).type("Tax", std::move(tax));
        prompter.type("Special Pricing", "").answer("Complete Job", completeJob);
    }

    BarlistRequest request;
    RecordingPrinter printer;
};

/// The texts of the row at `y` eighths, whose tops stand a quarter eighth lower, from left to right, parted by "|".
inline std::string printedRow(const Page& page, double y) {
    return rowAt(page, y + 0.25);
}

// Compares whole texts: "60" is not found in a text "GRADE 60".
inline bool pageShows(const Page& page, std::string_view text) {
    return std::ranges::any_of(page.all<TextOp>(), [&](const TextOp& op) { return op.text == text; });
}

} // namespace torvik
