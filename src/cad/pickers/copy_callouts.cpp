/*
 * Copies or mirrors selected callouts together with their call records and bar list lines. The
 * first copy of a series asks for the selection, the kind of copy and the base point, and leaves
 * them in the shared CalloutCopies; later copies reuse them and ask just for new points. Entities
 * are copied first, which yields the map from old to new handles and call numbers, and the lines
 * are then rewritten through those maps and inserted. Everything from the first copied entity on
 * runs under one tentative change, which is kept at the end.
 */
#include "cad/pickers/copy_callouts.h"

#include <fmt/core.h>

#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "barlist/edit/drawing_link.h"
#include "barlist/list/call_numbers.h"
#include "barlist/list/release_contents.h"
#include "cad/adapter/picks.h"
#include "cad/callout/callout_choices.h"
#include "cad/calls/call_remap.h"
#include "cad/calls/selection_summary.h"
#include "cad/calls/tentative_changes.h"
#include "cad/drawing/drawing.h"
#include "cad/geometry/segments.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/lines/line_compare.h"
#include "core/lines/line_lists.h"
#include "core/text/text.h"

namespace torvik {
namespace {

// Puts a blank before a number that is not negative and leaves a minus sign in that place
// otherwise. This is why the texts here have no blank before their placeholders, as in "Line{}
// of{}".
std::string spaced(long long number) {
    return (number < 0 ? "" : " ") + std::to_string(number);
}

/// Sets the drawing's variables for a mirror, and sets them back.
class MirrorVariables {
public:
    // Both old values are read in the initialiser list, before the body changes either of them.
    explicit MirrorVariables(Drawing& drawing)
        : drawing_(drawing), ortho_(drawing.variable(DrawingVariable::OrthoMode)),
          mirrorText_(drawing.variable(DrawingVariable::MirrorText)) {
        drawing_.setVariable(DrawingVariable::OrthoMode, 1);
        drawing_.setVariable(DrawingVariable::MirrorText, 0);
    }
    // A destructor must not let an exception out, as that would end the program, so an Error stops
    // here.
    ~MirrorVariables() {
        try {
            drawing_.setVariable(DrawingVariable::OrthoMode, ortho_);
            drawing_.setVariable(DrawingVariable::MirrorText, mirrorText_);
        } catch (const Error&) { // NOLINT(bugprone-empty-catch): a variable that cannot be set back is no loss
        }
    }
    // A second copy of this object would set the variables back a second time, perhaps in the
    // middle of another mirror.
    MirrorVariables(const MirrorVariables&) = delete;
    MirrorVariables& operator=(const MirrorVariables&) = delete;

private:
    Drawing& drawing_;
    double ortho_;
    double mirrorText_;
};

std::string summaryText(const SelectedCalls& selection, Units units) {
    return fmt::format("{} = Total Callouts you selected to be Copied\n\n"
                       "{} = Total Barlist Lines which will be Copied\n\n"
                       "The Lines from which you are Copying fall into this range of Line Numbers:{} thru{}\n\n"
                       "{} = Weight of All Lines to be Copied\n",
                       selection.calls.size(), selection.lines.size(), spaced(selection.lowest),
                       spaced(selection.highest), selectionWeightLine(selection.weight, units));
}

// Any answer but No counts as a plain copy.
bool askCopyRatherThanMirror(Prompter& prompter) {
    return prompter.ask({"Copy --OR-- Copy and Mirror?",
                         "You can COPY all objects,\n\n--OR--\n\nyou can COPY and MIRROR all objects.\n\n\n"
                         "If you choose to Copy objects, you will select a base pont and a displacement point for the "
                         "Copy.\n\nIf you choose to Mirror objects, you will select 2 points to define the Mirroring "
                         "Line.\n\n\nDo you want to Copy rather than Copy and Mirror all objects?\n\n",
                         Icon::Question, Buttons::YesNo, Answer::Yes, Asked::Always}) != Answer::No;
}

/// The selected calls' entities that were not selected themselves, and the outlines of their runs.
std::vector<Handle> extendedSource(const std::vector<Handle>& selected, const std::set<int>& calls,
                                   const CallIndex& index, const BarList& list, const Drawing& drawing) {
    // The result starts with the selected entities in their own order, and the linked ones and
    // outlines follow. Handles are compared trimmed and in upper case, so " 1a3" and "1A3" are one
    // entity and it is copied once.
    std::vector<Handle> source;
    std::unordered_set<Handle> have;
    const auto take = [&](const Handle& handle) {
        const Handle key = trimUpper(handle);
        if (!key.empty() && have.insert(key).second) source.push_back(key);
    };
    for (const Handle& handle : selected) take(handle);
    for (const CallIndex::Link& link : index.links()) {
        // A link can name an entity that the drawing no longer has; such a link is left out.
        if (calls.contains(link.callNo) && drawing.find(link.handle)) take(link.handle);
    }
    for (const BarlineRecord& line : list.lines()) {
        // The outline of a RANG line is looked up by its call, as it need not be among the call's
        // links. Several lines may share a call, and take() then keeps the outline from being
        // added twice.
        if (!calls.contains(line.callNo) || !sameText(trimNulls(line.code.raw()), "RANG")) continue;
        if (const Handle outline = index.outlineOf(line.callNo); !outline.empty() && drawing.find(outline))
            take(outline);
    }
    return source;
}

/// What a call has drawn, for its record to follow a mirror: its outline, and the polyline of a bar drawn to scale.
MirroredExtents extentsOf(const CallRecord& call, int callNo, const CallIndex& index, const Drawing& drawing) {
    MirroredExtents drawn;
    const Handle outline = trimNulls(call.outlineHandle.raw());
    // An empty handle is not looked up, and an outline that is gone from the drawing leaves the
    // extents as they began.
    if (const std::optional<Entity> entity = outline.empty() ? std::nullopt : drawing.find(outline)) {
        drawn.outline = drawing.bounds(outline);
        drawn.outlineIsCircle = entity->kind == EntityKind::Circle;
    }
    if (call.calloutFormat != drawnBarFormat) return drawn;
    // The bar is drawn again from its points, so it is measured by them: the drawn figure's box takes in its width
    // too, and that not alike on every side.
    for (const CallIndex::Link& link : index.linksOf(callNo)) {
        // Only flagged links count, and among them only entities that are polylines; the rest of a
        // call's entities do not widen the bar's extents.
        const std::optional<Entity> entity = link.linkFlag ? drawing.find(link.handle) : std::nullopt;
        const auto* bar = entity ? std::get_if<PolylineShape>(&entity->shape) : nullptr;
        if (!bar) continue;
        for (const Vertex& vertex : bar->vertices) drawn.bar.add(vertex.at);
    }
    return drawn;
}

// A set mirrorLine means a mirror, and `by` is then not used. Without it the copy is moved by
// `by`.
struct Placement {
    std::optional<Segment> mirrorLine;
    Point by{};
};

/// Where the detailer asked for insertion, or the end of the list.
LineNo insertionLine(LineNo insertAt, int lineCount, CalloutCopies& copies, BarList& list, Units units,
                     Prompter& prompter) {
    const LineNo lastUsed = lastUsedBarLine(list.lines(), units);
    // When the last used line comes before the insertion line, the new lines push no used line
    // down, so there is nothing to ask.
    if (copies.addAtEndQuitAsking || lastUsed < insertAt) return insertAt;
    const std::string text = fmt::format(
        "Currently, the Torvik screen has highlighted Line{} of{} Total Lines\n\nThese{} new lines you're adding "
        "would be inserted BEFORE line{}\n\nInstead, would you prefer that these new Lines be added at the END of the "
        "file?\n\n",
        spaced(insertAt), spaced(lastUsed), spaced(lineCount), spaced(insertAt));
    if (prompter.ask({"", text, Icon::Question, Buttons::YesNo, Answer::Yes}) == Answer::Yes) {
        if (lastUsed == list.size()) list.insertLines(list.size() + 1, {BarlineRecord{}});
        return list.size();
    }
    // Asked once for each CalloutCopies, and only after a No to the question above. A Yes here
    // makes later copies go to the insertion line without asking.
    if (!copies.addAtEndAskedOnce) {
        copies.addAtEndQuitAsking =
            prompter.askYes({"'Add lines to End of File' - Quit asking?",
                             "For the duration of this Torvik session (until you exit Torvik):\n\n"
                             "Do you want to quit being asked 'Add lines to End of File'?",
                             Icon::Question, Buttons::YesNo, Answer::No});
        copies.addAtEndAskedOnce = true;
    }
    return insertAt;
}

} // namespace

// Copies with a number above 1 rely on the source, mirror choice and base that copy 1 left in
// `copies`, so a series has to begin with 1 and pass the same object on.
CalloutCopy copyCallouts(int copyNumber, LineNo insertAt, CalloutCopies& copies, Drawing& drawing, DrawingLink& screen,
                         ReleaseContents& contents, const Shop& shop, Prompter& prompter) {
    const std::string title = std::string(copyMirrorTitle) + ". Copy # " + std::to_string(copyNumber);
    const Units units = contents.units();
    const bool first = copyNumber == 1;
    // Refused or cancelled before its points, the copy takes with it what was typed for them.
    Prompter::CommandTyping typing(prompter);
    if (first) {
        const ScreenAside aside(screen);
        copies.source = drawing.selectOnScreen();
    }
    if (copies.source.empty()) {
        typing.giveUp();
        prompter.playErrorSound();
        prompter.tell({title, "No Callouts Selected!"});
        return {};
    }
    // A refused copy leaves the caller's cursor where it was.
    const auto end = [&](std::string_view closing) {
        prompter.tell({title, std::string(closing)});
        return CalloutCopy{.made = false, .cursor = insertAt};
    };

    const SelectedCalls selection = [&] {
        const CallIndex index(contents.companions);
        return summarizeSelectedCalls(contents.list, index, copies.source, contents.release, units, shop);
    }();
    // Later copies skip the summary and the choice between copy and mirror. A selection without
    // any call ends here, even when the user answered OK.
    if (first) {
        const bool ok =
            prompter.ask({title, summaryText(selection, units), Icon::None, Buttons::OkCancel, {}, Asked::Always}) ==
            Answer::Ok;
        if (!ok || selection.calls.empty()) {
            typing.giveUp();
            return end("Procedure canceled");
        }
        copies.mirror = !askCopyRatherThanMirror(prompter);
    }

    // What the copy will place follows the cursor while its last point is picked.
    const std::vector<Figure> copied = [&] {
        const CallIndex index(contents.companions);
        const std::set<int> calls(selection.calls.begin(), selection.calls.end());
        return drawing.figuresOf(extendedSource(copies.source, calls, index, contents.list, drawing));
    }();
    // Declared outside the branch because the mirroring further down still needs the variables.
    // They are set back on every way out of the method, and after `changes`, declared later, has
    // been destroyed.
    std::optional<MirrorVariables> mirrorVariables;
    Placement placement;
    if (copies.mirror) {
        mirrorVariables.emplace(drawing);
        const ScreenAside aside(screen);
        const auto start = cadPickPoint(drawing, "Mirror Copy - Pick first of 2 Points");
        // The second point is not asked for when the first was refused, so one test below covers
        // both.
        const auto second = start ? cadPickPoint(drawing, "Mirror Copy - Pick second of 2 Points", *start,
                                                 Ghost{copied, *start, GhostMotion::Mirror})
                                  : std::nullopt;
        if (!second) return end("Points not picked; Procedure canceled.");
        placement.mirrorLine = Segment{*start, *second};
    } else {
        const ScreenAside aside(screen);
        // The base stays the same for the whole series, and each copy is made from the original
        // entities. With a base of (10,5), picking (40,5) moves by (30,0), and then picking (70,5)
        // moves by (60,0), not by 30 more.
        if (first) {
            const auto base = cadPickPoint(drawing, "Copy Bars - Pick a BASE POINT");
            if (!base) return end("Points not picked; Procedure canceled.");
            copies.base = *base;
        }
        const auto to =
            cadPickPoint(drawing, "Copy Bars - Pick a DISPLACEMENT POINT", copies.base, Ghost{copied, copies.base});
        if (!to) return end("Points not picked; Procedure canceled.");
        placement.by = {to->x - copies.base.x, to->y - copies.base.y};
    }

    prompter.showTimedMessage("Please Wait . . .", 0.5);
    // A step that fails takes back the whole copy: the entities, the records and the lines that it added.
    TentativeChanges changes(drawing, contents);
    CallIndex index(contents.companions);
    const std::set<int> calls(selection.calls.begin(), selection.calls.end());
    const std::vector<Handle> source = extendedSource(copies.source, calls, index, contents.list, drawing);

    // Taken once, before anything is added, so that new call numbers count up from the highest one
    // already in the list.
    const int high = callNoHigh(contents.list);
    std::unordered_map<int, int> newCallOf;
    HandleMap pairs;
    int failed = 0;
    for (const Handle& entity : source) {
        // Finds the selected call that owns the entity. Entities without one, such as loose lines
        // in the selection, are copied too but get no call.
        const auto link = std::ranges::find_if(index.links(), [&](const CallIndex::Link& each) {
            return calls.contains(each.callNo) && sameText(each.handle, entity);
        });
        Handle copied;
        try {
            if (placement.mirrorLine) {
                copied = drawing.mirror(entity, *placement.mirrorLine);
            } else {
                copied = drawing.copy(entity);
                drawing.move(copied, placement.by);
            }
        } catch (const Error&) {
            // The entity is left behind, and no link tells of a copy that is not there.
            ++failed;
            continue;
        }
        // Entities that failed have no entry here. The lines and outlines below find their new
        // handles through this map.
        pairs.add(entity, copied);
        // The copy carries its own call in its extended data, as its link and its call record do.
        if (link == index.links().end()) {
            retagCopiedEntity(drawing, copied, 0);
            continue;
        }

        // `link` points into the index's links, which addLink extends below. The call number is
        // therefore copied now, and `link` is not used after that call.
        const int from = link->callNo;
        // The first entity of a call creates its new number and record, and the call's other
        // entities join them.
        auto [numbered, isNew] = newCallOf.try_emplace(from, 0);
        if (isNew) {
            // The map already holds the new entry, hence the -1. With a highest number of 12, the
            // first new call asks for the number after 12 and the second for the number after 13.
            numbered->second = callNoAfter(high + static_cast<int>(newCallOf.size()) - 1);
            const CallRecord* old = contents.companions.findCall(from);
            CallRecord call = old ? *old : CallRecord{};
            // The new record starts as a copy of the old one, so its text handle and offsets are
            // cleared; otherwise it would still name the original's text.
            call.textHandle = "";
            call.textOffsetX = call.textOffsetY = 0;
            if (placement.mirrorLine) {
                // The extents are measured on the original entities. This works because `call`
                // still carries the old outline handle at this point.
                mirrorCallPoints(call, *placement.mirrorLine, extentsOf(call, from, index, drawing));
            } else {
                displaceCallPoints(call, placement.by);
            }
            contents.companions.call(numbered->second) = call;
        }
        const int callNo = numbered->second;
        retagCopiedEntity(drawing, copied, callNo);
        index.addLink(copied, callNo, link->linkFlag);
        // Until the copied outline comes by, the new record names the original's outline; here it
        // is pointed at the copy.
        if (const CallRecord* old = contents.companions.findCall(from);
            old && sameText(old->outlineHandle.raw(), entity))
            contents.companions.call(callNo).outlineHandle = copied;
    }

    // The copies are gathered apart from the list, since inserting into it while walking through
    // it would disturb the loop.
    std::vector<BarlineRecord> lines;
    for (const BarlineRecord& line : contents.list.lines()) {
        if (!calls.contains(line.callNo)) continue;
        BarlineRecord copy = line;
        const auto numbered = newCallOf.find(line.callNo);
        // A call that got no new number, because none of its entities was copied, leaves its
        // copied line with call 0.
        copy.callNo = static_cast<std::int16_t>(numbered == newCallOf.end() ? 0 : numbered->second);
        copy.cadEntityHandle = pairs(line.cadEntityHandle.raw());
        copy.fab = "";
        copy.fColumnRelease = 0;
        // An outline without a link to its call left the loop above early, with tag 0, and its
        // handle was not passed on. For RANG lines it is set here, from the handle map.
        if (copy.callNo > 0 && sameText(trimNulls(copy.code.raw()), "RANG")) {
            const CallRecord* old = contents.companions.findCall(line.callNo);
            if (const Handle outline = old ? pairs(old->outlineHandle.raw()) : Handle{}; !outline.empty())
                contents.companions.call(copy.callNo).outlineHandle = outline;
        }
        lines.push_back(copy);
    }
    // Measured before the new lines go in, so it covers the existing lines alone.
    int highestGroup = 0;
    for (const BarlineRecord& line : contents.list.lines())
        highestGroup = std::max<int>(highestGroup, line.functionGroup);
    renumberCopiedGroups(lines, highestGroup);

    // Counted before the lines are moved into the list, as the vector cannot be relied on
    // afterwards.
    const int count = static_cast<int>(lines.size());
    const LineNo at = insertionLine(insertAt, count, copies, contents.list, units, prompter);
    contents.list.insertLines(at, std::move(lines));
    drawing.regenerate();
    // This has to follow the insertion, so that a failure there still takes back the entities and
    // records. Entities that could not be copied do not prevent it; they are counted in the
    // closing message.
    changes.keep();
    prompter.tell({title, failed == 0 ? std::string("Procedure Successfully Completed")
                                      : fmt::format("Procedure Completed, but{} of the drawing objects could "
                                                    "not be copied.",
                                                    spaced(failed))});
    // The cursor lands just behind the new lines: 3 lines put in at 21 give 24.
    return {.made = true, .cursor = at + count};
}

} // namespace torvik
