/*
 * Draws pictures of bend types into a grid of captioned cells, page after page. The two entry
 * points differ in the canvas: one continues a printout's canvas, the other fills a canvas of its
 * own and sends it to the printer. Both build a BendSheet and call layOut once, which walks the
 * names in order and passes each one that is not blank to drawCell. A cell shows a metafile from
 * the picture library if there is one, otherwise the built-in sketch. The sheet keeps references
 * to canvas, request and workstation, so these must outlive it.
 */
#include "print/pictures/bend_sheet.h"

#include "core/doors/clock.h"
#include "core/doors/prompter.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/workstation.h"
#include "print/page/page_text.h"
#include "print/page/printer.h"
#include "print/pictures/picture_library.h"
#include "print/pictures/picture_paths.h"
#include "print/pictures/sheet_heading.h"
#include "print/pictures/sketch_layout.h"

#include <algorithm>

namespace torvik {
namespace {

// The prompt in askNotes spells this number out, so the two must change together.
constexpr int mostNotes = 7;
constexpr double cellWidth = 2.4 * twipsPerInch;
constexpr double cellHeight = 1.2 * twipsPerInch;
constexpr double captionSize = 14;
constexpr double letterSize = 8;
/// From this dot step on, a printout takes a picture as it is.
constexpr int wholePictureStep = 100;
// Lower limit for the shop's dot step: a setting of 0 or 2 is drawn with 5.
constexpr int finestDotStep = 5;

struct SheetGrid {
    int columns;
    int rows;
};

// Portrait wins over the paper. The counts must suit the spacing in cellBox: four columns end at
// 0.1 + 3 * 2.6 + 2.4 = 10.3 inches, six at 15.5, before any offset is added.
SheetGrid gridOf(Orientation orientation, BendSheetPaper paper) {
    if (orientation == Orientation::Portrait) return {3, 5};
    if (paper == BendSheetPaper::Wide11x17) return {6, 4};
    return paper == BendSheetPaper::Wide85x14 ? SheetGrid{5, 3} : SheetGrid{4, 3};
}

// The first blank answer ends the questions, so a blank first one gives a sheet without notes.
std::vector<std::string> askNotes(const std::string& heading, Prompter& prompter) {
    std::vector<std::string> notes;
    while (countOf(notes) < mostNotes) {
        const std::string prompt = "\n\nYou can enter up to 7 notes, Note # " + std::to_string(notes.size() + 1);
        std::string note = prompter.inputOrEmpty({"Notes for Bend Type Sheet", heading + prompt, "", Asked::ByCommand});
        if (isBlank(note)) break;
        notes.push_back(std::move(note));
    }
    return notes;
}

// Decides two things: whether a type without a picture still gets a frame and caption, and whether
// a metafile may be copied as dots.
enum class SheetUse { StandAlone, InPrintout };

class BendSheet {
public:
    BendSheet(Canvas& canvas, const BendSheetRequest& request, SheetUse use, Workstation& workstation)
        : canvas_(canvas), request_(request), use_(use), workstation_(workstation),
          settings_(workstation.shop.settings), grid_(gridOf(canvas.paper().orientation, request.paper)),
          library_(settings_, workstation.disk) {}

    void layOut(const std::vector<std::string>& notes) {
        // Taken once, so that each page's heading is given the same time.
        const DateTime today = workstation_.clock.now();
        canvas_.font = {};
        canvas_.pen = {};
        printSheetHeading(canvas_, request_, notes, today, settings_);
        int cell = 0;
        for (const std::string& name : request_.types) {
            // Tested before a name is placed, not after, so a list that just fills the grid adds
            // no empty page: on a 4 by 3 grid the 13th name opens the second page, the 12th does
            // not.
            if (cell == grid_.columns * grid_.rows) {
                cell = 0;
                canvas_.newPage();
                printSheetHeading(canvas_, request_, notes, today, settings_);
            }
            if (!isBlank(name)) drawCell(typeOfPictureName(name), cellBox(cell));
            ++cell;
        }
    }

private:
    // Cells are counted along the rows from 0. On plain landscape paper with four columns, cell 5
    // is row 1, column 1: its left edge is at 0.1 + 2.6 = 2.7 inches and its top at 1.3 + 2 = 3.3
    // inches.
    PageBox cellBox(int cell) const {
        const int row = cell / grid_.columns;
        const double offset = request_.paper == BendSheetPaper::Plain ? 0 : settings_.placingList11x17Offset;
        const double top = canvas_.paper().orientation == Orientation::Portrait ? 0.6 : 1.3;
        return PageBox::sized((offset + 0.1 + cell % grid_.columns * 2.6) * twipsPerInch,
                              (top + row * 2) * twipsPerInch, cellWidth, cellHeight);
    }

