#pragma once

#include "barlist/list/field.h"
#include "core/numbers/point.h"

#include <cstdint>
#include <functional>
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

/// An entity that the detailer has picked, as it measures in the drawing's inches or millimetres.
struct PickedShape {
    enum class Kind : std::uint8_t { Line, Arc, Circle, LwPolyline, Polyline, Other };

    std::string handle;
    Kind kind = Kind::Other;
    std::string name; ///< The drawing's own word for the kind of entity, such as TEXT or POINT.
    bool closed = false;
    double width = 0; ///< Of its bounding box, as is the height.
    double height = 0;
    double area = 0;

    Point center{}; ///< Of an arc or a circle, as is the radius.
    double radius = 0;

    int vertexCount = 0; ///< Of a polyline, as is the rest.
    double firstBulge = 0;
    double firstChord = 0; ///< From the first vertex straight to the second.
    Point lowestVertex{};
    double lowestEdgeAngle = 0; ///< In degrees.
};

/// Whether a picked shape is what a pick asks for.
using ShapeTest = std::function<bool(const PickedShape&)>;

/// Where the outline of a function line's structure stands.
struct OutlinePlacement {
    Point at{};
    double rotation = 0; ///< In degrees.
    /// The structure's length runs along the side that rises at less than 90 degrees.
    bool lenSideIs0To89Degrees = true;
};

/// What drawing the bars of a structure has generated.
struct StructureBars {
    std::vector<BarlineRecord> lines;
    std::string runSummary; ///< Empty when there is nothing to tell.
};

/// The commands that draw, each asked about before it puts its first question.
enum class DrawingCommand : std::uint8_t {
    RegenerateCallouts,
    EraseCallout,
    RedrawChangedCallouts,
    CountEntities,
    DrawBar,
    ShowSelectedCalls,
    DrawStructure,
    LayRangeBars,
    MeasurePanel,
};

struct PointPair {
    Point first;
    Point second;
};

/// What the bar list asks of the release's drawing. The detailing screen stands aside while the user picks.
class DrawingLink {
public:
    virtual ~DrawingLink() = default;

    /// Asked before a command that draws puts its first question. False, after telling the user, when the drawing
    /// cannot carry `command` out.
    virtual bool offers(DrawingCommand command) = 0;

    /// Come in pairs, which may be nested: see ScreenAside.
    virtual void standAside() = 0;
    virtual void comeBack() = 0;
    /// The user has turned to another command while this one picked: it is given up, as Esc would give up each pick,
    /// and asks nothing more, not even whether to try the pick again.
    virtual bool picksGivenUp() const { return false; }

    /// With a `base`, a rubber band runs from there.
    virtual std::optional<Point> pickPoint(std::string_view prompt, std::optional<Point> base) = 0;

    /// Nothing when the user cancels or clicks on nothing. Of what the pick reaches, a shape that `wanted` takes comes
    /// first, and only such a shape is shown picked; an empty test takes any.
    virtual std::optional<PickedShape> pickShape(std::string_view prompt, const ShapeTest& wanted) = 0;
    /// The length that the detailer means by picking it. For a polyline of many sides this warns of the perimeter.
    virtual double shapeLength(const PickedShape& shape) = 0;
    /// The area of each closed outline within the shape's bounding box, the shape itself left out.
    virtual std::vector<double> enclosedAreas(const PickedShape& shape) = 0;
    /// False when the polyline cannot be closed.
    virtual bool closePolyline(const PickedShape& shape) = 0;
    virtual void eraseShape(const PickedShape& shape) = 0;

    // Structures. The engine comes here only once offers() has agreed.

    /// Fills a function line's size inputs from the outline picked for it, and tells how its length side lies.
    virtual bool layOutInputs(BarlineRecord& functionLine, const PickedShape& outline) = 0;
    /// Gives a PANL line the width, height and openings of a drawn panel, and reports what it found.
    virtual void panlInitFromPolyline(BarlineRecord& panel, const PickedShape& outline) = 0;
    /// The handle of the new outline; nothing when none could be drawn.
    virtual std::optional<std::string> drawStructureOutline(const BarlineRecord& functionLine,
                                                            const OutlinePlacement& placement) = 0;
    virtual StructureBars drawStructureBars(LineNo functionLine, std::string_view outlineHandle) = 0;
    /// Once those bars have their marks: labels the bent ones, and sets the stock lengths of a range's runs.
    virtual void finishStructureBars(LineNo functionLine, std::vector<BarlineRecord>& bars) = 0;

