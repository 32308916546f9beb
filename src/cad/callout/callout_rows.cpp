/*
 * Turns the work lines of a callout into the rows of a CalloutFile. writeCalloutRows sends formats
 * 6, 8 and 9 to the writers of running text and all others to TableRows, which writes an optional
 * heading, one comma-separated row per line and perhaps a row with the total weight. For each
 * line, CalloutCells supplies the cell texts, fillCells places them in the order of the format,
 * and joinCells makes the row. The header, fillCells and calloutOwnColumnCount each spell out the
 * columns of a format, so a change to one has to be carried into the others.
 */
#include "cad/callout/callout_rows.h"

#include <algorithm>

#include "barlist/totals/weighing.h"
#include "cad/callout/callout_cells.h"
#include "cad/callout/callout_line_rows.h"
#include "cad/callout/callout_text.h"
#include "core/lines/line_kinds.h"
#include "core/numbers/number_format.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/text/text.h"

namespace torvik {
namespace {

// A cell of 40 characters or more keeps its padding, so a comment padded to 50 stays that wide,
// and readCalloutTable flags a first field over 40 as wide. An empty cell becomes one blank, so
// that no two commas meet.
std::string cellText(std::string_view cell) {
    std::string text = countOf(cell) < 40 ? trimNulls(cell) : std::string(cell);
    return text.empty() ? " " : text;
}

// Expects cells whose own commas are already escaped, since a comma here always starts a new
// column. A noteCell of -1 matches no cell.
std::string joinCells(const std::vector<std::string>& cells, int noteCell, bool wideEmptyNote) {
    std::string row;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) row += ',';
        const bool emptyNote = static_cast<int>(i) == noteCell && isBlank(cells[i]);
        row += emptyNote && wideEmptyNote ? std::string(20, ' ') : cellText(cells[i]);
    }
    return row;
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
    // The optional columns follow in the order note, weight, line number; noteCell, weightCell and
    // the last cell of a row have to agree with that.
    if (choices.includeNotes) header += ",NOTE";
    if (choices.includeWeight) header += choices.lenImperial ? ",LBS" : ",KG";
    if (layout.lineNumbers) header += ",LINE#";
    return header;
}

/// Writes the rows of a callout in one of the table formats.
class TableRows {
public:
    // Keeps references to the choices and to the shop's CAD settings, so both must outlive the
    // object.
    TableRows(const CalloutChoices& choices, const CalloutSource& source, const CalloutFileLayout& layout)
        : choices_(choices), cad_(source.shop.cad), layout_(layout), cells_(choices, source, layout_) {}

    // Meant for one call per object, because totalWeight_ is not reset between calls.
    CalloutFile write(std::vector<CalloutWorkLine>& work) {
        CalloutFile file;
        file.boxes = choices_.drawBoxes;
        writeTable(file, work);
        return file;
    }

private:
    void addWeight(std::vector<std::string>& cells, const BarlineRecord& line) {
        if (layout_.weightCell < 0) return;
        double weight = lineCalcWeight(line, cells_.source().release, cells_.source().units, cells_.shop());
        // Converted before rounding down: 100 lb becomes 45.36 and shows as 45.
        if (!choices_.lenImperial) weight *= 0.4536;
        const std::int32_t whole = floorToInt(weight);
        // Adds the whole number that the row shows, not the exact weight. Two rows of 12.9 show 12
        // each and total 24, so the column adds up for the reader.
        totalWeight_ += whole;
        cells[static_cast<std::size_t>(layout_.weightCell)] = std::to_string(whole);
    }

    // Works on the row pushed last, so it must follow the push_back for its line. Format 2 rows
    // carry no call number.
    void collect(CalloutFile& file, int callNo) {
        if (layout_.format == 2) return;
        file.rows.back().callNo = callNo;
    }

