/*
 * Settles the choices and the lines of a callout before anything is erased or drawn.
 * chooseCalloutOptions builds choices_ in layers, from what the last callout left, through the
 * shop's defaults, to the stored record of the first line's call, and then hands them to the
 * dialog. Afterwards it refuses misplaced function lines, warns before existing callouts are
 * changed and offers to split a long schedule. The range goes back through its reference and the
 * split size through scheduleBreakRows_.
 */
#include <algorithm>

#include "barlist/list/release_contents.h"
#include "cad/callout/callout_choices.h"
#include "cad/release/release_drawing_link.h"
#include "core/doors/prompter.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_lists.h"
#include "core/numbers/number_text.h"
#include "core/shop.h"
#include "core/workstation.h"

// A callout's choices: what the dialog offers, and the checks and questions on what the detailer chose.
namespace torvik {
namespace {

/// Whether any line after the first of the range carries a function code, which a callout refuses.
std::optional<std::string> functionLineFault(const BarList& list, LineRange range) {
    // Starts after the first line, the one place where a function line is allowed: for a range of
    // 3 to 8 it looks at 4 to 8.
    for (LineNo i = range.first + 1; i <= range.last && i <= list.size(); ++i) {
        if (!lineIsPlainFunction(list[i])) continue;
        return list.has(range.first) && lineIsPlainFunction(list[range.first])
                   ? "There can be Only ONE Function Code Line in a callout!"
                   : "The Function Code Line must be the FIRST Line of the Callout";
    }
    return std::nullopt;
}

/// The lines of the range whose bar is drawn to scale as a callout of its own. A callout of more lines than the bar's
/// erases it with the rest; one of the bar's line alone takes its place as asked.
std::vector<LineNo> drawnBarsAmong(const BarList& list, LineRange range, const DrawingCompanions& companions) {
    std::vector<LineNo> bars;
    // A single line gives an empty result, so making a callout of just the bar's own line raises
    // no question about it.
    if (range.first >= range.last) return bars;
    for (LineNo i = std::max(range.first, 1); i <= std::min(range.last, list.size()); ++i) {
        const CallRecord* call = companions.findCall(list[i].callNo);
        // The stored format alone is not enough: the line must also be marked as on the drawing,
        // or there is no bar to lose.
        if (call && call->calloutFormat == drawnBarFormat && list[i].calloutOnDrawing) bars.push_back(i);
    }
    return bars;
}

/// What the callout warning adds for the bars that it would erase.
std::string drawnBarsGoing(const std::vector<LineNo>& bars) {
    if (bars.empty()) return "";
    std::string lines;
    for (const LineNo line : bars) lines += (lines.empty() ? "" : ",") + signedNumberText(line);
    return bars.size() == 1 ? "The bar drawn for line" + lines + " goes from the drawing, with its label.\n\n\n"
                            : "The bars drawn for lines" + lines + " go from the drawing, with their labels.\n\n\n";
}

} // namespace

// False means cancelled, by the dialog or by a later check. choices_ and the range have been
// changed even then, so the caller has to stop there.
bool ReleaseDrawingLink::chooseCalloutOptions(LineRange& range, Prompter::CommandTyping& typing) {
    const Shop& shop = workstation_.shop;
    Prompter& prompter = workstation_.prompter;
    BarList& list = contents_.list;
    CalloutChoices& c = choices_;
    c.lenImperial = contents_.units().imperial();
    // redrawCall compares this key and leaves lenImperial alone while the release is the same, so
    // the units settled here also hold for redraws.
    unitsSetFor_ = releaseKey();
    c.cancelled = false;
    scheduleBreakRows_ = 0;
    // These two are not carried over from the last callout; format 8 has to pass the test below
    // again each time.
    if (c.format == 8 || c.format == 11) c.format = 0;
    c.format8Allowed = false;
    const int condensed = shop.cad.condensedFormatLines == 0 ? 10 : shop.cad.condensedFormatLines;
    // The test is on last minus first, so the default of 10 takes eleven lines: 1 to 11 qualifies,
    // 1 to 10 does not.
    if (list.has(range.first) && list[range.first].code.trimmed() == "RANG" && range.last - range.first >= condensed) {
        c.format8Allowed = true;
        c.format = 8;
    }
    const bool placementNotes = shop.variants.customerStylePlacementNotes;
    // Comes after the condensed test on purpose of order: it overrides a format 8 chosen there.
    if (placementNotes) {
        c.format = 5;
        c.heading = "PLACEMENT NOTES";
        c.includeBentBars = c.includeStraightBars = c.includeNotes = c.includeCommentLines = true;
        c.includeMarkLines = c.includeTimesField = c.drawBoxes = c.documentationOnly = true;
        c.includeWeight = c.includeTimesInQty = c.sortLines = false;
    } else if (c.format == 0) {
        setUpCalloutFormat(c, 6, shop.cad);
        c.heading.clear();
    }
    bool fromRecord = false;
    if (list.has(range.first)) {
        const CallRecord* call = contents_.companions.findCall(list[range.first].callNo);
        // A line that already has a callout brings back its own choices over the defaults above;
        // with a format outside 1 to 10 the defaults stand.
        if (call && call->calloutFormat >= 1 && call->calloutFormat <= 10) {
            takeCalloutChoices(c, *call);
            // The first line already has a callout, and runCallout replaces existing callouts only
            // when this is off.
            if (placementNotes) c.documentationOnly = false;
            fromRecord = true;
        }
    }
    // The grid's new row at the end of the list is always empty: what is offered ends at the last line that holds
    // something.
    const LineNo lastHeld = std::max(1, lastUsedBarLine(list.lines(), contents_.units()));
    const auto held = [&](LineNo line) { return line >= 1 && line <= lastHeld; };
    if (!(c.startLine >= 1 && c.endLine <= lastHeld && c.startLine <= c.endLine)) {
        c.startLine = held(range.first) ? range.first : c.format == 2 ? 1 : lastHeld;
        c.endLine = held(range.last) ? range.last : lastHeld;
    }
    c.lineCount = lastHeld;
    c.fabValue.clear();
    if (c.format == 6 && !fromRecord && shop.cad.calloutIncludeTimes) c.includeTimesField = true;

    chooseCallout_(c);
    // What the dialog left replaces the range passed in. It is not yet clamped to the list, so the
    // checks below bound it themselves.
    range = {c.startLine, c.endLine};
    if (c.cancelled) return false;

    if (!c.documentationOnly && !shop.cad.noExistingCalloutWarning) {
        if (const auto fault = functionLineFault(list, range)) {
            typing.giveUp();
            prompter.playErrorSound();
            prompter.tell({"Create Callout - Invalid Callout", *fault, Icon::Warning});
            c.cancelled = true;
            return false;
        }
    }
    const int n = range.last - range.first + 1;
    // A small callout replaces the texts of its lines unasked, since they come back in it; a bar drawn to scale does
    // not come back, so a callout that would erase one asks whatever its size.
    const std::vector<LineNo> bars = drawnBarsAmong(list, range, contents_.companions);
    // Up to 10 lines is small and over 20 is large. In between, half the list decides: 15 lines
    // are small in a list of 40 but large in one of 24.
    const bool large = !(n <= 20 && (n <= 10 || n <= list.size() / 2));
    // Once the detailer has turned the warnings off, even a bar drawn to scale is erased unasked.
    if (!c.documentationOnly && !nonDocWarningsOff_ && (large || !bars.empty())) {
        const auto drawn = !bars.empty() ||
                           std::ranges::any_of(list.range(std::max(range.first, 1), std::min(range.last, list.size())),
                                               [](const BarlineRecord& line) -> bool { return line.calloutOnDrawing; });
        if (drawn) {
            const Answer answer = prompter.ask(
                {"Cad Callout Warning",
                 "The callout you are about to perform for lines" + signedNumberText(range.first) + " thru" +
                     signedNumberText(range.last) +
                     "\n\nis not Documentation Only, and already there are\n\ncallouts in your drawing for some of "
                     "these lines.\n\n\n" +
                     drawnBarsGoing(bars) +
                     "If you proceed, you will change the existing callouts!\n\n\nYes = Proceed to "
                     "change the existing callouts (careful).\n\nNo = Proceed, but change this callout to "
                     "Documentation Only.\n\nCancel = Cancel this callout.\n\n",
                 Icon::Warning, Buttons::YesNoCancel, Answer::Cancel, Asked::OnData,
                 droppedAt(Answer::Cancel, Buttons::YesNoCancel)});
            if (answer == Answer::Cancel) {
                c.cancelled = true;
                typing.giveUp();
            }
            if (answer == Answer::No) c.documentationOnly = true;
            // Follows Yes and Cancel alike, but not No. The flag is set before asking, so the
            // question is not repeated with the next warning.
            if (answer != Answer::No && !nonDocWarningAsked_) {
                nonDocWarningAsked_ = true;
                nonDocWarningsOff_ = prompter.askYes(
                    {"Non-Documentation Callouts warning - Quit showing?",
                     "For the duration of this Torvik session (until you exit Torvik):\n\nDo you want to end the "
                     "warnings about Non-Documentation Callouts?",
                     Icon::Question, Buttons::YesNo, Answer::No});
            }
        }
    }
    if (!c.cancelled && c.documentationOnly && c.drawBoxes && n > 20) {
        const std::string about =
            c.selectBendSchedLinesOnDwg
                ? "The callout you are about to perform May Have a large number of Lines\n\n\nInstead of one large "
                  "Schedule, you can split this callout into 2 or more smaller Schedules\n\n\n"
                : "The callout you are about to perform is for Lines" + signedNumberText(range.first) + " thru" +
                      signedNumberText(range.last) + "\n\n\nInstead of one large Schedule with " + std::to_string(n) +
                      " Lines, you can split this callout into 2 or more smaller Schedules\n\n\n";
        const std::string answer = prompter.inputOrEmpty(
            {"Break Large Schedule into smaller Schedules?",
             "\n\n" + about +
                 "To split this Schedule into smaller Schedules:\n\nEnter below the maximum number of\nRows you want "
                 "in each Schedule, example: 20\n\n\n",
             ""});
        const int rows = static_cast<int>(leadingNumber(answer));
        // Below 5 rows there is no split: an answer of 20 allows 20 rows to a schedule, while 4
        // gives 0 and leaves it whole.
        scheduleBreakRows_ = rows >= 5 ? rows : 0;
    }
    return !c.cancelled;
}

} // namespace torvik
