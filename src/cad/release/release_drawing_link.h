#pragma once

#include "barlist/edit/drawing_link.h"

#include <functional>

namespace torvik {

class Drawing;
class DrawingSession;
struct ReleaseContents;
struct Workstation;

/// The link to the drawing of whichever release is open. It picks and measures, moves and colours what is drawn, and
/// draws bars; it cannot yet draw callouts or structures.
class ReleaseDrawingLink : public DrawingLink {
public:
    /// Hides the detailing screen, or brings it back to the front.
    using ShowScreen = std::function<void(bool shown)>;

    ReleaseDrawingLink(ReleaseContents& contents, DrawingSession& session, Workstation& workstation,
                       ShowScreen showScreen)
        : contents_(contents), session_(session), workstation_(workstation), showScreen_(std::move(showScreen)) {}

    bool offers(std::string_view command) override;

    void standAside() override;
    void comeBack() override;
    std::optional<Point> pickPoint(std::string_view prompt, std::optional<Point> base) override;
    std::optional<PickedShape> pickShape(std::string_view prompt) override;
    double shapeLength(const PickedShape& shape) override;
    std::vector<double> enclosedAreas(const PickedShape& shape) override;
    bool closePolyline(const PickedShape& shape) override;
    void eraseShape(const PickedShape& shape) override;

    void moveCallout(int callNo, Point displacement, CalloutPart part, bool rangeLine) override;
    void colorCallouts(const std::set<int>& callNos, std::string_view prompt, std::string_view title) override;
    void deleteLinesAndCallouts(LineRange lines) override;

    bool layOutInputs(BarlineRecord& functionLine, const PickedShape& outline) override;
    void panlInitFromPolyline(BarlineRecord& panel, const PickedShape& outline) override;
    std::optional<std::string> drawStructureOutline(const BarlineRecord& functionLine,
                                                    const OutlinePlacement& placement) override;
    StructureBars drawStructureBars(LineNo functionLine, std::string_view outlineHandle) override;
    void finishStructureBars(LineNo functionLine, std::vector<BarlineRecord>& bars) override;

    void redoCallout(int, int, LineNo) override {}
    void zoomCallout(int, double) override {}
    void makeCallout(LineRange lines) override;
    void blinkCallouts(LineRange lines) override;
    void deleteCallouts(LineRange lines, CalloutPart part) override;
    void switchCalloutUnits(UnitView view) override;
    void drawBentBar(LineNo line, Point insertion, Point alignment, bool asCallout) override;
    EntityCount countEntities(std::string_view match) override;
    std::optional<LineNo> showSelectedCalls() override;

private:
    Drawing& drawing() const;
    void lacks(std::string_view command) const;
    bool hasDrawnCallouts(LineRange lines) const;

    ReleaseContents& contents_;
    DrawingSession& session_;
    Workstation& workstation_;
    ShowScreen showScreen_;
    int asideDepth_ = 0;
};

} // namespace torvik
