/*
 * Takes bar lines one at a time, breaks the page, sheet or column where needed, and prints each
 * line as bars or as text. printLine settles the break first, then offers the line to printAsText
 * in the layouts that allow it, and what that declines goes through printBars to printSlots. The
 * comment travels between those two in note_, while linesOnPage_ and pageRow_ record how far the
 * page is filled for the next line's break. Texts also go to copy_ beside the drawing.
 */
#include "print/detailing/detailing_pages_impl.h"

#include "core/lines/accessories.h"
#include "core/lines/line_compare.h"
#include "core/lines/line_kinds.h"
#include "core/numbers/rounding.h"
#include "core/text/text.h"
#include "print/pictures/line_picture.h"
#include "print/pictures/picture_texts.h"

namespace torvik {
namespace {

constexpr double noteX = 2;
constexpr double overlaidScale = 0.8;

} // namespace

// Blank slots are passed over, but the note field is written even when the note is empty.
void DetailingPages::copySlots(const Slots& slots, std::string_view note) {
    for (std::size_t slot = 0; slot < slotCount; ++slot)
        if (!isBlank(slots[slot])) copy_.put(slot, trimNulls(slots[slot]));
    copy_.writeField(TextCopy::noteSlot, note);
}

// The copy is made first, so the layouts that return early with their own row printing are copied
// too.
void DetailingPages::printSlots(const Slots& slots, double y, std::string_view note, bool noteInline) {
    copySlots(slots, noteInline || !note.empty() ? note : "");
    if (is(DetailingLayout::VaryingStraightBars)) return printVaryRow(slots, y, varyColumn_);
    if (labelList()) return printLabelRow(slots, y);
    std::vector<StyledCell> cells;
    for (std::size_t slot = 0; slot < slotCount; ++slot) {
        if (!places_[slot] || isBlank(slots[slot])) continue;
        // Slots 0 and 1 stay off the printed row in this layout, though copySlots has already
        // copied them.
        if (is(DetailingLayout::BendingDetails) && slot < 2) continue;
        cells.push_back({trimNulls(slots[slot]), places_[slot]->x, places_[slot]->align});
    }
    const std::vector<double> rules =
        rowRules(spec_.layout, noteInline, settings_, request_.lineColumn, request_.columns);
    if (is(DetailingLayout::Tabloid) || is(DetailingLayout::Legal)) {
        // The placing instructions stand between the item and the label; the notes of 8.5 x 14 at the right.
        const double x = places_[19]->x;
        // Slot 19 needs a place in both layouts, and slot 17 in Tabloid, where the note's room
        // ends 10 columns short of it.
        const double end = is(DetailingLayout::Legal) ? spec_.rightEdge : places_[17]->x - 10;
        sheet_.printRow(cells, y, 0, spec_.rightEdge, rules);
        if (!note.empty()) sheet_.printRow({{std::string(note), x}}, y, x, end);
        sheet_.lineBox(y, originX(), spec_.rightEdge, rules);
        return;
    }
    // An inline note takes over the room from noteColumn on, so the bar cells must end there; the
    // box still spans the whole row.
    const double right = noteInline ? spec_.noteColumn : spec_.rightEdge;
    sheet_.printRow(cells, y, 0, right, rules);
    if (!note.empty()) sheet_.printRow({{std::string(note), spec_.noteColumn}}, y, spec_.noteColumn, spec_.rightEdge);
    sheet_.lineBox(y, 0, spec_.rightEdge, rules);
}

// The line is taken by value because printAsText empties its comment.
void DetailingPages::printLine(BarlineRecord line) {
    // Leaving before the break tests means a skipped line neither opens a page nor changes the
    // vary group.
    if (settings_.detailingSkipFunctionLines && lineIsPlainFunction(line)) return;
    const bool marker = isPageBreakMarker(line);
    if (!started_) {
        startPage();
    } else if (is(DetailingLayout::VaryingStraightBars) && line.varyGroup != previousVaryGroup_) {
        // A new group moves to the next column even if the current one has room left.
        nextVaryColumn();
    } else if (hasSheets()) {
        // A sheet holds so many printed lines, unless markers break it; only a line that prints starts the next.
        const bool full = markers_ > 0 ? pageRow_ >= spec_.lastRow : linesOnPage_ >= linesPerSheet();
        if (full || marker) {
            endSheet();
            startPage();
        }
    } else if (pageIsFull() || marker) {
        if (is(DetailingLayout::VaryingStraightBars))
            nextVaryColumn();
        else
            startNextPage();
    }
    previousVaryGroup_ = line.varyGroup;
    // A marker has done its work by breaking the page. It prints nothing and adds nothing to
    // linesOnPage_ here.
    if (marker) return;
    // Stored before printAsText can clear the comment, so sheetLines_ keeps the line with it.
    if (hasSheets()) sheetLines_.push_back(line);
    const NoteMarkers markers = takeNoteMarkers(line);
    // Emphasis carries over from line to line: a bold marker turns it on, and it stays on through
    // lines without an expanded comment until one has such text and no bold marker.
    if (markers.bold) sheet_.emphasis = true;
    if (!markers.bold && !rTrimNulls(line.commentExpanded.raw()).empty()) sheet_.emphasis = false;
    // Set before printing because drawRevisionTriangles places its triangles by pageRow_.
    pageRow_ = static_cast<int>(rowY());
    if (labelList() && lineIsNote(line)) return printTextRow(rTrimNulls(line.commentExpanded.raw()), noteX);
    if (is(DetailingLayout::BendingDetails) || is(DetailingLayout::VaryingStraightBars) || labelList() ||
        !printAsText(line, markers))
        printBars(line);
}

// Draws one triangle, or two for any count of 2 or more. Each is 180 wide and the second starts
// 112.5 further right, so they overlap. The caller must rule out 0, which would still draw one.
void DetailingPages::drawRevisionTriangles(int count) {
    const KeptStyle kept(sheet_.canvas());
    sheet_.canvas().pen.width = 30;
    const double base = pageRow_ * twipsPerEighth + 180;
    for (const double left : {45.0, 157.5}) {
        sheet_.canvas().drawPolyline({{left, base}, {left + 90, base - 180}, {left + 180, base}, {left, base}});
        if (count < 2) break;
    }
}

void DetailingPages::printTextRow(std::string_view text, double x) {
    copy_.writeField(1, text);
    const double y = rowY();
    pageRow_ = static_cast<int>(y);
    sheet_.printRow({{std::string(text), x}}, y, 0, rowRight());
    sheet_.lineBox(y, 0, rowRight());
    ++linesOnPage_;
}

/// Notes, function lines, accessories and empty lines print as one text across the row. False for bars.
bool DetailingPages::printAsText(BarlineRecord& line, const NoteMarkers& markers) {
    if (markers.revisions > 0) drawRevisionTriangles(markers.revisions);
    const Units units = request_.units;
    const bool legal = is(DetailingLayout::Legal);
    // Tested ahead of the general note case, which would otherwise print the picture's
    // instructions as text.
    if (legal && lineIsNote(line) && contains(upperCase(line.commentExpanded.raw()), pictureNoteMark)) {
        printPictureNote(line);
        return true;
    }
    if ((is(DetailingLayout::Tabloid) || legal) && (isNoteOnlyLine(line, units) || lineIsNote(line))) {
        // A joined note takes precedence over the line's own text.
        const std::string note = !joinedNote_.empty()
                                     ? joinedNote_
                                     : rTrimNulls(lineIsNote(line) ? line.commentExpanded.raw() : line.comment.raw());
        const double y = rowY();
        std::vector<double> rules = rowRules(spec_.layout, false, settings_, request_.lineColumn, request_.columns);
        const double x = legal && lineIsNote(line) ? 10 * settings_.landscapeListOffset + 8 : places_[19]->x;
        // A note runs across the columns after its start, so their rules would cross its letters.
        if (legal && lineIsNote(line)) std::erase_if(rules, [&](double rule) { return rule > x; });
        const double end = legal ? spec_.rightEdge : places_[17]->x - 10;
        sheet_.printRow({{note, x}}, y, x, end);
        sheet_.lineBox(y, originX(), spec_.rightEdge, rules);
        ++linesOnPage_;
        return true;
    }
    if (isNoteOnlyLine(line, units)) {
        const std::string note = rTrimNulls(line.comment.raw());
        copy_.writeField(TextCopy::noteSlot, note);
        const double width = sheet_.text(note, 0, 0).width / twipsPerTenth;
        const double y = rowY();
        // With noteColumn at 80 and the right edge at 100, a note 15 wide starts at 80, while one
        // 35 wide is set to end at 99 and grows leftwards.
        if (width < spec_.rightEdge - spec_.noteColumn)
            sheet_.printRow({{note, spec_.noteColumn}}, y, 0, spec_.rightEdge);
        else
            sheet_.printRow({{note, spec_.rightEdge - 1, PrintAlign::Right}}, y, 0, spec_.rightEdge);
        sheet_.lineBox(y, 0, spec_.rightEdge);
        ++linesOnPage_;
        return true;
    }
    if (lineIsNote(line)) {
        printTextRow(rTrimNulls(line.commentExpanded.raw()), noteX);
        return true;
    }
    // From here the comment lives in note_ alone: the text rows below print it from there, and for
    // bars printBars prints and then clears it.
    note_ = rTrimNulls(line.comment.raw());
    line.comment = "";
    if (!line.code.blank() && !sameText(line.code, "NONE")) {
        printTextRow(note_, noteX);
        return true;
    }
    if (lineIsAcc(line)) {
        printTextRow(accessoryLineText(line, !request_.convertsLengths(), !request_.choices.hideWeights, units, shop_),
                     noteX);
        return true;
    }
    if (lineIsEmpty(line, units)) {
        printTextRow(note_, noteX);
        return true;
    }
    // The caller must now print the bars; any revision triangles are already drawn.
    return false;
}

void DetailingPages::printBars(const BarlineRecord& line) {
    std::string pending;
    bool noteInline = false;
    if (!note_.empty() && !is(DetailingLayout::BendingDetails) && !labelList()) {
        // The large sheets have a column of their own for the note; the others need the last dimensions for it.
        if (lineHasJohkDims(line) && !is(DetailingLayout::Tabloid) && !is(DetailingLayout::Legal))
            pending = note_;
        else
            noteInline = true;
    }
    // Kept for the whole call, since the line column and the picture belong to this same row after
    // linesOnPage_ has moved on.
    const double y = rowY();
    printSlots(barSlots(line), y, noteInline ? note_ : "", noteInline);
    note_.clear();
    ++linesOnPage_;
    if (hasSheets() && lineIsRebar(line, shop_)) printLineColumn(line, y);
    if (request_.shapesOverlaid) {
        // Rows are eighths of an inch and the picture is placed in tenths, hence 1.25. Row 8 gives
        // 11.25 tenths, one row below the bars.
        LinePictureOptions options{.at = {15 * twipsPerTenth, (1.25 * y + 1.25) * twipsPerTenth},
                                   .scale = overlaidScale,
                                   .dimsOverlaid = true};
        const KeptStyle kept(sheet_.canvas());
        const BendPictureFields fields = bendPictureFields(line, request_.units, shop_);
        drawBendPictureForLine(sheet_.canvas(), fields, options, shop_, pictures_);
        // A list of values a full column deep runs a line past the picture's four.
        linesOnPage_ += overlaidRows + (countOf(givenLetters(fields)) >= listedPerColumn ? 1 : 0);
    }
    if (!pending.empty()) {
        copy_.writeField(TextCopy::noteSlot, pending);
        const double below = rowY();
        // The choice goes by characters, not measured width: 20 still start at noteColumn, 21 are
        // set against the right edge.
        if (pending.size() > 20)
            sheet_.printRow({{pending, spec_.rightEdge, PrintAlign::Right}}, below, 0, spec_.rightEdge);
        else
            sheet_.printRow({{pending, spec_.noteColumn}}, below, 0, spec_.rightEdge);
        sheet_.lineBox(below, 0, spec_.rightEdge);
        ++linesOnPage_;
        // The note's row is now the last one used, and printLine compares pageRow_ with lastRow on
        // sheets broken by markers.
        pageRow_ = static_cast<int>(below);
    }
}

} // namespace torvik
