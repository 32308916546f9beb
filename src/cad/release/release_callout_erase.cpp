#include <algorithm>

#include "barlist/list/call_numbers.h"
#include "barlist/list/release_contents.h"
#include "cad/adapter/drafting.h"
#include "cad/calls/call_erase.h"
#include "cad/calls/call_index.h"
#include "cad/release/release_drawing_link.h"
#include "cad/session/drawing_session.h"
#include "core/doors/prompter.h"
#include "core/shop.h"
#include "core/workstation.h"

// Erasing callouts, alone or with their lines.
namespace torvik {

void ReleaseDrawingLink::eraseCallouts(Drafting& drafting, LineRange lines, bool textOnly, bool alsoDeleteParameters,
                                       bool keepMainStructure, bool keepLeaders) {
    BarList& list = contents_.list;
    int previous = 0;
    for (LineNo i = std::max(lines.first, 1); i <= std::min(lines.last, list.size()); ++i) {
        const int callNo = list[i].callNo;
        if (callNo <= 0 || callNo == previous) continue;
        previous = callNo;
        // A bar drawn to scale is its own callout: its bar and label are linked as its text, and its hook markers,
        // which are not, go with them, as does a label that an older drawing linked otherwise.
        const CallRecord* call = drafting.calls.record(callNo);
        const bool drawnBar = call && call->calloutFormat == drawnBarFormat;
        const bool deleted = eraseCallEntities(drafting.drawing, drafting.calls, callNo,
                                               {.part = textOnly && !drawnBar ? CallErase::Part::CalloutText
                                                                              : CallErase::Part::Everything,
                                                .keepLeaders = keepLeaders,
                                                .keepPickedOutline = keepMainStructure}) > 0;
        if (CallRecord* record = contents_.companions.findCall(callNo) ? &contents_.companions.call(callNo) : nullptr) {
            if (!textOnly)
                *record = CallRecord{};
            else if (alsoDeleteParameters)
                record->calloutFormat = 0;
        }
        if (deleted && workstation_.shop.cad.cadStatusNotices) {
            workstation_.prompter.showTimedMessage("Delete call " + std::to_string(callNo), 0.3);
        }
    }
    contents_.edited = true;
}

void ReleaseDrawingLink::deleteCallouts(LineRange lines, CalloutPart part) {
    if (!session_.drawing()) return;
    CallIndex& calls = callIndex();
    Drafting drafting{drawing(), calls, workstation_.shop.cad, workstation_.prompter};
    // Erased for its text alone, a callout keeps its leader for the text that comes next; erased whole, it leaves none.
    const bool text = part == CalloutPart::Text;
    eraseCallouts(drafting, lines, text, text, false, text);
}

void ReleaseDrawingLink::deleteLinesAndCallouts(LineRange lines) {
    BarList& list = contents_.list;
    if (session_.drawing()) {
        CallIndex& calls = callIndex();
        Drafting drafting{drawing(), calls, workstation_.shop.cad, workstation_.prompter};
        for (LineNo i = lines.first; i <= lines.last && i <= list.size();) {
            const int callNo = list[i].callNo;
            const std::optional<LineRange> call = callNo > 0 ? linesOfCallout(list, callNo) : std::nullopt;
            if (!call) {
                ++i;
                continue;
            }
            const LineRange here{i, std::min(call->last, lines.last)};
            const bool partial = call->first < i || call->last > lines.last;
            if (contents_.companions.findCall(callNo)) {
                if (!partial) {
                    // No line keeps the call: everything drawn of it goes, labels and leaders included.
                    eraseCallouts(drafting, here, false, false, true, false);
                } else {
                    // The lines that go leave the callout, which is drawn again from those that stay; a structure
                    // is not laid out again, so no lines are added behind the ones that are removed.
                    for (LineNo k = here.first; k <= here.last; ++k) list[k].qty = -1;
                    redrawCall(drafting, callNo, 0, false);
                }
            }
            i = here.last + 1;
        }
    }
    list.deleteLines(lines.first, lines.last);
}

} // namespace torvik