    void writeTable(CalloutFile& file, std::vector<CalloutWorkLine>& work) {
        const auto columns = static_cast<std::size_t>(layout_.columns);
        if (layout_.withHeading) {
            file.title = trimNulls(choices_.heading);
            std::string blanks;
            // Gives one blank per column: four columns make " , , , ". Comparing i + 1 instead of
            // subtracting keeps a column count of 0 from wrapping round.
            for (std::size_t i = 0; i + 1 < columns; ++i) blanks += " ,";
            file.blankCells = blanks + " ";
            file.rows.push_back({headerLine(layout_, choices_, cad_), 0});
        }
        // Without a heading row, an empty note is held open with 20 blanks instead of one.
        const bool wideEmptyNote = !layout_.withHeading && choices_.includeNotes;
        int place = 0;
        // Inside the loop `work` means the single line and hides the list of the same name.
        for (CalloutWorkLine& work : work) {
            ++place;
            // A copy, so the quantity and req changes that fillCells makes do not reach the work
            // list.
            BarlineRecord line = cells_.asAccessory(work.line);
            std::vector<std::string> cells(columns);
            bool untrimmedTimes = false;
            // Comes before the note and the weight, which are worked out from the line as
            // fillCells leaves it.
            fillCells(cells, line, place, untrimmedTimes);
            if (layout_.noteCell >= 0) cells[static_cast<std::size_t>(layout_.noteCell)] = cells_.noteCell(line);
            addWeight(cells, line);
            if (lineIsNote(line) && choices_.includeCommentLines) {
                // The comment replaces the whole row, including the note and weight cells filled
                // just above.
                std::ranges::fill(cells, std::string{});
                // A schedule's comment stands under SIZE or QTY, past the PREP or TIMES cell.
                const bool past =
                    (layout_.format == 5 && choices_.includeTimesField) || (layout_.format == 2 && layout_.prepColumn);
                const std::size_t first = past ? 1 : 0;
                cells[first] = padRight(escapeCommas(line.commentExpanded.raw()), 50);
                untrimmedTimes = false;
            } else if (lineIsAcc(line)) {
                std::ranges::fill(cells, std::string{});
                cells[0] = cells_.accessoryText(line, layout_.format == 4);
                untrimmedTimes = false;
            }
            std::string text = joinCells(cells, layout_.noteCell, wideEmptyNote);
            // joinCells has trimmed the first cell. This puts the cell back with whatever padding
            // numberField gave it, keeping the joined text from the first comma on. Rows rewritten
            // for a comment or an accessory clear the flag, as their first cell is no longer a
            // multiplier.
            if (untrimmedTimes) text = cells[0] + text.substr(text.find(','));
            file.rows.push_back({text, 0});
            if (line.callNo > 0) collect(file, line.callNo);
        }
        if (choices_.drawBoxes && layout_.weightCell >= 0 && totalWeight_ >= 1) {
            std::vector<std::string> cells(columns);
            // With line numbers the label goes into the note cell, and is left out if there are no
            // notes; otherwise it stands just left of the weight.
            const int totalAt = layout_.lineNumbers ? layout_.noteCell : layout_.weightCell - 1;
            if (totalAt >= 0) cells[static_cast<std::size_t>(totalAt)] = "Total";
            cells[static_cast<std::size_t>(layout_.weightCell)] = std::to_string(totalWeight_);
            file.rows.push_back({joinCells(cells, -1, false), 0});
        }
    }

