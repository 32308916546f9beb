/*
 * Erases a call's entities by first taking all the links concerned out of the index and then
 * deciding entity by entity. What stays is linked again with its old flag, which adds a new row to
 * the link table, and a picked outline that stays loses both its link and its call number.
 */
#include "cad/calls/call_erase.h"

#include "cad/calls/call_remap.h"
#include "cad/drawing/drawing.h"
#include "core/text/text.h"

namespace torvik {

int eraseCallEntities(Drawing& drawing, CallIndex& calls, int callNo, const CallErase& what) {
    if (callNo <= 0) return 0;
    const CallRecord* record = calls.record(callNo);
    const Handle pickedOutline =
        what.keepPickedOutline && record && record->keepPickedOutline ? calls.outlineOf(callNo) : Handle{};
    int erased = 0;
    // The loop runs over a returned copy, so linking a kept entity again inside it does not
    // disturb the walk.
    for (const CallIndex::Link& link : calls.removeLinks(callNo, what.part == CallErase::Part::CalloutText)) {
        if (link.handle.empty()) continue;
        if (!pickedOutline.empty() && sameText(link.handle, pickedOutline)) {
            // Back with the detailer, it no longer carries the call's number: the next opening would link it again.
            if (drawing.find(link.handle)) dropEntityCall(drawing, link.handle, callNo);
            continue;
        }
        // For CalloutText, removeLinks has already left out the unflagged links.
        const bool taken = what.part != CallErase::Part::Bars || !link.linkFlag;
        const std::optional<Entity> entity = drawing.find(link.handle);
        const bool kept = !taken || sameText(link.handle, what.keep) ||
                          (what.keepLeaders && entity && entity->kind == EntityKind::Leader);
        if (kept) {
            calls.addLink(link.handle, link.callNo, link.linkFlag);
        } else if (entity) {
            drawing.erase(link.handle);
            ++erased;
        }
    }
    return erased;
}

} // namespace torvik
