/*
 * Walks a bar list line by line and puts what it finds to the detailer, and separately works out
 * bent-bar lengths anew. The scan counts the lines of each mark first, because a line is judged by
 * how many others share its mark, and then checks the rebar and Fpad lines in turn. Mark
 * conflicts, the F field tally and function multipliers follow, unless a line check was cancelled.
 * The line checks also settle shipping and callouts, so they work on the live list and must leave
 * the context's pending work as they found it.
 */
#include "barlist/edit/list_scan.h"

#include "barlist/edit/row_leave.h"
#include "barlist/functions/function_group.h"
#include "barlist/marks/mark_conflicts.h"
#include "barlist/marks/next_mark.h"
#include "bends/catalogue/bend_code.h"
#include "bends/catalogue/bend_types.h"
#include "bends/catalogue/right_triangles.h"
#include "bends/lengths/compute_line.h"
#include "core/lengths/conversion.h"
#include "core/lines/f_column.h"
#include "core/lines/function_codes.h"
#include "core/lines/line_kinds.h"

#include <fmt/core.h>

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace torvik {
namespace {

/// In quarter-inches, whatever width the shop allows other bent bars.
constexpr Length widestHoop = 352;

using LinesPerMark = std::unordered_map<std::string, int>;

std::vector<std::string> shapeWarnings(const BarlineRecord& line, Units units, const Shop& shop) {
    std::vector<std::string> warnings;
    const BendCode type(line.typ);
    const Length overall = line.dim[Dim::O];
    // The length is turned into quarter-inches first, so one limit serves metric and imperial
    // lists. A hoop of 352, which is 88 inches, still passes; 353 is warned of.
    if (type.isAnyCase("10 S11 S12 S16") && lenToQuarters(overall, units) > widestHoop)
        warnings.push_back(tooWideText(line, overall, units, shop));
    // Without the test for a tag length above 0, a line whose length is still empty would be
    // warned of for any O at all.
    if (lineIsBent(line) && line.tagLen > 0 && overall > line.tagLen)
        warnings.emplace_back("Overall length (O) is greater than the Tag Length !!");
    // Returning here keeps the warnings gathered so far. The triangles are looked up just for
    // types that the shop knows.
    if (units.estimating() || !lineIsBent(line) || !isKnownBendType(type, shop)) return warnings;
    for (const RightTriangle& triangle : rightTrianglesOfType(type, shop)) {
        // A triangle whose slope is 0 is passed over, as it has not been dimensioned. With a slope
        // of 50 and legs of 40 and 0 the warning is given, once for each such triangle.
        if (line.dim[triangle.slope] > 0 && (line.dim[triangle.first] <= 0 || line.dim[triangle.second] <= 0))
            warnings.emplace_back("Warning: Right Triangle has a zero leg !!");
    }
    return warnings;
}

std::vector<std::string> markWarnings(const BarlineRecord& line, const LinesPerMark& linesPerMark) {
    std::vector<std::string> warnings;
    const std::string mark = line.mark.trimmed();
    if (mark.empty() && lineIsBent(line)) warnings.emplace_back("Bent Line with No Mark!!");
    if (sameText(mark, renamedMark))
        warnings.push_back(fmt::format("{}: Line {} needs Mark to be changed!!", renamedMark, line.line));
    // The counts include the line itself, so a mark is shared from 2 upwards. A mark that is not
    // among the counts is treated as unshared.
    const auto count = linesPerMark.find(mark);
    const bool shared = count != linesPerMark.end() && count->second > 1;
    // A quantity of 0 is accepted on a bent line when another line carries the same mark, so two
    // lines of one mark with quantities 0 and 12 raise nothing.
    if (!mark.empty() && !shared && lineIsBent(line) && line.qty == 0)
        warnings.push_back("Mark " + mark + " with quantity = 0 does Not Have a Matching Line !!");
    return warnings;
}

/// False when the detailer cancels.
bool errorAndAdjustmentCheck(LineNo number, const LinesPerMark& linesPerMark, EditContext& context) {
    Prompter& prompter = context.prompter;
    // The question is put just for a mismatch, and Cancel here is the one answer that ends the
    // whole scan. Going on leaves the mark as it is.
    if (!markMatchesSize(context.list[number], context.units(), context.shop) &&
        prompter.ask({"", fmt::format("WARNING: Mark does Not Match the Size on Line {}!!", number), Icon::Warning,
                      Buttons::OkCancel}) == Answer::Cancel)
        return false;
    checkBarLine(context.list[number], number, true, context.units(), context.shop, context.checkSwitches, prompter);

    // Copied after checkBarLine and before the shipping step, so the warnings below speak of the
    // line as it stood at this point, whatever the calls in between do to the list.
    const BarlineRecord line = context.list[number];
    // A cut length of 0 is one not given, and is not compared.
    if (!lineIsBent(line) && line.cutLen >= 1 && line.cutLen != line.tagLen)
        warnOfLine(number, "Straight bar line with Cutlength not equal to the Taglength!!", prompter);
    // A bar shipped straight or split holds the other lines of its mark to it, and its callouts are drawn again, as on
    // leaving the line; what an edit not yet left owes the drawing waits for that leave.
    const PendingLineWork owed = std::exchange(context.pending, {});
    shipArcBarHoldingItsMark(number, fmt::format("LINE {} -- ", number), false, context);
    redoCalloutsOnLeaving(number, context);
    // Overwrites whatever the two calls above left pending. Without this, the work that was set
    // aside for the unfinished edit would be lost.
    context.pending = owed;
    for (const std::string& warning : markWarnings(line, linesPerMark)) warnOfLine(number, warning, prompter);
    for (const std::string& warning : shapeWarnings(line, context.units(), context.shop))
        warnOfLine(number, warning, prompter);
    return true;
}

bool checkEveryLine(EditContext& context) {
    LinesPerMark linesPerMark;
    // A pass of its own, since a mark's count must include lines further down before the first
    // line is judged. Every line counts here, also those that are not checked below.
    for (const BarlineRecord& line : context.list.lines()) ++linesPerMark[line.mark.trimmed()];
    for (const BarlineRecord& line : context.list.lines()) {
        const bool checked = lineIsRebar(line, context.shop) || functionCodeOf(line) == FunctionCode::Fpad;
        if (checked && !errorAndAdjustmentCheck(line.line, linesPerMark, context)) return false;
    }
    return true;
}

void reportMarkedFFields(const BarList& list, const Shop& shop, Prompter& prompter) {
    int marked = 0;
    int unmarked = 0;
    // The conditional picks one of the two counters itself, and the increment applies to that one.
    // Lines that are not active are counted in neither.
    for (const BarlineRecord& line : list.lines())
        if (lineIsActive(line, shop)) ++(lineRelOrFIsEmpty(line, shop) ? unmarked : marked);
    if (marked == 0) return;
    const std::string text =
        fmt::format("File Scan has found F fields marked with characters\n\n\n"
                    "Valid (production) barlines with F field MARKED with characters         = {}\n\n"
                    "Valid (production) barlines with F field NOT MARKED with characters = {}\n\n",
                    marked, unmarked);
    prompter.tell({relFieldPrompt("File Scan F field results", shop), relFieldPrompt(text, shop)});
}

/// A multiplier typed into a function line after its bars were generated has not reached them.
void checkFunctionMultipliers(const BarList& list, Prompter& prompter) {
    for (const BarlineRecord& head : list.lines()) {
        // A multiplier of 0 or 1 asks nothing of the bars, so such a function line is skipped
        // before its group is looked up.
        if ((head.times <= 1 && head.req <= 1) || !lineIsPlainFunction(head)) continue;
        const auto group = functionGroupPtrsIdentify(list.lines(), head.line);
        if (!group) continue;
        const auto bars = list.range(head.line + 1, group->last);
        // Times and required are judged apart, and notes are passed over. With times 3 on the
        // function line, a bar with times 1 is reported, while one with 2 is not, as any value
        // from 2 up counts as having been multiplied.
        const auto missed = std::ranges::find_if(bars, [&head](const BarlineRecord& bar) {
            return !lineIsNote(bar) && ((head.times > 1 && bar.times < 2) || (head.req > 1 && bar.req < 2));
        });
        // One message per function is enough: it names the first bar that was missed and the range
        // of lines to look through.
        if (missed == bars.end()) continue;
        prompter.tell({fmt::format("File Scan warning - please check lines {} thru {}", head.line, group->last),
                       fmt::format("File Scan has found a Function Code on line {} with \n\n"
                                   "a Required or Times value greater than 1, but\n\n"
                                   "line(s) derived from this function (e.g. line {})\n\n"
                                   "have a Required or Times value equal to 1\n\n",
                                   head.line, missed->line),
                       Icon::Warning});
    }
}

/// The scan warns of empty tag lengths whatever the detailer has said about them, before it or during it.
class ZeroTagLengthWarningOn {
public:
    explicit ZeroTagLengthWarningOn(CheckSwitches& switches)
        : switches_(switches), wasOff_(std::exchange(switches.noZeroTagLenCheck, false)) {}
    // A copy would put the switch back a second time, possibly after someone else had changed it.
    ZeroTagLengthWarningOn(const ZeroTagLengthWarningOn&) = delete;
    ZeroTagLengthWarningOn& operator=(const ZeroTagLengthWarningOn&) = delete;
    ~ZeroTagLengthWarningOn() { switches_.noZeroTagLenCheck = wasOff_; }

private:
    // Held by reference, so the switches must outlive this object.
    CheckSwitches& switches_;
    bool wasOff_;
};

} // namespace

bool scanBarList(EditContext& context) {
    // Must come before the guard, which saves the switch as it finds it here and restores that
    // value at the end.
    context.checkSwitches.follow(context.shop.settings);
    // The guard needs a name: an unnamed temporary would restore the switch at the end of this
    // statement, before any line was checked.
    const ZeroTagLengthWarningOn warning(context.checkSwitches);
    // A cancel skips the checks of the list as a whole, but does not take back what was already
    // adjusted on earlier lines.
    if (!checkEveryLine(context)) return false;
    BarList& list = context.list;
    markConflictScan(list.linesToChange(), 1, list.size(), true, context.units(), context.prompter);
    reportMarkedFFields(list, context.shop, context.prompter);
    checkFunctionMultipliers(list, context.prompter);
    return true;
}

RecomputeCounts recomputeBentLines(EditContext& context) {
    RecomputeCounts counts;
    for (BarlineRecord& line : context.list.linesToChange()) {
        if (!lineIsBent(line) || !isKnownBendType(line.typ, context.shop)) continue;
        ++counts.bentLines;
        // A line counts once here even when both lengths were typed, and it is worked out again
        // all the same.
        if (line.tagLenEntered || line.cutLenEntered) ++counts.lengthEnteredLines;
        // Lengths that were not typed are set to 0 on a copy, so that old results do not go into
        // the new calculation as if they were given. With a typed tag length and a computed cut
        // length, the tag length stays and the cut length goes in as 0.
        BarlineRecord cleared = line;
        if (!line.tagLenEntered) cleared.tagLen = 0;
        if (!line.cutLenEntered) cleared.cutLen = 0;
        line = computeBarLine(cleared, context.units(), context.shop, context.prompter).line;
    }
    return counts;
}

} // namespace torvik
