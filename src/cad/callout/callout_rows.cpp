#include "cad/callout/callout_rows.h"

#include <algorithm>

#include "barlist/totals/report_texts.h"
#include "barlist/totals/weighing.h"
#include "bends/catalogue/bend_code.h"
#include "bends/letters/count_text.h"
#include "cad/callout/callout_text.h"
#include "cad/callout/note_lengths.h"
#include "cad/calls/call_index.h"
#include "core/lengths/length_text.h"
#include "core/lines/accessories.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_weight.h"
#include "core/numbers/number_format.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/text/text.h"

namespace torvik {
namespace {

const std::string fifty(50, ' ');

struct WorkLine {
    BarlineRecord line;
    LineNo source = 0; ///< The bar line it was copied from; 0 for a note taken as it is.
};

std::string cellText(std::string_view cell) {
    std::string text = countOf(cell) < 40 ? trimNulls(cell) : std::string(cell);
    return text.empty() ? " " : text;
}

std::string joinCells(const std::vector<std::string>& cells, int noteCell, bool wideEmptyNote) {
    std::string row;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) row += ',';
        const bool emptyNote = static_cast<int>(i) == noteCell && isBlank(cells[i]);
        row += emptyNote && wideEmptyNote ? std::string(20, ' ') : cellText(cells[i]);
    }
    return row;
}