    // Builds the format's own cells in `own` and copies them to the front of `cells`, which must
    // have room for them. May change the line's quantity and req, so each case makes those changes
    // before it asks for the cells that depend on them.
    void fillCells(std::vector<std::string>& cells, BarlineRecord& line, int place, bool& untrimmedTimes) {
        std::vector<std::string> own;
        const bool times = choices_.includeTimesField;
        switch (layout_.format) {
        case 1:
            own = {cells_.qtyCell(line), cells_.sizeCell(line.szGr.raw(), line.ep.raw()), cells_.markOrLength(line)};
            break;
        case 7:
            own = {cells_.sizeCell(line.szGr.raw(), line.ep.raw()), cells_.lengthCell(line), cells_.markCell(line)};
            break;
        case 3:
            if (times) own.push_back(line.times < 1 ? " " : numberField(line.times, 3));
            own.push_back(line.req == 0 ? " " : numberField(line.req, 3));
            own.push_back(cells_.qtyCell(line));
            own.insert(own.end(), {cells_.sizeCell(line.szGr.raw(), line.ep.raw()), cells_.lengthCell(line),
                                   cells_.markCell(line)});
            break;
        case 4: {
            // A req of 0 shows as 1 here, whereas format 3 leaves that cell blank.
            if (line.req == 0) line.req = 1;
            own.push_back(trimNulls(line.detLabel.raw()));
            if (times) own.push_back(line.times < 1 ? " " : numberField(line.times, 3));
            if (layout_.reqColumn) own.push_back(numberField(line.req, 5));
            own.insert(own.end(), {cells_.qtyCell(line), cells_.sizeCell(line.szGr.raw(), line.ep.raw()),
                                   cells_.markOrLength(line)});
            break;
        }
        case 2: {
            if (layout_.prepColumn) own.push_back(trimNulls(line.lab.raw()));
            own.insert(own.end(), {cells_.scheduleSize(line), cells_.lengthCell(line), cells_.markCell(line),
                                   trimNulls(line.typ.raw())});
            addDims(own, line, layout_.separateFR);
            break;
        }
        case 5: {
            if (times) {
                // Takes times 2, req 3 and qty 10 as an example. With reqIntoQuantity the row
                // shows 2 times 30; without it, 6 times 10. The total is 60 pieces either way.
                int multiplier = std::max(line.times, 1);
                if (line.req > 0) {
                    if (cad_.reqIntoQuantity) {
                        line.qty *= line.req;
                        line.req = 1;
                    } else {
                        multiplier *= line.req;
                    }
                }
                // A multiplier of 1 says nothing and is left blank.
                own.push_back(multiplier < 2 ? " " : numberField(multiplier, 4));
                untrimmedTimes = true;
            }
            own.insert(own.end(), {cells_.qtyCell(line), cells_.sizeCell(line.szGr.raw(), line.ep.raw()),
                                   cells_.lengthCell(line), cells_.markCell(line), trimNulls(line.typ.raw())});
            addDims(own, line, false);
            break;
        }
        default: break;
        }
        std::ranges::copy(own, cells.begin());
        // The number counts places in the work list, so comment and accessory lines use one up
        // although their own cell is cleared.
        if (layout_.lineNumbers) cells.back() = numberField(place, 4);
    }

    void addDims(std::vector<std::string>& own, const BarlineRecord& line, bool separateFR) const {
        for (const Dim dim : allDims) {
            if (dim == Dim::R && !separateFR) continue;
            if (dim == Dim::F && !separateFR) {
                // The shared F/R column shows R only where F is 0: F 0 and R 24 give 24, while F 6
                // and R 24 give 6.
                const bool useR = line.dim[Dim::F] == 0;
                own.push_back(cells_.dimCell(line, useR ? Dim::R : Dim::F, useR ? line.dim[Dim::R] : line.dim[Dim::F]));
                continue;
            }
            own.push_back(cells_.dimCell(line, dim, line.dim[dim]));
        }
    }

    const CalloutChoices& choices_;
    const CadSettings& cad_;
    // Has to stay declared before cells_, which is constructed from it, since members are
    // initialised in the order of their declaration.
    CalloutFileLayout layout_;
    CalloutCells cells_;
    /// Wide enough for every line of a list at the largest weight that a row can show.
    std::int64_t totalWeight_ = 0;
};

} // namespace

int calloutOwnColumnCount(const CalloutFileLayout& layout, const CalloutChoices& choices) {
    const int times = choices.includeTimesField ? 1 : 0;
    switch (layout.format) {
    case 1:
    case 7: return 3;
    // Four cells for size, length, mark and type, then twelve dimensions, or eleven where F and R
    // share a column.
    case 2: return (layout.separateFR ? 16 : 15) + (layout.prepColumn ? 1 : 0);
    case 3: return 5 + times;
    case 4: return layout.reqColumn ? 5 + times : 4;
    case 5: return 16 + times;
    // The formats of running text have one column.
    default: return 1;
    }
}

CalloutFile writeCalloutRows(CalloutChoices& choices, const CalloutSource& source, const CalloutFileLayout& layout,
                             std::vector<CalloutWorkLine>& work, bool spliceNote) {
    // Leaves only 6, 8 and 9 for the switch below, so its default case is format 9.
    if (layout.format != 6 && layout.format != 8 && layout.format != 9)
        return TableRows(choices, source, layout).write(work);
    CalloutFile file;
    file.boxes = choices.drawBoxes;
    const CalloutCells cells(choices, source, layout);
    switch (layout.format) {
    case 6: writeDetailingRows(file, work, cells); break;
    case 8: writeCondensedRows(file, work, spliceNote, cells); break;
    default: writeVaryGroupRow(file, work, cells); break;
    }
    return file;
}

} // namespace torvik
