#include "print/detailing/detailing_pages.h"

#include "barlist/totals/longest_bars.h"
#include "barlist/totals/report_texts.h"
#include "barlist/totals/tag_bundles.h"
#include "barlist/totals/totals.h"
#include "barlist/totals/weighing.h"
#include "bends/letters/count_text.h"
#include "core/dates/date_text.h"
#include "core/files/release_names.h"
#include "core/lengths/length_text.h"
#include "core/lines/accessories.h"
#include "core/lines/f_column.h"
#include "core/lines/line_compare.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_weight.h"
#include "core/materials/coatings.h"
#include "core/materials/material_lookup.h"
#include "core/materials/print_texts.h"
#include "core/numbers/number_format.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/sizes/size_text.h"
#include "core/text/text.h"
#include "print/barlist/planned_barlist.h"
#include "print/barliststyles/styled_sheet.h"
#include "print/pictures/bend_fields.h"
#include "print/pictures/line_picture.h"
#include "print/pictures/note_codes.h"
#include "print/pictures/picture_file.h"
#include "print/pictures/picture_paths.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace torvik {
namespace {

constexpr DetailingLayoutSpec layoutSpecs[] = {
    {DetailingLayout::Portrait, Orientation::Portrait, 13, 75, 76, 60, true, true},
    {DetailingLayout::Landscape, Orientation::Landscape, 13, 58, 105, 82, true, true},
    {DetailingLayout::BendingDetails, Orientation::Landscape, 4, 58, 100, 82, false, false},
    {DetailingLayout::VaryingStraightBars, Orientation::Portrait, 4, 75, 76, 60, false, false},
    {DetailingLayout::LabelList, Orientation::Portrait, 4, 75, 60, 60, false, false},
    {DetailingLayout::CutSheet, Orientation::Landscape, 7, 50, 105, 82, false, true},
    {DetailingLayout::Tabloid, Orientation::Landscape, 7, 66, 165, 82, false, true},
    {DetailingLayout::Legal, Orientation::Landscape, 11, 58, 135, 82, false, true},
};

constexpr std::size_t slotCount = 21;
constexpr std::size_t typeSlot = 5;
constexpr double noteX = 2;
constexpr double overlaidScale = 0.8;
constexpr int overlaidRows = 4;
constexpr double titleSize = 18;
constexpr double bendingTitleSize = 22;
constexpr int varyColumns = 3;
constexpr double varyColumnPitch = 24;
constexpr double varyColumnWidth = 23;
constexpr double varyTitleSize = 15;
constexpr int cutSheetLines = 22;
constexpr int legalLines = 24;
/// The company and the title stand a quarter of an inch apart, which leaves them room at this size.
constexpr double cutSheetTitleSize = 18;
constexpr double sheetDateSize = 18;
constexpr double millTestSize = 28;

/// An Rq count of the cut sheet, "x  6", unless the shop prints it plain.
std::string cutSheetTimesTextOf(std::string_view count, const Settings& settings) {
    if (!settings.cutSheetReqX || isBlank(count) || contains(count, 'x')) return std::string(count);
    return "x" + safeRight("   " + trimNulls(count), 3);
}

/// A chart cell: a count, or a share in tenths of a percent ("25.0"); nothing for 0 or below.
std::string chartCellText(long long value, bool share) {
    if (value <= 0) return {};
    std::string text = numberField(static_cast<double>(value), 7);
    if (share) text.insert(text.size() - 1, ".");
    return text;
}

struct SlotPlace {
    double x = 0;
    PrintAlign align = PrintAlign::Left;
};

using SlotPlaces = std::array<std::optional<SlotPlace>, slotCount>;

/// Where the dimensions of the 11x17 list stand: in the order of their letters, O last.
constexpr int tabloidOrder[] = {1, 2, 3, 4, 5, 6, 7, 9, 11, 8, 10};

SlotPlaces slotPlaces(DetailingLayout layout, const Settings& settings, DetailingRequest::LineColumn lineColumn,
                      CutSheetColumns columns) {
    const bool extra = lineColumn != DetailingRequest::LineColumn::None;
    constexpr auto right = PrintAlign::Right;
    SlotPlaces places;
    if (layout == DetailingLayout::Legal) {
        const double p = settings.landscapeListOffset;
        places[18] = {10 * p + 4, right};
        places[19] = {111};
        places[0] = {3 * p + 10, right};
        places[4] = {12};
        places[17] = {23, right};
        places[20] = {29, right};
        places[2] = {32};
        places[3] = {extra ? 42.0 : 45.0, right};
        places[5] = {extra ? 49.0 : 48.0};
        if (lineColumn == DetailingRequest::LineColumn::Weight) places[1] = {47, right};
        for (std::size_t slot = 6; slot <= 16; ++slot)
            places[slot] = SlotPlace{110.25 - 5.3 * (11 - tabloidOrder[slot - 6]), right};
        return places;
    }
    if (layout == DetailingLayout::Tabloid) {
        const double shift = 10 * settings.placingList11x17Offset;
        places[18] = {shift + 5, right};
        places[19] = {shift + 8};
        places[0] = {42, right};
        places[17] = {50, right};
        places[1] = {57, right};
        places[2] = {62};
        places[3] = {75, right};
        places[4] = {78};
        places[5] = {86};
        for (std::size_t slot = 6; slot <= 16; ++slot)
            places[slot] = SlotPlace{160 - 6.3 * (11 - tabloidOrder[slot - 6]), right};
        return places;
    }
    if (layout == DetailingLayout::LabelList) {
        places[1] = {1};
        places[2] = {12, right};
        places[3] = {18, right};
        if (settings.labelListXColumn) {
            places[7] = {10, right};
            places[2] = {14.5, right};
            places[3] = {18.5, right};
        }
        places[4] = {21};
        places[5] = {27};
        places[6] = {37};
        return places;
    }
    const auto dims = [&](double first, double pitch) {
        for (std::size_t slot = 6; slot <= 16; ++slot)
            places[slot] = SlotPlace{first + pitch * static_cast<double>(slot - 6), right};
    };
    switch (layout) {
    case DetailingLayout::VaryingStraightBars:
        places[1] = {1};
        places[2] = {12, right};
        places[3] = {15};
        break;
    case DetailingLayout::BendingDetails:
        places[2] = {1};
        places[3] = {13, right};
        places[4] = {15.5};
        places[5] = {24};
        dims(34.4, 6.5);
        break;
    case DetailingLayout::Landscape:
    case DetailingLayout::CutSheet: {
        const bool cutSheet = layout == DetailingLayout::CutSheet;
        places[0] = {3.5, right};
        places[1] = {cutSheet ? 5.0 : 8.0, right};
        places[2] = {cutSheet ? 8.0 : 10.0};
        places[3] = {cutSheet ? 23.0 : 24.0, right};
        switch (columns) {
        case CutSheetColumns::Standard: break;
        case CutSheetColumns::Bars:
            places[1] = {7.5, right};
            places[17] = {12.5, right};
            places[2] = {14};
            break;
        case CutSheetColumns::Label:
            places[0] = {5.5, right};
            places[1] = {10, right};
            places[2] = {12.5};
            break;
        case CutSheetColumns::LabelReq:
            places[1] = {11, right};
            places[2] = {13};
            places[17] = {7, right};
            break;
        case CutSheetColumns::Req:
            places[1] = {9.5, right};
            places[2] = {12.5};
            places[17] = {4.5, right};
            break;
        }
        places[4] = {cutSheet && extra ? 24.0 : 26.0};
        places[5] = {cutSheet && extra ? 36.0 : 34.0};
        dims(44.4, 6);
        break;
    }
    default:
        places[0] = {3, right};
        places[1] = {7, right};
        places[2] = {9};
        places[3] = {20, right};
        places[4] = {21};
        places[5] = {28};
        dims(35.1, 4);
        break;
    }
    return places;
}

/// The column rules of a line's row. A note at the right of the row takes the place of the last three dimensions.
std::vector<double> rowRules(DetailingLayout layout, bool noteInline, const Settings& settings,
                             DetailingRequest::LineColumn lineColumn = DetailingRequest::LineColumn::None,
                             CutSheetColumns columns = CutSheetColumns::Standard) {
    using LineColumn = DetailingRequest::LineColumn;
    std::vector<double> rules;
    const auto add = [&](double first, double pitch, int count) {
        for (int i = 0; i < count; ++i) rules.push_back(first + pitch * i);
    };
    switch (layout) {
    case DetailingLayout::LabelList:
        rules = {7};
        if (settings.labelListXColumn)
            rules.insert(rules.end(), {11, 15});
        else
            rules.push_back(13);
        rules.insert(rules.end(), {19.5, 25.5});
        if (!noteInline) rules.push_back(34.5);
        break;
    case DetailingLayout::BendingDetails:
        rules = {5.5, 14, 23.5, 29};
        add(35, 6.5, 10);
        break;
    case DetailingLayout::Landscape:
        rules = {4.5, 9, 17.5, 25, 33};
        add(39, 6, noteInline ? 8 : 11);
        break;
    case DetailingLayout::CutSheet:
        switch (columns) {
        // The variants print the size in its short form, which leaves the length more room.
        case CutSheetColumns::Standard: rules = {6, 15.5}; break;
        case CutSheetColumns::Bars: rules = {4, 8.5, 13.5, 18}; break;
        case CutSheetColumns::Label: rules = {6, 11.5, 17.5}; break;
        case CutSheetColumns::Req: rules = {5.5, 11.5, 17.5}; break;
        case CutSheetColumns::LabelReq: rules = {3.6, 7.5, 12, 17.5}; break;
        }
        rules.push_back(24);
        if (lineColumn == LineColumn::Rel || lineColumn == LineColumn::Weight)
            rules.insert(rules.end(), {30.5, 35});
        else if (lineColumn == LineColumn::None)
            rules.push_back(33);
        add(39, 6, noteInline ? 8 : 11);
        break;
    case DetailingLayout::Tabloid:
        rules = {10 * settings.placingList11x17Offset + 6, 46, 52, 60, 68, 77, 85, 91};
        add(98.3, 6.3, 10);
        break;
    case DetailingLayout::Legal:
        rules = {10 * settings.landscapeListOffset + 5, 11, 19, 24, 30.5};
        if (lineColumn == LineColumn::None)
            rules.insert(rules.end(), {39, 47});
        else
            rules.push_back(37);
        rules.push_back(52);
        add(56.9, 5.3, 11);
        break;
    default:
        if (!settings.portraitTotalQty) rules.push_back(4);
        for (const double x : {7.5, 15.0, 20.5, 27.0, 31.0}) rules.push_back(x);
        add(35.25, 4, noteInline ? 7 : 10);
        break;
    }
    return rules;
}

using Slots = std::array<std::string, slotCount>;

/// The plain-text copy of a list, a line of 110 characters for each printed row.
class TextCopy {
public:
    static constexpr std::size_t width = 110;
    static constexpr std::size_t noteSlot = 13;

