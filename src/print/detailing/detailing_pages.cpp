#include "print/detailing/detailing_pages_impl.h"
#include "print/detailing/weight_summary_page.h"

#include "barlist/totals/report_texts.h"
#include "barlist/totals/tag_bundles.h"
#include "barlist/totals/weighing.h"
#include "bends/letters/count_text.h"
#include "core/files/release_names.h"
#include "core/lengths/length_text.h"
#include "core/lines/accessories.h"
#include "core/lines/f_column.h"
#include "core/lines/line_compare.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_weight.h"
#include "core/materials/print_texts.h"
#include "core/numbers/number_format.h"
#include "core/numbers/rounding.h"
#include "core/sizes/size_text.h"
#include "core/text/text.h"
#include "print/pictures/bend_fields.h"
#include "print/pictures/line_picture.h"
#include "print/pictures/picture_paths.h"

#include <cmath>
#include <stdexcept>

namespace torvik {

namespace {

// Where each layout puts its pages and rows.
constexpr DetailingLayoutSpec portraitSpec{
    DetailingLayout::Portrait, Orientation::Portrait, 13, 75, 76, 60, true, true};
constexpr DetailingLayoutSpec landscapeSpec{
    DetailingLayout::Landscape, Orientation::Landscape, 13, 58, 105, 82, true, true};
constexpr DetailingLayoutSpec bendingSpec{
    DetailingLayout::BendingDetails, Orientation::Landscape, 4, 58, 100, 82, false, false};
constexpr DetailingLayoutSpec varyingSpec{
    DetailingLayout::VaryingStraightBars, Orientation::Portrait, 4, 75, 76, 60, false, false};
constexpr DetailingLayoutSpec labelsSpec{
    DetailingLayout::LabelList, Orientation::Portrait, 4, 75, 60, 60, false, false};
constexpr DetailingLayoutSpec cutSheetSpec{
    DetailingLayout::CutSheet, Orientation::Landscape, 7, 50, 105, 82, false, true};
constexpr DetailingLayoutSpec tabloidSpec{
    DetailingLayout::Tabloid, Orientation::Landscape, 7, 66, 165, 82, false, true};
constexpr DetailingLayoutSpec legalSpec{DetailingLayout::Legal, Orientation::Landscape, 11, 58, 135, 82, false, true};

constexpr std::size_t typeSlot = 5;
constexpr double noteX = 2;
constexpr double overlaidScale = 0.8;
constexpr int cutSheetLines = 22;
constexpr int legalLines = 24;

/// An Rq count of the cut sheet, "x  6", unless the shop prints it plain.
std::string cutSheetTimesTextOf(std::string_view count, const Settings& settings) {
    if (!settings.cutSheetReqX || isBlank(count) || contains(count, 'x')) return std::string(count);
    return "x" + safeRight("   " + trimNulls(count), 3);
}

} // namespace

DetailingPages::DetailingPages(Canvas& canvas, const DetailingRequest& request, std::span<const BarlineRecord> lines,
                               PictureLibrary& pictures)
    : request_(request), shop_(request.shop), settings_(request.shop.settings), spec_(specFor(request)), lines_(lines),
      pictures_(pictures), planned_{request.shop, request.disk, request.job, request.release, lines, {}, {}},
      sheet_(canvas, planned_, spec_.firstRow, spec_.lastRow, labelList() ? request.labelIndent : 0),
      places_(slotPlaces(spec_.layout, request.shop.settings, request.lineColumn, request.columns)),
      firstRow_(spec_.firstRow) {
    const PaperSize paper = is(DetailingLayout::Tabloid) ? PaperSize::Tabloid
                            : is(DetailingLayout::Legal) ? PaperSize::Legal
                                                         : PaperSize::Letter;
    canvas.setPaper({paper, spec_.orientation});
    if (is(DetailingLayout::Portrait)) {
        DetailingFont font = detailingFont(spec_.layout, settings_);
        sheet_.ownFont = {std::move(font.name), font.size};
    }
    title_ =
        request.placingTitle.empty() ? "** REBAR CUT SHEET & SHIPPING LIST **" : "** " + request.placingTitle + " **";
}

void DetailingPages::layOut() {
    // With the description row the cut sheet shows its weight summary before the lines, in place of the chart.
    const bool summaryFirst = weightSummaryFirst(request_);
    if (summaryFirst) printWeightSummary();
    if (!request_.choices.onlyTotalsPage) {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            joinedNote_ = joinContinuedNotes(i);
            lineIndex_ = static_cast<int>(i) + 1;
            printLine(lines_[i]);
            i += joinedLines_;
        }
    }
    // The layouts without totals after their lines still print the totals page when it is all that was asked for.
    const bool totals =
        !summaryFirst && (request_.choices.onlyTotalsPage || (spec_.totalsPage && request_.choices.totalsPage));
    if (hasSheets()) {
        if (request_.chartOnPageOne && started_ && totals) {
            // The chart stands at the foot of the one sheet, which its block then closes.
            printTotalsChart(true);
            endSheet();
            return fillInSheetCounts();
        }
        if (started_) endSheet();
        if (totals) printTotalsChart();
        return fillInSheetCounts();
    }
    if (started_ && is(DetailingLayout::BendingDetails) && shop_.variants.customerStyleApprovalLine) {
        // One shop's bending details end in a line for the approval, three rows under the last.
        sheet_.print(
            {sheet_.text("APPROVED BY _____________________________      DATE ___________________", 8, rowY() + 1)});
    }
    if (totals) {
        if (started_) endPage();
        printTotalsPage();
    }
    if (started_) endPage();
}

