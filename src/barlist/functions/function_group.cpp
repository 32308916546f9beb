#include "barlist/functions/function_group.h"

#include <algorithm>

#include "barlist/functions/compute.h"
#include "barlist/functions/marks/auto_marks.h"
#include "barlist/functions/panels/diagonal_bars.h"
#include "barlist/list/bar_list.h"
#include "barlist/list/call_numbers.h"
#include "core/error.h"
#include "core/lines/function_codes.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_lists.h"
#include "core/numbers/rounding.h"

namespace torvik {
namespace {

/// The bars of the other codes are straight, or come with their marks, or are left for the detailer to mark.
bool marksItsBars(FunctionCode code) {
    using enum FunctionCode;
    constexpr FunctionCode marking[] = {Line, Grid, Grix, Vary, Dnut, Circ, Radi, Rti, Rtis, Cti, Ctis, Cmuv, Elli};
    return fcnIndexIsElement(code) || std::ranges::find(marking, code) != std::end(marking);
}

/// The last of the lines generated from the function line at `line`; that line itself when there are none.
LineNo lastGeneratedLine(std::span<const BarlineRecord> lines, LineNo line) {
    const int group = lines[line - 1].functionGroup;
    while (group > 0 && line < countOf(lines) && lines[line].functionGroup == group &&
           !lineIsPlainFunction(lines[line]))
        ++line;
    return line;
}

std::int16_t newFunctionGroup(const BarList& list) {
    const int group = highestFunctionGroup(list.lines()) + 1;
    if (!fitsInt16(group)) throw Error("Function line", "this bar list has used up its function-group numbers");
    return narrowToInt16(group);
}

/// A SPRL line takes the number of spirals from its quantity, which it then gives up like any function line. Unless a
/// new one is typed, it is read back from the lines made last time; the first time it is 1.
int spiralCount(const BarList& list, LineNo line, const ReleaseRecord& release, Units units, const Shop& shop) {
    const LineNo last = lastGeneratedLine(list.lines(), line);
    BarlineRecord one = list[line];
    one.qty = 1;
    const std::vector<BarlineRecord> pieces = fcnLineCompute(one, release, units, shop).lines;
    if (last == line || functionCodeOf(one) != FunctionCode::Sprl || pieces.empty()) return 1;
    return std::max(list[last].qty / pieces.back().qty, 1);
}

/// As fcnLineCompute(), with what only the list and the detailer can tell.
GeneratedLines computeInList(const BarList& list, LineNo line, BarlineRecord answered, const ReleaseRecord& release,
                             Units units, const Shop& shop, Prompter& prompter) {
    const FunctionCode code = functionCodeOf(answered);
    if (code == FunctionCode::Sprl && answered.qty == 0) answered.qty = spiralCount(list, line, release, units, shop);
    GeneratedLines made = fcnLineCompute(answered, release, units, shop);
    if (code != FunctionCode::Panl || units.estimating() || !made.refusal.empty()) return made;
    return fcnLineCompute(answered, release, units, shop, panlDiagonalBarsAsk(answered, prompter));
}

} // namespace

bool hasRoomForMoreLines(const BarList& list, std::int64_t added) {
    return list.size() + added <= maxBarLines;
}

void refuseFunctionLines(std::string_view code, std::string_view refusal, Prompter& prompter) {
    prompter.playErrorSound();
    prompter.tell({"Detailing Function: " + std::string(code), std::string(refusal), Icon::Warning});
}

std::optional<FunctionGroup> functionGroupPtrsIdentify(std::span<const BarlineRecord> lines, LineNo line) {
    if (line < 1 || line > countOf(lines) || lines[line - 1].functionGroup <= 0) return std::nullopt;
    const int group = lines[line - 1].functionGroup;
    while (line > 1 && !lineIsPlainFunction(lines[line - 1]) && lines[line - 2].functionGroup == group) --line;
    return FunctionGroup{line, lastGeneratedLine(lines, line)};
}

std::optional<FunctionGroup> functionLineRegenerate(BarList& list, LineNo line, const BarlineRecord& answered,
                                                    const ReleaseRecord& release, Units units, const Shop& shop,
                                                    Prompter& prompter) {
    GeneratedLines made = computeInList(list, line, answered, release, units, shop, prompter);
    // An estimate keeps the function line alone, with the weight of its bars.
    if (units.estimating()) made.lines.clear();
    const LineNo oldLast = lastGeneratedLine(list.lines(), line);
    if (!hasRoomForMoreLines(list, countOf(made.lines) - (oldLast - line))) made.refusal = noRoomForMoreLines;
    if (!made.refusal.empty()) {
        refuseFunctionLines(answered.code.trimmed(), made.refusal, prompter);
        return std::nullopt;
    }
    if (made.beep) prompter.play(Sound::Beep);
    for (const Message& warning : made.warnings) prompter.tell(warning);

    BarlineRecord& head = made.functionLine;
    head.line = line;
    if (head.callNo == 0) head.callNo = callNoAfter(callNoHigh(list));
    head.functionGroup = oldLast > line ? list[line].functionGroup : newFunctionGroup(list);
    const auto oldLines = list.range(line + 1, oldLast);
    const std::vector<BarlineRecord> prior(oldLines.begin(), oldLines.end());
    list.replaceRange(line, oldLast, {head});

    if (marksItsBars(functionCodeOf(head)))
        fcnLinesAutoMark(made.lines, {list.lines(), line, prior}, release, units, shop, prompter);
    renumberConflictingMarks(made.lines, list.lines(), units);
    for (BarlineRecord& generated : made.lines) {
        generated.callNo = head.callNo;
        generated.functionGroup = head.functionGroup;
        generated.calloutOnDrawing = head.calloutOnDrawing;
    }
    const FunctionGroup group{line, line + countOf(made.lines)};
    list.insertLines(line + 1, std::move(made.lines));
    return group;
}

} // namespace torvik