    explicit TextCopy(bool on) : on_(on) {}

    /// Overwrites the line in hand from the slot's character on.
    void put(std::size_t slot, std::string_view text) {
        if (!on_) return;
        if (line_.empty()) line_.assign(width, ' ');
        const std::size_t at = positionOf(slot) - 1;
        line_.replace(at, std::min(text.size(), width - at), text.substr(0, width - at));
    }
    void write() {
        if (!on_) return;
        if (line_.empty()) line_.assign(width, ' ');
        lines_.push_back(rTrimNulls(line_));
        line_.clear();
    }
    void writeField(std::size_t slot, std::string_view text) {
        put(slot, text);
        write();
    }
    std::vector<std::string> take() { return std::move(lines_); }

private:
    static std::size_t positionOf(std::size_t slot) {
        constexpr std::size_t first[] = {7, 14, 23, 32, 41};
        if (slot >= 1 && slot <= 5) return first[slot - 1];
        if (slot >= 6 && slot <= 17) return 6 * slot + 12;
        return 1;
    }

    bool on_;
    std::string line_;
    std::vector<std::string> lines_;
};

/// The rows of the totals chart, in lines of two rows: one for each material (each coating of it when they are
/// broken out) with pieces, two for the total, and the margin of the layout for the headings.
int chartRows(const DetailingRequest& request, std::span<const BarlineRecord> lines) {
    TotalsOptions options;
    options.estimateStyleTotals = options.allCoatingColumns = request.breakoutByCoating;
    const BarlistTotals totals = totalBarList(lines, request.units, request.shop, options);
    int rows = request.choices.layout == DetailingLayout::CutSheet ? 3 : 5;
    for (const int material : totals.materials()) {
        if (!request.breakoutByCoating) {
            rows += totals.of(material).pieces > 0 ? 1 : 0;
            continue;
        }
        for (int index = static_cast<int>(Coating::Black); index <= static_cast<int>(Coating::Frp); ++index)
            rows += totals.of(material, {.coating = static_cast<Coating>(index)}).pieces > 0 ? 1 : 0;
    }
    return rows + (totals.grandTotal().pieces > 0 ? 2 : 0);
}

/// Below the heading row of a sheet: where a chart on the sheet of the lines must end.
int chartStartRow(const DetailingRequest& request, std::span<const BarlineRecord> /*lines*/) {
    switch (request.choices.layout) {
    case DetailingLayout::Legal: return 58 - 12;
    case DetailingLayout::Tabloid: return 66 - 4;
    default: return 50 - 8;
    }
}

class DetailingPages {
public:
    DetailingPages(Canvas& canvas, const DetailingRequest& request, std::span<const BarlineRecord> lines,
                   PictureLibrary& pictures)
        : request_(request), shop_(request.shop), settings_(request.shop.settings), spec_(specFor(request)),
          lines_(lines),
          pictures_(pictures), planned_{request.shop, request.disk, request.job, request.release, lines, {}, {}},
          sheet_(canvas, planned_, spec_.firstRow, spec_.lastRow, labelList() ? request.labelIndent : 0),
          places_(slotPlaces(spec_.layout, request.shop.settings, request.lineColumn, request.columns)),
          firstRow_(spec_.firstRow) {
        const PaperSize paper = is(DetailingLayout::Tabloid) ? PaperSize::Tabloid
                                : is(DetailingLayout::Legal) ? PaperSize::Legal
                                                             : PaperSize::Letter;
        canvas.setPaper({paper, spec_.orientation});
        title_ = request.placingTitle.empty() ? "** REBAR CUT SHEET & SHIPPING LIST **"
                                              : "** " + request.placingTitle + " **";
    }

    std::vector<std::string> takeTextCopy() { return copy_.take(); }

    void layOut() {
        if (!request_.choices.onlyTotalsPage) {
            for (std::size_t i = 0; i < lines_.size(); ++i) {
                joinedNote_ = joinContinuedNotes(i);
                lineIndex_ = static_cast<int>(i) + 1;
                printLine(lines_[i]);
                i += joinedLines_;
            }
        }
        const bool totals = spec_.totalsPage && (request_.choices.totalsPage || request_.choices.onlyTotalsPage);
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
        if (totals) {
            if (started_) endPage();
            printTotalsPage();
        }
        if (started_) endPage();
    }

private:
    /// The label list is as wide as its columns, and its pages as long as the shop says.
    static DetailingLayoutSpec specFor(const DetailingRequest& request) {
        DetailingLayoutSpec spec = *detailingLayoutSpec(request.choices.layout);
        if (spec.layout != DetailingLayout::LabelList) return spec;
        spec.rightEdge = std::round((request.labelNotes ? 60 : 36) + request.labelIndent);
        if (request.shop.settings.labelListCount >= 1) spec.lastRow = request.shop.settings.labelListCount;
        return spec;
    }

    bool labelList() const { return request_.choices.layout == DetailingLayout::LabelList; }
    /// The layouts whose pages are sheets with a block at their foot.
    bool hasSheets() const {
        return is(DetailingLayout::CutSheet) || is(DetailingLayout::Tabloid) || is(DetailingLayout::Legal);
    }
    int linesPerSheet() const {
        if (is(DetailingLayout::Legal)) return legalLines;
        if (!is(DetailingLayout::Tabloid)) return cutSheetLines;
        const int lines = settings_.placingList11x17Rows;
        return lines <= 0 || lines > 32 ? 32 : lines;
    }
    double originX() const {
        if (is(DetailingLayout::Legal)) return 10 * settings_.landscapeListOffset;
        return is(DetailingLayout::Tabloid) ? 10 * settings_.placingList11x17Offset : 0;
    }
    bool is(DetailingLayout layout) const { return spec_.layout == layout; }
    /// The label list's own width, measured from its indent.
    double rowRight() const { return labelList() ? spec_.rightEdge - request_.labelIndent : spec_.rightEdge; }
    double rowY() const { return firstRow_ + 2 + 2.0 * linesOnPage_; }

    // Pages.

    void startPage() {
        sheet_.turnPage();
        started_ = true;
        linesOnPage_ = 0;
        pageRow_ = 0;
        printPageHeading();
        printColumnHeadings();
    }

    void endPage() {
        ++pageCount_;
        if (spec_.pageNumbers) {
            const std::string number =
                request_.choices.suppressPageNumbers ? "Page ____" : "Page " + std::to_string(pageCount_);
            sheet_.print({sheet_.text(number, spec_.rightEdge, 4.2, PrintAlign::Right)});
        }
        started_ = false;
    }

