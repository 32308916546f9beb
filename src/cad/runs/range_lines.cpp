/*
 * Turns the pieces of a laid-out range into bar lines for the list. Each piece adds its stock bars
 * and closing bars to a shared working list, tagged with its direction, position and label number.
 * Those lines are then rebuilt on the function line's details, merged where they are the same bar,
 * given their lengths and finished with the grade. Rounding comes before merging, so lengths that
 * round alike can end up in one line. Labels whose line was merged away are reported through
 * `mergedInto`.
 */
#include "cad/runs/range_lines.h"

#include <algorithm>

#include "barlist/functions/generation.h"
#include "barlist/functions/steps/runs.h"
#include "bends/lengths/compute_line.h"
#include "core/lengths/length_rounding.h"
#include "core/lines/dimension_rules.h"
#include "core/lines/function_codes.h"
#include "core/lines/line_kinds.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/sizes/size_text.h"
#include "core/text/text.h"

namespace torvik {
namespace {

constexpr std::string_view spliceNotice = "End splice has been grouped, Adjust Laps as needed.";

int hookDegrees(int kind) {
    return hookAnglesOfCode(kind).first;
}

/// "Plc L-R @12"" and the lap, for the first piece of the line or of the second direction.
std::string placementText(const RangePiece& piece, const RangeDirection& direction, int fromFarSide) {
    const bool vertical = !piece.secondDirection;
    // Reads input 26 as the layout does: 1 turns the verticals round, 2 the horizontals, 3 both.
    const bool far = vertical ? fromFarSide == 1 || fromFarSide == 3 : fromFarSide == 2 || fromFarSide == 3;
    std::string text = vertical ? (far ? "Plc R-L @" : "Plc L-R @") : (far ? "Plc T-B @" : "Plc B-T @");
    text += direction.spacingText;
    // A lap text that starts with 0 stands for no lap and is not shown.
    const bool lapShown = !direction.lapText.empty() && direction.lapText.front() != '0';
    if (direction.lapNeeded && lapShown) text += ",Lap" + direction.lapText;
    return text;
}

// The first vertical piece reads "FVVVRN1 #1" and a later horizontal one may read "HHRN12 #3".
// `horizontalLine` finds the direction by the "HH", so the two must change together.
std::string structureText(const RangePiece& piece, bool firstOfDirection) {
    std::string text;
    if (firstOfDirection) text += piece.secondDirection ? "FH" : "FV";
    text += piece.secondDirection ? "HH" : "VV";
    return text + "RN" + std::to_string(piece.pieceNumber) + " #" + std::to_string(piece.position);
}

/// The bars of one piece: its stock bars, a hooked stock bar, and the bars that close it.
void appendPiece(Generation& work, const RangePiece& piece, const RangeDirection& direction, int labelNo,
                 double divisor) {
    const auto stored = [divisor](double drawn) { return roundHalfEven(drawn * divisor); };
    const BarlineRecord source = work.lineOfSize(piece.size);
    // An index, because adding lines can move the list in memory. Everything from here to the end
    // belongs to this piece.
    const std::size_t first = work.lines.size();
    const HookAngles angles = piece.mixedHooks
                                  ? HookAngles{hookDegrees(piece.otherHookKind), hookDegrees(piece.hookKind)}
                                  : HookAngles{hookDegrees(piece.hookKind), hookDegrees(piece.hookKind)};
    StockRun run{stored(piece.length), stored(piece.stock), stored(piece.lap), stored(piece.startHook),
                 stored(piece.endHook)};
    // The hooked stock bar takes the start hook with it, so the hook is cleared from the run;
    // otherwise the remaining bars would carry it a second time.
    if (piece.endBar > 0) {
        runLineAppend(work, source, {1, stored(piece.endBar + piece.endBarExtension), "", run.hook1, 0, angles});
        run.hook1 = 0;
    }
    const StockSplit split{.fullBars = piece.fullBars,
                           .shortLength = stored(piece.shortLength + piece.shortBarExtension),
                           .overflow = stored(piece.hookAdjustment)};
    appendRuns(work, source, {.run = run, .split = split, .count = 1, .angles = angles}, "", "");
    if (work.lines.size() == first) return;
    const bool firstOfDirection = piece.firstOfLine || piece.firstOfSecondDirection;
    const int fromFarSide = work.input(26);
    for (std::size_t at = first; at < work.lines.size(); ++at) {
        BarlineRecord& line = work.lines[at];
        line.structure = structureText(piece, firstOfDirection && at == first);
        line.k9 = labelNo;
    }
    if (firstOfDirection) work.lines[first].comment = placementText(piece, direction, fromFarSide);
}

/// What a finished range line takes from the function line, and from the line that its piece made.
BarlineRecord rebuilt(const BarlineRecord& made, const BarlineRecord& functionLine, Units units, const Shop& shop) {
    // Starts from an empty record, so a field that is not copied here is lost from the finished
    // line.
    BarlineRecord line;
    line.k9 = made.k9;
    line.qty = made.qty;
    line.szGr = made.szGr;
    line.typ = made.typ;
    line.dim = made.dim;
    line.comment = made.comment;
    line.structure = made.structure;
    line.callNo = functionLine.callNo;
    line.functionGroup = functionLine.functionGroup;
    line.ep = functionLine.ep;
    line.lab = functionLine.lab;
    line.fab = functionLine.fab;
    line.fColumnRelease = functionLine.fColumnRelease;
    line.req = functionLine.req;
    line.times = functionLine.times;
    line.tagLen = units.imperial() ? roundLenIfSet(made.tagLen, units, shop) : made.tagLen;
    // Only straight reinforcing bars are rounded here, and only where the shop asks for 5 mm
    // steps.
    if (lineIsRebar(line, shop) && !lineIsBent(line) && shop.settings.metricRound5mm)
        roundMetricLineLengths(line, units);
    return line;
}

// Leaves out quantity, label number and texts, which may differ between lines that are the same
// bar.
bool sameBar(const BarlineRecord& a, const BarlineRecord& b) {
    return a.tagLen == b.tagLen && a.szGr == b.szGr && a.typ == b.typ && a.dim == b.dim;
}

bool horizontalLine(const BarlineRecord& line) {
    return line.structure.trimmed().find("HH") != std::string::npos;
}

} // namespace

// Keeps the order in which the bars first appear and adds later quantities to the first: 5 and
// then 7 of one bar become 12. Verticals and horizontals stay apart even when the bars are alike.
void rangeLinesArrange(std::vector<BarlineRecord>& lines, std::map<int, int>* mergedInto) {
    if (lines.empty()) return;
    std::vector<BarlineRecord> merged;
    // Each line is compared with every kept one: its direction is read from its text once.
    std::vector<bool> mergedHorizontal;
    for (const BarlineRecord& line : lines) {
        const bool horizontal = horizontalLine(line);
        // The pointer stays good because the list of kept lines grows only when no twin was found.
        BarlineRecord* twin = nullptr;
        for (std::size_t kept = 0; kept < merged.size() && !twin; ++kept)
            if (mergedHorizontal[kept] == horizontal && sameBar(merged[kept], line)) twin = &merged[kept];
        if (!twin) {
            merged.push_back(line);
            mergedHorizontal.push_back(horizontal);
            continue;
        }
        twin->qty += line.qty;
        // The kept line holds on to its own number, and the other run is pointed to it. A run that
        // loses several lines keeps the first entry made for it.
        if (mergedInto && line.k9 > 0 && line.k9 != twin->k9 && twin->k9 > 0) mergedInto->emplace(line.k9, twin->k9);
        // The placement note belongs to the bar that heads its direction.
        if (twin->comment.blank() && !line.comment.blank()) twin->comment = line.comment;
    }
    std::erase_if(merged, [](const BarlineRecord& line) { return line.qty < 1; });
    lines = std::move(merged);
}

// Whatever follows the size number in the function line's field is added to the made lines: with
// "5E" read as size 5, they gain "E". A field that does not begin with its own number, or has
// nothing after it, changes nothing. The result is cut to 12 characters.
void appendRangeGrade(std::vector<BarlineRecord>& lines, const BarlineRecord& functionLine) {
    const std::string field = std::string(functionLine.szGr.raw());
    const std::string size = std::to_string(barSizeNumber(trimNulls(field)));
    if (barSizeNumber(trimNulls(field)) <= 0 || !sameText(safeLeft(field, size.size()), size)) return;
    const std::string suffix = trimNulls(field.substr(size.size()));
    if (isBlank(suffix)) return;
    for (BarlineRecord& line : lines) {
        if (line.szGr.blank() || lineIsNote(line)) continue;
        line.szGr = safeLeft(line.szGr.trimmed() + suffix, 12);
    }
}

std::vector<BarlineRecord> rangeLines(const RangeLayout& layout, const BarlineRecord& functionLine,
                                      const ReleaseRecord& release, Units units, const Shop& shop,
                                      std::map<int, int>* mergedInto) {
    Generation work(functionLine, release, units, shop);
    const double divisor = units.imperial() ? 4.0 : 1.0;
    int labelNo = 0;
    for (const RangeDirection& direction : layout.directions) {
        for (const RangePiece& piece : direction.pieces) {
            // A repeat shares the number of the last piece that was not one: drawn, drawn, repeat
            // gives 1, 2, 2. The count runs on through both directions, and never falls below 1
            // because 0 means no label.
            if (!piece.repeat) ++labelNo;
            appendPiece(work, piece, direction, std::max(labelNo, 1), divisor);
        }
    }
    std::vector<BarlineRecord> lines;
    for (const BarlineRecord& made : work.lines)
        if (made.qty > 0) lines.push_back(rebuilt(made, functionLine, units, shop));
    rangeLinesArrange(lines, mergedInto);
    // Added after merging, so that the notice stays at the head of the list and is not compared
    // with the bars.
    if (!lines.empty() && layout.endSpliceGrouped) {
        BarlineRecord notice;
        notice.code = "C";
        notice.commentExpanded = std::string(spliceNotice);
        notice.callNo = functionLine.callNo;
        notice.functionGroup = functionLine.functionGroup;
        lines.insert(lines.begin(), notice);
    }
    for (BarlineRecord& line : lines)
        if (!lineIsNote(line)) line = computeBarLineLengths(line, units, shop).line;
    // The grade goes on last, so merging and lengths work with the sizes as the pieces made them.
    appendRangeGrade(lines, functionLine);
    return lines;
}

} // namespace torvik