/// The label list is as wide as its columns, and its pages as long as the shop says.
DetailingLayoutSpec DetailingPages::specFor(const DetailingRequest& request) {
    DetailingLayoutSpec spec = detailingLayoutSpec(request.choices.layout);
    if (spec.layout != DetailingLayout::LabelList) return spec;
    spec.rightEdge = std::round((request.labelNotes ? 60 : 36) + request.labelIndent);
    if (request.shop.settings.labelListCount >= 1) spec.lastRow = request.shop.settings.labelListCount;
    return spec;
}

int DetailingPages::linesPerSheet() const {
    if (is(DetailingLayout::Legal)) return legalLines;
    if (!is(DetailingLayout::Tabloid)) return cutSheetLines;
    const int lines = settings_.placingList11x17Rows;
    return lines <= 0 || lines > 32 ? 32 : lines;
}

double DetailingPages::originX() const {
    if (is(DetailingLayout::Legal)) return 10 * settings_.landscapeListOffset;
    return is(DetailingLayout::Tabloid) ? 10 * settings_.placingList11x17Offset : 0;
}

// Pages.
void DetailingPages::startPage() {
    sheet_.turnPage();
    started_ = true;
    linesOnPage_ = 0;
    pageRow_ = 0;
    printPageHeading();
    printColumnHeadings();
}

void DetailingPages::endPage() {
    ++pageCount_;
    if (spec_.pageNumbers) {
        const std::string number =
            request_.choices.suppressPageNumbers ? "Page ____" : "Page " + std::to_string(pageCount_);
        sheet_.print({sheet_.text(number, spec_.rightEdge, customerLayout_ ? 8.4 : 4.2, PrintAlign::Right)});
    }
    started_ = false;
}

PlacedText DetailingPages::centred(std::string_view text, double xTenths, double yTenths, double size,
                                   bool italic) const {
    PageFont font;
    font.name = italic ? "Times" : "Arial";
    font.bold = !italic;
    font.italic = italic;
    font.size = size;
    PlacedText placed = placeText(text, font, {0, yTenths * twipsPerTenth}, PrintAlign::Left);
    placed.left = xTenths * twipsPerTenth - placed.width / 2;
    placed.anchor = placed.left;
    return placed;
}

void DetailingPages::printPageHeading() {
    if (is(DetailingLayout::Legal)) return printLegalHeading();
    if (is(DetailingLayout::Tabloid)) return printSteelForHeading();
    if (is(DetailingLayout::CutSheet)) return printCutSheetTitle();
    if (labelList()) return printLabelTitle();
    if (is(DetailingLayout::VaryingStraightBars)) return printVaryTitles();
    if (is(DetailingLayout::BendingDetails)) return printBendingTitle();
    printPlacingHeading();
}

void DetailingPages::copySlots(const Slots& slots, std::string_view note) {
    for (std::size_t slot = 0; slot < slotCount; ++slot)
        if (!isBlank(slots[slot])) copy_.put(slot, trimNulls(slots[slot]));
    copy_.writeField(TextCopy::noteSlot, note);
}

