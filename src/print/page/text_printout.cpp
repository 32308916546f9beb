/*
 * Prints text files on a grid of six rows to the inch. The print functions ask first, and read the
 * file and lay it out only when the user agrees. Lines then pass one by one through a pager, which
 * carries the current row, a waiting page break and a box not yet drawn from one line to the next.
 * The paper must be set before the pager runs, as its height decides which rows fit.
 */
#include "print/page/text_printout.h"

#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/text/text_lines.h"
#include "core/workstation.h"
#include "print/page/printer.h"

namespace torvik {
namespace {

constexpr char formFeed = '\f';
// A line holding this is left out altogether and takes up no row.
constexpr std::string_view skippedLineMarker = "~~LLLC";
// Row 3 starts 720 twips, half an inch, down the printable area.
constexpr int firstRow = 3;
/// Once a line has printed on this row or below it, the page takes one more row.
constexpr int bottomRow = 57;

// The units differ: `left` is in twips, `inches` in inches and `ruleTenths` in tenths of an inch.
struct TextGrid {
    double left;
    int slots;
    double inches;
    double ruleTenths;
};

// Lays out one list of lines. It keeps references to the canvas and the printout, so both must
// outlive it.
class TextPager {
public:
    TextPager(Canvas& canvas, const TextPrintout& printout, TextGrid grid)
        : canvas_(canvas), printout_(printout), grid_(grid) {}

    void layOut(const std::vector<std::string>& lines) {
        for (const std::string& line : lines)
            if (!contains(line, skippedLineMarker) && !place(line)) break;
        // The last line has no follower to close its box, so that is done here, also when the page
        // limit ended the loop.
        closeBox(false);
    }

private:
    /// False when the line belongs to a page past the limit.
    bool place(std::string line) {
        // A form feed in front of a heading puts the heading on the new page, not at the foot of the old one.
        if (line.starts_with(formFeed)) {
            line.erase(0, 1);
            breakPending_ = true;
        }
        // The leading feed is already gone, so one found here ends the page after this line,
        // wherever in the line it stands.
        const bool endsPage = std::erase(line, formFeed) > 0;
        const bool blank = isBlank(line);
        // A break waits for the next line with text, so that no page starts with blank rows or stays empty.
        if (!blank && (breakPending_ || !fits(row_)) && !turnPage()) return false;
        // Looks at the rows printed before this line: after a line on row 57, the line on row 58
        // still prints and sets the break for the one after it.
        breakPending_ = breakPending_ || endsPage || lastPrintedRow_ >= bottomRow;

        // Must be read before this line is recorded as printed. On a new page the last printed row
        // is 0, so the first line has none above it.
        const bool lineAbove = lastPrintedRow_ == row_ - 1;
        closeBox(!blank);
        if (!blank) {
            const PagePoint start{grid_.left, row_ * twipsPerTextRow};
            previewTextFixedPitch(canvas_, rTrimNulls(line), start, grid_.slots, grid_.inches);
            lastPrintedRow_ = row_;
        }
        // Blank lines still move the row on and may run past the foot, so the fit is tested again
        // before ruling.
        if (isRuled(blank) && fits(row_)) {
            if (printout_.ruling == RowBox::AroundLine)
                openBox_ = OpenBox{row_, lineAbove};
            else
                previewLineSpacing(canvas_, printout_.ruling, row_, 0, grid_.ruleTenths);
        }
        ++row_;
        return true;
    }

    /// A box around a line waits for the next row, as its lower edge depends on whether that row holds text.
    void closeBox(bool lineBelow) {
        if (!openBox_) return;
        previewLineSpacing(canvas_, RowBox::AroundLine, openBox_->row, 0, grid_.ruleTenths,
                           {.above = openBox_->lineAbove, .below = lineBelow});
        openBox_.reset();
    }

    // Closes the open box first, as it belongs to the old page. With a limit of 1 the first turn
    // already fails, which leaves one page.
    bool turnPage() {
        closeBox(false);
        if (++pagesTurned_ >= printout_.maxPages) return false;
        // A page without text is used again, so a form feed at the start of a file adds no empty
        // page.
        if (lastPrintedRow_ > 0) canvas_.newPage();
        breakPending_ = false;
        lastPrintedRow_ = 0;
        row_ = firstRow;
        return true;
    }