    // Callouts. The first two follow ordinary typing, so a link that cannot draw passes over them in silence.

    /// Erases a call's entities and draws them again. `functionCallNo` is that of a function line whose inputs have
    /// changed, and `line` the line being left; each is 0 when there is none.
    virtual void redoCallout(int callNo, int functionCallNo, LineNo line) = 0;
    virtual void zoomCallout(int callNo, double seconds) = 0;
    /// A command has changed lines, and asks something before it ends: the screen shows them, and the list's weight,
    /// now. Once the command is over the screen catches up by itself.
    virtual void listChanged() {}

    /// From the grid's call numbers, a range of lines; with none, the user types or clicks them.
    virtual void makeCallout(LineRange lines) = 0;
    /// A click on a grid row while a callout waits for its lines. False when none waits, so the click goes on as usual.
    virtual bool takeCalloutClick(LineNo) { return false; }
    virtual void blinkCallouts(LineRange lines) = 0;
    /// Asks for a base point and a displacement point, the part of the call following the cursor, and moves it.
    virtual void moveCallout(int callNo, CalloutPart part, bool rangeLine) = 0;
    /// Asks for a colour, and gives it to the calls' outlines.
    virtual void colorCallouts(const std::set<int>& callNos, std::string_view prompt, std::string_view title) = 0;
    virtual void deleteCallouts(LineRange lines, CalloutPart part) = 0;
    /// Deletes the lines from the list, and erases their callouts or redraws those that other lines share.
    virtual void deleteLinesAndCallouts(LineRange lines) = 0;
    /// Redraws every callout in the units of `view`.
    virtual void switchCalloutUnits(UnitView view) = 0;
    /// A callout of the line: its call's record keeps the drawing, and what is drawn is tagged with the call.
    virtual void drawBentBar(LineNo line, Point insertion, Point alignment, bool asCallout) = 0;
    /// The insertion point and the rotation point of the bar that drawBentBar would then draw, the bar following the
    /// cursor where the link can draw it. Nothing unless both are picked.
    virtual std::optional<PointPair> pickBarPlace(LineNo line, bool asCallout, std::string_view firstPrompt,
                                                  std::string_view secondPrompt);

    /// Counts what the user selects, by kind and by `match`.
    virtual EntityCount countEntities(std::string_view match) = 0;
    /// Shows the calls, lines and F values behind what the user selects, and returns the first of the lines.
    virtual std::optional<LineNo> showSelectedCalls() = 0;
};

/// Keeps the detailing screen out of the way while it lives, so that it does not flash up between two picks.
class ScreenAside {
public:
    explicit ScreenAside(DrawingLink& drawing) : drawing_(drawing) { drawing_.standAside(); }
    ~ScreenAside() { drawing_.comeBack(); }
    ScreenAside(const ScreenAside&) = delete;
    ScreenAside& operator=(const ScreenAside&) = delete;

private:
    DrawingLink& drawing_;
};

/// A rubber band runs from the first to the second. Nothing unless both are picked.
inline std::optional<PointPair> pickTwoPoints(DrawingLink& drawing, std::string_view firstPrompt,
                                              std::string_view secondPrompt) {
    const ScreenAside aside(drawing);
    const auto first = drawing.pickPoint(firstPrompt, std::nullopt);
    const auto second = first ? drawing.pickPoint(secondPrompt, first) : std::nullopt;
    if (!second) return std::nullopt;
    return PointPair{*first, *second};
}

inline std::optional<PointPair> DrawingLink::pickBarPlace(LineNo, bool, std::string_view firstPrompt,
                                                          std::string_view secondPrompt) {
    return pickTwoPoints(*this, firstPrompt, secondPrompt);
}

} // namespace torvik
