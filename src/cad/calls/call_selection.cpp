/*
 * Goes from calls to the entities drawn for them, and from picked entities back to bar lines.
 * CallIndex holds the links in both directions, while the Drawing is asked whether a linked handle
 * still exists, since a link can outlast its entity. The colour question stands apart: its answer
 * of 0 to 7 fits the colour that the recolouring takes, where 0 leaves colours alone.
 */
#include "cad/calls/call_selection.h"

#include <unordered_set>

#include "cad/drawing/drawing.h"
#include "core/doors/prompter.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/text/text.h"

namespace torvik {

std::vector<Handle> getSelectionSet(const Drawing& drawing, const CallIndex& calls, int callNo, bool calloutTextsOnly) {
    std::vector<Handle> selected;
    std::unordered_set<Handle> seen;
    // Link order is kept; an entity linked twice, or to two calls when callNo is 0, comes out
    // once, at its first link.
    for (const CallIndex::Link& link : callNo == 0 ? calls.links() : calls.linksOf(callNo)) {
        const auto entity = drawing.find(link.handle);
        if (!entity || (calloutTextsOnly && !(link.linkFlag && entity->kind == EntityKind::Text))) continue;
        if (seen.insert(link.handle).second) selected.push_back(link.handle);
    }
    return selected;
}

std::optional<std::vector<LineNo>> onScreenSelectCalloutBarLines(Drawing& drawing, const CallIndex& calls,
                                                                 const BarList& list) {
    const std::vector<Handle> selected = drawing.selectOnScreen();
    if (selected.empty()) return std::nullopt;
    return linesOfCalls(list, calls.callsOf(selected));
}

void colorOrJustUpdateCallouts(Drawing& drawing, const CallIndex& calls, std::span<const int> chosen, int colour) {
    const auto recolour = [&](const Handle& handle) {
        // Colour 0 stops here, yet the regenerate at the end still runs, which makes it a plain
        // redraw.
        if (colour > 0 && drawing.find(handle)) drawing.setColour(handle, colour);
    };
    for (const int callNo : chosen) {
        recolour(calls.outlineOf(callNo));
        for (const CallIndex::Link& link : calls.linksOf(callNo)) recolour(link.handle);
    }
    drawing.regenerate();
}

int colorAsk(std::string_view prompt, std::string_view title, Prompter& prompter) {
    const std::string text = std::string(prompt) +
                             "\n\n\n1=Red\n\n2=Yellow\n\n3=Green\n\n4=Cyan\n\n5=Blue\n\n6=Magenta\n\n"
                             "7=White/Black (depending on background)\n\n"
                             "Leave box empty if you don't want to color objects\n\n\n"
                             "Please Enter your choice below (1-7, or empty):\n\n";
    const InputRequest request{std::string(title), text, "", Asked::ByCommand};
    InputRequest asked = request;
    while (true) {
        const std::string typed = prompter.inputOrEmpty(asked);
        // Fractions round half to even before the range test: 2.5 is taken as 2, but 7.5 becomes 8
        // and is asked again.
        const int colour = roundHalfEven(leadingNumber(typed));
        if (colour >= 0 && colour <= 7) return colour;
        prompter.playErrorSound();
        // Built from the first request each time, so refusals do not pile up in the prompt.
        asked = askedAgain(request, noneOfChoices("1 to 7, or empty", trimNulls(typed)));
    }
}

} // namespace torvik