    bool fits(int row) const {
        const bool boxed = printout_.ruled && printout_.ruling == RowBox::AroundLine;
        // A box around a line needs half a row more. Landscape Letter is 11520 twips high inside
        // its margins, so row 47 is the last that fits, or row 46 when boxed.
        return (row + (boxed ? 1.5 : 1)) * twipsPerTextRow <= canvas_.paper().printableArea().bottom;
    }

    bool isRuled(bool blank) const {
        if (!printout_.ruled || row_ < printout_.firstRuledRow) return false;
        // Double rows are ruled at even rows, with or without text, and only if the second row
        // fits as well; the other kinds need text in the line.
        return printout_.ruling == RowBox::TwoRows ? row_ % 2 == 0 && fits(row_ + 1) : !blank;
    }

    struct OpenBox {
        int row;
        bool lineAbove;
    };

    Canvas& canvas_;
    const TextPrintout& printout_;
    TextGrid grid_;
    // Holds at most the box of the row just placed, since placing the next line or turning the
    // page closes it.
    std::optional<OpenBox> openBox_;
    int row_ = firstRow;
    int lastPrintedRow_ = 0;
    int pagesTurned_ = 0;
    bool breakPending_ = false;
};

double fontSizeOf(const LandscapeLine& line) {
    return line.fontSize > 0 ? line.fontSize : LandscapeLine{}.fontSize;
}

} // namespace

void layOutPortraitText(Canvas& canvas, const std::vector<std::string>& lines, const TextPrintout& printout,
                        const Settings& settings) {
    canvas.setPaper({PaperSize::Letter, Orientation::Portrait});
    canvas.font.name = settings.textPrintFontName;
    canvas.font.size = settings.textPrintFontSize;
    TextPager(canvas, printout, {.left = 0, .slots = 80, .inches = 8, .ruleTenths = 78}).layOut(lines);
}

void layOutLandscapeText(Canvas& canvas, const std::vector<std::string>& lines, const TextPrintout& printout,
                         const LandscapeLine& line) {
    canvas.setPaper({PaperSize::Letter, Orientation::Landscape});
    canvas.font.size = fontSizeOf(line);
    // The text area starts 288 twips in and is 14832 wide, which ends at 15120, the right edge of
    // the printable area.
    const TextGrid grid{.left = 2 * twipsPerTenth, .slots = line.characters, .inches = line.inches, .ruleTenths = 103};
    TextPager(canvas, printout, grid).layOut(lines);
}

std::optional<int> askToPrintText(std::string_view title, Workstation& workstation, Printer& printer) {
    if (!confirmProceed(title, workstation.prompter)) return std::nullopt;
    const Settings& settings = workstation.shop.settings;
    return printer.askPrinter(
        {"Portrait Printout", 1, printFontText(settings.textPrintFontName, settings.textPrintFontSize)});
}

bool printTextFile(std::string_view path, const TextPrintout& printout, Workstation& workstation, Printer& printer) {
    const std::optional<int> copies = askToPrintText(printout.title, workstation, printer);
    if (!copies) return false;
    Canvas canvas;
    layOutPortraitText(canvas, textLines(workstation.disk.read(path)), printout, workstation.shop.settings);
    printer.print(canvas.document(), *copies);
    return true;
}

bool printTextFileOriented(std::string_view path, const TextPrintout& printout, const LandscapeLine& line,
                           Workstation& workstation, Printer& printer) {
    if (!confirmProceed(printout.title, workstation.prompter)) return false;
    Canvas canvas;
    // The canvas is made before the dialog because its own font name is shown there; the layout
    // changes only the size, by the same rule.
    const std::optional<int> copies =
        printer.askPrinter({"Landscape Printout", 1, printFontText(canvas.font.name, fontSizeOf(line))});
    if (!copies) return false;
    layOutLandscapeText(canvas, textLines(workstation.disk.read(path)), printout, line);
    printer.print(canvas.document(), *copies);
    return true;
}

} // namespace torvik
