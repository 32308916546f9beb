#pragma once

#include "barlist/edit/drawing_link.h"
#include "barlist/list/release_contents.h"
#include "cad/callout/callout_choices.h"
#include "cad/calls/call_index.h"
#include "cad/pickers/bend_chart_command.h"
#include "cad/pickers/copy_callouts.h"
#include "cad/runs/range_labels.h"
#include "core/doors/prompter.h"

#include <functional>

namespace torvik {

class Drawing;
class DrawingSession;
struct DrawingSettings;
struct CalloutSource;
struct Drafting;
struct ReleaseContents;
struct Workstation;

/// The link to the drawing of whichever release is open. It picks and measures, draws callouts and bars, and moves
/// and colours what is drawn, and draws structures.
class ReleaseDrawingLink : public DrawingLink {
public:
    /// Hides the detailing screen, or brings it back to the front.
    using ShowScreen = std::function<void(bool shown)>;

    ReleaseDrawingLink(ReleaseContents& contents, DrawingSession& session, Workstation& workstation,
                       ShowScreen showScreen)
        : contents_(contents), session_(session), workstation_(workstation), showScreen_(std::move(showScreen)),
          calls_(contents.companions) {}

    /// Shows the Callout Choices dialog over the choices, which it changes.
    using ChooseCallout = std::function<void(CalloutChoices& choices)>;
    /// Runs a step of a blink after so many seconds, letting the screen go on meanwhile.
    using After = std::function<void(double seconds, std::function<void()> step)>;
    void setCalloutScreens(ChooseCallout choose, After after, std::function<DrawingSettings*()> drawingSettings) {
        chooseCallout_ = std::move(choose);
        after_ = std::move(after);
        drawingSettings_ = std::move(drawingSettings);
    }
    CalloutChoices& calloutChoices() { return choices_; }
    /// Tells whether the user gave the command's picks up.
    void setPicksGivenUp(std::function<bool()> givenUp) { picksGivenUp_ = std::move(givenUp); }
    /// Shows the lines and the weight as a command has left them so far.
    void setListShown(std::function<void()> show) { showList_ = std::move(show); }

    bool offers(DrawingCommand command) override;

    void standAside() override;
    void comeBack() override;
    bool picksGivenUp() const override { return picksGivenUp_ && picksGivenUp_(); }
    std::optional<Point> pickPoint(std::string_view prompt, std::optional<Point> base) override;
    std::optional<PickedShape> pickShape(std::string_view prompt, const ShapeTest& wanted) override;
    double shapeLength(const PickedShape& shape) override;
    std::vector<double> enclosedAreas(const PickedShape& shape) override;
    bool closePolyline(const PickedShape& shape) override;
    void eraseShape(const PickedShape& shape) override;

    void moveCallout(int callNo, CalloutPart part, bool rangeLine) override;
    void colorCallouts(const std::set<int>& callNos, std::string_view prompt, std::string_view title) override;
    void deleteLinesAndCallouts(LineRange lines) override;

    bool layOutInputs(BarlineRecord& functionLine, const PickedShape& outline) override;
    void panlInitFromPolyline(BarlineRecord& panel, const PickedShape& outline) override;
    std::optional<std::string> drawStructureOutline(const BarlineRecord& functionLine,
                                                    const OutlinePlacement& placement) override;
    StructureBars drawStructureBars(LineNo functionLine, std::string_view outlineHandle) override;
    void finishStructureBars(LineNo functionLine, std::vector<BarlineRecord>& bars) override;

    void redoCallout(int callNo, int functionCallNo, LineNo line) override;
    void zoomCallout(int callNo, double seconds) override;
    void listChanged() override {
        if (showList_) showList_();
    }
    void makeCallout(LineRange lines) override;
    bool takeCalloutClick(LineNo line) override;
    void blinkCallouts(LineRange lines) override;
    void deleteCallouts(LineRange lines, CalloutPart part) override;
    void switchCalloutUnits(UnitView view) override;
    void drawBentBar(LineNo line, Point insertion, Point alignment, bool asCallout) override;
    std::optional<PointPair> pickBarPlace(LineNo line, bool asCallout, std::string_view firstPrompt,
                                          std::string_view secondPrompt) override;
    EntityCount countEntities(std::string_view match) override;
    std::optional<LineNo> showSelectedCalls() override;

    /// Stretches drawn bars, and gives the last line that it changed or looked at.
    std::optional<LineNo> stretch();
    /// Writes one value into the F column of the lines behind what the user selects.
    void setFColumnFromSelection();
    /// Copies the callouts that the user selects, as often as asked. Their lines go before `cursor` or at the end;
    /// gives the line for the cursor.
    std::optional<LineNo> copyCallouts(LineNo cursor);
    /// Draws the chart of the bend types that the user chooses, each named as `names` has it.
    void insertBendTypes(const BendBlockNames& names);
    /// Stores the drawing in the library, from `detailingFile` as just saved, or brings one in. Gives the line for
    /// the cursor after an import.
    std::optional<LineNo> library(bool exporting, const std::string& detailingFile);

private:
    Drawing& drawing() const;
    /// The index of the open release's links, caught up with whatever changed them since it was last used.
    CallIndex& callIndex();
    /// A warning that cancels the callout gives up `typing`, the callout's.
    bool chooseCalloutOptions(LineRange& range, Prompter::CommandTyping& typing);
    void runCallout(LineRange range);
    void remindOfCalloutClicks(int wait);
    CalloutSource calloutSource();
    void eraseCallouts(Drafting& drafting, LineRange lines, bool textOnly, bool alsoDeleteParameters,
                       bool keepMainStructure, bool keepLeaders);
    void redrawCall(Drafting& drafting, int callNo, LineNo edited, bool perLine);
    void redrawBentBar(Drafting& drafting, int callNo, LineNo line);
    /// Draws a function line's structure again, with its bars where they were drawn, and its callout.
    void redrawStructure(LineNo functionLine);
    /// The job and release that the open contents are of.
    std::string releaseKey() const;
    void holdSchedulePick(const std::optional<std::vector<LineNo>>& lines);

    ReleaseContents& contents_;
    DrawingSession& session_;
    Workstation& workstation_;
    ShowScreen showScreen_;
    CallIndex calls_;
    int asideDepth_ = 0;
    ChooseCallout chooseCallout_;
    After after_;
    std::function<bool()> picksGivenUp_;
    std::function<void()> showList_;
    std::function<DrawingSettings*()> drawingSettings_;
    CalloutChoices choices_;
    CalloutCopies copies_;
    /// The lines behind the callouts picked for the last bend schedule, and the release that they are of.
    std::optional<std::pair<std::string, std::vector<LineNo>>> schedulePick_;
    double lastCalloutRotation_ = 0;
    int scheduleBreakRows_ = 0;
    bool nonDocWarningsOff_ = false;
    bool nonDocWarningAsked_ = false;
    bool lengthModeOther_ = false;
    std::string unitsSetFor_; ///< The job and release whose length unit the callout lengths were last set to.
    std::optional<LineRange> calloutClicks_; ///< While the user clicks the first and last line of a callout.
    int calloutClickWait_ = 0;
    RangeRunLabels runLabels_; ///< Of the range whose bars were drawn last, until its lines have their marks.
};

} // namespace torvik
