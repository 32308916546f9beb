/*
 * Plays the drawing side of the bar list from values that a test sets beforehand. Point and shape
 * picks each take the next entry of their own deque through next, which also keeps the prompt.
 * Most commands draw nothing and add a line of text to done, in the order they came, for the test
 * to compare. Deleting lines together with their callouts is different: it changes the BarList
 * given to the constructor.
 */
#pragma once

#include "barlist/edit/drawing_link.h"
#include "barlist/list/bar_list.h"
#include "barlist/list/cell_text.h"

#include <deque>

namespace torvik {

/// A drawing that picks from a script and notes what it is asked to do. A pick beyond the script is cancelled.
class ScriptedLink : public DrawingLink {
public:
    // The list is held by reference, so it must outlive the link.
    explicit ScriptedLink(BarList& list) : list_(list) {}

    bool available = true;
    // An entry without a value is a scripted cancel, so a point, nothing and a point give a pick,
    // a cancelled pick and a pick. The two deques are independent: the order between point and
    // shape picks shows only in prompts.
    std::deque<std::optional<Point>> points;
    std::deque<std::optional<PickedShape>> shapes;
    // Given for whatever shape is asked about, as are the openings.
    double length = 0;
    std::vector<double> openings;
    bool canClose = true;
    // The result of drawStructureOutline. When it is set to nothing, the call returns nothing but
    // its placement is still kept in outlines.
    std::optional<std::string> newOutline = "B0";
    StructureBars bars;

    std::vector<std::string> prompts;
    /// What each shape pick asked for.
    std::vector<ShapeTest> asked;
    std::vector<std::string> done; ///< "erase 2A", "redo 7 0", ...
    std::vector<OutlinePlacement> outlines;

    bool offers(DrawingCommand) override { return available; }
    void standAside() override {}
    void comeBack() override {}
    std::optional<Point> pickPoint(std::string_view prompt, std::optional<Point>) override {
        return next(points, prompt);
    }
    std::optional<PickedShape> pickShape(std::string_view prompt, const ShapeTest& wanted) override {
        // Kept before the script is read, so a cancelled pick leaves its test here too.
        asked.push_back(wanted);
        return next(shapes, prompt);
    }
    double shapeLength(const PickedShape&) override { return length; }
    std::vector<double> enclosedAreas(const PickedShape&) override { return openings; }
    bool closePolyline(const PickedShape& shape) override {
        // A refused close leaves no line in done.
        if (canClose) done.push_back("close " + shape.handle);
        return canClose;
    }
    void eraseShape(const PickedShape& shape) override { done.push_back("erase " + shape.handle); }

    bool layOutInputs(BarlineRecord&, const PickedShape&) override { return true; }
    void panlInitFromPolyline(BarlineRecord&, const PickedShape& outline) override {
        done.push_back("panel " + outline.handle);
    }
    std::optional<std::string> drawStructureOutline(const BarlineRecord&, const OutlinePlacement& placement) override {
        outlines.push_back(placement);
        return newOutline;
    }
    StructureBars drawStructureBars(LineNo, std::string_view outlineHandle) override {
        done.push_back("bars " + std::string(outlineHandle));
        return bars;
    }
    void finishStructureBars(LineNo, std::vector<BarlineRecord>&) override {}

    // Call 7 with function call 0 is noted as "redo 7 0".
    void redoCallout(int callNo, int functionCallNo, LineNo) override { note("redo", {callNo, functionCallNo}); }
    void zoomCallout(int callNo, double) override { note("zoom", {callNo}); }
    void makeCallout(LineRange lines) override { note("make", {lines.first, lines.last}); }
    void blinkCallouts(LineRange lines) override { note("blink", {lines.first, lines.last}); }
    void moveCallout(int callNo, CalloutPart, bool) override { note("move", {callNo}); }
    void colorCallouts(const std::set<int>& callNos, std::string_view, std::string_view) override {
        // A set runs in ascending order, so calls 5 and 2 are noted as "color 2 5" in whatever
        // order they were added.
        note("color", {callNos.begin(), callNos.end()});
    }
    void deleteCallouts(LineRange lines, CalloutPart) override { note("delete", {lines.first, lines.last}); }
    // Leaves nothing in done; the effect is to be looked for in the list itself.
    void deleteLinesAndCallouts(LineRange lines) override { list_.deleteLines(lines.first, lines.last); }
    void switchCalloutUnits(UnitView) override { note("units", {}); }
    void drawBentBar(LineNo line, Point, Point, bool) override { note("bar", {line}); }
    EntityCount countEntities(std::string_view) override { return {}; }
    std::optional<LineNo> showSelectedCalls() override { return std::nullopt; }

private:
    template <class Pick>
    std::optional<Pick> next(std::deque<std::optional<Pick>>& script, std::string_view prompt) {
        // Noted before the script is checked, so prompts also holds the picks that found it empty.
        prompts.emplace_back(prompt);
        if (script.empty()) return std::nullopt;
        // Copied before pop_front, which destroys the entry that front() refers to.
        std::optional<Pick> pick = script.front();
        script.pop_front();
        return pick;
    }

    void note(std::string what, const std::vector<int>& numbers) {
        for (const int number : numbers) what += " " + std::to_string(number);
        done.push_back(what);
    }

    BarList& list_;
};

} // namespace torvik