void DetailingPages::printSlots(const Slots& slots, double y, std::string_view note, bool noteInline) {
    copySlots(slots, noteInline || !note.empty() ? note : "");
    if (is(DetailingLayout::VaryingStraightBars)) return printVaryRow(slots, y, varyColumn_);
    if (labelList()) return printLabelRow(slots, y);
    std::vector<StyledCell> cells;
    for (std::size_t slot = 0; slot < slotCount; ++slot) {
        if (!places_[slot] || isBlank(slots[slot])) continue;
        if (is(DetailingLayout::BendingDetails) && slot < 2) continue;
        cells.push_back({trimNulls(slots[slot]), places_[slot]->x, places_[slot]->align});
    }
    const std::vector<double> rules =
        rowRules(spec_.layout, noteInline, settings_, request_.lineColumn, request_.columns);
    if (is(DetailingLayout::Tabloid) || is(DetailingLayout::Legal)) {
        // The placing instructions stand between the item and the label; the notes of 8.5 x 14 at the right.
        const double x = places_[19]->x;
        const double end = is(DetailingLayout::Legal) ? spec_.rightEdge : places_[17]->x - 10;
        sheet_.printRow(cells, y, 0, spec_.rightEdge, rules);
        if (!note.empty()) sheet_.printRow({{std::string(note), x}}, y, x, end);
        sheet_.lineBox(y, originX(), spec_.rightEdge, rules);
        return;
    }
    const double right = noteInline ? spec_.noteColumn : spec_.rightEdge;
    sheet_.printRow(cells, y, 0, right, rules);
    if (!note.empty()) sheet_.printRow({{std::string(note), spec_.noteColumn}}, y, spec_.noteColumn, spec_.rightEdge);
    sheet_.lineBox(y, 0, spec_.rightEdge, rules);
}

