#include "cad/callout/callout_file.h"

#include <algorithm>

#include "barlist/list/call_numbers.h"
#include "barlist/list/shorthand.h"
#include "barlist/sort/sort.h"
#include "barlist/totals/report_texts.h"
#include "barlist/totals/weighing.h"
#include "bends/catalogue/bend_code.h"
#include "bends/letters/count_text.h"
#include "cad/callout/callout_text.h"
#include "cad/calls/call_index.h"
#include "core/doors/prompter.h"
#include "core/lengths/length_text.h"
#include "core/lines/accessories.h"
#include "core/lines/f_column.h"
#include "core/lines/function_codes.h"
#include "core/lines/line_compare.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_weight.h"
#include "core/numbers/number_format.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/sizes/size_text.h"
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

/// The parts of a callout that follow from its format and choices.
struct Layout {
    int format = 0;
    bool convert = false;
    bool withHeading = false;
    bool reqColumn = true;    ///< Format 4.
    bool prepColumn = false;  ///< Format 2.
    bool separateFR = false;  ///< Format 2.
    bool lineNumbers = false; ///< Format 5.
    char sizesAnswer = '\0';  ///< Format 2: I, M or B; NUL leaves the sizes alone.
    int ownColumns = 0;
    int columns = 0;
    int noteCell = -1;   ///< From 0; -1 without notes.
    int weightCell = -1; ///< From 0; -1 without weight.
};

