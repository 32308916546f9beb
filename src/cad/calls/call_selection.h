#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "cad/calls/call_index.h"

namespace torvik {

class Drawing;
class Prompter;

/// The entities still in the drawing that are linked to a call, or with 0 to any call.
std::vector<Handle> getSelectionSet(const Drawing& drawing, const CallIndex& calls, int callNo, bool calloutTextsOnly);

/// Lets the user select callouts in the drawing, and returns the bar lines behind them, grouped by call.
/// Nothing when the selection is empty.
std::optional<std::vector<LineNo>> onScreenSelectCalloutBarLines(Drawing& drawing, const CallIndex& calls,
                                                                 const BarList& list);

/// Colours the outlines and entities of the calls. Colour 0 only redraws them.
void colorOrJustUpdateCallouts(Drawing& drawing, const CallIndex& calls, std::span<const int> chosen, int colour);

/// Asks for one of the seven standard colours; 0 is none.
int colorAsk(std::string_view prompt, std::string_view title, Prompter& prompter);

} // namespace torvik
