/*
 * Prints the rows of a bar list and what follows them: totals, release notes and an approval line.
 * The lines are walked in list order, once or, for the pricing of a complete job, once each for
 * rebar, mesh and accessories. Before a line is printed, it is compared with the size and weight
 * kept from the rows before it, to decide on a blank row or a size total. The cursor hands out the
 * rows and starts pages, so every row has to be taken from it before its texts are placed.
 */
#include "core/lines/f_column.h"
#include "core/lines/line_kinds.h"
#include "core/lines/vary_groups.h"
#include "core/materials/material_lookup.h"
#include "core/numbers/number_format.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "print/barlist/line_cells.h"
#include "print/barlist/list_cursor.h"
#include "print/barlist/schedules.h"
#include "print/barlist/unit_pricing.h"

namespace torvik {
namespace {

constexpr std::string_view notesTitle = "NOTES FROM RELEASE";
constexpr std::string_view approvalLine = "APPROVED BY _____________________________      DATE ___________________";
constexpr std::size_t fullNotesRow = 80;
constexpr double lineIndexWidth = 1.05;

// The bending schedule keeps its fixed title even if the list has one of its own. Elsewhere the
// list's own title comes first.
std::string scheduleTitle(const PlannedBarlist& list) {
    const BarlistForm& form = list.form;
    if (form.bendSchedule) return "** BENDING SCHEDULE **";
    if (!list.title.empty()) return list.title;
    if (form.unitPricing) return "** UNIT PRICE LISTING **";
    return form.dotSchedule || form.isStyle25() ? "**** BAR SCHEDULE ****" : "** BENT BAR SCHEDULE **";
}

/// Whether blank rows, size totals and vary-group texts part the lines. They make sense only in a sorted list.
bool hasSeparators(const PlannedBarlist& list) {
    const Settings& settings = list.shop.settings;
    return !settings.customerStyle101 && !list.shop.sorting.doNotSort && !list.form.unitPricing &&
           !(settings.barListNoLineCompare && list.form.isStyle125());
}

// Totals need the separators, because the weight is summed over neighbouring rows: in an unsorted
// list one size could end several times.
bool hasSizeTotals(const PlannedBarlist& list) {
    return hasSeparators(list) && list.shop.settings.barListSizeWeightLines && list.form.isStyle25() &&
           !list.form.companyCentred && !list.form.weightsUnwanted;
}

class LineSchedule {
public:
    LineSchedule(BarlistSheet& sheet, PageHeading& heading)
        : sheet_(sheet), list_(sheet.list()), form_(list_.form), columns_(sheet.columns()),
          cursor_(sheet, heading, scheduleTitle(list_), columns_.headings),
          indent_(form_.lineIndexes ? lineIndexWidth : 0) {
        if (form_.unitPricing) pricer_.emplace(list_);
    }

    // The steps run in the order of the page. The last size total has to be asked for here, as no
    // further line comes to set it off.
    void print(const std::string& note) {
        if (!isBlank(note)) printNoteRow(note);
        if (list_.completeJobPricing) {
            const Units units = list_.units.job;
            printPass([&](const BarlineRecord& line) { return lineIsRebar(line, list_.shop); });
            printPass([&](const BarlineRecord& line) { return lineIsMesh(line, units, list_.shop); });
            printPass([&](const BarlineRecord& line) { return lineIsAccessory(line, units, list_.shop); });
        } else {
            printPass([](const BarlineRecord&) { return true; });
        }
        printSizeTotal();
        if (form_.companyCentred) printReleaseNotes();
        if (form_.bendSchedule && list_.shop.variants.customerStyleApprovalLine) printApprovalLine();
    }

private:
    // `i` counts through the whole list in every pass, so a line keeps its index whichever pass
    // prints it. Price totals close each pass, which gives rebar, mesh and accessories their own.
    template <class Test>
    void printPass(Test belongs) {
        for (std::size_t i = 0; i < list_.lines.size() && sheet_.reached(i); ++i)
            if (belongs(list_.lines[i]) && isListed(list_.lines[i])) printLine(i);
        if (pricer_) printPriceTotals();
    }

    // A price listing takes every line, or only those of the chosen shipment. Other forms outside
    // style 235 leave out lines without a bar size, and straight bars too unless it is a dot
    // schedule.
    bool isListed(const BarlineRecord& line) const {
        const std::string& shipment = list_.pricing.shipment;
        if (form_.unitPricing) return isBlank(shipment) || sameText(lineRelOrFText(line, list_.shop), shipment);
        return form_.isStyle235() || (barSizeNumber(line.szGr) != 0 && (form_.dotSchedule || lineIsBent(line)));
    }