    void drawCell(const std::string& type, const PageBox& box) {
        if (!drawPicture(type, box)) {
            // Leaves the cell wholly empty, without a caption; in a printout an empty frame with
            // the caption shows that the type has no picture.
            if (use_ == SheetUse::StandAlone) return;
            canvas_.drawRectangle(box.left, box.top, box.right, box.bottom);
        }
        const KeptStyle kept(canvas_);
        previewFontBold(canvas_, captionSize, blackInk);
        canvas_.printAt(box.left + 8 * twipsPerTenth, box.top - 3 * twipsPerTenth, "Type " + type);
    }

    // False means that neither a metafile nor a sketch was found and nothing has been drawn, on
    // which drawCell relies for its frame.
    bool drawPicture(const std::string& type, const PageBox& box) {
        const std::string folder = bendListPictureFolder(type, settings_, workstation_.disk);
        if (const Metafile* picture = library_.metafileAt(metafilePath(folder, type))) {
            const bool asItIs = use_ == SheetUse::StandAlone || settings_.bendPictureStep >= wholePictureStep ||
                                contains(upperCase(folder), "LISTWMF\\");
            asItIs ? playMetafile(canvas_, *picture, box) : copyAsDots(*picture, box);
            return true;
        }
        const std::optional<BendSketch> sketch = builtInSketch(type, workstation_.shop);
        if (sketch) drawSketch(canvas_, *sketch, box, {.fontSize = letterSize});
        return sketch.has_value();
    }

    // Plays the metafile onto a scratch canvas at the origin, then copies that canvas's first page
    // as dots to the cell's corner. The copy has the picture box's size, not the cell's.
    void copyAsDots(const Metafile& picture, const PageBox& cell) {
        Canvas original;
        playMetafile(original, picture, {0, 0, pictureBoxWidth, pictureBoxHeight});
        // With no page recorded, front() below would read from an empty list.
        if (original.pageCount() == 0) return;
        canvas_.drawDotCopy(PageBox::sized(cell.left, cell.top, pictureBoxWidth, pictureBoxHeight),
                            std::max(settings_.bendPictureStep, finestDotStep), original.takeDocument().pages.front());
    }

    Canvas& canvas_;
    const BendSheetRequest& request_;
    SheetUse use_;
    Workstation& workstation_;
    // Must stay declared ahead of library_, which is built from it: members are initialised in the
    // order of their declaration.
    const Settings& settings_;
    SheetGrid grid_;
    PictureLibrary library_;
};

} // namespace

void appendBendSheet(Canvas& canvas, const BendSheetRequest& request, Workstation& workstation) {
    const bool takesNotes =
        canvas.paper().orientation == Orientation::Landscape && request.paper == BendSheetPaper::Plain;
    const std::vector<std::string> notes =
        takesNotes ? askNotes(request.heading, workstation.prompter) : std::vector<std::string>{};
    // A canvas without pages gets no page break, since there is nothing to part the sheet from.
    if (canvas.pageCount() > 0) canvas.newPage();
    BendSheet(canvas, request, SheetUse::InPrintout, workstation).layOut(notes);
}

bool printBendTypes(const std::vector<std::string>& types, Workstation& workstation, Printer& printer) {
    const std::string question = "Print " + std::to_string(types.size()) + " Bend Types";
    if (workstation.prompter.ask({question, question, Icon::None, Buttons::OkCancel, {}, Asked::Always}) != Answer::Ok)
        return false;

    const Settings& settings = workstation.shop.settings;
    const std::optional<int> copies = printer.askPrinter(
        {"Print Bend Types", 1, printFontText(settings.printoutFontName, settings.printoutFontSize)});
    // Leaving the printer dialogue also counts as handled: nothing is printed, but the result is
    // true, unlike after a declined first question.
    if (!copies) return true;

    Canvas canvas;
    const BendSheetRequest request{inBendSheetOrder(types), ""};
    BendSheet(canvas, request, SheetUse::StandAlone, workstation).layOut({});
    printer.print(canvas.takeDocument(), *copies);
    return true;
}

} // namespace torvik