std::string headerLine(const Layout& layout, const CalloutChoices& choices, const CadSettings& cad) {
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

int ownColumnCount(const Layout& layout, const CalloutChoices& choices) {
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

/// Writes the rows of one callout.
class Writer {
public:
    Writer(CalloutChoices& choices, const CalloutSource& source, Layout layout)
        : choices_(choices), source_(source), shop_(source.shop), cad_(source.shop.cad), layout_(layout) {}

    CalloutFile write(std::vector<WorkLine>& work, bool spliceNote) {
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
    BarlineRecord& prepare(BarlineRecord& line) { return line; }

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

    void writeTable(CalloutFile& file, std::vector<WorkLine>& work) {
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
        for (WorkLine& work : work) {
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

    void writeDetailing(CalloutFile& file, std::vector<WorkLine>& work) {
        if (!isBlank(choices_.heading)) {
            file.title = trimNulls(choices_.heading) + fifty;
            file.blankCells = fifty;
        }
        for (WorkLine& item : work) {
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

    void writeVaryGroup(CalloutFile& file, std::vector<WorkLine>& work) {
        if (work.size() < 2) return;
        WorkLine& first = work.front();
        WorkLine& last = work.back();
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

    void writeCondensed(CalloutFile& file, std::vector<WorkLine>& work, bool spliceNote) {
        if (spliceNote) file.rows.push_back({escapeCommas("End splice has been grouped, Adjust Laps as needed"), 0});
        const auto secondPart = std::ranges::find_if(
            work, [](const WorkLine& w) { return contains(upperCase(w.line.structure.raw()), "FH"); });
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
    Layout layout_;
    /// Wide enough for every line of a list at the largest weight that a row can show.
    std::int64_t totalWeight_ = 0;
};

bool isSchedule(int format) {
    return format == 2;
}

/// The sizes question of a bend schedule in the other units: I, M, B, or NUL to leave them.
char askSizes(Prompter& prompter, Units units) {
    while (true) {
        const std::optional<std::string> answer =
            prompter.input({"Bend Schedule Display Sizes Mode",
                            "Rebar Sizes, show as: I=Imperial, M=Metric, B=Both\nNow enter one of I/M/B : ",
                            units.imperial() ? "M" : "I"});
        if (!answer || isBlank(*answer)) return '\0';
        const char first = upperCase(trimNulls(*answer).front());
        if (first == 'I' || first == 'M' || first == 'B') return first;
    }
}

/// Marks made by counting up sort by their number, when the detailer agrees: a varying group's "503-2" as 3.2.
void sortByMarkNumberMaybe(std::vector<WorkLine>& work, Units units, Prompter& prompter) {
    int ones = 0;
    for (const WorkLine& item : work) {
        const std::string mark = item.line.mark.trimmed();
        const int number = mark.empty() ? 0 : gradeNumber(mark, units);
        if (number == 0) return;
        ones += number == 1;
    }
    if (ones > 1) return;
    const bool wanted = prompter.askYes(
        {"Ascending Sort by Mark Value",
         "The Marks in this list seem to have been created using the 'NN' next mark feature\n\nDo you want to "
         "sort the Marks numerically (ignoring size) Y/N: ",
         Icon::Question, Buttons::YesNo, Answer::No});
    if (!wanted) return;
    // The whole number is padded on its own, so that 3.1 sorts between 2 and 10.
    const auto key = [units](const WorkLine& item) {
        const std::string mark = item.line.mark.trimmed();
        const std::size_t dash = mark.find('-');
        if (item.line.varyGroup != 0 && dash != std::string::npos && dash > 0 && dash + 1 < mark.size()) {
            return zeroPadded(std::to_string(gradeNumber(mark.substr(0, dash), units)), 8) + "." +
                   mark.substr(dash + 1);
        }
        return zeroPadded(std::to_string(gradeNumber(mark, units)), 8);
    };
    std::ranges::stable_sort(work, {}, key);
}

} // namespace

std::string CalloutFile::text() const {
    // A line break within a note would split its row in two, and the rows would no longer meet their calls.
    const auto oneLine = [](std::string line) {
        std::ranges::replace(line, '\r', ' ');
        std::ranges::replace(line, '\n', ' ');
        return line + "\r\n";
    };
    std::string out = std::string(boxes ? "1" : "0") + "\r\n" + oneLine(title);
    if (blankCells) out += oneLine(*blankCells);
    for (const Row& row : rows) out += oneLine(row.text);
    return out;
}

std::optional<CalloutFile> writeCalloutFile(CalloutChoices& choices, const CalloutSource& source) {
    const Shop& shop = source.shop;
    BarList& list = source.list;
    const int format = choices.format;
    Layout layout{.format = format};
    layout.convert = choices.lenImperial != source.units.imperial() || source.lengthModeOther;
    if (format == 6) {
        choices.includeNotes = true;
        choices.includeWeight = false;
        choices.drawBoxes = false;
    }
    if (format == 9) {
        choices.includeNotes = false;
        choices.includeWeight = false;
        choices.drawBoxes = false;
        if (isBlank(choices.heading)) choices.heading = "Vary Group:";
    }
    const auto done = [&choices](auto result) {
        choices.selectBendSchedLinesOnDwg = false;
        return result;
    };
    if (isSchedule(format) && layout.convert) layout.sizesAnswer = askSizes(source.prompter, source.units);

    std::string fValue;
    if (isSchedule(format) && isBlank(choices.fabValue) && !choices.selectBendSchedLinesOnDwg) {
        std::optional<std::string> first;
        bool differ = false;
        for (LineNo i = std::max(choices.startLine, 1); i <= std::min(choices.endLine, list.size()); ++i) {
            const std::string f = upperCase(lineRelOrFText(list[i], shop));
            if (!first)
                first = f;
            else if (*first != f)
                differ = true;
        }
        if (differ) {
            const std::optional<std::string> answer = source.prompter.input(
                {relFieldPrompt("Bend Schedule for a particular F field value?", shop),
                 relFieldPrompt("In this range of lines is more than one F field value", shop) + "\n\n" +
                     "If you want this Bend Schedule to include\n\n" +
                     relFieldPrompt("only those lines with a particular F field value,", shop) + "\n\n" +
                     relFieldPrompt("then enter that F field value below:", shop) + "\n\n",
                 "ALL"});
            if (!answer || isBlank(*answer)) {
                source.prompter.play(Sound::Beep);
                return done(std::optional<CalloutFile>{});
            }
            if (!sameText(*answer, "ALL")) fValue = trimNulls(*answer);
        }
    }
    std::optional<std::vector<LineNo>> picked;
    if (choices.selectBendSchedLinesOnDwg && source.pickLinesInDrawing) picked = source.pickLinesInDrawing();

    choices.endLine = std::min(choices.endLine, list.size());
    const LineNo first = std::max(choices.startLine, 1);
    const LineNo last = choices.endLine;
    const Units units = source.units;

    bool marksOnly = false;
    if (isSchedule(format)) {
        int withMarkNoPieces = 0;
        int others = 0;
        for (LineNo i = first; i <= last; ++i) {
            if (!lineIsBent(list[i])) continue;
            (!isBlank(list[i].mark.raw()) && lineTotalPieces(list[i]) == 0 ? withMarkNoPieces : others)++;
        }
        marksOnly = withMarkNoPieces > 0 && others == 0;
    }

    std::vector<WorkLine> work;
    bool spliceNote = false;
    for (LineNo i = first; i <= last; ++i) {
        if (picked && std::ranges::find(*picked, i) == picked->end()) continue;
        if (format == 8 && i == first) {
            if (i + 1 <= last && contains(list[i + 1].commentExpanded.raw(), "splice has been grouped")) {
                spliceNote = true;
                ++i;
            }
            continue;
        }
        BarlineRecord& line = list[i];
        const bool function = lineHasFcnCode(line) && !lineIsNote(line);
        if (function && isBlank(line.comment.raw())) continue;
        if (choices.includeNotes && (lineIsCommentOnly(line, units) || function)) {
            work.push_back({line, 0});
            continue;
        }
        if (lineIsEmpty(line, units)) {
            if (!choices.includeCommentLines) continue;
            line.code = "C";
            line.commentExpanded = std::string(50, ' ');
        }
        if (line.qty == -1) continue;
        BarlineRecord test = line;
        test.qty = 1;
        if (!isBlank(choices.fabValue)) {
            const bool passes = choices.fabValue == "*" ? lineRelOrFIsEmpty(line, shop)
                                                        : sameText(lineRelOrFText(line, shop), choices.fabValue);
            if (!passes) continue;
        }
        if (isSchedule(format)) {
            if (!fValue.empty() && !sameText(lineRelOrFText(line, shop), fValue)) continue;
            if (!marksOnly && !isBlank(line.mark.raw()) && lineTotalPieces(line) == 0) continue;
        }
        const bool marksOnlyBent = marksOnly && lineIsBent(line);
        bool taken = false;
        if (marksOnlyBent || lineIsActive(test, shop)) {
            taken = marksOnlyBent || (!isBlank(line.mark.raw()) && choices.includeMarkLines) ||
                    (lineIsBent(line) && choices.includeBentBars) || (!lineIsBent(line) && choices.includeStraightBars);
            if (taken) {
                WorkLine copy{line, i};
                if (marksOnly) copy.line.qty = 1;
                if (lineIsRebar(line, shop) && (isSpecialTypeCode(BendCode(line.typ)) || !isBlank(line.lab.raw()))) {
                    layout.prepColumn = true;
                }
                if (line.noteOnNextLine && isBlank(line.comment.raw()) && list.has(i + 1)) {
                    copy.line.comment = list[i + 1].comment;
                }
                work.push_back(copy);
            }
        }
        if (!taken && choices.includeCommentLines) {
            if (lineIsNote(line)) {
                WorkLine copy{line, i};
                copy.line.commentExpanded = padRight(rTrimNulls(line.commentExpanded.raw()), 50);
                work.push_back(copy);
            } else if (lineIsEmpty(line, units) || function) {
                BarlineRecord comment;
                comment.code = "C";
                comment.commentExpanded = std::string(50, ' ');
                comment.callNo = line.callNo;
                if (function && !isBlank(line.comment.raw())) comment.comment = line.comment;
                work.push_back({comment, i});
            }
        }
    }

    if (work.empty()) {
        if (isSchedule(format)) source.prompter.tell({"Torvik Callout", "No Bent Bars For Bend Schedule"});
        return done(std::optional<CalloutFile>{});
    }
    for (WorkLine& item : work) {
        item.line.comment = fractionCodes(item.line.comment.raw(), shop);
        item.line.commentExpanded = fractionCodes(item.line.commentExpanded.raw(), shop);
    }
    if (format == 4 && !choices.includeTimesField && shop.cad.dropEmptyReqColumn &&
        std::ranges::none_of(work, [](const WorkLine& w) { return w.line.req > 1; })) {
        layout.reqColumn = false;
    }
    const bool ownQuantities = !choices.sortLines && (format == 3 || (format == 4 && layout.reqColumn) || format == 8 ||
                                                      (format == 5 && choices.includeTimesField));
    if (!ownQuantities) {
        for (WorkLine& item : work) {
            BarlineRecord& line = item.line;
            if (!(choices.includeTimesInQty || choices.includeTimesField || (format == 2 && choices.includeWeight))) {
                line.times = 0;
            }
            if (!(format == 9 || (format == 6 && (shop.cad.calloutEntryQuantity || shop.cad.calloutShowReq)))) {
                line.qty = roundHalfEven(lineTotalPieces(line));
                if (format == 2 && choices.includeWeight) {
                    line.times = 0;
                    line.req = 0;
                } else {
                    if (choices.includeTimesField && line.times > 0) {
                        line.qty = roundHalfEven(static_cast<double>(line.qty) / line.times);
                    }
                    line.req = 0;
                    // The quantity holds the Times already: counted again, the weight would double.
                    if (choices.includeTimesInQty && !choices.includeTimesField) line.times = 0;
                }
            }
            if (format == 2) {
                clearLineRelOrF(line);
                if (line.qty == 0) line.qty = 1;
            }
        }
    }
    if (choices.sortLines && format != 6 && format != 8) {
        std::vector<BarlineRecord> lines;
        lines.reserve(work.size());
        for (const WorkLine& item : work) lines.push_back(item.line);
        if (sortAndAccumulate(lines, SortMode::Callout, units, shop, source.prompter)) {
            work.clear();
            for (BarlineRecord& line : lines) work.push_back({line, 0});
        }
    }
    if (isSchedule(format) && choices.sortLines && work.size() > 1) sortByMarkNumberMaybe(work, units, source.prompter);
    if (isSchedule(format)) {
        layout.separateFR = std::ranges::any_of(
            work, [](const WorkLine& w) { return w.line.dim[Dim::F] > 0 && w.line.dim[Dim::R] > 0; });
    }
    const std::string startCode = list.has(first) ? trimUpper(list[first].code.raw()) : "";
    if (calloutReverseOrderOfLines(startCode, shop) && work.size() > 1) {
        const auto from = lineIsNote(work.front().line) ? work.begin() + 1 : work.begin();
        std::reverse(from, work.end());
    }

    layout.withHeading = format != 6 && format != 8 && format != 9 && !isBlank(choices.heading);
    layout.lineNumbers = format == 5 && shop.cad.scheduleLineNumbers;
    layout.ownColumns = format == 6 || format == 8 || format == 9 ? 1 : ownColumnCount(layout, choices);
    layout.columns = layout.ownColumns;
    if (format != 6 && format != 8 && format != 9) {
        if (choices.includeNotes) layout.noteCell = layout.columns++;
        if (choices.includeWeight) layout.weightCell = layout.columns++;
        if (layout.lineNumbers) ++layout.columns;
    }

    Writer writer(choices, source, layout);
    CalloutFile file = writer.write(work, spliceNote);
    file.pickedLines = picked;
    return done(std::optional<CalloutFile>{std::move(file)});
}

CalloutTable readCalloutTable(std::string_view fileText) {
    CalloutTable table;
    std::vector<std::string> lines = split(fileText, '\n');
    for (std::string& line : lines) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
    }
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    if (!lines.empty()) table.boxes = leadingNumber(lines[0]) == 1;
    if (lines.size() > 1) table.title = lines[1];
    if (lines.size() < 3) return table;
    table.columns = static_cast<int>(std::ranges::count(lines[2], ',')) + 1;
    const std::size_t firstData = isBlank(table.title) ? 2 : 3;
    for (std::size_t i = firstData; i < lines.size(); ++i) {
        std::string line = lines[i];
        CalloutTable::Row row;
        if (const std::size_t tag = line.find("{{{"); tag != std::string::npos) {
            row.linkedLine = roundHalfEven(leadingNumber(std::string_view(line).substr(tag + 3)));
            line.erase(tag);
        }
        std::vector<std::string> fields = isBlank(line) ? std::vector<std::string>{""} : split(line, ',');
        if (fields.size() > 20) fields.resize(20);
        row.firstField = fields.front();
        row.wide = countOf(fields.front()) > 40;
        fields.resize(static_cast<std::size_t>(table.columns));
        row.cells = std::move(fields);
        table.rows.push_back(std::move(row));
    }
    return table;
}

} // namespace torvik