    PlacedText centred(std::string_view text, double xTenths, double yTenths, double size, bool italic) const {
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

    std::string materialLine() const {
        const ReleaseRecord& release = request_.release;
        std::string line = coatingNameOfCode(release.matCode.trimmed(), shop_) + " GR" + release.grade.trimmed();
        if (!release.relBidItem.blank()) line += "  SAC=" + release.relBidItem.trimmed();
        return line;
    }

    void printPlacingHeading() {
        const JobRecord& job = request_.job;
        const ReleaseRecord& release = request_.release;
        const bool portrait = spec_.orientation == Orientation::Portrait;
        const double width = spec_.rightEdge;
        std::vector<PlacedText> texts{centred(title_, std::floor(width / 2), 11, titleSize, false)};

        const std::string path = insertCompanyNumber(trimmedView(settings_.headingPictureFile), job.companyIndex);
        const std::optional<PictureFile> logo = path.empty() ? std::nullopt : readPictureFile(path, request_.disk);
        if (logo) {
            const double logoWidth = settings_.headingPictureWidth > 0 ? settings_.headingPictureWidth : 3;
            const double logoHeight = settings_.headingPictureHeight > 0 ? settings_.headingPictureHeight : 1;
            const double left = (portrait ? 3.8 : 5.05) - logoWidth / 2;
            drawPictureFile(sheet_.canvas(), *logo,
                            PageBox::sized(left * twipsPerInch, 0.1 * twipsPerInch, logoWidth * twipsPerInch,
                                           logoHeight * twipsPerInch));
        } else {
            const double x = portrait ? 30 : 45;
            for (std::size_t i = 0; i < request_.company.size(); ++i)
                texts.push_back(sheet_.text(request_.company[i], x, 1.4 * static_cast<double>(i + 1)));
        }
        std::string date = longDateText(request_.today);
        if (settings_.printTime) date = longDateTimeText(request_.today);
        texts.push_back(sheet_.text("Release Number " + releaseNameFromDatPath(release.releaseNumber.trimmed()), width,
                                    1.4, PrintAlign::Right));
        texts.push_back(sheet_.text(date, width, 2.8, PrintAlign::Right));

        const bool customerFirst = settings_.detailingHeadingShift;
        texts.push_back(sheet_.text(customerFirst ? job.customer.trimmed() : job.jobName.trimmed(), 0, 1.4));
        texts.push_back(sheet_.text(customerFirst ? job.jobName.trimmed() : job.customer.trimmed(), 0, 2.8));
        PlacedText usage = sheet_.text(release.materialUsage.trimmed(), 0, 4.2);
        usage.font.bold = true;
        usage = placeText(usage.text, usage.font, {usage.left, usage.top}, PrintAlign::Left);
        texts.push_back(usage);
        if (!release.dwgNo.blank()) texts.push_back(sheet_.text("Drawing " + release.dwgNo.trimmed(), 0, 5.6));
        if (!release.matCode.blank() || !release.grade.blank())
            texts.push_back(sheet_.text("Material " + materialLine(), 0, 7));
        texts.push_back(sheet_.text(threadingLaborText(lines_, request_.units, shop_), 0, 11.2));
        sheet_.print(std::move(texts));
    }

    void printBendingTitle() {
        if (!request_.headingEveryPage && pageCount_ > 0) {
            firstRow_ = 0;
            return;
        }
        firstRow_ = spec_.firstRow;
        sheet_.print({centred("BENDING DETAILS", std::floor(spec_.rightEdge / 2), 1, bendingTitleSize, true)});
        sheet_.canvas().drawRectangle(0, 90, spec_.rightEdge * twipsPerTenth, 180 + 180 + 288);
    }

    void printVaryTitles() {
        const double width = spec_.rightEdge;
        std::vector<PlacedText> titles;
        for (const int k : {1, 3, 5}) {
            const double x = std::floor(k * width / 6) - 0.75 * k;
            titles.push_back(centred("VARY STR BARS", x, 2, varyTitleSize, true));
        }
        sheet_.print(std::move(titles));
        for (int k = 0; k < varyColumns; ++k)
            sheet_.lineBox(2, varyColumnPitch * k, varyColumnPitch * k + varyColumnWidth);
    }

    void printLabelTitle() {
        if (!request_.headingEveryPage && pageCount_ > 0) {
            firstRow_ = 0;
            return;
        }
        firstRow_ = spec_.firstRow;
        const double indent = request_.labelIndent;
        const double width = spec_.rightEdge;
        const bool small = settings_.smallHeadingFont;
        std::vector<PlacedText> texts;
        if (!request_.labelTitle.empty()) {
            const double x = indent + std::floor(std::round(width - indent) / 2);
            texts.push_back(centred(request_.labelTitle, x, small && indent == 0 ? 2 : 1, small ? 15 : 22, true));
        }
        if (!request_.labelRelease.empty())
            texts.push_back(sheet_.text(request_.labelRelease, width - indent - 1, 2, PrintAlign::Right));
        sheet_.print(std::move(texts));
        if (request_.labelTitle.empty()) return;
        if (small)
            sheet_.lineBox(2, 0, rowRight());
        else
            sheet_.canvas().drawRectangle(sheet_.twipsAt(0), 90, sheet_.twipsAt(rowRight()), 180 + 180 + 288);
    }

    void printCutSheetTitle() {
        const Settings& settings = settings_;
        const std::string title =
            request_.placingTitle.empty() ? "REBAR CUT SHEET & SHIPPING LIST" : request_.placingTitle;
        std::vector<PlacedText> texts{centred(request_.company[0], 52, 1, cutSheetTitleSize, true),
                                      centred(title, 52, 3.5, cutSheetTitleSize, true)};
        if (settings.headingMaterialUsage) {
            std::string usage = request_.release.materialUsage.trimmed();
            if (!request_.release.relBidItem.blank()) usage += "  SAC=" + request_.release.relBidItem.trimmed();
            texts.push_back(centred(usage, 52, 6.2, 14, false));
        }
        sheet_.print(std::move(texts));
        const std::string path =
            insertCompanyNumber(trimmedView(settings.headingPictureFile), request_.job.companyIndex);
        if (const auto logo = path.empty() ? std::nullopt : readPictureFile(path, request_.disk)) {
            const double width = 0.67 * (settings.headingPictureWidth > 0 ? settings.headingPictureWidth : 3);
            const double height = 0.67 * (settings.headingPictureHeight > 0 ? settings.headingPictureHeight : 1);
            drawPictureFile(sheet_.canvas(), *logo,
                            PageBox::sized(0, 0.1 * twipsPerInch, width * twipsPerInch, height * twipsPerInch));
        }
    }

    void printSteelForHeading() {
        std::vector<PlacedText> texts;
        const auto& own = settings_.headingLines;
        if (std::ranges::any_of(own, [](const std::string& line) { return !isBlank(line); })) {
            // The shop's own four lines, each blank one filled from the company profile; line 5 is left out.
            for (std::size_t i = 0; i < 4 && i < own.size(); ++i) {
                const std::string& line = isBlank(own[i]) ? request_.company[i] : own[i];
                const double n = static_cast<double>(i + 1);
                if (i < 2)
                    texts.push_back(centred(trimNulls(line), 82, (n - 1) * 2 + 0.5, 14, false));
                else
                    texts.push_back(centred(trimNulls(line), 82, n * 1.5 + 0.2, 10, false));
            }
        } else {
            texts.push_back(centred(request_.company[0], 82, 0.25, 18, false));
            for (std::size_t i = 1; i < request_.company.size(); ++i)
                texts.push_back(centred(request_.company[i], 82, 1.3 * static_cast<double>(i + 1) + 0.2, 9, false));
        }
        texts.push_back(sheet_.text("Steel For:", 125, 1.4));
        texts.push_back(sheet_.text(request_.job.jobName.trimmed(), 125, 2.8));
        std::string usage = request_.release.materialUsage.trimmed() + "  ";
        if (!request_.release.relBidItem.blank()) usage += "SAC=" + request_.release.relBidItem.trimmed();
        texts.push_back(sheet_.text(usage, 125, 4.2));
        sheet_.print(std::move(texts));
        const std::string path =
            insertCompanyNumber(trimmedView(settings_.headingPictureFile), request_.job.companyIndex);
        if (const auto logo = path.empty() ? std::nullopt : readPictureFile(path, request_.disk)) {
            const double width = settings_.headingPictureWidth > 0 ? settings_.headingPictureWidth : 3;
            const double height = 0.8 * (settings_.headingPictureHeight > 0 ? settings_.headingPictureHeight : 1);
            drawPictureFile(sheet_.canvas(), *logo, PageBox::sized(0, 0, width * twipsPerInch, height * twipsPerInch));
        }
    }

    bool clientGrid() const { return settings_.placingListHeadingStyle == 2; }

    /// The wide style: a box for the logo at the left, then four framed rows of two cells with the client, project and
    /// structure in bold. The page text is filled in once the sheets are counted.
    void printClientGridHeading() {
        const JobRecord& job = request_.job;
        const ReleaseRecord& release = request_.release;
        const std::vector<double> rules{82.5};
        Canvas& canvas = sheet_.canvas();
        canvas.drawRectangle(sheet_.twipsAt(originX()), 1.5 * twipsPerEighth, sheet_.twipsAt(originX() + 30),
                             3.5 * twipsPerEighth + 0.812 * twipsPerInch);
        for (const int row : {2, 4, 6, 8}) sheet_.lineBox(row, originX() + 30, spec_.rightEdge, rules);
        const std::string path =
            insertCompanyNumber(trimmedView(settings_.headingPictureFile), request_.job.companyIndex);
        if (const auto logo = path.empty() ? std::nullopt : readPictureFile(path, request_.disk)) {
            const double width = 0.95 * (settings_.headingPictureWidth > 0 ? settings_.headingPictureWidth : 3);
            const double height = 0.9 * (settings_.headingPictureHeight > 0 ? settings_.headingPictureHeight : 1);
            drawPictureFile(canvas, *logo, PageBox::sized(72, 360, width * twipsPerInch, height * twipsPerInch));
        }
        const std::string shortRelease =
            shortReleaseNumber(release.releaseNumber.trimmed(), job.jobNumber.trimmed(), settings_);
        const auto bold = [&](const std::string& text, double x, double row) {
            PlacedText placed = sheet_.text(text, x, row);
            placed.font.bold = true;
            return placed;
        };
        sheet_.print({bold(release.releaseNumber.trimmed() + "           Release #: " + shortRelease, 84, 0),
                      bold("CLIENT: " + job.customer.trimmed(), 32, 4),
                      bold("PROJECT: " + job.jobName.trimmed(), 32, 6),
                      bold("PART OF STRUCTURE: " + release.materialUsage.trimmed(), 32, 8)});
        sheet_.printRow({{"Date: " + dateTextMmDdYy(request_.today), 32}}, 2, originX() + 30, spec_.rightEdge, rules);
        sheet_.printRow({{"Job #: " + job.jobNumber.trimmed() + "           Release #: " + shortRelease, 84}}, 4,
                        originX() + 30, spec_.rightEdge, rules);
        sheet_.printRow({{"Refer to Drawings: " + release.dwgNo.trimmed(), 84}}, 6, originX() + 30, spec_.rightEdge,
                        rules);
        sheet_.printRow({{"Drawn By: " + release.inputBy.trimmed(), 84}, {materialLine(), 104}}, 8, originX() + 30,
                        spec_.rightEdge, rules);
    }

    /// Four rows of three cells across the sheet; the page text is filled in once the sheets are counted.
    void printLegalHeading() {
        if (clientGrid()) return printClientGridHeading();
        const JobRecord& job = request_.job;
        const ReleaseRecord& release = request_.release;
        const double first = 10 * settings_.landscapeListOffset + 3;
        const std::vector<double> rules{45.09, 90.045};
        for (const int row : {2, 4, 6, 8}) sheet_.lineBox(row, originX(), spec_.rightEdge, rules);
        const auto& company = request_.company;
        // Kilograms are rounded as the totals page rounds them; pounds stand as they always have.
        const double total = totalBarList(lines_, request_.units, shop_).grandTotal().weight * request_.weightFactor();
        std::string weight =
            formatNumberText(request_.printsPounds() ? std::floor(total) : std::round(total), "#,###,###");
        std::string top = trimNulls(release.materialUsage.trimmed());
        if (settings_.placingListFabInfo) top += " " + release.fabInfo.trimmed();
        std::string third = "Job #: " + job.jobNumber.trimmed() + "   By: " + release.inputBy.trimmed() +
                            "   Date: " + dateTextMmDdYy(request_.today);
        if (!release.dwgNo.blank()) third += "   Dwg#: " + release.dwgNo.trimmed();
        const auto& own = settings_.headingLines;
        const std::string firstCell = isBlank(own[0]) && isBlank(own[3])
                                          ? trimNulls(company[0] + "  " + company[3] + "  " + company[4])
                                          : trimNulls(own[0]) + "," + trimNulls(own[3]);
        const std::tuple<std::string, double, double> cells[] = {
            {firstCell, first, 2},
            {"Project: " + job.jobName.trimmed(), first, 4},
            {"Address: " + job.location1.trimmed(), first, 6},
            {"Customer: " + job.customer.trimmed(), first, 8},
            {materialLine(), 48.09, 0},
            {"Requested Delivery Date: " + dateTextOrNone(release.dateToDeliver.trimmed()), 48.09, 2},
            {"Requested Delivery Time: " + release.note[0].trimmed(), 48.09, 4},
            {"Special Instruction #1: " + release.note[1].trimmed(), 48.09, 6},
            {"Special Instruction #2: " + release.note[2].trimmed(), 48.09, 8},
            {sameText(job.mtrRequired, "D") ? "DOMESTIC" : "", 93.045, 0},
            {"Location: " + top, 93.045, 2},
            {third, 93.045, 6},
            {"Colour: " + release.relColor.trimmed(), 93.045, 8},
        };
        // Each text keeps to its cell; the total weight ends at the right of the last one.
        std::vector<StyledCell> above;
        std::array<std::vector<StyledCell>, 4> rows;
        for (const auto& [text, x, row] : cells) {
            if (row == 0)
                above.push_back({text, x});
            else
                rows[static_cast<std::size_t>(row / 2 - 1)].push_back({text, x});
        }
        rows[3].push_back({"Total Wt " + std::string(request_.printsPounds() ? "LBS" : "KG") + " " + weight,
                           spec_.rightEdge - 1, PrintAlign::Right});
        sheet_.printRow(above, 0, originX(), spec_.rightEdge, rules);
        for (std::size_t r = 0; r < rows.size(); ++r)
            sheet_.printRow(rows[r], 2.0 * static_cast<double>(r + 1), originX(), spec_.rightEdge, rules);
    }

    void printPageHeading() {
        if (is(DetailingLayout::Legal)) return printLegalHeading();
        if (is(DetailingLayout::Tabloid)) return printSteelForHeading();
        if (is(DetailingLayout::CutSheet)) return printCutSheetTitle();
        if (labelList()) return printLabelTitle();
        if (is(DetailingLayout::VaryingStraightBars)) return printVaryTitles();
        if (is(DetailingLayout::BendingDetails)) return printBendingTitle();
        printPlacingHeading();
    }

    /// The three columns of the varying straight bars list: each is a box with two rules.
    void printVaryRow(const Slots& slots, double y, int column) {
        const double left = varyColumnPitch * column;
        std::vector<StyledCell> cells;
        for (std::size_t slot = 1; slot <= 3; ++slot) {
            if (isBlank(slots[slot])) continue;
            cells.push_back({trimNulls(slots[slot]), left + places_[slot]->x, places_[slot]->align});
        }
        const std::vector<double> rules{left + 4.85, left + 13.5};
        sheet_.printRow(cells, y, left, left + varyColumnWidth, rules);
        for (int k = 0; k < varyColumns; ++k) {
            const double boxLeft = varyColumnPitch * k;
            const std::vector<double> boxRules{boxLeft + 4.85, boxLeft + 13.5};
            sheet_.lineBox(y, boxLeft, boxLeft + varyColumnWidth, boxRules);
        }
    }

    void copySlots(const Slots& slots, std::string_view note) {
        for (std::size_t slot = 0; slot < slotCount; ++slot)
            if (!isBlank(slots[slot])) copy_.put(slot, trimNulls(slots[slot]));
        copy_.writeField(TextCopy::noteSlot, note);
    }

    void printSlots(const Slots& slots, double y, std::string_view note, bool noteInline) {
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
        if (!note.empty())
            sheet_.printRow({{std::string(note), spec_.noteColumn}}, y, spec_.noteColumn, spec_.rightEdge);
        sheet_.lineBox(y, 0, spec_.rightEdge, rules);
    }

    /// The label stands in an oval, unless it is the column's heading.
    void printLabelRow(const Slots& slots, double y) {
        std::vector<StyledCell> cells;
        for (std::size_t slot = 1; slot <= 7; ++slot) {
            if (slot == 6 && !request_.labelNotes) continue;
            if (slot == 7 && !settings_.labelListXColumn) continue;
            if (!places_[slot] || isBlank(slots[slot])) continue;
            cells.push_back({trimNulls(slots[slot]), places_[slot]->x, places_[slot]->align});
        }
        const std::vector<double> rules = rowRules(spec_.layout, !request_.labelNotes, settings_);
        sheet_.printRow(cells, y, 0, rowRight(), rules);
        sheet_.lineBox(y, 0, rowRight(), rules);
        if (settings_.labelEllipse && !isBlank(slots[1]) && !sameText(slots[1], "LABEL")) {
            const KeptStyle kept(sheet_.canvas());
            sheet_.canvas().pen.width = 25;
            const double left = sheet_.twipsAt(0) + 20;
            const double top = y * twipsPerEighth - 100;
            sheet_.canvas().drawEllipse(left, top, left + 0.55 * twipsPerInch, top + 360);
        }
    }

    /// The mark's heading reaches over the column of the REL field or the weight; its word stands in that column.
    std::string markHeading() const { return "MARK"; }

    void printLineColumnHeading(double row) {
        using LineColumn = DetailingRequest::LineColumn;
        if (!hasSheets() || is(DetailingLayout::Legal)) return;
        const double x = lineColumnX();
        if (request_.lineColumn == LineColumn::Rel) sheet_.print({sheet_.text("REL", x + 1, row)});
        if (request_.lineColumn == LineColumn::Weight)
            sheet_.print({sheet_.text(request_.choices.imperialLengths ? "LB" : "KG", x + 4, row, PrintAlign::Right)});
    }

    double lineColumnX() const {
        if (is(DetailingLayout::Legal)) return 43;
        if (is(DetailingLayout::Tabloid) &&
            std::ranges::none_of(lines_, [](const BarlineRecord& each) { return !each.detLabel.blank(); }))
            return 39;
        return 30;
    }

    /// The bend shape, REL field or weight of a line, in its own column of the sheet.
    void printLineColumn(const BarlineRecord& line, double row) {
        using LineColumn = DetailingRequest::LineColumn;
        if (request_.lineColumn == LineColumn::None) return;
        const bool legal = is(DetailingLayout::Legal);
        if (row < (legal ? 12 : 8)) return;
        const double x = lineColumnX();
        const double yTenths = 1.25 * row - 1;
        if (request_.lineColumn == LineColumn::Weight) {
            const auto weight = static_cast<long long>(std::floor(lineWeight(line)));
            sheet_.print({sheet_.text(std::to_string(weight), x + 4, row, PrintAlign::Right)});
        } else if (request_.lineColumn == LineColumn::Rel) {
            sheet_.print({sheet_.text(lineRelOrFText(line, shop_), x + 1, row)});
        } else {
            const KeptStyle kept(sheet_.canvas());
            // So small a shape has no room for its values and captions, which the columns show anyway.
            const LinePictureOptions options{
                .at = {x * twipsPerTenth, yTenths * twipsPerTenth}, .scale = 0.22, .lettered = false};
            drawBendPictureForLine(sheet_.canvas(), bendPictureFields(line, request_.units, shop_), options, shop_,
                                   pictures_);
        }
    }

    double lineWeight(const BarlineRecord& line) const {
        double pounds = lineCalcWeight(line, request_.release, request_.units, shop_);
        if (request_.units.metric()) pounds *= 0.4536;
        return pounds * request_.weightFactor();
    }

    void printColumnHeadings() {
        if (is(DetailingLayout::BendingDetails) && !request_.headingEveryPage && pageCount_ > 0) return;
        if (labelList() && !request_.headingEveryPage && pageCount_ > 0) return;
        Slots slots;
        if (is(DetailingLayout::Legal)) {
            if (std::ranges::any_of(lines_, [](const BarlineRecord& line) { return !line.detLabel.blank(); }))
                slots[0] = "Label";
            slots[2] = "Size";
            slots[3] = "Length";
            slots[4] = "Barmark";
            slots[5] = "Type";
            for (std::size_t slot = 6; slot <= 16; ++slot) {
                const Dim dim = *dimInSlot(static_cast<int>(slot - 5));
                slots[slot] = dim == Dim::F ? "F/R  " : std::string(1, letterOf(dim)) + "   ";
            }
            slots[17] = "Each";
            slots[18] = "Item";
            slots[19] = "Notes";
            slots[20] = "Pieces";
            if (request_.lineColumn == DetailingRequest::LineColumn::Weight) slots[1] = "Wt";
            sheet_.emphasis = false;
            return printSlots(slots, firstRow_, "", false);
        }
        if (is(DetailingLayout::Tabloid)) {
            if (std::ranges::any_of(lines_, [](const BarlineRecord& line) { return !line.detLabel.blank(); }))
                slots[0] = "LAB";
            slots[1] = "QTY";
            slots[2] = "SZ";
            slots[3] = "LENGTH";
            slots[4] = markHeading();
            slots[5] = "TYP";
            printLineColumnHeading(firstRow_);
            for (std::size_t slot = 6; slot <= 16; ++slot) {
                const Dim dim = *dimInSlot(static_cast<int>(slot - 5));
                slots[slot] = dim == Dim::F ? "F/R  " : std::string(1, letterOf(dim)) + "   ";
            }
            slots[17] = "REQ";
            slots[18] = "ITEM";
            slots[19] = "PLACING INSTRUCTIONS";
            sheet_.emphasis = false;
            return printSlots(slots, firstRow_, "", false);
        }
        if (labelList()) {
            if (settings_.labelListXColumn) slots[7] = " X ";
            slots[1] = "LABEL";
            slots[2] = "REQ";
            slots[3] = "QTY";
            slots[4] = "SIZE";
            slots[5] = "MK/LGTH";
            if (request_.labelNotes) slots[6] = "NOTE";
            return printSlots(slots, firstRow_, "", false);
        }
        if (is(DetailingLayout::VaryingStraightBars)) {
            slots[1] = "SIZE";
            slots[2] = "LENGTH";
            slots[3] = "MARK";
            for (int column = 0; column < varyColumns; ++column) printVaryRow(slots, firstRow_, column);
            return;
        }
        if (is(DetailingLayout::BendingDetails)) {
            slots[2] = "SIZE";
            slots[3] = "LENGTH";
            slots[4] = "MARK";
            slots[5] = "TYPE";
        } else {
            slots[1] = "QTY";
            if (spec_.orientation == Orientation::Portrait && settings_.portraitTotalQty)
                slots[1] = "TOTAL QTY";
            else
                slots[0] = "REQ";
            slots[2] = "SIZE";
            slots[3] = "LNGTH";
            slots[4] = "MARK";
            slots[5] = "TYP";
            if (is(DetailingLayout::CutSheet)) {
                slots[0].clear();
                slots[3] = "LENGTH";
                switch (request_.columns) {
                case CutSheetColumns::Standard: break;
                case CutSheetColumns::Bars:
                    slots[0] = "REQ";
                    slots[2] = "SZ";
                    slots[3] = "LNGTH";
                    slots[17] = "BARS";
                    break;
                case CutSheetColumns::Label: slots[0] = "LABEL"; break;
                case CutSheetColumns::LabelReq:
                    slots[0] = "LAB";
                    slots[2] = "SZ";
                    slots[17] = "REQ";
                    break;
                case CutSheetColumns::Req:
                    slots[2] = "SZ";
                    slots[17] = "REQ";
                    break;
                }
                printLineColumnHeading(firstRow_);
            }
        }
        for (std::size_t slot = 6; slot <= 16; ++slot) {
            const Dim dim = *dimInSlot(static_cast<int>(slot - 5));
            slots[slot] = dim == Dim::F ? "F/R  " : std::string(1, letterOf(dim)) + "   ";
        }
        sheet_.emphasis = false;
        printSlots(slots, firstRow_, "", false);
    }

    // Lines.

    bool pageIsFull() const {
        if (pageRow_ >= spec_.lastRow) return true;
        return request_.shapesOverlaid && pageRow_ >= spec_.lastRow - overlaidRows;
    }

    void printLine(BarlineRecord line) {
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

    // The cut sheet's sheets.

    /// A sheet ends in its block: the weights of its own bars by size, the job, the release and the sheet's number.
    void endSheet() {
        printSheetBlock(false);
        started_ = false;
    }

    double blockY(int row) const {
        if (is(DetailingLayout::Tabloid)) return 2 * linesPerSheet() - 43 + row + 0.2 * (row - 54);
        return row + 1 + 0.2 * (row - 54);
    }

    std::string gradeText() const {
        const std::string grade = request_.release.grade.trimmed();
        return coatingNameOfCode(request_.release.matCode.trimmed(), shop_) + " " +
               (sameText(grade, "615") ? std::string("ASTM A615 GR. 60") : "GR" + grade);
    }

    /// The weights of this sheet's lines: #2 to #11, every other material, the sheet and the whole list.
    std::array<double, 15> sheetWeights() const {
        const Units units = request_.units;
        std::array<double, 15> weights{};
        const BarlistTotals sheet = totalBarList(sheetLines_, units, shop_);
        for (const int material : sheet.materials()) {
            const MaterialRecord* record = materialAt(material, shop_);
            const double weight = sheet.of(material).weight;
            if (!record || weight == 0) continue;
            weights[13] += weight;
            const std::string size = record->mat6.trimmed();
            const int column = weightColumnForSize(size, units);
            const bool bar = column >= 1 && column <= 10 && materialIsRebar(size, units, shop_) && !isAltSizeName(size);
            weights[bar ? static_cast<std::size_t>(column) + 1 : 12] += weight;
        }
        weights[14] = totalBarList(lines_, units, shop_).grandTotal().weight;
        if (units.metric() && request_.convertsLengths())
            for (double& weight : weights) weight *= 2.2046;
        return weights;
    }

    void printStandardNotes() {
        const double o = originX();
        sheet_.lineBox(61, 0, spec_.rightEdge);
        constexpr double noteSize = 8;
        std::vector<PlacedText> notes{
            sheet_.text("All Dimensions are out to out of bars", o + 8, 61, PrintAlign::Left, noteSize),
            sheet_.text("\"O\" Dimensions (over all) only shown where critical", o + 32.5, 61, PrintAlign::Left,
                        noteSize),
            sheet_.text("Standard hooks used unless \"J\" Dimension shown", o + 65, 61, PrintAlign::Left, noteSize),
            sheet_.text("Slopes on shear bars are 45 degrees unless otherwise shown", o + 100, 61, PrintAlign::Left,
                        noteSize)};
        sheet_.print(std::move(notes));
    }

    void printSheetBlock(bool totals) {
        if (is(DetailingLayout::Legal)) {
            printStandardNotes();
            if (!request_.choices.onlyTotalsPage) sheets_.push_back({sheet_.canvas().pageNumber(), totals});
            sheetLines_.clear();
            return;
        }
        const JobRecord& job = request_.job;
        const ReleaseRecord& release = request_.release;
        const bool sizes = !request_.choices.hideWeights && !totals;
        const bool tabloid = is(DetailingLayout::Tabloid);
        const double origin = originX();
        std::vector<PlacedText> texts;
        const auto at = [&](std::string_view text, double x, double y, PrintAlign align = PrintAlign::Left) {
            texts.push_back(sheet_.text(text, x, y, align));
        };
        if (tabloid) {
            const double top = (2 * linesPerSheet() + 11) * twipsPerEighth;
            sheet_.canvas().drawRectangle(75 * twipsPerTenth, top - 90, 125 * twipsPerTenth, top + 180 + 1728);
            at("Note:", 76, blockY(54));
        }
        if (sizes && !tabloid) {
            // The threading line stands over the job's column, clear of the grade under it.
            at(threadingLaborText(sheetLines_, request_.units, shop_), 34, 53.2);
            at(gradeText(), 0, 53.8);
        }
        if (sizes) {
            const std::array<double, 15> weights = sheetWeights();
            // Kilograms are rounded as the totals page rounds them; pounds stand as they always have.
            const bool kilograms = request_.units.metric() && !request_.convertsLengths();
            const auto shown = [&](double weight) {
                return std::to_string(static_cast<long long>(kilograms ? std::round(weight) : std::floor(weight)));
            };
            constexpr const char* rightLabels[] = {"#8", "#9", "#10", "#11", "OTHER", "SHEET", "LOAD"};
            for (int row = 54; row <= 60; ++row) {
                const double y = blockY(row);
                if (row <= 59) {
                    at("#" + std::to_string(row - 52), origin, y);
                    if (const double weight = weights[static_cast<std::size_t>(row - 52)]; weight != 0) {
                        at("=", origin + 2.5, y);
                        at(shown(weight), origin + 9, y, PrintAlign::Right);
                    }
                }
                at(rightLabels[row - 54], origin + 18, y, PrintAlign::Right);
                if (const double weight = weights[static_cast<std::size_t>(row - 46)]; weight != 0) {
                    at("=", origin + 18.5, y);
                    at(shown(weight), origin + 25, y, PrintAlign::Right);
                }
            }
        }
        const std::string location = job.muSwitch.blank() ? job.location1.trimmed() : release.materialUsage.trimmed();
        const std::pair<std::string, std::string> jobColumn[] = {
            {"CUSTOMER:", job.customer.trimmed()},
            {"JOB:", job.jobName.trimmed()},
            {"LOCATION:", location},
            {"", job.location2.trimmed()},
            {"CITY:", job.cityStZip.trimmed()},
            {"PO/JOB NO:", job.poJobNo.trimmed()},
            {"TEL NO.", job.phoneNo.trimmed() + " " + job.contact.trimmed()}};
        std::string date = release.dateOrdered.trimmed();
        if (date.empty()) date = replaceAll(dateTextMmDdYyyy(request_.today), "-199", "-9");
        const std::string releaseLabels[] = {
            "SHIP:",    "",         "JOB NO:", "DR: " + release.inputBy.trimmed() + "   DATE: " + date,
            "REVISED:", "REF. SH:", ""};
        if (tabloid) {
            const std::string grade = gradeText();
            const std::pair<std::string, std::string> releaseColumn[] = {
                {"MATERIALS:", grade},
                {"SHIP:", release.dateToDeliver.trimmed()},
                {"JOB NO:", release.releaseNumber.trimmed()},
                {releaseLabels[3], ""},
                {"REVISED:", release.revision.trimmed()},
                {"REF. SH:", release.dwgNo.trimmed()},
                {release.relColor.blank() ? "" : "REL COLOR: ", release.relColor.trimmed()}};
            for (int row = 54; row <= 60; ++row) {
                const auto k = static_cast<std::size_t>(row - 54);
                at(jobColumn[k].first, origin / 2 + 34, blockY(row));
                at(jobColumn[k].second, origin / 2 + 46, blockY(row));
                at(releaseColumn[k].first, 130, blockY(row));
                at(releaseColumn[k].second, spec_.rightEdge - 22, blockY(row));
            }
            sheet_.print(std::move(texts));
            if (!request_.choices.onlyTotalsPage) sheets_.push_back({sheet_.canvas().pageNumber(), totals});
            sheetLines_.clear();
            return;
        }
        for (int row = 54; row <= 60; ++row) {
            const auto k = static_cast<std::size_t>(row - 54);
            if (!settings_.descriptionRow) {
                at(jobColumn[k].first, 34, blockY(row));
                at(jobColumn[k].second, 46, blockY(row));
            }
            at(releaseLabels[k], 80, blockY(row));
        }
        if (settings_.descriptionRow) {
            // The job column takes the release's description as its third row, its rows a little closer.
            std::vector<std::pair<std::string, std::string>> rows(std::begin(jobColumn), std::end(jobColumn));
            rows.insert(rows.begin() + 2, {"DESCRIPTION:", release.materialUsage.trimmed()});
            for (std::size_t k = 0; k < rows.size(); ++k) {
                const double y = 55 + 1.175 * static_cast<double>(k);
                at(rows[k].first, 34, y);
                at(rows[k].second, 46, y);
            }
        }
        at(release.revision.trimmed(), spec_.rightEdge - 12, blockY(58));
        at(release.dwgNo.trimmed(), spec_.rightEdge - 12, blockY(59));
        texts.push_back(centred(release.dateToDeliver.trimmed(), 95, 67.75, sheetDateSize, false));
        texts.push_back(centred(release.releaseNumber.trimmed(), 95, 70.75, sheetDateSize, false));
        sheet_.print(std::move(texts));
        if (!request_.choices.onlyTotalsPage) sheets_.push_back({sheet_.canvas().pageNumber(), totals});
        sheetLines_.clear();
    }

    /// "SHEET 2 OF 5" on every sheet, from the sheets really laid out. A totals page counts when it shows weights.
    void fillInSheetCounts() {
        const bool totalsCount = !request_.choices.hideWeights;
        int count = 0;
        for (const auto& [page, totals] : sheets_) count += !totals || totalsCount ? 1 : 0;
        const int last = sheet_.canvas().pageNumber();
        int number = 0;
        int clientSheet = 0;
        for (const auto& [page, totals] : sheets_) {
            std::string text = "TOTALS PAGE";
            if (!totals || totalsCount) {
                ++number;
                text = "SHEET " + std::to_string(number) +
                       (request_.choices.suppressPageNumbers ? " OF_____" : " OF " + std::to_string(count));
            }
            sheet_.canvas().turnToPage(page);
            if (is(DetailingLayout::Legal) && clientGrid()) {
                // Every sheet is numbered, and the count holds one page more than the sheets of bars.
                const auto bars = std::ranges::count_if(sheets_, [](const auto& each) { return !each.second; });
                std::string pageText = "Page " + std::to_string(++clientSheet);
                if (markers_ == 0)
                    pageText += request_.choices.suppressPageNumbers ? " of ____" : " of " + std::to_string(bars + 1);
                sheet_.printRow({{pageText, 84}}, 2, originX() + 30, spec_.rightEdge, std::vector<double>{82.5});
            } else if (is(DetailingLayout::Legal)) {
                std::string pageText = text == "TOTALS PAGE" ? text : "Page " + std::to_string(number);
                if (text != "TOTALS PAGE" && markers_ == 0)
                    pageText += request_.choices.suppressPageNumbers ? " of ____" : " of " + std::to_string(count);
                const std::string release = shortReleaseNumber(request_.release.releaseNumber.trimmed(),
                                                               request_.job.jobNumber.trimmed(), settings_);
                sheet_.printRow({{pageText + "           Release #: " + release, 93.045}}, 4, 90.045, spec_.rightEdge);
            } else if (!is(DetailingLayout::Tabloid))
                sheet_.print({sheet_.text(text, 80, blockY(60))});
            else if (settings_.detailingListPageCount)
                sheet_.print({sheet_.text(text, spec_.rightEdge - 40, 0)});
        }
        if (!sheets_.empty()) sheet_.canvas().turnToPage(last);
    }

    /// The totals of the cut sheet by size, on a page of their own, which ends in its sheet block.
    void printTotalsChart(bool onPageOne = false) {
        // The cut sheet may add a column of the bars that ship in tag bundles, and show each column's share of the
        // row's weight in place of its pieces.
        const bool stock = is(DetailingLayout::CutSheet) && settings_.cutSheetBundledTotals;
        const bool shares = stock && settings_.cutSheetBundledRows;
        std::vector<std::pair<std::string_view, TotalsClass>> columns{{"TOTAL", TotalsClass::All},
                                                                      {"STRAIGHT", TotalsClass::Straight},
                                                                      {"LIGHT BENT", TotalsClass::LightBent},
                                                                      {"HEAVY BENT", TotalsClass::HeavyBent}};
        if (stock) columns.emplace_back("STOCK", TotalsClass::All);
        const double o = originX();
        std::vector<double> rules = stock ? std::vector<double>{o + 13, o + 36, o + 53, o + 70, o + 87}
                                          : std::vector<double>{o + 13, o + 36, o + 59, o + 82};
        const bool remarks = is(DetailingLayout::Tabloid) || is(DetailingLayout::Legal);
        if (remarks) rules.push_back(o + 105);
        const auto titleCentre = [&](std::size_t c) {
            const auto n = static_cast<double>(c);
            return c == 0 ? o + 24.5 : stock ? o + 19 + (n + 0.5) * 17 : o + 24.5 + 23 * n;
        };
        const auto cellEdge = [&](std::size_t c) {
            const auto n = static_cast<double>(c);
            return c == 0 ? o + 20 : stock ? o + 23 + 17 * n : o + 20 + 23 * n;
        };
        const ChartTotals chart = chartTotals(stock);
        int row = 0;
        bool turns = !onPageOne;
        const auto startChart = [&] {
            if (turns) {
                sheet_.turnPage();
                started_ = true;
                printPageHeading();
                row = firstRow_;
            } else {
                row = firstRow_ + chartStartRow(request_, lines_) - 2 * chartRows(request_, lines_);
            }
            turns = true;
            std::vector<PlacedText> titles;
            for (std::size_t c = 0; c < columns.size(); ++c) {
                PlacedText title = sheet_.text(columns[c].first, titleCentre(c), row);
                title.left -= title.width / 2;
                titles.push_back(title);
            }
            if (remarks) {
                PlacedText remarks = sheet_.text("REMARKS", o + 116.5, row);
                remarks.left -= remarks.width / 2;
                titles.push_back(remarks);
            }
            sheet_.print(std::move(titles));
            sheet_.lineBox(row, o, spec_.rightEdge, rules);
            row += 2;
            std::vector<StyledCell> captions{{"SIZE", o + 1}};
            for (std::size_t c = 0; c < columns.size(); ++c) {
                const std::string_view pieces = shares && c > 0 ? "%" : stock ? "QTY" : "PIECES";
                captions.push_back({std::string(pieces), cellEdge(c), PrintAlign::Right});
                captions.push_back({"WEIGHT", cellEdge(c) + 12, PrintAlign::Right});
            }
            sheet_.printRow(captions, row, o, spec_.rightEdge, rules);
            sheet_.lineBox(row, o, spec_.rightEdge, rules);
        };
        const auto printChartRow = [&](const std::string& label, const ChartPick& pick, int gap) {
            // A row that would run into the sheet block goes on a new page under the headings again.
            if (row + gap > spec_.lastRow) {
                printSheetBlock(true);
                startChart();
            }
            row += gap;
            std::vector<StyledCell> cells{{label, o + 1}};
            const std::vector<ChartFigures> figures = chartFigures(chart, pick, stock, shares);
            for (std::size_t c = 0; c < columns.size(); ++c) {
                const std::string pieces = chartCellText(figures[c].pieces, figures[c].share);
                const std::string weight = chartCellText(figures[c].weight, false);
                if (!pieces.empty()) cells.push_back({pieces, cellEdge(c), PrintAlign::Right});
                if (!weight.empty()) cells.push_back({weight, cellEdge(c) + 12, PrintAlign::Right});
            }
            sheet_.printRow(cells, row, o, spec_.rightEdge, rules);
            sheet_.lineBox(row, o, spec_.rightEdge, rules);
        };

        startChart();
        forEachTotalsRow(chart.all, [&](const std::string& label, const ChartPick& pick, int gap) {
            printChartRow(label, pick, gap);
        });
        const LengthUnit shown = request_.choices.imperialLengths ? LengthUnit::Imperial : LengthUnit::Metric;
        sheet_.print(
            {sheet_.text(longBarsText(lines_, shown, request_.choices.imperialSizes, "", request_.units, shop_), 1,
                         row + 3),
             sheet_.text(widestBentBarText(lines_, request_.choices.imperialSizes && request_.units.metric(),
                                           request_.units, shop_),
                         1, row + 5)});
        printLinesNotWeighed(row + 7);
        if (settings_.detailingTotalsChart) printMillTestNotice(row + 9);
        if (onPageOne) return;
        printSheetBlock(true);
        started_ = false;
    }

    /// "MTR'S REQUIRED", and "DOMESTIC" above it, at the left under the chart; lower when the chart reaches there.
    void printMillTestNotice(double firstFreeRow) {
        const std::string mtr = request_.job.mtrRequired.trimmed();
        if (!sameText(mtr, "Y") && !sameText(mtr, "D")) return;
        const double shift = std::max(0.0, firstFreeRow - 5.35 * 8);
        std::vector<PlacedText> texts{centred("MTR'S REQUIRED", 15, 58 + shift * 1.25, millTestSize, false)};
        // A line of this size apart; 0.3 inch would let the two lines touch.
        if (sameText(mtr, "D")) texts.push_back(centred("DOMESTIC", 15, 53.5 + shift * 1.25, millTestSize, false));
        // Centred so near the edge, the notice would start off the paper; it keeps to the paper's edge.
        for (PlacedText& text : texts) text.left = text.anchor = std::max(text.left, 0.0);
        printPlacedTexts(sheet_.canvas(), texts);
    }

    /// A note of the 11x17 or 8.5 x 14 list that ends in two underscores goes on in the notes under it: up to four
    /// parts, or three on 8.5 x 14, print as one row. Returns the joined text, and counts the lines that it took.
    std::string joinContinuedNotes(std::size_t first) {
        joinedLines_ = 0;
        const bool tabloid = is(DetailingLayout::Tabloid);
        if (!tabloid && !is(DetailingLayout::Legal)) return {};
        const auto continues = [](const std::string& note) {
            return note.size() >= 3 && note.ends_with("__") && note[note.size() - 3] != '_';
        };
        std::string note = trimNulls(lines_[first].commentExpanded.raw());
        if (!lineIsNote(lines_[first]) || !continues(note)) return {};
        note.resize(note.size() - 2);
        const std::size_t most = tabloid ? 4 : 3;
        std::size_t parts = 1;
        for (std::size_t next = first + 1; next < lines_.size() && parts < most && lineIsNote(lines_[next]); ++next) {
            std::string part = trimNulls(lines_[next].commentExpanded.raw());
            const bool goesOn = continues(part);
            if (goesOn) part.resize(part.size() - 2);
            note += " " + part;
            ++parts;
            ++joinedLines_;
            if (!goesOn) break;
        }
        return note;
    }

    void startNextPage() {
        endPage();
        startPage();
    }

    /// A new vary group, or one that goes on, stands in the next column, or at the top of a new page.
    void nextVaryColumn() {
        if (varyColumn_ + 1 < varyColumns) {
            ++varyColumn_;
            linesOnPage_ = 0;
            pageRow_ = 0;
            return;
        }
        varyColumn_ = 0;
        startNextPage();
    }

    void drawRevisionTriangles(int count) {
        const KeptStyle kept(sheet_.canvas());
        sheet_.canvas().pen.width = 30;
        const double base = pageRow_ * twipsPerEighth + 180;
        for (const double left : {45.0, 157.5}) {
            sheet_.canvas().drawPolyline({{left, base}, {left + 90, base - 180}, {left + 180, base}, {left, base}});
            if (count < 2) break;
        }
    }

    void printTextRow(std::string_view text, double x) {
        copy_.writeField(1, text);
        const double y = rowY();
        pageRow_ = static_cast<int>(y);
        sheet_.printRow({{std::string(text), x}}, y, 0, rowRight());
        sheet_.lineBox(y, 0, rowRight());
        ++linesOnPage_;
    }

    /// A picture of the misc folder drawn into the row, which shows only its sides.
    void printPictureNote(const BarlineRecord& line) {
        const double y = rowY();
        const double top = (y - 0.5) * twipsPerEighth;
        const double bottom = (y + 1.5) * twipsPerEighth;
        sheet_.canvas().drawLine(sheet_.twipsAt(originX()), top, sheet_.twipsAt(originX()), bottom);
        sheet_.canvas().drawLine(sheet_.twipsAt(spec_.rightEdge), top, sheet_.twipsAt(spec_.rightEdge), bottom);
        ++linesOnPage_;
        const std::optional<PictureNote> picture = readPictureNote(line.commentExpanded.raw());
        if (!picture || picture->file.empty()) return;
        const std::optional<PictureFile> file = readPictureFile(settings_.miscFolder + picture->file, request_.disk);
        if (!file) return;
        const bool sized = picture->width > 0 && picture->height > 0;
        const PageBox box = PageBox::sized(picture->left * twipsPerInch, y * twipsPerEighth,
                                           sized ? picture->width * twipsPerInch : pictureBoxWidth,
                                           sized ? picture->height * twipsPerInch : pictureBoxHeight);
        drawPictureFile(sheet_.canvas(), *file, box);
    }

    /// Notes, function lines, accessories and empty lines print as one text across the row. False for bars.
    bool printAsText(BarlineRecord& line, const NoteMarkers& markers) {
        if (markers.revisions > 0) drawRevisionTriangles(markers.revisions);
        const Units units = request_.units;
        const bool legal = is(DetailingLayout::Legal);
        if (legal && lineIsNote(line) && contains(upperCase(line.commentExpanded.raw()), pictureNoteMark)) {
            printPictureNote(line);
            return true;
        }
        if ((is(DetailingLayout::Tabloid) || legal) && (isNoteOnlyLine(line, units) || lineIsNote(line))) {
            const std::string note =
                !joinedNote_.empty() ? joinedNote_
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
            printTextRow(
                accessoryLineText(line, !request_.convertsLengths(), !request_.choices.hideWeights, units, shop_),
                noteX);
            return true;
        }
        if (lineIsEmpty(line, units)) {
            printTextRow(note_, noteX);
            return true;
        }
        return false;
    }

    std::string lengthText(Length length) const {
        std::string text = lenTextDualUnits(length, request_.convertsLengths(), request_.units, shop_);
        if (settings_.detailingNoQuarters && text.size() >= 3 && text[text.size() - 3] == '-')
            text = " " + text.substr(0, text.size() - 1);
        return text;
    }

    std::string fractioned(const std::string& text) const {
        return settings_.detailingFractionMarks && request_.choices.imperialLengths ? quarterFractionText(text, shop_)
                                                                                    : text;
    }

    std::string cutSheetTimesText(std::string_view count) const { return cutSheetTimesTextOf(count, settings_); }

    std::string sizeText(const BarlineRecord& line) const {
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

    Slots labelSlots(const BarlineRecord& line) const {
        Slots slots;
        double pieces = std::round(lineTotalPieces(line));
        if (line.req != 0) pieces = std::trunc(pieces / line.req);
        if (line.times >= 1) pieces = std::trunc(pieces / line.times);
        if (request_.columns == CutSheetColumns::Label) slots[1] = line.detLabel.trimmed();
        if (line.req >= 2) slots[2] = numberField(line.req, 3);
        if (settings_.labelListXColumn && line.times >= 2) slots[7] = numberField(line.times, 3);
        slots[3] = numberField(pieces, 5);
        slots[4] = sizeText(line);
        slots[5] = line.mark.blank() ? fractioned(lengthText(line.tagLen)) : line.mark.trimmed();
        slots[6] = rTrimNulls(line.comment.raw());
        return slots;
    }

    Slots tabloidSlots(const BarlineRecord& line) const {
        Slots slots = placingSlots(line);
        slots[0] = line.detLabel.trimmed();
        slots[17] = line.req >= 2 ? numberField(line.req, 3) : "1";
        slots[18] = std::to_string(lineIndex_);
        return slots;
    }

    Slots legalSlots(const BarlineRecord& line) const {
        Slots slots = placingSlots(line);
        const double pieces = std::trunc(std::round(lineTotalPieces(line)) / std::max(line.req, 1));
        slots[0] = line.detLabel.trimmed();
        slots[1].clear();
        slots[17] = numberField(pieces, 5);
        slots[20] = numberField(pieces * std::max(line.req, 1) * std::max(line.times, 1), 5);
        slots[18] = std::to_string(lineIndex_);
        return slots;
    }

    Slots barSlots(const BarlineRecord& line) const {
        if (labelList()) return labelSlots(line);
        if (is(DetailingLayout::Tabloid)) return tabloidSlots(line);
        if (is(DetailingLayout::Legal)) return legalSlots(line);
        return placingSlots(line);
    }

    Slots placingSlots(const BarlineRecord& line) const {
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

    void printBars(const BarlineRecord& line) {
        std::string pending;
        bool noteInline = false;
        if (!note_.empty() && !is(DetailingLayout::BendingDetails) && !labelList()) {
            if (lineHasJohkDims(line))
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

    // The totals of the chart and the totals page.

    /// A row of the totals: one material, in one coating when they are broken out, or the grand total.
    struct ChartPick {
        std::optional<int> material;
        std::optional<Coating> coating;
    };
    struct ChartTotals {
        BarlistTotals all;
        BarlistTotals bundled; ///< The rebar that ships in tag bundles, for the stock column.
    };
    /// Pieces or a share in tenths of a percent, and weight in the printed unit; 0 or below prints nothing.
    struct ChartFigures {
        long long pieces = 0;
        long long weight = 0;
        bool share = false;
    };

    ChartTotals chartTotals(bool stock) const {
        TotalsOptions options;
        options.estimateStyleTotals = options.allCoatingColumns = request_.breakoutByCoating;
        ChartTotals totals{totalBarList(lines_, request_.units, shop_, options), {}};
        if (stock) {
            const BundlingTable bundles = loadTagBundles(request_.job.jobNumber.trimmed(), shop_, request_.disk);
            totals.bundled = totalRebarLines(lines_, &bundles, request_.units, shop_, options);
        }
        return totals;
    }

    static TotalsCell cellOf(const BarlistTotals& totals, const ChartPick& pick, TotalsClass bending) {
        if (!pick.material) return totals.grandTotal({bending});
        return totals.of(*pick.material, {bending, pick.coating});
    }

    /// Each material with pieces, in each coating when they are broken out, then the grand total below a blank row.
    void forEachTotalsRow(const BarlistTotals& totals,
                          const std::function<void(const std::string&, const ChartPick&, int)>& print) const {
        for (const int material : totals.materials()) {
            if (!request_.breakoutByCoating) {
                if (totals.of(material).pieces > 0) print(totalsLabel(material), {material, {}}, 2);
                continue;
            }
            for (int index = static_cast<int>(Coating::Black); index <= static_cast<int>(Coating::Frp); ++index) {
                const auto coating = static_cast<Coating>(index);
                if (totals.of(material, {.coating = coating}).pieces > 0)
                    print(totalsLabel(material) + coatingCodeByIndex(coating), {material, coating}, 2);
            }
        }
        if (totals.grandTotal().pieces > 0) print("Total", {}, 4);
    }

    /// TOTAL, STRAIGHT, LIGHT BENT, HEAVY BENT and, with the stock column, STOCK. Straight bars that ship in tag
    /// bundles count as stock, and with `shares` each column but the first shows its share of the row's weight.
    std::vector<ChartFigures> chartFigures(const ChartTotals& totals, const ChartPick& pick, bool stock,
                                           bool shares) const {
        const double factor = request_.weightFactor();
        const TotalsCell all = cellOf(totals.all, pick, TotalsClass::All);
        const TotalsCell straight = cellOf(totals.all, pick, TotalsClass::Straight);
        const TotalsCell light = cellOf(totals.all, pick, TotalsClass::LightBent);
        const TotalsCell heavy = cellOf(totals.all, pick, TotalsClass::HeavyBent);
        const TotalsCell bundledStraight = stock ? cellOf(totals.bundled, pick, TotalsClass::Straight) : TotalsCell{};
        const TotalsCell bundled = stock ? cellOf(totals.bundled, pick, TotalsClass::All) : TotalsCell{};
        const auto figures = [&](double pieces, double weight) {
            return ChartFigures{roundHalfEven64(pieces), roundHalfEven64(weight * factor), false};
        };
        std::vector<ChartFigures> row{
            figures(all.pieces, all.weight),
            figures(straight.pieces - bundledStraight.pieces, straight.weight - bundledStraight.weight),
            figures(light.pieces, light.weight), figures(heavy.pieces, heavy.weight)};
        if (stock) row.push_back(figures(bundled.pieces, bundled.weight));
        if (!shares) return row;

        const double total = all.weight;
        const auto share = [&](double weight) {
            return total > 0 ? static_cast<long long>(std::floor((weight / total + 0.0005) * 1000)) : 0LL;
        };
        for (std::size_t c = 1; c < row.size(); ++c) {
            ChartFigures& cell = row[c];
            cell.share = true;
            if (cell.pieces < 1) continue;
            if (c == 1) {
                cell.pieces = total > 0 ? std::max(share(straight.weight - bundledStraight.weight), 1LL)
                              : all.pieces > 0
                                  ? static_cast<long long>(std::floor((straight.pieces / all.pieces + 0.0005) * 1000))
                                  : 0;
            } else if (c == 4) {
                cell.pieces = share(bundled.weight);
            } else {
                cell.pieces = std::max(share(c == 2 ? light.weight : heavy.weight), 1LL);
            }
        }
        return row;
    }

    // The shipping list totals page.

    std::string totalsLabel(int material) const {
        const MaterialRecord* record = materialAt(material, shop_);
        if (!record) return {};
        const Units units = request_.units;
        const PrintTexts texts = sizeGradeLookup(record->mat6, request_.release.grade.trimmed(), units, shop_);
        if (!sameText(record->category, "R")) return texts.material;
        if (isAltSizeName(record->mat6.trimmed())) return trimNulls(texts.size) + "  SMOOTH";
        if (contains(upperCase(texts.material), 'G'))
            return barSizeText(texts.size, units, shop_) + " Gr " + trimNulls(texts.grade);
        return texts.material;
    }

    void printTotalsPage() {
        const bool portrait = spec_.orientation == Orientation::Portrait;
        const double width = portrait ? 14 : 23;
        const double step = portrait ? 7 : 12;
        const double shift = portrait ? 5 : 0;
        const std::vector<double> rules =
            portrait ? std::vector<double>{20, 34, 48, 62} : std::vector<double>{13, 36, 59, 82};
        constexpr std::pair<std::string_view, TotalsClass> columns[] = {{"TOTAL", TotalsClass::All},
                                                                        {"STRAIGHT", TotalsClass::Straight},
                                                                        {"LIGHT BENT", TotalsClass::LightBent},
                                                                        {"HEAVY BENT", TotalsClass::HeavyBent}};
        const std::string unit = request_.printsPounds() ? "(LBS)" : "(KG)";
        title_ = request_.placingTitle.empty() ? "** SHIPPING LIST TOTALS PAGE " + unit + " **"
                                               : "** " + request_.placingTitle + " TOTALS PAGE" + unit + " **";
        const ChartTotals chart = chartTotals(false);
        const auto boxRow = [&](double y) { sheet_.lineBox(y, 0, spec_.rightEdge, rules); };

        const auto printHeadings = [&] {
            sheet_.turnPage();
            started_ = true;
            printPlacingHeading();
            int row = firstRow_;
            std::vector<PlacedText> titles;
            for (std::size_t c = 0; c < std::size(columns); ++c) {
                const double centre = (static_cast<double>(c) + 0.5) * width + (portrait ? 19.5 : 13);
                PlacedText text = sheet_.text(columns[c].first, centre, row);
                text.left -= text.width / 2;
                titles.push_back(text);
            }
            sheet_.print(std::move(titles));
            boxRow(row);
            row += 2;
            std::vector<StyledCell> captions{{"SIZE", 1}};
            for (std::size_t c = 0; c < std::size(columns); ++c) {
                const double x = shift + 20 + static_cast<double>(c) * width;
                captions.push_back({"Qty", x, PrintAlign::Right});
                captions.push_back({"Weight", x + step, PrintAlign::Right});
            }
            sheet_.printRow(captions, row, 0, spec_.rightEdge, rules);
            boxRow(row);
            return row;
        };

        int row = printHeadings();
        const auto printTotalsRow = [&](const std::string& label, const ChartPick& pick, int gap) {
            // A row that would leave the paper goes on a page of its own, under the headings again.
            if (row + gap > spec_.lastRow) {
                endPage();
                row = printHeadings();
            }
            row += gap;
            std::vector<StyledCell> cells{{label, 1}};
            const std::vector<ChartFigures> figures = chartFigures(chart, pick, false, false);
            for (std::size_t c = 0; c < std::size(columns); ++c) {
                const double x = shift + 20 + static_cast<double>(c) * width;
                const std::string pieces = chartCellText(figures[c].pieces, false);
                const std::string weight = chartCellText(figures[c].weight, false);
                if (!pieces.empty()) cells.push_back({pieces, x, PrintAlign::Right});
                if (!weight.empty()) cells.push_back({weight, x + step, PrintAlign::Right});
            }
            sheet_.printRow(cells, row, 0, spec_.rightEdge, rules);
            boxRow(row);
        };
        forEachTotalsRow(chart.all, printTotalsRow);

        const LengthUnit shown = request_.choices.imperialLengths ? LengthUnit::Imperial : LengthUnit::Metric;
        const std::string longBars =
            longBarsText(lines_, shown, request_.choices.imperialSizes, "", request_.units, shop_);
        const std::string widest =
            widestBentBarText(lines_, request_.choices.imperialSizes && request_.units.metric(), request_.units, shop_);
        sheet_.print({sheet_.text(longBars, 1, row + 3), sheet_.text(widest, 1, row + 5)});
        printLinesNotWeighed(row + 7);
    }

    /// Under the totals: the lines that they leave out because no material weighs them.
    void printLinesNotWeighed(double row) {
        const std::string notWeighed = linesNotWeighedText(lines_, request_.units, shop_);
        if (!notWeighed.empty()) sheet_.print({sheet_.text(notWeighed, 1, row)});
    }

    const DetailingRequest& request_;
    const Shop& shop_;
    const Settings& settings_;
    DetailingLayoutSpec spec_;
    std::span<const BarlineRecord> lines_;
    PictureLibrary& pictures_;
    PlannedBarlist planned_;
    StyledSheet sheet_;
    SlotPlaces places_;

    int firstRow_;
    int markers_ = static_cast<int>(std::ranges::count_if(lines_, isPageBreakMarker));
    std::vector<BarlineRecord> sheetLines_;
    std::vector<std::pair<int, bool>> sheets_; ///< The page of each sheet block, and whether it closes the totals.
    int lineIndex_ = 0;                        ///< Of the line in hand, from 1.
    TextCopy copy_{request_.shop.settings.placingListTextCopy};
    std::string joinedNote_;
    std::size_t joinedLines_ = 0;
    int varyColumn_ = 0;
    std::int32_t previousVaryGroup_ = 0;
    int linesOnPage_ = 0;
    int pageRow_ = 0;
    int pageCount_ = 0;
    bool started_ = false;
    std::string title_;
    std::string note_;
};

} // namespace

const DetailingLayoutSpec* detailingLayoutSpec(DetailingLayout layout) {
    for (const DetailingLayoutSpec& spec : layoutSpecs)
        if (spec.layout == layout) return &spec;
    return nullptr;
}

void layOutPiecemarkTags(Canvas& canvas, const DetailingRequest& request, std::span<const BarlineRecord> lines) {
    constexpr double tagSize = 13;
    canvas.setPaper({PaperSize::Letter, Orientation::Portrait});
    const std::string release = request.release.releaseNumber.trimmed();
    const std::string prefix = trimNulls(trimTrailingUnderscores(trimNulls(safeLeft(release, 3))));
    const std::string rest = trimNulls(safeMid(release, 4));
    const double shift = -8 * request.shop.settings.detailingListShift;
    bool first = true;
    for (const BarlineRecord& line : lines) {
        const std::string note = trimNulls(line.comment.raw());
        if (!trimUpper(note).starts_with("PM,")) continue;
        std::string piece = commentAfterDash(line);
        std::string count;
        const std::string afterCode = note.substr(3);
        if (const std::size_t dash = afterCode.find('-'); dash != std::string::npos && dash >= 1) {
            const std::string after = afterCode.substr(dash + 1);
            if (const std::size_t comma = after.find(','); comma != std::string::npos && comma >= 1) {
                count = trimNulls(std::to_string(static_cast<long long>(leadingNumber(after.substr(comma + 1)))));
                piece = after.substr(0, comma);
            }
        }
        if (!first) canvas.newPage();
        first = false;
        PageFont font;
        font.name = "Arial";
        font.bold = true;
        font.size = tagSize;
        std::vector<PlacedText> texts;
        for (int k = 1; k <= 4; ++k) {
            const double top = 1.25 * (10 * (k - 1) + 1 + shift) * twipsPerTenth;
            const double below = 1.25 * (10 * (k - 1) + 4 + shift) * twipsPerTenth;
            const std::pair<std::string, PagePoint> tag[] = {{digitsBeforeDash(note), {3 * twipsPerTenth, top}},
                                                             {prefix, {16 * twipsPerTenth, top}},
                                                             {count, {28 * twipsPerTenth, top}},
                                                             {trimNulls(piece), {3 * twipsPerTenth, below}},
                                                             {rest, {16 * twipsPerTenth, below}},
                                                             {line.accDesc.trimmed(), {28 * twipsPerTenth, below}}};
            for (const auto& [text, at] : tag) texts.push_back(placeText(text, font, at, PrintAlign::Left));
        }
        std::erase_if(texts, [](const PlacedText& text) { return text.text.empty(); });
        fitTexts(texts, 0, canvas.paper().printableArea().right);
        printPlacedTexts(canvas, texts);
    }
}

bool chartFitsOnPageOne(const DetailingRequest& request, std::span<const BarlineRecord> lines) {
    const DetailingChoices& choices = request.choices;
    const DetailingLayout layout = choices.layout;
    if (layout != DetailingLayout::CutSheet && layout != DetailingLayout::Legal && layout != DetailingLayout::Tabloid)
        return false;
    if (lines.size() >= 21 || choices.onlyTotalsPage || choices.hideWeights || !choices.totalsPage) return false;
    const int limit = layout == DetailingLayout::CutSheet ? 20 : layout == DetailingLayout::Legal ? 22 : 31;
    return static_cast<int>(lines.size()) + chartRows(request, lines) < limit;
}

std::vector<std::string> layOutDetailingList(Canvas& canvas, const DetailingRequest& request,
                                             std::span<const BarlineRecord> lines, PictureLibrary& pictures) {
    DetailingPages pages(canvas, request, lines, pictures);
    pages.layOut();
    return pages.takeTextCopy();
}

} // namespace torvik
