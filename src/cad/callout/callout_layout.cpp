/*
 * Turns a parsed callout table into positioned texts, boxes, divider lines, rings and placement
 * records, without touching the drawing. Column widths are measured first, then the corner is
 * shifted, then the frame is laid out, and last the cells row by row; each step uses the results
 * of the one before. Y falls from row to row, and rows and columns are counted from 1 in the
 * formulas. The results also carry the pitches, widths and last positions that the caller needs to
 * adjust the callout or set something beside it.
 */
#include "cad/callout/callout_layout.h"

#include <algorithm>
#include <numeric>

#include "barlist/list/call_numbers.h"
#include "cad/callout/callout_text.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/text/text.h"

namespace torvik {
namespace {

// Columns are sized by a run of X's as long as the text, so a width depends on the number of
// characters and not on which ones they are.
std::string exes(std::size_t count) {
    return std::string(count, 'X');
}

// Reads the coating from the end of a bar size. Provided barSizeNumber takes them for sizes, "#5E"
// gives E, "#5" and "#5B" give none, and "#5G" gives X.
std::string coatingOfSize(std::string_view size) {
    const std::string text = trimNulls(size);
    if (text.empty() || barSizeNumber(replaceAll(text, "#", "")) <= 0 || isDigit(text.back())) return "";
    const char last = upperCase(text.back());
    return last == 'E' ? "E" : last == 'B' ? "" : "X";
}

} // namespace

CalloutLayout layOutCallout(const CalloutLayoutInput& input, const TextMeasurer& measure, const Shop& shop) {
    const CalloutTable& table = input.table;
    const CadSettings& cad = shop.cad;
    CalloutLayout out;
    const double H = input.textHeight;
    const int rowCount = countOf(table.rows);
    const int columns = table.columns;
    const bool boxes = table.boxes;
    const bool titled = !isBlank(table.title);
    const bool textFormat = input.format == 6 || input.format == 11;

    // The calls of the rows.
    const auto callOfRow = [&input](int r) { // r from 1
        int callNo = 0;
        for (int i = 1; i <= r; ++i) {
            if (i <= countOf(input.callNos)) callNo = input.callNos[static_cast<std::size_t>(i - 1)];
        }
        return callNo;
    };
    // Rows without a call are ignored, so a table with no calls at all still counts as a single
    // call. The distinct calls keep the order in which they first appear.
    int firstCall = 0;
    for (const int callNo : input.callNos) {
        if (callNo <= 0) continue;
        if (firstCall == 0) firstCall = callNo;
        if (callNo != firstCall) out.singleCall = false;
        if (std::ranges::find(out.distinctCalls, callNo) == out.distinctCalls.end())
            out.distinctCalls.push_back(callNo);
    }

    // The gap is a fraction of the row pitch. Only an unboxed table can change it: a setting of 3
    // gives 0.5, 0 is taken as 1, and values above 6 keep the default sixth.
    double g = 1.0 / 6;
    if (!boxes && cad.scheduleRowSixths <= 6) g = (cad.scheduleRowSixths == 0 ? 1 : cad.scheduleRowSixths) / 6.0;
    const double P = 1.5 * H;

    std::vector<double> widths(static_cast<std::size_t>(std::max(columns, 0)), 0.0);
    double cw = 0;
    double titleWidth = 0;
    // Formats 6 and 11 skip the measuring, so their widths stay 0 and all their cells start at the
    // same x.
    if (!textFormat) {
        if (titled && boxes) titleWidth = measure(exes(table.title.size() + 1), 1.5 * H);
        for (const CalloutTable::Row& row : table.rows) {
            if (row.wide) titleWidth = std::max(titleWidth, measure(rTrimNulls(row.firstField) + "X", H));
        }
        double factor = 1.05;
        if (cad.scheduleColumnPercent > 0 && cad.scheduleColumnPercent <= 50)
            factor = 1 + cad.scheduleColumnPercent / 100;
        for (int c = 0; c < columns; ++c) {
            // Starting at 2 keeps even an empty column three X's wide. Wide rows are left out
            // because their text spans the columns; they count towards the title width instead.
            std::size_t longest = 2;
            for (const CalloutTable::Row& row : table.rows) {
                if (!row.wide) longest = std::max(longest, trimNulls(row.cells[static_cast<std::size_t>(c)]).size());
            }
            widths[static_cast<std::size_t>(c)] = factor * measure(exes(longest + 1), H);
        }
        cw = measure("X", H);
    }

    Point at = input.at;
    // The moves are made only for a point just picked: the point stored with the callout has had them.
    if (boxes && input.newPickPt) at.x += cw;
    if (input.format == 6 && !boxes && input.newPickPt && cad.detailingCalloutOffset > 0) {
        // Format 6 was not measured above, so the character width is fetched here, where the
        // offset needs it.
        if (cw == 0) cw = measure("X", H);
        at.x += cw * cad.detailingCalloutOffset;
    }
    const double Ht = titled ? 1.5 * H : 0;

    double T = 0;
    if (!textFormat) {
        T = std::accumulate(widths.begin(), widths.end(), 0.0);
        const double least = std::max(titleWidth, input.minimumWidth);
        if (least > T && columns > 0) {
            // The last column takes all the missing width. Columns of 10 and 10 that must fill 26
            // become 10 and 16.
            widths.back() += least - T;
            T = least;
        }
    }
    const double Pt = 1.5 * Ht;
    const double titleTextWidth = boxes && titled ? measure(table.title, Ht) : 0;
    if (!boxes && titled && input.newPickPt) at.y += Ht;
    // In a boxed table with H = 4, Ht is 6 and Pt is 9, so the baseline lies 7.5 below the corner.
    // That leaves 1.5 both above and below the title.
    double yt = at.y - (Pt * g + Ht);
    const double xt = boxes ? at.x + T / 2 - titleTextWidth / 2 : at.x;
    const double X = at.x;
    double Y = at.y;

    const int n = input.scheduleBreakRows;
    const bool broken = input.documentationOnly && boxes && n > 4;
    const auto schedule = [&](int r) { return broken ? scheduleBreakNumber(r, n) : 0; };
    const auto columnStart = [&](int c) { // c from 1: the left of column c
        return std::accumulate(widths.begin(), widths.begin() + (c - 1), 0.0);
    };

    if (titled) {
        // Letters with tails reach below the baseline, so the title is raised a little to keep
        // them off the box's lower line.
        if (boxes && table.title.find_first_of("gjpqy") != std::string::npos) yt += 0.15 * Ht;
        out.texts.push_back({table.title, {xt, yt}, Ht, input.ownCallNo});
        out.lastText = {xt, yt};
    }
    const auto callOrOwn = [&](int r) {
        const int callNo = callOfRow(r);
        return callNo == 0 ? input.ownCallNo : callNo;
    };
    if (boxes) {
        out.boxes.push_back({{X - cw, Y}, {X + T, Y - Pt}, input.ownCallNo});
        for (int r = 1; r <= rowCount; ++r) {
            const int b = schedule(r);
            // Each part of a broken schedule lies T + 2 cw to the right of the one before, which
            // leaves one character width between them. With 10 rows to a part, row 11 in part 1
            // gets the same top as row 1.
            const double left = b == 0 ? X - cw : X + b * (T + cw) + (b - 1) * cw;
            const double top = b == 0 ? Y - Pt - (r - 1) * P : Y - Pt - (r - 1 - b * n) * P;
            out.boxes.push_back(
                {{left, top}, {left + T + cw, top - P}, out.singleCall ? input.ownCallNo : callOrOwn(r)});
        }
        // Draws the dividers between columns for rows r1 to r2. The part is taken from r1 alone,
        // so both rows must lie in the same part.
        const auto addSet = [&](int r1, int r2, int callNo) {
            const int b = schedule(r1);
            const double top = Y - Pt - (r1 - 1) * P + b * n * P;
            const double bottom = Y - Pt - r2 * P + b * n * P;
            for (int c = 1; c < columns; ++c) {
                const double x = X + b * (T + 2 * cw) + columnStart(c + 1) - 0.5 * cw;
                out.lines.push_back({{x, top}, {x, bottom}, callNo});
            }
        };
        // Dividers are interrupted at wide rows: if only row 4 of five is wide, they run through
        // rows 1 to 3 and again through row 5. With several calls or a broken schedule they are
        // cut at every row, so that each piece carries its own row's call and lies in its own
        // part.
        int r = 1;
        while (r <= rowCount) {
            if (table.rows[static_cast<std::size_t>(r - 1)].wide) {
                ++r;
                continue;
            }
            int r2 = r;
            while (r2 < rowCount && !table.rows[static_cast<std::size_t>(r2)].wide) ++r2;
            if (out.singleCall && !broken) {
                addSet(r, r2, input.ownCallNo);
            } else {
                for (int k = r; k <= r2; ++k) addSet(k, k, callOrOwn(k));
            }
            r = r2 + 1;
        }
    }
    if (!boxes && !titled && input.newPickPt) {
        Y += input.format == 6 && cad.detailingLineSpacing > 0 ? H * cad.detailingLineSpacing : H;
    }
    // Stays 0 when the first row has no SIZE heading, and the coating is then not read from the
    // cells.
    int sizeColumn = 0;
    if (rowCount > 0) {
        for (int c = 1; c <= columns; ++c) {
            if (contains(table.rows[0].cells[static_cast<std::size_t>(c - 1)], "SIZE")) {
                sizeColumn = c;
                break;
            }
        }
    }

    out.at = {X, Y};
    out.totalWidth = T;
    out.charWidth = cw;
    out.rowPitch = P;
    out.titlePitch = Pt;
    out.gap = g;
    bool newPick = input.newPickPt;
    double lastY = yt;
    int rc = 0;
    LineNo previousLinked = 0;
    const auto linkedOf = [&](int r) -> LineNo {
        const CalloutTable::Row& row = table.rows[static_cast<std::size_t>(r - 1)];
        LineNo k = row.linkedLine;
        if (input.format == 6 && k == 0 && r > 1) k = previousLinked + 1;
        return k;
    };
    for (int r = 1; r <= rowCount; ++r) {
        const CalloutTable::Row& row = table.rows[static_cast<std::size_t>(r - 1)];
        const int b = schedule(r);
        // With H = 4 and a gap of one sixth, P is 6. Boxed rows of an unbroken table are 6 apart
        // with the text 1 above the box's lower line; unboxed rows are 7 apart, because the gap is
        // added between them.
        const double y = b > 0   ? Y - Pt - (r - b * n) * P
                         : boxes ? Y - Pt - r * P + g * P
                                 : Y - Pt - r * P - (r - 1) * g * P;
        const double prevY = lastY;
        std::string coating;
        if (sizeColumn > 0) coating = coatingOfSize(row.cells[static_cast<std::size_t>(sizeColumn - 1)]);
        LineNo k = linkedOf(r);
        const std::optional<std::string> lineCoating =
            k > 0 && input.lineCoating ? input.lineCoating(k) : std::optional<std::string>{};
        // A row whose line is not in the list loses its link here, so its texts will not be
        // recorded against a bar line.
        if (!lineCoating) k = 0;
        previousLinked = row.linkedLine;
        for (int c = 1; c <= columns; ++c) {
            std::string text = row.cells[static_cast<std::size_t>(c - 1)];
            if (!input.metricLengths) text = feetInchesText(lengthFractionCodes(text, shop), shop);
            double x =
                b > 0 ? X + b * T + (2 * b + 1) * cw + columnStart(c) + 0.15 * cw : X + columnStart(c) + 0.15 * cw;
            const double w1 = widths.empty() ? 0 : widths[0];
            // Rings go round the first cell in format 4, except for blank cells and the LABEL
            // heading. A text that starts with an underscore keeps its place at the left, while
            // others are centred in the column.
            const bool ellipse = shop.settings.calloutBreakEllipse && input.format == 4 && c == 1 &&
                                 (!isBlank(row.cells.size() > 2 ? row.cells[2] : "") || text.starts_with("_")) &&
                                 !isBlank(text) && !sameText(trimNulls(text), "LABEL");
            const double offset = b > 0 ? b * (T + 2 * cw) : 0;
            const auto ringAndCentre = [&](double base) {
                if (!ellipse) return;
                const double rx = w1 > 0 ? 0.99 * w1 / 2 : 4 * cw;
                out.ellipses.push_back({{X + offset - 0.75 * cw + rx, y + 0.5 * H}, rx, input.ownCallNo});
                if (!text.starts_with("_")) x = base + (widths[0] - measure(text, H)) / 2 - 0.9 * cw;
            };
            // Documentation cells are left without call, line and placement. The coating of the
            // bar line, when there is one, goes before the one read from the size.
            if (input.documentationOnly) {
                ringAndCentre(X + offset);
                out.texts.push_back({text, {x, y}, H, 0, 0, lineCoating.value_or(coating)});
                out.lastText = {x, y};
                continue;
            }
            rc = r <= countOf(input.callNos) ? input.callNos[static_cast<std::size_t>(r - 1)] : rc;
            const int callNo = rc == 0 ? input.ownCallNo : rc;
            if (text == "NOTE" && !textFormat) x += widths[static_cast<std::size_t>(c - 1)] / 2 - 3 * cw;
            if (lineCoating) coating = trimNulls(*lineCoating);
            ringAndCentre(X);
            int first = 0;
            for (int i = 1; i <= countOf(input.callNos); ++i) {
                if (input.callNos[static_cast<std::size_t>(i - 1)] == callNo) {
                    first = input.format == 6 ? linkedOf(i) : i;
                    break;
                }
            }
            // This default, the table's own corner, serves tables of one call. With several calls,
            // take rows of 7, 7 and 9 where 7 is the first line's call and the format is not 6:
            // row 1 keeps the corner, row 2 is recorded at its own height without force, and row 3
            // opens call 9 at the baseline of row 2.
            CalloutPlacement placed{
                .callNo = callNo, .at = {X, Y}, .newPick = newPick, .keepHeading = true, .force = true};
            if (!out.singleCall) {
                const bool opens = (input.format != 6 && r == first) || (input.format == 6 && k > 0 && k == first);
                if (opens && callNo != input.ownCallNo) {
                    placed = {callNo, {X, prevY}, newPick, false, true, -g * P, T};
                } else if (!opens) {
                    placed = {callNo, {X, y}, newPick, false, false, 0, 0};
                }
            }
            out.placements.push_back(placed);
            // Only the first cell's placement counts as a new pick.
            newPick = false;
            out.texts.push_back({text, {x, y}, H, callNo, k, coating});
            out.lastText = {x, y};
            out.lastCallNo = callNo;
        }
        // After the loop this is the last row's line, or 0 when it has none in the list.
        out.lastLinkedLine = k;
        lastY = y;
    }
    return out;
}

} // namespace torvik
