#pragma once

#include "cad/calls/call_index.h"

namespace torvik {

class Drawing;

/// Which of a call's entities an erase takes. Every command that erases, redraws or lays out a call again erases
/// through `eraseCallEntities`, so that no label, marker or leader of it is left behind.
struct CallErase {
    enum class Part {
        Everything,  ///< the call's whole drawing: callout, outline, bars, their labels and leaders
        CalloutText, ///< what is linked as callout text; a structure's outline and bars stay
        Bars,        ///< what is not linked as callout text: a structure's bars, their labels and markers
    };
    Part part = Part::Everything;
    /// Leaders stay, for the callout that is drawn next.
    bool keepLeaders = false;
    /// The outline that the detailer picked for the structure stays, as the detailer's own: it leaves the call.
    bool keepPickedOutline = false;
    /// An entity that stays whatever the part, such as the outline that bars are laid over again.
    Handle keep{};
};

/// Erases the call's entities that `what` takes from the drawing and ends their links; gives how many it erased.
/// An entity that is no longer in the drawing loses its link all the same. What stays keeps its link, so that the
/// call's next erase still finds it, save a picked outline that `keepPickedOutline` gives back to the detailer.
int eraseCallEntities(Drawing& drawing, CallIndex& calls, int callNo, const CallErase& what = {});

} // namespace torvik
