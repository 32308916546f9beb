#include "cad/bardraw/stretch_command.h"

#include "barlist/check/same_mark.h"
#include "barlist/edit/drawing_link.h"
#include "barlist/list/call_numbers.h"
#include "barlist/list/release_contents.h"
#include "bends/lengths/compute_line.h"
#include "cad/adapter/picks.h"
#include "cad/bardraw/bar_drawing.h"
#include "cad/bentbar/stretch_edit.h"
#include "cad/callout/callout_choices.h"
#include "cad/calls/call_index.h"
#include "cad/calls/tentative_changes.h"
#include "core/doors/prompter.h"
#include "core/lines/line_kinds.h"
#include "core/shop.h"
#include "core/text/text.h"

#include <fmt/core.h>

#include <algorithm>
#include <span>

namespace torvik {
namespace {

constexpr std::string_view kind = "'Drawn Bar Callout'";

std::optional<LineNo> firstLineOfCall(const BarList& list, int callNo) {
    for (LineNo number = 1; number <= list.size(); ++number) {
        if (list[number].callNo == callNo) return number;
    }
    return std::nullopt;
}

bool isDrawnBarCall(const DrawingCompanions& companions, int callNo) {
    const CallRecord* call = callNo == 0 ? nullptr : companions.findCall(callNo);
    return call && call->calloutFormat == drawnBarFormat;
}

/// Whether the entity belongs to a drawn bar's call: the bar, its label or a hook marker.
bool isPartOfDrawnBar(const CallIndex& calls, const DrawingCompanions& companions, const Handle& handle) {
    const std::vector<int> linked = calls.callsOf(std::span(&handle, 1));
    return std::ranges::any_of(linked, [&](int callNo) { return isDrawnBarCall(companions, callNo); });
}

std::vector<Point> verticesOf(const Drawing& drawing, const Handle& handle) {
    std::vector<Point> points;
    const std::optional<Entity> entity = drawing.find(handle);
    if (const auto* polyline = entity ? std::get_if<PolylineShape>(&entity->shape) : nullptr) {
        for (const Vertex& vertex : polyline->vertices) points.push_back(vertex.at);
    }
    return points;
}

/// The call of the drawn bar that is picked, or 0. The label is linked as the bar is, but has no leg to stretch.
int pickedBarCall(const Drawing& drawing, const CallIndex& calls, const DrawingCompanions& companions,
                  const Handle& handle) {
    const int callNo = calls.firstFlaggedCallOf(handle);
    return isDrawnBarCall(companions, callNo) && !verticesOf(drawing, handle).empty() ? callNo : 0;
}

/// What is picked to stretch; nothing when the pick was given up for a click on the screen, or hit nothing and the
/// detailer would not pick again. What was typed on while the question came up was for the pick: asked again, it
/// takes it; given up, the later picks of this round go, and what was typed for them with them.
std::optional<PickedEntity> pickToStretch(Drawing& drawing, const DrawingLink& screen, std::string_view prompt,
                                          Prompter& prompter) {
    while (true) {
        Prompter::CommandTyping typing(prompter);
        if (std::optional<PickedEntity> picked = cadPickEntity(drawing, prompt)) return picked;
        // A click on the screen gave the command up for what it clicked, which takes what is typed after it.
        if (screen.picksGivenUp()) return std::nullopt;
        Question again{"Pick Structure", "Structure not selected. Try again to pick?"};
        again.typedOn = yesPicksAgain();
        if (prompter.askYes(again)) continue;
        typing.giveUp();
        return std::nullopt;
    }
}

/// Puts the stretched line in its place, and holds the other lines of its mark to it as a grid edit does: Yes gives
/// them its bar, in the list and in what the drawing shows of them; No renames its mark. False when the detailer
/// gives the stretch up at that question, which leaves the list and the drawing as they were.
bool stretchWithItsMark(LineNo number, const BarlineRecord& stretched, int callNo, Drawing& drawing,
                        DrawingLink& screen, ReleaseContents& contents, const Shop& shop, Prompter& prompter) {
    TentativeChanges changes(drawing, contents);
    contents.list[number] = stretched;
    if (shop.cad.bendScheduleReminder) contents.bentMarksChanged = true;
    const std::optional<std::vector<LineNo>> agreeing =
        applyToMatchingMarksOrGiveUp(contents.list.linesToChange(), number, contents.units(), shop, prompter);
    if (!agreeing) return false;
    screen.redoCallout(callNo, 0, number);
    if (!agreeing->empty()) {
        for (const int other : otherCalloutsOfMark(contents, number, callNo)) screen.redoCallout(other, 0, 0);
        for (const int other : detailingCalloutsOfMark(contents, number, callNo)) screen.redoCallout(other, 0, 0);
    }
    changes.keep();
    return true;
}

} // namespace

std::optional<LineNo> stretchBarsAndStructures(Drawing& drawing, DrawingLink& screen, ReleaseContents& contents,
                                               const Shop& shop, Prompter& prompter,
                                               const RedrawStructure& redrawStructure) {
    const ScreenAside aside(screen);
    std::optional<LineNo> lastLine;
    std::string lastMessage;
    for (bool another = false;; another = true) {
        const std::string title = another ? "Stretch 'Drawn Bar Callout'" : "Stretch Structure or 'Drawn Bar Callout'";
        const std::string prompt =
            another
                ? "Pick another 'Drawn Bar Callout' to Stretch"
                : "Pick a Structure to Stretch (LINE, GRID, GRIX, CMUV, CIRC, 'Drawn Bar Callout', or Pre-Stretched "
                  "RANG)";
        // A refusal that ends the command takes with it what was typed for its later picks.
        Prompter::CommandTyping typing(prompter);
        const std::optional<PickedEntity> picked = pickToStretch(drawing, screen, prompt, prompter);
        if (!picked) return lastLine;
        prompter.play(Sound::Beep);

        int callNo = 0;
        std::vector<int> structures;
        bool besideBar = false;
        {
            const CallIndex calls(contents.companions);
            callNo = pickedBarCall(drawing, calls, contents.companions, picked->handle);
            structures = calls.structuresOf(picked->handle);
            besideBar = callNo == 0 && isPartOfDrawnBar(calls, contents.companions, picked->handle);
        }
        if (callNo == 0) {
            if (structures.empty() && !besideBar) {
                typing.giveUp();
                prompter.playErrorSound();
                return lastLine;
            }
            // The label, written across the bar, is easily taken for it: the detailer is told and picks again. What
            // was typed on past the pick before the refusal could be read was meant for the stretch's points, and goes
            // with the refused pick; the pick asked again takes what is typed once it could be.
            if (another || besideBar) {
                prompter.playErrorSound();
                prompter.tell({title,
                               "What you just picked is Not a Drawn Bar Callout!\n\nPlease try again to pick a Drawn "
                               "Bar Callout.",
                               Icon::None, okDropsUnread()});
                prompter.entryRefused();
                continue;
            }
            for (const int structure : structures) {
                const std::optional<LineNo> handled =
                    stretchStructure(structure, drawing, screen, contents, shop, prompter, redrawStructure);
                if (!handled) return lastLine;
                lastLine = handled;
            }
            return lastLine;
        }
        const std::optional<LineNo> number = firstLineOfCall(contents.list, callNo);
        if (!number) {
            typing.giveUp();
            prompter.playErrorSound();
            return lastLine;
        }
        lastLine = number;
        if (storedBarView(contents.companions, contents.list[*number]) != BarView::Section) {
            typing.giveUp();
            prompter.playErrorSound();
            prompter.tell({"Drawn Bar Stretch Edit failed!",
                           "Bar Stretch Edit is not valid for Drawn Bars in Plan View or 3D!\n\n" + lastMessage,
                           Icon::Warning});
            return lastLine;
        }

        const std::optional<Point> base = cadPickPoint(drawing, fmt::format("Stretch {} - Pick a BASE POINT", kind));
        std::optional<Ghost> leg;
        if (const std::vector<Point> bar = verticesOf(drawing, picked->handle); base) {
            if (const auto nearest = nearestPolylineSegment(bar, picked->at)) {
                const auto k = static_cast<std::size_t>(nearest->segment);
                leg = Ghost{.from = *base, .motion = GhostMotion::Stretch, .leg = {bar[k - 1], bar[k]}};
            }
        }
        const std::optional<Point> displacement =
            base ? cadPickPoint(drawing, fmt::format("Stretch {} - Pick a DISPLACEMENT POINT", kind), *base, leg)
                 : std::nullopt;
        if (!displacement) {
            prompter.playErrorSound();
            return lastLine;
        }
        prompter.play(Sound::Beep);

        BarlineRecord changed = contents.list[*number];
        const Units units = contents.units();
        const StretchOutcome outcome = barStretchEdit(picked->at, verticesOf(drawing, picked->handle), changed, *base,
                                                      *displacement, units, shop, prompter);
        lastMessage = outcome.message;
        if (!outcome.done) {
            typing.giveUp();
            prompter.playErrorSound();
            prompter.tell(
                {"Bar Stretch Edit failed!", "Bar Stretch Edit failed!\n\n" + outcome.message, Icon::Warning});
            return lastLine;
        }
        if (lineIsBent(changed)) changed = computeBarLine(changed, units, shop, prompter).line;
        if (!stretchWithItsMark(*number, changed, callNo, drawing, screen, contents, shop, prompter)) {
            typing.giveUp();
            return lastLine;
        }
        // The grid and the weight show the stretch while the detailer decides on another, as the drawing does.
        screen.listChanged();
        prompter.playNoticeSound();
        if (!prompter.askYes({"Stretch another Drawn Bar?",
                              "Drawn Bar Stretch Edit Succeeded!\n\nWould you like to Stretch another Drawn Bar?",
                              Icon::Question, Buttons::YesNo, Answer::No, Asked::ByCommand}))
            return lastLine;
    }
}

} // namespace torvik
