/*
 * Turns the rows of a panel's field and edge bars into lines to draw, with hook legs and labels
 * where they are due. Rows pass through endPoints, which leaves the ends in x1_, y1_, x2_ and y2_
 * for the calling method to shift, lengthen or hook. Label parts wait in labelQuantity_,
 * labelBase_ and labelSuffix_ until a bar takes them, so they must be set before that bar is made.
 * The peak pass of hookedHorizontalEdge only sets peakFlag_, and slopedTopEdges has to run after
 * it to draw those hooks.
 */
#include "cad/detailers/panel_detailing.h"

#include "core/shop.h"

#include <cmath>

namespace torvik::tilt_panel {
namespace {

std::string trimRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

} // namespace

// The ends come from the row, but the cover then places an edge bar: its centre line lies the
// cover plus half its own diameter inside the panel's edge. A top edge under a peak keeps the
// row's own y, since no single height fits a slope.
void PanelDetailing::endPoints(const PanelBarRow& row, std::int32_t kind) {
    x1_ = x(row.from.x);
    y1_ = y(row.from.y);
    x2_ = x(row.to.x);
    y2_ = y(row.to.y);
    const double dv = diameterOf(in(5));
    const double dh = diameterOf(in(4));
    const double c = in(3);
    if (kind == LeftEdge) x1_ = x2_ = x(c) + dv / 2;
    if (kind == RightEdge) x1_ = x2_ = x(in(1) - c) - dv / 2;
    if (kind == BottomEdge) y1_ = y2_ = y(c) + dh / 2;
    if (kind == TopEdge && in(48) == 0) y1_ = y2_ = y(in(2) - c) - dh / 2;
}

// Makes one bar from the row, or none when enough like it have just been drawn. The counters live
// on between calls, so equal neighbours are recognised only when their rows come one after the
// other.
void PanelDetailing::groupRun(const PanelBarRow& row, std::int32_t kind, int count) {
    const CadSettings& cad = shop_.cad;
    const bool merged = cad.runLabelSingle && cad.runBarsDrawn == 1;
    endPoints(row, kind);
    if (kind == VerticalField && in(48) == 0) {
        // Only a new x counts as another bar, so pieces on one line share a count. With
        // runBarsDrawn 2 and lengths 240, 240, 240, 180 at four positions the count goes 1, 2, 3,
        // 1, and the third bar is left out unless the run is merged.
        if (x1_ != previousX_) {
            verticalLike_ = row.length == previousVerticalLength_ ? verticalLike_ + 1 : 1;
            previousVerticalLength_ = row.length;
        }
        previousX_ = x1_;
        if (!merged && verticalLike_ > cad.runBarsDrawn) return;
    }
    if (kind == VerticalField && cad.runBarsDrawn == 1) labelQuantity_ = static_cast<int>(row.count);
    if (kind == HorizontalField) {
        if (y1_ != previousY_) {
            horizontalLike_ = row.length == previousHorizontalLength_ ? horizontalLike_ + 1 : 1;
            previousHorizontalLength_ = row.length;
        }
        previousY_ = y1_;
        if (!merged && horizontalLike_ > cad.runBarsDrawn) return;
        if (cad.runBarsDrawn == 1) labelQuantity_ = static_cast<int>(row.count);
    }
    const bool field = kind == VerticalField || kind == HorizontalField;
    const bool vertical = kind == VerticalField;
    const double spacing = vertical ? in(8) / divisor_ : kind == HorizontalField ? in(9) / divisor_ : 0;
    if (cad.panelOpeningLabels && field) {
        const std::string own = lengthText(vertical ? in(9) : in(8));
        labelSuffix_ = labelSuffix_ + " @ " + own + " ";
        if (in(32) == 2) labelSuffix_ = trimRight(labelSuffix_) + " EF";
        if (in(32) == 1) labelSuffix_ = trimRight(labelSuffix_) + " MID";
    }
    // At least 1, because the count is divided by it to get the bars of one layer. With count 20,
    // two layers, in(9) 12, divisor_ 4 and panelValue2 50, x1_ moves by 0.5 * 9 * 3 = 13.5.
    const double layers = in(32) > 0 ? in(32) : 1;
    if (verticalPosition_ && vertical) {
        // The request holds for one bar: the flag drops here, and later bars stay where their rows
        // put them.
        verticalPosition_ = false;
        if (verticalLayer_) {
            x1_ += 0.01 * cad.panelValue2 * (count / layers - 1) * in(9) / divisor_;
            verticalLayer_ = false;
        } else {
            x1_ = origin_.x + 0.01 * cad.panelValue1 * in(1) / divisor_;
        }
        x2_ = x1_;
    }
    if (horizontalPosition_ && kind == HorizontalField) {
        horizontalPosition_ = false;
        if (horizontalLayer_) {
            y1_ += 0.01 * cad.panelValue2 * (count / layers - 1) * in(8) / divisor_;
            horizontalLayer_ = false;
        } else {
            y1_ = origin_.y + 0.01 * cad.panelValue1 * in(2) / divisor_;
        }
        y2_ = y1_;
    }
    bool labelled = field;
    if (!field && kind <= TopEdge && cad.panelExtraBars) {
        labelled = true;
        labelQuantity_ = in(31);
        if (cad.panelOpeningLabels) {
            labelSuffix_.clear();
            // A pair is labelled as one bar with EF, so the quantity 2 becomes 1.
            if (in(31) == 2) {
                labelQuantity_ = 1;
                labelSuffix_ = " EF";
            }
            if (in(31) == 1) labelSuffix_ = " MID";
        }
    }
    PanelBar bar{{{x1_, y1_}, {x2_, y2_}}, count, row.length, size_, spacing, labelled};
    if (labelled) {
        // Quantity and mark are emptied as the bar takes them, or the next labelled bar would show
        // them again. The suffix is cleared after each bar, labelled or not.
        bar.labelQuantity = std::exchange(labelQuantity_, 0);
        bar.labelBase = std::exchange(labelBase_, "");
        bar.labelSuffix = labelSuffix_;
    }
    out_.bars.push_back(std::move(bar));
    labelSuffix_.clear();
}

// Puts the mark of the first generated line that fits the edge bar in labelBase_, which stays
// empty when none fits. Unless the bar is sloped, the caller must first set rowFrom_ and rowTo_ to
// its straight part.
void PanelDetailing::findEdgeBarMark(bool vertical, bool sloped) {
    if (!shop_.cad.panelExtraBars) return;
    // Looking for EF first keeps a second call from adding it twice.
    if (in(31) == 2 && labelSuffix_.find("EF") == std::string::npos) labelSuffix_ = trimRight(labelSuffix_) + " EF";
    labelBase_.clear();
    // Scaled back to the units of the generated lines: 30 drawn with divisor_ 4 is 120, so a type
    // 2 bar with B from 118 to 122 fits.
    const double straight = divisor_ * (vertical ? rowTo_.y - rowFrom_.y : rowTo_.x - rowFrom_.x);
    for (const BarlineRecord& bar : generated_) {
        const std::string type = upperCase(bar.typ.trimmed());
        bool matches = false;
        if (sloped) {
            const bool slopedType = type == "34" || type == "48A" || type == "3";
            matches = slopedType && (((in(36) == 3 || in(36) == 4) && type != "3") || (in(36) == 0 && type == "3"));
        } else {
            matches = type == "2" && std::abs(bar.dim[Dim::B] - straight) <= 2;
        }
        if (matches) {
            labelBase_ = "MK " + bar.mark.trimmed();
            return;
        }
    }
}

void PanelDetailing::hookedVerticalEdge(const PanelBarRow& row, std::int32_t kind, int count) {
    const double d = diameterOf(size_);
    endPoints(row, kind);
    // Noted before the hooks lengthen the bar, because findEdgeBarMark compares the straight part
    // alone.
    rowFrom_ = {x1_, y1_};
    rowTo_ = {x2_, y2_};
    const double hl = hookLeg(size_);
    const double e = 1.5 * d;
    findEdgeBarMark(true, false);
    const int hooks = in(37);
    const bool labelled = shop_.cad.panelExtraBars;
    if (hooks == 1) draw({{x1_, y1_ - e}, {x2_, y2_}}, count, labelled);
    if (hooks == 2) draw({{x1_, y1_ - e}, {x2_, y2_ + e}}, count, labelled);
    // The legs must point into the panel. With in(1) 240 and divisor_ 4 the middle is 30 from the
    // origin, so a bar at 2 turns its legs right and one at 58 turns them left.
    const bool left = x1_ - origin_.x < (in(1) / 2.0) / divisor_;
    const double side = left ? 1 : -1;
    draw({{x1_ - side * d / 2, y1_ - e}, {x1_ + side * hl, y1_ - e}}, count, false);
    if (hooks == 2) draw({{x1_ - side * d / 2, y2_ + e}, {x1_ + side * hl, y2_ + e}}, count, false);
}

void PanelDetailing::hookedHorizontalEdge(const PanelBarRow& row, std::int32_t kind, int count, bool peakPass) {
    const int hooks = in(36);
    if (hooks <= 0) return;
    const double d = diameterOf(size_);
    endPoints(row, kind);
    rowFrom_ = {x1_, y1_};
    rowTo_ = {x2_, y2_};
    const double hl = hookLeg(size_);
    double e = 1.5 * d;
    const bool labelled = shop_.cad.panelExtraBars;
    // The hooks of a peaked top belong on the sloped bars, so this pass only asks slopedTopEdges
    // for them.
    if (peakPass) {
        // The pass draws nothing, so it leaves no mark for the next bar that is labelled.
        peakFlag_ = true;
        return;
    }
    findEdgeBarMark(false, false);
    if (kind == BottomEdge) {
        draw({{x1_ - e, y1_}, {x2_, y2_}}, count, labelled);
        if (hooks >= 2) draw({{x1_ - e, y1_}, {x2_ + e, y2_}}, count, false);
        draw({{x1_ - e, y1_ - d / 2}, {x1_ - e, y1_ + hl}}, count, false);
        if (hooks >= 2) draw({{x2_ + e, y2_ - d / 2}, {x2_ + e, y2_ + hl}}, count, false);
        return;
    }
    findEdgeBarMark(false, false);
    if (hooks == 3) draw({{x1_ - e, y1_}, {x2_, y2_}}, count, labelled);
    if (hooks == 4) draw({{x1_ - e, y1_}, {x2_ + e, y2_}}, count, labelled);
    draw({{x1_ - e, y1_ - d / 2}, {x1_ - e, y1_ - hl}}, count, false);
    if (hooks == 4) draw({{x2_ + e, y2_ - d / 2}, {x2_ + e, y2_ - hl}}, count, false);
    peakFlag_ = false;
    e = 0;
}

void PanelDetailing::slopedTopEdges() {
    const int count = in(31);
    const double peak = in(48);
    const double xp = in(49);
    if (peak == 0 || count == 0) return;
    size_ = in(4);
    const double d = diameterOf(size_);
    const double c = in(3);
    const double w = in(1);
    const double h = in(2);
    const bool labelled = true;
    // With the peak over one side a single bar spans the panel from cover to cover. Its high end
    // is on the left for xp 0, and the swap puts it on the right when xp is the width.
    if (xp == 0 || xp == w) {
        double xa = x(c);
        double xb = xa + (w - 2 * c) / divisor_;
        double ya = y(h + peak - c) - d / 2;
        double yb = y(h - c) - d / 2;
        if (xp != 0) std::swap(ya, yb);
        findEdgeBarMark(false, true);
        draw({{xa, ya}, {xb, yb}}, count, labelled);
        if (peakFlag_) {
            const double hl = hookLeg(size_);
            if (in(36) >= 3) draw({{xa, ya + d / 2}, {xa, ya - hl}}, count, false);
            if (in(36) == 4) draw({{xb, yb + d / 2}, {xb, yb - hl}}, count, false);
            peakFlag_ = false;
        }
        return;
    }
    const double overlap = units_.imperial() ? 0.125 : 2.0;
    const double xa = x(c);
    // The two bars pass each other at the peak: with x(xp) at 20 and an overlap of 0.125 the left
    // one ends at 20.125 and the right one at 19.875.
    const double xPeak = x(xp) + overlap;
    const double yPeak = y(h + peak - c) - d / 4;
    const double yEaves = y(h - c) - d / 4;
    findEdgeBarMark(false, true);
    draw({{xa, yEaves}, {xPeak, yPeak}}, count, labelled);
    const double hl = hookLeg(size_);
    if (peakFlag_ && in(36) >= 3) draw({{xa, yEaves + d / 2}, {xa, yEaves - hl}}, count, false);
    const double xRight = x(w - c);
    draw({{xRight, yEaves}, {xPeak - 2 * overlap, yPeak}}, count, false);
    if (peakFlag_ && in(36) == 4) draw({{xRight, yEaves + d / 2}, {xRight, yEaves - hl}}, count, false);
    // The request is used up, so a later call draws no hooks until another peak pass asks for
    // them.
    peakFlag_ = false;
}

} // namespace torvik::tilt_panel