std::string str(std::int64_t value) {
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string headerLine(const CalloutFileLayout& layout, const CalloutChoices& choices, const CadSettings& cad) {
    std::string header;
    const bool times = choices.includeTimesField;
    switch (layout.format) {
    case 1: header = "QTY,SIZE,MK/LEN"; break;
    case 2: {
        header = layout.separateFR ? "SIZE,LENGTH,MARK,TYPE,_A_,_B_,_C_,_D_,_E_,_F_,_G_,_J_,_O_,_H_,_K_,_R_"
                                   : "SIZE,LENGTH,MARK,TYPE,_A_,_B_,_C_,_D_,_E_,F/R,_G_,_J_,_O_,_H_,_K_";
        if (layout.prepColumn) header = "PREP," + header;
        break;
    }
    case 3:
        header = !times               ? "REQ,QTY,SIZE,LENGTH,MARK"
                 : cad.reqBeforeTimes ? "REQ,TIMES,QTY,SIZE,LENGTH,MARK"
                                      : "TIMES,REQ,QTY,SIZE,LENGTH,MARK";
        break;
    case 4:
        header = !layout.reqColumn    ? "LABEL,QTY,SIZE,MK/LEN"
                 : !times             ? "LABEL,NO. REQ.,QTY,SIZE,MK/LEN"
                 : cad.reqBeforeTimes ? "LABEL,NO. REQ.,TIMES,QTY,SIZE,MK/LEN"
                                      : "LABEL,TIMES,NO. REQ.,QTY,SIZE,MK/LEN";
        break;
    case 5:
        header = std::string(times ? "TIMES," : "") +
                 "QTY,SIZE,LENGTH,MARK,TYPE,_A_,_B_,_C_,_D_,_E_,F/R,_G_,_J_,_O_,_H_,_K_";
        break;
    case 7: header = "SIZE,LENGTH,MARK"; break;
    default: break;
    }
    if (choices.includeNotes) header += ",NOTE";
    if (choices.includeWeight) header += choices.lenImperial ? ",LBS" : ",KG";
    if (layout.lineNumbers) header += ",LINE#";
    return header;
}

/// Writes the rows of one callout.
class Writer {
public:
    Writer(CalloutChoices& choices, const CalloutSource& source, CalloutFileLayout layout)
        : choices_(choices), source_(source), shop_(source.shop), cad_(source.shop.cad), layout_(layout) {}

    CalloutFile write(std::vector<CalloutWorkLine>& work, bool spliceNote) {
        CalloutFile file;
        file.boxes = choices_.drawBoxes;
        switch (layout_.format) {
        case 6: writeDetailing(file, work); break;
        case 8: writeCondensed(file, work, spliceNote); break;
        case 9: writeVaryGroup(file, work); break;
        default: writeTable(file, work); break;
        }
        return file;
    }

private:
    std::string qtyCell(const BarlineRecord& line) const { return line.qty == 0 ? "" : numberField(line.qty, 5); }
    std::string sizeCell(std::string_view size, std::string_view coating) const {
        if (isBlank(size)) return "";
        return calloutSizeText(
            trimNulls(calloutSizeMarkText(coating, trimNulls(size), source_.units, shop_, source_.reverseSizeMode)),
            source_.units, shop_);
    }
    std::string lengthCell(const BarlineRecord& line) const {
        return lenTextRoundedOther(line.tagLen, layout_.convert, source_.units, shop_);
    }
    std::string markCell(const BarlineRecord& line) const {
        const std::string mark = trimNulls(line.mark.raw());
        return !mark.empty() && cad_.calloutMarkPrefixAll ? "MK" + mark : mark;
    }
    std::string markOrLength(const BarlineRecord& line) const {
        const std::string mark = markCell(line);
        return mark.empty() ? lengthCell(line) : mark;
    }
    std::string noteCell(const BarlineRecord& line) const {
        const std::string note = trimNulls(escapeCommas(line.comment.raw()));
        return layout_.convert && !note.empty() ? lengthTextMaybe(true, note, source_.units, shop_) : note;
    }
    std::string dimCell(const BarlineRecord& line, Dim dim, Length value) const {
        if (value == 0) return "";
        const std::string text = lenTextDualUnits(value, layout_.convert, source_.units, shop_);
        return appendDimMark(shapeDimText(text, line.dim, dim, BendCode(line.typ), source_.units, shop_), dim,
                             line.holdDims, false);
    }

    /// The text that an accessory line shows in its first cell.
    std::string accessoryText(const BarlineRecord& line, bool labelled) const {
        BarlineRecord once = line;
        once.times = 1;
        once.req = 1;
        std::string text = trimNulls(replaceAll(
            escapeCommas(accessoryLineText(once, !layout_.convert, true, source_.units, shop_)), "Accessories: ", ""));
        if (choices_.includeTimesField && line.times > 1) text = std::to_string(line.times) + "x" + text;
        if (line.req > 1) text = std::to_string(line.req) + "x" + text;
        const std::string note = rTrimNulls(line.comment.raw());
        if (choices_.includeNotes && !note.empty() && !contains(text, note)) text += " " + note;
        const std::string label = trimNulls(line.detLabel.raw());
        if (labelled && !label.empty()) text = "_" + label + "      " + text;
        return countOf(text) < 51 ? padRight(text, 50) : text;
    }

    BarlineRecord asAccessory(const BarlineRecord& line) const {
        if (line.tagLen == 0 && isBlank(line.mark.raw()) && isBlank(line.typ.raw()) &&
            lineIsAccessory(line, source_.units, shop_) && trimUpper(line.szGr.raw()) != "ACC") {
            return accessoryQtyText(line, lineWeight(line, source_.units, shop_), source_.units, shop_);
        }
        return line;
    }

    void addWeight(std::vector<std::string>& cells, const BarlineRecord& line) {
        if (layout_.weightCell < 0) return;
        double weight = lineCalcWeight(line, source_.release, source_.units, shop_);
        if (!choices_.lenImperial) weight *= 0.4536;
        const std::int32_t whole = floorToInt(weight);
        totalWeight_ += whole;
        cells[static_cast<std::size_t>(layout_.weightCell)] = std::to_string(whole);
    }

    void collect(CalloutFile& file, int callNo) {
        if (layout_.format == 2) return;
        file.rows.back().callNo = callNo;
    }

    void writeTable(CalloutFile& file, std::vector<CalloutWorkLine>& work) {
        const auto columns = static_cast<std::size_t>(layout_.columns);
        if (layout_.withHeading) {
            file.title = trimNulls(choices_.heading);
            std::string blanks;
            for (std::size_t i = 0; i + 1 < columns; ++i) blanks += " ,";
            file.blankCells = blanks + " ";
            file.rows.push_back({headerLine(layout_, choices_, cad_), 0});
        }
        const bool wideEmptyNote = !layout_.withHeading && choices_.includeNotes;
        int place = 0;
        for (CalloutWorkLine& work : work) {
            ++place;
            BarlineRecord line = asAccessory(work.line);
            std::vector<std::string> cells(columns);
            bool untrimmedTimes = false;
            fillCells(cells, line, place, untrimmedTimes);
            if (layout_.noteCell >= 0) cells[static_cast<std::size_t>(layout_.noteCell)] = noteCell(line);
            addWeight(cells, line);
            if (lineIsNote(line) && choices_.includeCommentLines) {
                std::ranges::fill(cells, std::string{});
                // A schedule's comment stands under SIZE or QTY, past the PREP or TIMES cell.
                const bool past =
                    (layout_.format == 5 && choices_.includeTimesField) || (layout_.format == 2 && layout_.prepColumn);
                const std::size_t first = past ? 1 : 0;
                cells[first] = padRight(escapeCommas(line.commentExpanded.raw()), 50);
                untrimmedTimes = false;
            } else if (lineIsAcc(line)) {
                std::ranges::fill(cells, std::string{});
                cells[0] = accessoryText(line, layout_.format == 4);
                untrimmedTimes = false;
            }
            std::string text = joinCells(cells, layout_.noteCell, wideEmptyNote);
            if (untrimmedTimes) text = cells[0] + text.substr(text.find(','));
            file.rows.push_back({text, 0});
            if (line.callNo > 0) collect(file, line.callNo);
        }
        if (choices_.drawBoxes && layout_.weightCell >= 0 && totalWeight_ >= 1) {
            std::vector<std::string> cells(columns);
            const int totalAt = layout_.lineNumbers ? layout_.noteCell : layout_.weightCell - 1;
            if (totalAt >= 0) cells[static_cast<std::size_t>(totalAt)] = "Total";
            cells[static_cast<std::size_t>(layout_.weightCell)] = std::to_string(totalWeight_);
            file.rows.push_back({joinCells(cells, -1, false), 0});
        }
    }

    void fillCells(std::vector<std::string>& cells, BarlineRecord& line, int place, bool& untrimmedTimes) {
        std::vector<std::string> own;
        const bool times = choices_.includeTimesField;
        switch (layout_.format) {
        case 1: own = {qtyCell(line), sizeCell(line.szGr.raw(), line.ep.raw()), markOrLength(line)}; break;
        case 7: own = {sizeCell(line.szGr.raw(), line.ep.raw()), lengthCell(line), markCell(line)}; break;
        case 3:
            if (times) own.push_back(line.times < 1 ? " " : numberField(line.times, 3));
            own.push_back(line.req == 0 ? " " : numberField(line.req, 3));
            own.push_back(qtyCell(line));
            own.insert(own.end(), {sizeCell(line.szGr.raw(), line.ep.raw()), lengthCell(line), markCell(line)});
            break;
        case 4: {
            if (line.req == 0) line.req = 1;
            own.push_back(trimNulls(line.detLabel.raw()));
            if (times) own.push_back(line.times < 1 ? " " : numberField(line.times, 3));
            if (layout_.reqColumn) own.push_back(numberField(line.req, 5));
            own.insert(own.end(), {qtyCell(line), sizeCell(line.szGr.raw(), line.ep.raw()), markOrLength(line)});
            break;
        }
        case 2: {
            if (layout_.prepColumn) own.push_back(trimNulls(line.lab.raw()));
            own.insert(own.end(), {scheduleSize(line), lengthCell(line), markCell(line), trimNulls(line.typ.raw())});
            addDims(own, line, layout_.separateFR);
            break;
        }
        case 5: {
            if (times) {
                int multiplier = std::max(line.times, 1);
                if (line.req > 0) {
                    if (cad_.reqIntoQuantity) {
                        line.qty *= line.req;
                        line.req = 1;
                    } else {
                        multiplier *= line.req;
                    }
                }
                own.push_back(multiplier < 2 ? " " : numberField(multiplier, 4));
                untrimmedTimes = true;
            }
            own.insert(own.end(), {qtyCell(line), sizeCell(line.szGr.raw(), line.ep.raw()), lengthCell(line),
                                   markCell(line), trimNulls(line.typ.raw())});
            addDims(own, line, false);
            break;
        }
        default: break;
        }
        std::ranges::copy(own, cells.begin());
        if (layout_.lineNumbers) cells.back() = numberField(place, 4);
    }

    void addDims(std::vector<std::string>& own, const BarlineRecord& line, bool separateFR) const {
        for (const Dim dim : allDims) {
            if (dim == Dim::R && !separateFR) continue;
            if (dim == Dim::F && !separateFR) {
                const bool useR = line.dim[Dim::F] == 0;
                own.push_back(dimCell(line, useR ? Dim::R : Dim::F, useR ? line.dim[Dim::R] : line.dim[Dim::F]));
                continue;
            }
            own.push_back(dimCell(line, dim, line.dim[dim]));
        }
    }

    std::string scheduleSize(const BarlineRecord& line) const {
        std::string size = trimNulls(line.szGr.raw());
        if (size.empty()) return "";
        if (!source_.lengthModeOther && lineIsRebar(line, shop_) && layout_.convert && layout_.sizesAnswer != '\0') {
            const bool imperialSizes = source_.units.sizes == SizeMode::Imperial;
            const int number = barSizeNumber(size);
            const int other = imperialSizes ? softMetricSize(number) : sizeModeConvert(number, source_.units);
            const std::string imperial = std::to_string(imperialSizes ? number : other);
            const std::string metric = std::to_string(imperialSizes ? other : number);
            switch (layout_.sizesAnswer) {
            case 'I': size = imperialSizes ? size : imperial; break;
            case 'M': size = imperialSizes ? metric : size; break;
            default: size = imperial + "/" + metric; break;
            }
        }
        return sizeCell(size, line.ep.raw());
    }

    CalloutTextOptions textOptions() const {
        return {.includeNotes = choices_.includeNotes,
                .includeCommentLines = choices_.includeCommentLines,
                .includeTimesField = choices_.includeTimesField,
                .convert = layout_.convert,
                .reverseSizeMode = source_.reverseSizeMode};
    }

    std::string lineText(BarlineRecord& line, LineNo source) const {
        const bool has = source_.list.has(source);
        const bool noRq = has ? calloutLinesHaveNoRq(source_.list, source) : true;
        const int width = has ? calloutQtyWidth(source_.list, source) : 1;
        return calloutLineText(line, 1, textOptions(), noRq, width, source_.units, shop_).back();
    }

    void writeDetailing(CalloutFile& file, std::vector<CalloutWorkLine>& work) {
        if (!isBlank(choices_.heading)) {
            file.title = trimNulls(choices_.heading) + fifty;
            file.blankCells = fifty;
        }
        for (CalloutWorkLine& item : work) {
            const std::string tag = "{{{" + str(item.source);
            std::string text;
            if (lineIsAcc(item.line)) {
                const std::string accessory = accessoryText(item.line, false);
                const std::size_t width = countOf(accessory) < 51 ? 50 : accessory.size() + 9;
                text = fitWidth(accessory + tag, static_cast<std::int64_t>(width));
            } else {
                text = lineText(item.line, item.source);
            }
            file.rows.push_back({rTrimNulls(text) + fifty + tag, 0});
            if (item.line.callNo > 0) collect(file, item.line.callNo);
        }
    }

    void writeVaryGroup(CalloutFile& file, std::vector<CalloutWorkLine>& work) {
        if (work.size() < 2) return;
        CalloutWorkLine& first = work.front();
        CalloutWorkLine& last = work.back();
        first.line.req = 1;
        last.line.req = 1;
        const std::string prefix = trimNulls(choices_.heading) + " " + lineText(first.line, first.source);
        const std::string text = trimNulls(prefix) + " thru " + trimNulls(lineText(last.line, last.source)) + fifty +
                                 "{{{" + str(last.source);
        file.rows.push_back({text, first.line.callNo > 0 ? first.line.callNo : 0});
        // The last line's call counts too, where the two differ.
        if (last.line.callNo > 0 && last.line.callNo != first.line.callNo && first.line.callNo <= 0) {
            file.rows.back().callNo = last.line.callNo;
        }
    }

    void writeCondensed(CalloutFile& file, std::vector<CalloutWorkLine>& work, bool spliceNote) {
        if (spliceNote) file.rows.push_back({escapeCommas("End splice has been grouped, Adjust Laps as needed"), 0});
        const auto secondPart = std::ranges::find_if(
            work, [](const CalloutWorkLine& w) { return contains(upperCase(w.line.structure.raw()), "FH"); });
        const std::array parts{std::pair{work.begin(), secondPart}, std::pair{secondPart, work.end()}};
        int callNo = 0;
        for (std::size_t p = 0; p < parts.size(); ++p) {
            const auto [from, to] = parts[p];
            if (p == 1 && from == work.end()) continue;
            file.rows.push_back({std::string(51, ' '), 0});
            if (from == to) continue;
            const BarlineRecord& head = from->line;
            // Escaped like any cell, so that a note such as ",Lap" reaches the reader whole.
            file.rows.push_back({escapeCommas(calloutSizeText(trimNulls(head.szGr.raw()), source_.units, shop_) + " " +
                                              trimNulls(choices_.heading) + " " + trimNulls(head.comment.raw())) +
                                     fifty,
                                 0});
            std::vector<std::string> entries;
            for (auto it = from; it != to; ++it) {
                const BarlineRecord& line = it->line;
                if (line.callNo > 0 && callNo == 0) callNo = line.callNo;
                const double pieces = lineTotalPieces(line);
                if (pieces > 0) entries.push_back(condensedEntry(line, pieces));
                if (std::next(it) == to || entries.size() > 3) {
                    if (!entries.empty()) {
                        file.rows.push_back({escapeCommas(rTrimNulls(join(entries, ", "))) + "  " + fifty, 0});
                    }
                    entries.clear();
                }
            }
        }
        if (!file.rows.empty()) file.rows.front().callNo = callNo;
    }

    std::string condensedEntry(const BarlineRecord& line, double pieces) const {
        std::string entry = std::to_string(roundHalfEven(pieces)) + "x ";
        if (cad_.calloutQuantityDash) entry = rTrimNulls(entry) + "-";
        const bool marked = lineIsBent(line) || !isBlank(line.mark.raw());
        if (marked) {
            entry += std::string(cad_.calloutMarkPrefixAll || cad_.calloutMarkPrefix ? "MK" : "") +
                     trimNulls(line.mark.raw());
        } else {
            entry += trimNulls(lenText(line.tagLen, source_.units, shop_));
        }
        return entry;
    }

    CalloutChoices& choices_;
    const CalloutSource& source_;
    const Shop& shop_;
    const CadSettings& cad_;
    CalloutFileLayout layout_;
    /// Wide enough for every line of a list at the largest weight that a row can show.
    std::int64_t totalWeight_ = 0;
};

} // namespace

int calloutOwnColumnCount(const CalloutFileLayout& layout, const CalloutChoices& choices) {
    const int times = choices.includeTimesField ? 1 : 0;
    switch (layout.format) {
    case 1:
    case 7: return 3;
    case 2: return (layout.separateFR ? 16 : 15) + (layout.prepColumn ? 1 : 0);
    case 3: return 5 + times;
    case 4: return layout.reqColumn ? 5 + times : 4;
    case 5: return 16 + times;
    default: return 1;
    }
}

CalloutFile writeCalloutRows(CalloutChoices& choices, const CalloutSource& source, const CalloutFileLayout& layout,
                             std::vector<CalloutWorkLine>& work, bool spliceNote) {
    return Writer(choices, source, layout).write(work, spliceNote);
}

} // namespace torvik
