/*
 * Moves, turns and scales entities, either singly by handle or all those linked to a call.
 * moveCall collects the handles through entitiesMoved, shifts each entity, and then has moveRecord
 * shift the stored callout and reference points by the same vector, so that record and drawing
 * stay in step.
 */
#include "cad/adapter/transforms.h"

#include <algorithm>
#include <set>

#include "cad/callout/callout_choices.h"
#include "cad/geometry/segments.h"
#include "core/settings/cad_settings.h"
#include "core/text/text.h"

namespace torvik {
namespace {

// A link whose flag is set belongs to the callout's text, and the others make up the rest. The set
// holds a handle once even if it is linked twice, so that no entity is moved twice.
std::set<Handle> entitiesOf(const Drafting& drafting, int callNo, CalloutPart part) {
    std::set<Handle> entities;
    if (callNo < 1) return entities;
    for (const CallIndex::Link& link : drafting.calls.linksOf(callNo)) {
        const bool wanted = part == CalloutPart::Everything || link.linkFlag == (part == CalloutPart::Text);
        if (wanted && drafting.drawing.find(link.handle)) entities.insert(link.handle);
    }
    return entities;
}

/// How far the entity stands from the field's right edge. A text that overflows loses its trailing blanks first.
double roomInField(Drawing& drawing, const Handle& handle, double fieldWidth) {
    // One unit of overflow is tolerated before the text is trimmed. The width is measured again
    // for the result, since trimming changes it: a text 42 wide in a field of 50 has 8 to go. A
    // text that is still too wide gives a negative distance and moves left.
    if (drawing.bounds(handle).width() > fieldWidth + 1) {
        const Entity entity = drawing.find(handle).value();
        if (const auto* text = std::get_if<TextShape>(&entity.shape)) drawing.setText(handle, rTrimNulls(text->text));
    }
    return fieldWidth - drawing.bounds(handle).width();
}

void moveRecord(CallRecord& call, const CallMove& move, bool outlineMoved) {
    // A callout with a format below 1 has no position to keep. Otherwise its position follows
    // unless only the parts other than its text are moved.
    const bool calloutMoved = call.calloutFormat >= 1 && (move.placing || move.part != CalloutPart::AllButText);
    if (calloutMoved) {
        call.calloutPlaced = true;
        // With the handle blank, the next text that cadAddText adds for this call becomes the
        // record's text.
        call.textHandle = "";
        call.calloutX += move.by.x;
        call.calloutY += move.by.y;
    }
    // A bar drawn to scale is drawn again from its insertion point, which its record keeps where an outline keeps its
    // own: it goes where the callout goes.
    const bool drawnBarMoved = calloutMoved && call.calloutFormat == drawnBarFormat;
    if (drawnBarMoved || (call.outlineFromPick && (move.placing || move.part != CalloutPart::Text || outlineMoved))) {
        call.referenceX += move.by.x;
        call.referenceY += move.by.y;
    }
}

} // namespace

void moveEntity(Drawing& drawing, const Handle& entity, Point by) {
    if (drawing.find(entity)) drawing.move(entity, by);
}

void rotateEntityByHandle(Drawing& drawing, const Handle& entity, Point about, double angle) {
    if (angle != 0 && drawing.find(entity)) drawing.rotate(entity, about, detailingRadians(angle));
}

void scaleEntity(Drawing& drawing, const Handle& entity, Point about, double factor) {
    if (drawing.find(entity)) drawing.scale(entity, about, factor);
}

void scaleByDrawingScale(Drafting& drafting, const Handle& entity, Point about) {
    // A scale of 1 or less leaves the entity at its size.
    if (drafting.cad.drawingScale > 1) scaleEntity(drafting.drawing, entity, about, drafting.cad.drawingScale);
}

std::set<Handle> entitiesMoved(const Drafting& drafting, int callNo, const CallMove& move) {
    std::set<Handle> entities = entitiesOf(drafting, callNo, move.part);
    // The outline never moves alone: a call without linked entities in the drawing yields an empty
    // set, and moveCall then leaves its record untouched.
    if (entities.empty()) return entities;
    const Handle outline = drafting.calls.outlineOf(callNo);
    if (move.withStructure && drafting.drawing.find(outline)) entities.insert(outline);
    return entities;
}

bool moveCall(Drafting& drafting, int callNo, const CallMove& move) {
    Drawing& drawing = drafting.drawing;
    const std::set<Handle> entities = entitiesMoved(drafting, callNo, move);
    if (entities.empty()) return false;
    const Handle outline = drafting.calls.outlineOf(callNo);

    for (const Handle& entity : entities)
        drawing.move(entity,
                     move.by + Point{move.rightAlignIn ? roomInField(drawing, entity, *move.rightAlignIn) : 0, 0});
    // The outline may be in the set through a link of its own as well as through `withStructure`,
    // so the set is asked and not the request.
    if (CallRecord* call = drafting.calls.record(callNo)) moveRecord(*call, move, entities.contains(outline));
    return true;
}

} // namespace torvik
