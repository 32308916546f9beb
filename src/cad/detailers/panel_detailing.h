#pragma once

#include "barlist/functions/panels/panel_layout.h"
#include "bends/catalogue/standard_hooks.h"
#include "cad/detailers/panel_detailer.h"
#include "core/lengths/conversion.h"
#include "core/lengths/length_text.h"
#include "core/lengths/units.h"
#include "core/numbers/rounding.h"
#include "core/sizes/nominal_diameter.h"
#include "core/text/text.h"

#include <cstdint>
#include <utility>

namespace torvik::tilt_panel {

/// The kinds of a panel's bar groups; an extra bar of opening n is 64 (horizontal) or 128 (vertical) shifted left by
/// 2 (n - 1).
enum PanelGroupKind : std::int32_t {
    LeftEdge = 1,
    RightEdge = 2,
    VerticalField = 4,
    BottomEdge = 8,
    TopEdge = 16,
    HorizontalField = 32,
};

bool isHorizontalExtra(std::int32_t kind);

/// One panel being detailed: the steps share the bar that is being drawn, the like bars met so far and the parts of
/// the next label. The frame and its group loop are in panel_detailer.cpp, the edge and field bars in
/// panel_edge_bars.cpp, the bars at the openings and corners and the dowels in panel_opening_bars.cpp.
class PanelDetailing {
public:
    PanelDetailing(const BarlineRecord& panel, Point origin, const std::vector<BarlineRecord>& generated, Units units,
                   const Shop& shop, const CornerQuestion& corners)
        : line_(panel), origin_(origin), generated_(generated), units_(units), shop_(shop), corners_(corners),
          divisor_(units.imperial() ? 4.0 : 1.0), inch_(units.imperial() ? 4 : 25) {}

    PanelDrawing detail();

private:
    int in(int number) const { return line_.dfInputs.at(number); }
    double x(double internal) const { return origin_.x + internal / divisor_; }
    double y(double internal) const { return origin_.y + internal / divisor_; }
    double diameterOf(int size) const { return lengthToDrawingUnits(size, units_); }
    int hookLeg(int size) const {
        return roundHalfEven(standardHookDim(Dim::A, "2", size, false, units_, shop_) / divisor_);
    }
    std::string lengthText(Length length) const {
        if (units_.imperial()) return trimNulls(lenTextShortInches(length, units_, shop_)) + lenUnitSuffix(units_);
        return std::to_string(lenToInchesOrMm(length, units_)) + lenUnitMark(units_);
    }

    void draw(Segment bar, int count, bool labelled, double spacing = 0) {
        PanelBar drawn{bar, count, 0, size_, spacing, labelled};
        if (labelled) {
            drawn.labelQuantity = std::exchange(labelQuantity_, 0);
            drawn.labelBase = std::exchange(labelBase_, "");
            drawn.labelSuffix = std::exchange(labelSuffix_, "");
        }
        out_.bars.push_back(std::move(drawn));
    }

    void endPoints(const PanelBarRow& row, std::int32_t kind);
    void groupRun(const PanelBarRow& row, std::int32_t kind, int count);
    void hookedVerticalEdge(const PanelBarRow& row, std::int32_t kind, int count);
    void hookedHorizontalEdge(const PanelBarRow& row, std::int32_t kind, int count, bool peakPass);
    void findEdgeBarMark(bool vertical, bool sloped);
    void slopedTopEdges();
    void extendedExtra(const PanelBarRow& row, std::int32_t kind, int count);
    void cornerBars();
    void diagonalBars();
    bool diagonalAt(int opening, int corner) const;
    const BarlineRecord* diagonalLineAt(int opening, int corner) const;
    void bentDiagonal(const BarlineRecord& bar, const PanelOpening& opening, int corner, Point centre, int count);
    void dowels();

    BarlineRecord line_;
    const Point origin_;
    const std::vector<BarlineRecord>& generated_;
    const Units units_;
    const Shop& shop_;
    const CornerQuestion& corners_;
    const double divisor_;
    const int inch_;

    PanelDrawing out_{};
    int size_ = 0;
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    Point rowFrom_{}, rowTo_{};
    double previousX_ = -9999999, previousY_ = -9999999;
    Length previousVerticalLength_ = 0, previousHorizontalLength_ = 0;
    int verticalLike_ = 0, horizontalLike_ = 0;
    bool verticalPosition_ = false, horizontalPosition_ = false, verticalLayer_ = false, horizontalLayer_ = false;
    bool peakFlag_ = false;
    bool hookToggle_ = false;
    int labelQuantity_ = 0;
    std::string labelBase_{}, labelSuffix_{};
    bool byCorners_ = false;
    bool cornersChosen_ = false; ///< The detailer was asked which corners of each opening take diagonal bars.
    std::vector<PanelOpening> openings_{};
    PanelOutline outline_{};
};

} // namespace torvik::tilt_panel