    void printLine(std::size_t index) {
        const BarlineRecord& line = list_.lines[index];
        // Room is made before the separators, so that they land on the same page as their line and
        // can tell whether it is the first there.
        cursor_.makeRoomForLine();
        ++itemNumber_;
        if (form_.isStyle235() && !form_.unitPricing && !form_.itemNumbers && !lineIsRebar(line, list_.shop)) {
            // The first item after a rebar line is set off by the size total or, if there is none,
            // by a blank row.
            if (index > 0 && lineIsRebar(list_.lines[index - 1], list_.shop) && !printSizeTotal()) printBlankRow();
            cursor_.printItemRow(line, indent_);
        } else {
            if (hasSeparators(list_)) printSeparators(index);
            printBarRow(line);
        }
        if (form_.lineIndexes) printLineIndex(index + 1);
    }

    void printSeparators(std::size_t index) {
        const BarlineRecord& line = list_.lines[index];
        // The first line is compared with itself, so it shows no change of group or of bending.
        const BarlineRecord& previous = list_.lines[index > 0 ? index - 1 : 0];
        const bool sizeEnds = !sameText(line.szGr, currentSize_);
        const bool sizeChanged =
            index > 0 && (sizeEnds || (form_.isStyle235() && lineIsBent(line) != lineIsBent(previous)));
        const bool groupChanged = list_.varyGroupMessages && line.varyGroup != previous.varyGroup;
        const bool headsGroup = list_.varyGroupMessages && isFirstOfVaryGroup(list_.lines, index);

        // A total row parts two sizes by itself and replaces the blank row. A change from straight
        // to bent within one size gives only a blank row, and the sum runs on.
        const bool totalled = sizeEnds && printSizeTotal();
        // At the top of a page the blank row is dropped, unless the line heads a vary group.
        if (!totalled && !form_.isSchedule() && (sizeChanged || groupChanged) &&
            (cursor_.rowsOnPage() != 0 || headsGroup))
            printBlankRow();
        if (headsGroup) {
            ListCells cells;
            cells[ListCells::size] = varyGroupText(list_.lines, index);
            cursor_.printRow(cells, columns_.bars, false);
        }
    }

    void printBlankRow() { cursor_.printRow({}, columns_.bars, true); }

    /// False when there is none to print.
    bool printSizeTotal() {
        // The sum is set to zero before the tests, so that a weight which is not printed cannot
        // run into the next size. Rows of 120 and 80 give one total of 200, and a second call
        // prints nothing.
        const double weight = std::exchange(sizeWeight_, 0);
        if (!hasSizeTotals(list_) || weight == 0 || !materialIsRebar(currentSize_, list_.units.job, list_.shop))
            return false;
        ListCells cells;
        cells[ListCells::of(Dim::K)] = "Total weight for size " + trimNulls(currentSize_) + " is ";
        cells[ListCells::weight] = numberField(weight, 6);
        cursor_.printRow(cells, columns_.bars, false);
        return true;
    }

    void printBarRow(const BarlineRecord& line) {
        const double weight = printedLineWeight(line, list_);
        const bool noteRow = isNoteRow(line, list_);
        ListCells cells = barRowCells(line, weight, list_);
        // The item number overwrites a second length, as both use the extra cell.
        if (form_.itemNumbers) cells[ListCells::extra] = std::to_string(itemNumber_);
        if (pricer_) cells = noteRow ? ListCells{} : pricer_->priceRow(line, cells);

        // Taking the row may start a page, so y has to be known before any text is placed.
        const double y = cursor_.takeRow();
        std::vector<PlacedText> texts = sheet_.cellTexts(cells, columns_.bars, y);
        if (form_.is(BarlistStyle::CutSheet) && !form_.unitPricing && !line.lab.blank())
            texts.insert(texts.begin(), sheet_.text("*", 0.5, y - 0.5));

        // The note takes the columns of H to R, or a row of its own when the bar needs those.
        const bool noted = list_.shop.settings.customerStyle101 && !line.comment.blank();
        // A bar with none of these dimensions has the note beside it. In a price listing the note
        // goes below, except for a note row, which has no cells there.
        const bool noteBelow = noted && (lineHasJohkDims(line) || line.dim[Dim::R] > 0 || (pricer_ && !noteRow));
        const double noteX = noteRow ? 5 : 57;
        if (noted && !noteBelow) {
            texts.push_back(sheet_.text(line.comment.trimmed(), noteX, y));
            texts.back().spansColumns = true;
        }
        RowFrame frame = sheet_.listFrame(!noteRow);
        frame.indent = indent_;
        sheet_.printRow(std::move(texts), y, frame);
        if (noteBelow) printTextRow(line.comment.trimmed(), noteX);

        // Set only after the row, since printSeparators() needs the size of the row before. The
        // view points into the list's own record, so the lines must not change while they are
        // being printed.
        currentSize_ = line.szGr;
        sizeWeight_ += weight;
    }

