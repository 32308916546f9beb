#pragma once

#include "barlist/list/field.h"
#include "core/numbers/point.h"

#include <set>
#include <string>

namespace torvik {

struct UnitView;

/// Which of a call's entities a command acts on.
enum class CalloutPart : std::uint8_t { Everything, Text, AllButText };

struct EntityCount {
    int total = 0;
    std::string report;
};

/// What the bar list asks of the release's drawing. The detailing screen stands aside while the user picks.
class DrawingLink {
public:
    virtual ~DrawingLink() = default;

    /// Asked before a command that draws puts its first question. False, after telling the user, when the drawing
    /// cannot carry `command` out.
    virtual bool offers(std::string_view command) = 0;

    /// With a `base`, a rubber band runs from there.
    virtual std::optional<Point> pickPoint(std::string_view prompt, std::optional<Point> base) = 0;

    virtual void makeCallout(LineRange lines) = 0;
    virtual void blinkCallouts(LineRange lines) = 0;
    virtual void moveCallout(int callNo, Point displacement, CalloutPart part, bool rangeLine) = 0;
    /// Asks for a colour, and gives it to the calls' outlines.
    virtual void colorCallouts(const std::set<int>& callNos, std::string_view prompt, std::string_view title) = 0;
    virtual void deleteCallouts(LineRange lines, CalloutPart part) = 0;
    /// Deletes the lines from the list, and erases their callouts or redraws those that other lines share.
    virtual void deleteLinesAndCallouts(LineRange lines) = 0;
    /// Redraws every callout in the units of `view`.
    virtual void switchCalloutUnits(UnitView view) = 0;
    virtual void drawBentBar(LineNo line, Point insertion, Point alignment) = 0;

    /// Counts what the user selects, by kind and by `match`.
    virtual EntityCount countEntities(std::string_view match) = 0;
    /// Shows the calls, lines and F values behind what the user selects, and returns the first of the lines.
    virtual std::optional<LineNo> showSelectedCalls() = 0;
};

} // namespace torvik
