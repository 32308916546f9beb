#include <algorithm>
#include <array>
#include <stdexcept>

#include "barlist/list/call_numbers.h"
#include "barlist/list/cell_text.h"
#include "barlist/list/release_contents.h"
#include "cad/adapter/drafting.h"
#include "cad/adapter/picks.h"
#include "cad/adapter/tags.h"
#include "cad/bardraw/bar_drawing.h"
#include "cad/callout/callout_file.h"
#include "cad/callout/callout_inserter.h"
#include "cad/callout/callout_text.h"
#include "cad/calls/call_index.h"
#include "cad/calls/call_selection.h"
#include "cad/calls/tentative_changes.h"
#include "cad/release/release_drawing_link.h"

#include "cad/session/drawing_session.h"
#include "cad/session/drawing_settings.h"
#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/lengths/conversion.h"
#include "core/lengths/length_text.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_lists.h"
#include "core/materials/material_lookup.h"
#include "core/numbers/number_text.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/sizes/stock_and_lap.h"
#include "core/text/text.h"
#include "core/workstation.h"

// Making a callout: its choices, the clicks that pick its lines, its file and its drawing.
namespace torvik {
namespace {

std::string calloutFilePath(const Shop& shop) {
    return shop.settings.cadSystemFolder + "callout.TXT";
}

/// Whether any line after the first of the range carries a function code, which a callout refuses.
std::optional<std::string> functionLineFault(const BarList& list, LineRange range) {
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
    if (range.first >= range.last) return bars;
    for (LineNo i = std::max(range.first, 1); i <= std::min(range.last, list.size()); ++i) {
        const CallRecord* call = companions.findCall(list[i].callNo);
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

std::vector<LapRow> lapRows(const BarList& list, Units units, const Shop& shop) {
    std::array<bool, 101> sizes{};
    for (const BarlineRecord& line : list.lines()) {
        if (!materialIsRebar(line.szGr.raw(), units, shop)) continue;
        const int size = barSizeNumber(line.szGr.raw());
        if (size >= 1 && size <= 100) sizes[static_cast<std::size_t>(size)] = true;
    }
    std::vector<LapRow> rows;
    for (int size = 1; size <= 100; ++size) {
        if (!sizes[static_cast<std::size_t>(size)]) continue;
        BarlineRecord line;
        line.szGr = std::to_string(size);
        const Length lap = sizeTablePair(line, units, shop).lap;
        rows.push_back({calloutSizeText(std::to_string(size), units, shop),
                        trimNulls(lenTextShortInches(lap, units, shop)) + lenUnitSuffix(units)});
    }
    return rows;
}

} // namespace

bool ReleaseDrawingLink::chooseCalloutOptions(LineRange& range, Prompter::CommandTyping& typing) {
    const Shop& shop = workstation_.shop;
    Prompter& prompter = workstation_.prompter;
    BarList& list = contents_.list;
    CalloutChoices& c = choices_;
    c.lenImperial = contents_.units().imperial();
    unitsSetFor_ = releaseKey();
    c.cancelled = false;
    scheduleBreakRows_ = 0;
    if (c.format == 8 || c.format == 11) c.format = 0;
    c.format8Allowed = false;
    const int condensed = shop.cad.condensedFormatLines == 0 ? 10 : shop.cad.condensedFormatLines;
    if (list.has(range.first) && list[range.first].code.trimmed() == "RANG" && range.last - range.first >= condensed) {
        c.format8Allowed = true;
        c.format = 8;
    }
    const bool placementNotes = shop.variants.customerStylePlacementNotes;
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
        if (call && call->calloutFormat >= 1 && call->calloutFormat <= 10) {
            takeCalloutChoices(c, *call);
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
    const bool large = !(n <= 20 && (n <= 10 || n <= list.size() / 2));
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
        scheduleBreakRows_ = rows >= 5 ? rows : 0;
    }
    return !c.cancelled;
}

void ReleaseDrawingLink::makeCallout(LineRange preset) {
    if (!chooseCallout_) throw std::logic_error("a callout was asked for before its Callout Choices dialog was given");
    Drawing& drawn = drawing();
    if (preset.first > 0) return runCallout(preset);
    const Answer answer = workstation_.prompter.ask(
        {"Torvik Callout Lines",
         "\nYou can TYPE the Starting and Ending Line Numbers\n--OR--  You can CLICK on Start line - CLICK on End "
         "line\n\nDo you want to CLICK the line numbers?\n",
         Icon::Question,
         Buttons::YesNoCancel,
         {},
         Asked::Always});
    (void)drawn;
    if (answer == Answer::Cancel) return;
    if (answer == Answer::Yes) {
        calloutClicks_ = LineRange{};
        remindOfCalloutClicks(++calloutClickWait_);
        return;
    }
    runCallout({});
}

/// Every 10 seconds of waiting for the lines, the user may give up.
void ReleaseDrawingLink::remindOfCalloutClicks(int wait) {
    if (!after_) return;
    after_(10, [this, wait] {
        if (!calloutClicks_ || calloutClickWait_ != wait) return;
        const bool first = calloutClicks_->first == 0;
        const Answer answer = workstation_.prompter.ask(
            {"Torvik Call", first ? "Waiting for you to click starting line" : "Waiting for you to click ending line",
             Icon::None, Buttons::OkCancel});
        if (!calloutClicks_ || calloutClickWait_ != wait) return;
        if (answer == Answer::Cancel) return calloutClicks_.reset();
        remindOfCalloutClicks(wait);
    });
}

bool ReleaseDrawingLink::takeCalloutClick(LineNo line) {
    if (!calloutClicks_) return false;
    if (calloutClicks_->first == 0) {
        calloutClicks_->first = line;
        return true;
    }
    const LineRange range{calloutClicks_->first, line};
    calloutClicks_.reset();
    runCallout(range);
    return true;
}

void ReleaseDrawingLink::runCallout(LineRange range) {
    const Shop& shop = workstation_.shop;
    Prompter& prompter = workstation_.prompter;
    BarList& list = contents_.list;
    CalloutChoices& c = choices_;
    // A callout that a warning or a refusal cancels takes with it what was typed for its point: that goes nowhere.
    Prompter::CommandTyping typing(prompter);
    if (range.first > 0) {
        c.startLine = range.first;
        c.endLine = range.last;
    }
    if (!chooseCalloutOptions(range, typing)) return;
    range.first = std::max(range.first, 1);
    range.last = std::min(range.last, list.size());
    if (range.first > range.last) return;

    const auto resetAfterSchedule = [&] {
        if (c.format != 2 && c.format != 9) return;
        c.startLine = c.endLine = 0;
        c.format = 0;
        setUpCalloutFormat(c, 6, shop.cad);
    };
    if (c.format == 9) {
        const int group = list[range.first].varyGroup;
        const bool valid =
            group != 0 && std::ranges::all_of(list.range(range.first, range.last),
                                              [group](const BarlineRecord& l) { return l.varyGroup == group; });
        if (!valid) {
            c.format = 0;
            setUpCalloutFormat(c, 6, shop.cad);
            typing.giveUp();
            prompter.tell({"Vary Group Callout not suitable!", "Warning: This is not a valid varygroup. Must Cancel",
                           Icon::Warning});
            return;
        }
    }
    CallIndex& calls = callIndex();
    Drafting drafting{drawing(), calls, shop.cad, prompter};
    // What the callout replaces is erased, and its lines numbered, for its file and for what follows the cursor; it
    // all comes back unless the callout is placed.
    TentativeChanges changes(drafting.drawing, contents_);
    if (!c.documentationOnly) {
        int count = 0;
        int previous = 0;
        for (const BarlineRecord& line : list.range(range.first, range.last)) {
            if (line.callNo == 0 || line.callNo == previous) continue;
            previous = line.callNo;
            if (count >= 0 && ++count > 10) {
                const Answer answer = prompter.ask(
                    {"Callout Has Many Different Call Numbers!",
                     "Warning: There are More than 10 different callout numbers in this callout", Icon::Warning,
                     Buttons::OkCancel, Answer::Cancel, Asked::OnData, droppedAt(Answer::Cancel, Buttons::OkCancel)});
                if (answer == Answer::Cancel) {
                    c.cancelled = true;
                    typing.giveUp();
                    return;
                }
                count = -999;
            }
        }
        // A bar drawn to scale as a line's callout gives its place to the text whole: the bar goes with its label,
        // rather than the bar alone.
        for (LineNo i = range.first; i <= range.last; ++i) {
            const CallRecord* call = contents_.companions.findCall(list[i].callNo);
            if (call && call->calloutFormat == drawnBarFormat)
                eraseCallouts(drafting, {i, i}, false, false, true, false);
        }
        eraseCallouts(drafting, range, true, false, true, false);
        for (LineNo i = range.first; i <= range.last; ++i) {
            if (list[i].callNo <= 0) list[i].callNo = callNoAfter(callNoHigh(list));
        }
        // A group runs to the next function line, and never past the end of the range.
        for (LineNo i = range.first; i <= range.last; ++i) {
            for (LineNo j = i + 1; j <= range.last && !lineIsPlainFunction(list[j]); ++j)
                list[j].callNo = list[i].callNo;
            while (i + 1 <= range.last && !lineIsPlainFunction(list[i + 1])) ++i;
        }
        for (LineNo i = range.first; i <= range.last; ++i) {
            contents_.companions.call(list[i].callNo).calloutFormat = static_cast<std::int16_t>(c.format);
        }
    }

    CalloutSource source = calloutSource();
    source.typing = &typing;
    const std::optional<CalloutFile> file = writeCalloutFile(c, source);
    if (!file) {
        typing.giveUp();
        return resetAfterSchedule();
    }
    holdSchedulePick(file->pickedLines);
    workstation_.disk.replace(calloutFilePath(shop), file->text());
    if (shop.cad.cadStatusNotices) {
        const int firstCall = file->rows.empty() ? 0 : file->rows.front().callNo;
        prompter.showTimedMessage(c.format == 2 ? "Bend Schedule" : "Create Call #" + signedNumberText(firstCall), 0.3);
    }
    {
        // Aside from the pick to the end of the zoom: coming back in between, the screen would flash up over the
        // drawing and send it back beside the screen before the callout is placed.
        const ScreenAside aside(*this);
        CalloutInsertion insertion{.drafting = drafting,
                                   .companions = contents_.companions,
                                   .list = list,
                                   .choices = c,
                                   .shop = shop,
                                   .units = contents_.units(),
                                   .scheduleBreakRows = scheduleBreakRows_,
                                   .lastRotation = &lastCalloutRotation_};
        const std::optional<Point> at = cadPickPoint(drafting.drawing, "", {}, calloutGhost(insertion, *file));
        if (!at) return;
        changes.keep();
        if (c.format == 2 && shop.cad.bendScheduleReminder) {
            contents_.bentMarksChanged = false;
            if (DrawingSettings* settings = drawingSettings_ ? drawingSettings_() : nullptr) {
                settings->bendScheduleNote() = "Bend Schedule has been done";
                putDwgSettings(contents_.release.releaseNumber.trimmed(), *settings, shop.settings, workstation_.disk);
            }
        }
        std::vector<LapRow> laps;
        if (c.format == 2) {
            const char preference = shop.cad.lapSchedule;
            bool wanted = preference == 'Y';
            if (preference != 'Y' && preference != 'N') {
                wanted = prompter.askYes({"Lap Schedule",
                                          "Would you like to include a Lap Schedule?\n\nLap Schedule values will be "
                                          "the same as your currently active lap settings.\n\nPlease review the laps "
                                          "for validity after the Lap Schedule is drawn.\n",
                                          Icon::Question, Buttons::YesNo, Answer::No, Asked::Always});
            }
            if (wanted) laps = lapRows(list, contents_.units(), shop);
        }
        insertion.at = *at;
        insertion.laps = std::move(laps);
        const InsertedCallout inserted = insertTextCallout(insertion, *file);
        workstation_.disk.remove(calloutFilePath(shop));
        contents_.edited = true;
        // The zoomed callout stays in view, with the screen aside, for the shop's pause.
        if (after_ && !shop.cad.noZoomToCallouts && !inserted.extents.empty()) {
            standAside();
            after_(shop.cad.calloutZoomSeconds, [this] { comeBack(); });
        }
    }
    resetAfterSchedule();
}

CalloutSource ReleaseDrawingLink::calloutSource() {
    CalloutSource source{contents_.list, contents_.release, contents_.units(), workstation_.shop,
                         workstation_.prompter};
    source.lengthModeOther = lengthModeOther_;
    source.pickLinesInDrawing = [this]() -> std::optional<std::vector<LineNo>> {
        const ScreenAside aside(*this);
        return onScreenSelectCalloutBarLines(drawing(), callIndex(), contents_.list);
    };
    return source;
}

} // namespace torvik