void DetailingPages::printLine(BarlineRecord line) {
    if (settings_.detailingSkipFunctionLines && lineIsPlainFunction(line)) return;
    const bool marker = isPageBreakMarker(line);
    if (!started_) {
        startPage();
    } else if (is(DetailingLayout::VaryingStraightBars) && line.varyGroup != previousVaryGroup_) {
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
    if (marker) return;
    if (hasSheets()) sheetLines_.push_back(line);
    const NoteMarkers markers = takeNoteMarkers(line);
    if (markers.bold) sheet_.emphasis = true;
    if (!markers.bold && !rTrimNulls(line.commentExpanded.raw()).empty()) sheet_.emphasis = false;
    pageRow_ = static_cast<int>(rowY());
    if (labelList() && lineIsNote(line)) return printTextRow(rTrimNulls(line.commentExpanded.raw()), noteX);
    if (is(DetailingLayout::BendingDetails) || is(DetailingLayout::VaryingStraightBars) || labelList() ||
        !printAsText(line, markers))
        printBars(line);
}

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
    if (legal && lineIsNote(line) && contains(upperCase(line.commentExpanded.raw()), pictureNoteMark)) {
        printPictureNote(line);
        return true;
    }
    if ((is(DetailingLayout::Tabloid) || legal) && (isNoteOnlyLine(line, units) || lineIsNote(line))) {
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
    return false;
}

std::string DetailingPages::lengthText(Length length) const {
    std::string text = lenTextDualUnits(length, request_.convertsLengths(), request_.units, shop_);
    if (settings_.detailingNoQuarters && text.size() >= 3 && text[text.size() - 3] == '-')
        text = " " + text.substr(0, text.size() - 1);
    return text;
}

std::string DetailingPages::fractioned(const std::string& text) const {
    return settings_.detailingFractionMarks && request_.choices.imperialLengths ? quarterFractionText(text, shop_)
                                                                                : text;
}

std::string DetailingPages::sizeText(const BarlineRecord& line) const {
    const Units units = request_.units;
    const PrintTexts texts = sizeGradeLookup(line.szGr, request_.release.grade.trimmed(), units, shop_);
    if (!lineIsRebar(line, shop_)) return texts.material;
    std::string size;
    if (request_.columns != CutSheetColumns::Standard) {
        // The narrow size column of the variants takes the size alone.
        size = barSizeTextDefault(texts.size, units, shop_);
        const std::size_t slash = size.find('/');
        if (lineSizeIsAltName(line)) {
            std::erase(size, '#');
        } else if (request_.columns == CutSheetColumns::Label && settings_.placingListFirstSize &&
                   slash != std::string::npos && slash >= 1) {
            // "#10/32" names the size twice; the shop keeps the first name.
            size.resize(slash);
            if (!size.starts_with('#')) size.insert(0, "#");
        }
    } else if (lineSizeIsAltName(line))
        size = trimNulls(texts.size) + (settings_.altSizePlainText ? "" : " SM");
    else if (request_.release.grade.blank())
        size = appendGradeText(barSizeText(texts.size, units, shop_), texts.grade);
    else
        size = barSizeTextDefault(texts.size, units, shop_);
    return addCoatingToText(size, line, request_.release, shop_);
}

Slots DetailingPages::barSlots(const BarlineRecord& line) const {
    if (labelList()) return labelSlots(line);
    if (is(DetailingLayout::Tabloid)) return tabloidSlots(line);
    if (is(DetailingLayout::Legal)) return legalSlots(line);
    return placingSlots(line);
}

Slots DetailingPages::placingSlots(const BarlineRecord& line) const {
    Slots slots;
    double pieces = std::round(lineTotalPieces(line));
    const bool totalQty = spec_.orientation == Orientation::Portrait && settings_.portraitTotalQty;
    if (!totalQty && line.req != 0) pieces = std::trunc(pieces / line.req);
    // The cut sheet has folded every Rq of 2 or more into the quantity, and shows no Rq of 1.
    const bool showsReq = is(DetailingLayout::CutSheet) ? line.req >= 2 : line.req != 0;
    if (!totalQty && showsReq) slots[0] = numberField(line.req, 3);
    switch (request_.columns) {
    case CutSheetColumns::Standard: break;
    case CutSheetColumns::Bars: slots[17] = numberField(std::round(lineTotalPieces(line)), 4); break;
    case CutSheetColumns::Label: slots[0] = line.detLabel.trimmed(); break;
    case CutSheetColumns::LabelReq:
    case CutSheetColumns::Req:
        slots[0] = request_.columns == CutSheetColumns::Req ? "" : line.detLabel.trimmed();
        slots[17] = cutSheetTimesText(line.req >= 2 ? numberField(line.req, 3) : "1");
        break;
    }
    slots[1] = numberField(pieces, 5);
    slots[2] = sizeText(line);
    slots[3] = fractioned(lengthText(line.tagLen));
    slots[4] = fitWidth(lTrimNulls(line.mark.raw()), 8);
    if (is(DetailingLayout::VaryingStraightBars)) {
        Slots moved;
        moved[1] = slots[2];
        moved[2] = slots[3];
        moved[3] = slots[4];
        return moved;
    }
    slots[typeSlot] = safeRight("   " + rTrimNulls(line.typ.raw()), 3) + labourCodeLabel(line);
    if (!lineIsBent(line)) return slots;
    Dimensions dims = line.dim;
    if (dims[Dim::R] != 0) dims[Dim::F] = dims[Dim::R];
    const BendCode code(line.typ);
    for (std::size_t slot = 6; slot <= 16; ++slot) {
        const Dim dim = *dimInSlot(static_cast<int>(slot - 5));
        if (dims[dim] == 0) continue;
        std::string text = lenTextDualUnits(dims[dim], request_.convertsLengths(), request_.units, shop_);
        text = shapeDimText(text, dims, dim, code, request_.units, shop_);
        text = appendDimMark(text, dim, line.holdDims, true);
        if (trimNulls(text).size() >= 5) text = trimNulls(text);
        slots[slot] = trimNulls(fractioned(text));
    }
    return slots;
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
    const double y = rowY();
    printSlots(barSlots(line), y, noteInline ? note_ : "", noteInline);
    note_.clear();
    ++linesOnPage_;
    if (hasSheets() && lineIsRebar(line, shop_)) printLineColumn(line, y);
    if (request_.shapesOverlaid) {
        LinePictureOptions options{.at = {15 * twipsPerTenth, (1.25 * y + 1.25) * twipsPerTenth},
                                   .scale = overlaidScale,
                                   .dimsOverlaid = true};
        const KeptStyle kept(sheet_.canvas());
        drawBendPictureForLine(sheet_.canvas(), bendPictureFields(line, request_.units, shop_), options, shop_,
                               pictures_);
        linesOnPage_ += overlaidRows;
    }
    if (!pending.empty()) {
        copy_.writeField(TextCopy::noteSlot, pending);
        const double below = rowY();
        if (pending.size() > 20)
            sheet_.printRow({{pending, spec_.rightEdge, PrintAlign::Right}}, below, 0, spec_.rightEdge);
        else
            sheet_.printRow({{pending, spec_.noteColumn}}, below, 0, spec_.rightEdge);
        sheet_.lineBox(below, 0, spec_.rightEdge);
        ++linesOnPage_;
        pageRow_ = static_cast<int>(below);
    }
}

std::string DetailingPages::cutSheetTimesText(std::string_view count) const {
    return cutSheetTimesTextOf(count, settings_);
}

const DetailingLayoutSpec& detailingLayoutSpec(DetailingLayout layout) {
    using enum DetailingLayout;
    switch (layout) {
    case Portrait: return portraitSpec;
    case Landscape: return landscapeSpec;
    case BendingDetails: return bendingSpec;
    case VaryingStraightBars: return varyingSpec;
    case LabelList: return labelsSpec;
    case CutSheet: return cutSheetSpec;
    case Tabloid: return tabloidSpec;
    case Legal: return legalSpec;
    }
    throw std::logic_error("a detailing layout has no page layout");
}

std::vector<std::string> layOutDetailingList(Canvas& canvas, const DetailingRequest& request,
                                             std::span<const BarlineRecord> lines, PictureLibrary& pictures) {
    DetailingPages pages(canvas, request, lines, pictures);
    pages.layOut();
    return pages.takeTextCopy();
}

} // namespace torvik