    void printLineIndex(std::size_t number) {
        constexpr double usualSize = 6.5;
        constexpr double longest = 1.6 * twipsPerEighth;
        Canvas& canvas = sheet_.canvas();
        const KeptStyle kept(canvas);
        const PlacedText index =
            sheet_.text(std::to_string(number), 0.1, cursor_.lastRow() + 1.2, PrintAlign::Left, usualSize);
        canvas.font = index.font;
        // The number is only ever made smaller. The limit is 1.6 * 180 = 288 twips, so a text 360
        // wide gets 0.8 of its size. A number always has a digit, so the width is not zero.
        canvas.font.size *= std::min(longest / index.width, 1.0);
        canvas.font.color = blackInk;
        canvas.font.angle = 900;
        canvas.printAt(index.left, index.top, index.text);
    }

    void printPriceTotals() {
        // A copy, so that the moved columns do not affect the bar rows of a later pass.
        ListColumns columns = columns_.bars;
        // The freight text needs the room of the first four columns, and the weight must not read as part of it.
        columns[ListCells::quantity] = {0.5, PrintAlign::Left};
        columns[ListCells::shape] = {33, PrintAlign::Left};
        for (const ListCells& row : pricer_->takeTotalRows()) {
            cursor_.printRow(row, columns, false);
            cursor_.skipRow();
        }
    }

    void printTextRow(std::string_view text, double x) {
        const double y = cursor_.takeRow();
        sheet_.printRow({sheet_.text(text, x, y)}, y, sheet_.listFrame(false));
    }

    void printNoteRow(std::string_view text) { printTextRow(text, 4); }

    void printReleaseNotes() {
        std::span notes(list_.release.note.data(), list_.release.note.size());
        while (!notes.empty() && notes.back().blank()) notes = notes.first(notes.size() - 1);
        if (notes.empty()) return;

        // A new page is started when fewer rows are left than the notes could need with their
        // title, or when no line has opened a page yet.
        if (!cursor_.hasPage() || cursor_.lastRow() >= form_.pageLength - (static_cast<int>(notes.size()) + 2))
            cursor_.startSection(std::string(notesTitle));
        else
            cursor_.skipRow();
        printNoteRow(notesTitle);
        std::string row;
        for (const auto& note : notes) {
            row += " " + note.trimmed();
            // Notes are joined until the row is longer than 80 characters. Three of 30 make 31, 62
            // and then 93 with their spaces, so the third one sends the row off. Comparing
            // addresses finds the last note, whose row goes out at any length.
            if (row.size() > fullNotesRow || &note == &notes.back()) printNoteRow(std::exchange(row, ""));
        }
    }

    void printApprovalLine() {
        const double below = cursor_.lastRow() + 3;
        if (!cursor_.hasPage() || !sheet_.hasRoom(below)) {
            cursor_.startSection(scheduleTitle(list_));
            // Starting over works out the place again from the new page. This ends only because a
            // fresh page has room for the line.
            return printApprovalLine();
        }
        sheet_.printTexts({sheet_.text(approvalLine, 8, below)});
    }

    BarlistSheet& sheet_;
    const PlannedBarlist& list_;
    const BarlistForm& form_;
    const ColumnLayout& columns_;
    // Built from the list, title and columns, so it must stay declared behind the references
    // above.
    ListCursor cursor_;
    double indent_;
    std::optional<LinePricer> pricer_;
    int itemNumber_ = 0;
    std::string_view currentSize_;
    double sizeWeight_ = 0;
};

} // namespace

void printScheduleLines(BarlistSheet& sheet, PageHeading& heading, const std::string& note) {
    LineSchedule(sheet, heading).print(note);
}

} // namespace torvik
