/*
 * Carries a callout from the choice of its lines to its place in the drawing. makeCallout takes a
 * given range, two clicks or the dialog's lines, and runCallout does the rest: options, erasing
 * and numbering, text file, pick, insert. The file is built after the numbering because its rows
 * carry call numbers, and the erasing and numbering are kept only once a point is picked.
 * calloutClicks_ holds a pick in progress, while choices_ carries over between callouts.
 */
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

// Making a callout: the clicks that pick its lines, its file and its drawing.
namespace torvik {
namespace {

std::string calloutFilePath(const Shop& shop) {
    return shop.settings.cadSystemFolder + "callout.TXT";
}

// One row for each rebar size found in the whole list, in ascending order: lines of sizes 5, 4 and
// 5 give a row for 4 and then one for 5.
std::vector<LapRow> lapRows(const BarList& list, Units units, const Shop& shop) {
    std::array<bool, 101> sizes{};
    for (const BarlineRecord& line : list.lines()) {
        if (!materialIsRebar(line.szGr.raw(), units, shop)) continue;
        const int size = barSizeNumber(line.szGr.raw());
        // The size is itself the index, so this bound keeps it within the 101 slots; a size
        // outside 1 to 100 gets no row.
        if (size >= 1 && size <= 100) sizes[static_cast<std::size_t>(size)] = true;
    }
    std::vector<LapRow> rows;
    for (int size = 1; size <= 100; ++size) {
        if (!sizes[static_cast<std::size_t>(size)]) continue;
        // Only the size is set on this blank record, so the lap is looked up for the size and not
        // for some particular bar of the list.
        BarlineRecord line;
        line.szGr = std::to_string(size);
        const Length lap = sizeTablePair(line, units, shop).lap;
        rows.push_back({calloutSizeText(std::to_string(size), units, shop),
                        trimNulls(lenTextShortInches(lap, units, shop)) + lenUnitSuffix(units)});
    }
    return rows;
}

} // namespace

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
        // Raising the count makes a reminder still pending from an earlier wait stop at its check,
        // so two chains of questions cannot run side by side.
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
        // Checked again because the lines may have been clicked while the question stood open; a
        // late Cancel must not drop a newer wait.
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
    // Cleared before the run, so that a click arriving during it is not taken as another end line
    // and a pending reminder goes quiet.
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
    // With no range given, the last callout's lines stay in the choices and are offered again if
    // they still fit the list.
    if (range.first > 0) {
        c.startLine = range.first;
        c.endLine = range.last;
    }
    if (!chooseCalloutOptions(range, typing)) return;
    // The dialog's lines are clamped only here. An empty list gives 1 to 0, which the test below
    // ends, as it does a reversed range such as 9 to 4.
    range.first = std::max(range.first, 1);
    range.last = std::min(range.last, list.size());
    if (range.first > range.last) return;

    // Formats 2 and 9 serve one callout and are not carried over. The zeroed lines make the next
    // dialog work out its range afresh.
    const auto resetAfterSchedule = [&] {
        if (c.format != 2 && c.format != 9) return;
        c.startLine = c.endLine = 0;
        c.format = 0;
        setUpCalloutFormat(c, 6, shop.cad);
    };
    if (c.format == 9) {
        const int group = list[range.first].varyGroup;
        // Group 0 means no group, so lines in groups 0, 0, 0 are refused just as 3, 3, 4 are; 3,
        // 3, 3 passes.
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
    // A documentation callout skips this whole block: existing callouts stay drawn, and no line
    // gets a new number or format.
    if (!c.documentationOnly) {
        int count = 0;
        int previous = 0;
        for (const BarlineRecord& line : list.range(range.first, range.last)) {
            // Counts changes of number along the range: 5, 5, 7, 5 counts 3. A line numbered 0
            // does not end a run, so 5, 0, 5 counts 1.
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
                // Far enough below zero that the count test fails for the rest of the range, so
                // the question comes once, at the eleventh run.
                count = -999;
            }
        }
        // A bar drawn to scale as a line's callout gives its place to the text whole: the bar goes with its label,
        // rather than the bar alone.
        for (LineNo i = range.first; i <= range.last; ++i) {
            // This has to come before the formats are rewritten below, since the stored format is
            // what marks a drawn bar.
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
            // Stored with the call because redrawCall reads it to decide how to draw the call
            // again, and draws nothing for a format of 0.
            contents_.companions.call(list[i].callNo).calloutFormat = static_cast<std::int16_t>(c.format);
        }
    }

    CalloutSource source = calloutSource();
    source.typing = &typing;
    const std::optional<CalloutFile> file = writeCalloutFile(c, source);
    // Leaving here, before changes.keep(), brings back the erased callouts and the old call
    // numbers.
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
        // The point and the laps are filled in after the pick, because the ghost at the cursor
        // needs the rest of this before a point exists.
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
            // The provider may be unset or return null; the flag is then cleared without a note
            // being written.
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
            // The laps cover the whole list, not just the lines of this callout.
            if (wanted) laps = lapRows(list, contents_.units(), shop);
        }
        insertion.at = *at;
        insertion.laps = std::move(laps);
        const InsertedCallout inserted = insertTextCallout(insertion, *file);
        workstation_.disk.remove(calloutFilePath(shop));
        contents_.edited = true;
        // The zoomed callout stays in view, with the screen aside, for the shop's pause.
        if (after_ && !shop.cad.noZoomToCallouts && !inserted.extents.empty()) {
            // The guard above ends with this block, so the pause needs a standAside of its own,
            // which the timer's comeBack answers.
            standAside();
            after_(shop.cad.calloutZoomSeconds, [this] { comeBack(); });
        }
    }
    // Left to the end because the schedule steps above still test c.format, which this resets.
    resetAfterSchedule();
}

CalloutSource ReleaseDrawingLink::calloutSource() {
    CalloutSource source{contents_.list, contents_.release, contents_.units(), workstation_.shop,
                         workstation_.prompter};
    source.lengthModeOther = lengthModeOther_;
    // The picker holds a pointer to this link and runs only when it is called, so the source must
    // not outlive the link.
    source.pickLinesInDrawing = [this]() -> std::optional<std::vector<LineNo>> {
        const ScreenAside aside(*this);
        return onScreenSelectCalloutBarLines(drawing(), callIndex(), contents_.list);
    };
    return source;
}

} // namespace torvik
