#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <set>

#include "barlist/list/release_contents.h"
#include "cad/callout/callout_inserter.h"
#include "cad/calls/call_index.h"
#include "cad/release/release_drawing_link.h"
#include "cad/session/drawing_session.h"
#include "core/doors/clock.h"
#include "core/doors/prompter.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/workstation.h"

// Showing a callout: blinking what a range of lines drew, and zooming to a call.
namespace torvik {
namespace {

constexpr std::array structureCodes{"RANG", "OCTA", "HEXA", "CIRC", "PANL", "BEAM", "DRPR",
                                    "COLM", "VARY", "FCON", "FPAD", "STIF", "DNUT", "RADI"};

} // namespace

void ReleaseDrawingLink::blinkCallouts(LineRange lines) {
    BarList& list = contents_.list;
    if (!session_.drawing() || !list.has(lines.first)) return;
    std::vector<Handle> handles;
    std::set<int> seen;
    for (LineNo i = lines.first; i <= std::min(lines.last, list.size()); ++i) {
        const int callNo = list[i].callNo;
        if (callNo <= 0 || !seen.insert(callNo).second) continue;
        const bool range = sameText(list[i].code.trimmed(), "RANG");
        for (const CallIndex::Link& link : callIndex().linksOf(callNo)) {
            handles.push_back(link.handle);
            if (range && link.linkFlag) break;
        }
    }
    if (handles.empty()) return;
    const std::string code = trimUpper(list[lines.first].code.raw());
    const int phases = std::ranges::find(structureCodes, code) != structureCodes.end() ? 2 : 6;
    standAside();
    // The blink changes what the call drew; with no zoom to callouts, that is not brought into view either.
    if (workstation_.shop.cad.noZoomToCallouts) drawing().keepView();
    const double deadline = workstation_.clock.monotonicSeconds() + 5;
    // Each phase hides or shows the entities; however it ends, every entity that it hid is shown again.
    // The steps waiting on the timer hold the phase; it holds itself only weakly, and goes when the blink ends.
    auto phase = std::make_shared<std::function<void(int)>>();
    const std::weak_ptr<std::function<void(int)>> weak = phase;
    *phase = [this, handles, phases, deadline, weak](int k) {
        Drawing* drawn = session_.drawing();
        const bool over = k > phases || workstation_.clock.monotonicSeconds() > deadline;
        const bool visible = over || k % 2 == 0;
        if (drawn) {
            for (const Handle& handle : handles) {
                if (drawn->find(handle)) drawn->setVisible(handle, visible);
            }
        }
        if (visible && k > 1) workstation_.prompter.play(Sound::Beep);
        if (over || !drawn) {
            comeBack();
            return;
        }
        const auto self = weak.lock();
        if (after_)
            after_(0.35, [self, k] { (*self)(k + 1); });
        else
            (*self)(k + 1);
    };
    (*phase)(1);
}

void ReleaseDrawingLink::zoomCallout(int callNo, double seconds) {
    if (!session_.drawing() || workstation_.shop.cad.noZoomToCallouts || callNo < 1) return;
    CallIndex& calls = callIndex();
    const Box extents = callExtents(drawing(), calls, callNo);
    if (extents.empty()) return; // nothing of the call is left to show
    standAside();
    zoomToExtents(drawing(), workstation_.shop.cad, extents);
    if (after_)
        after_(seconds, [this] { comeBack(); });
    else
        comeBack();
}

} // namespace torvik
