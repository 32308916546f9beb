#include "cad/detailers/panel_detailer.h"

#include <cmath>

#include "barlist/functions/generation.h"
#include "barlist/functions/panels/panel_inputs.h"
#include "barlist/functions/panels/panel_layout.h"
#include "bends/catalogue/standard_hooks.h"
#include "core/lengths/bar_count.h"
#include "core/lengths/conversion.h"
#include "core/lengths/length_entry.h"
#include "core/lengths/length_text.h"
#include "core/numbers/rounding.h"
#include "core/records/release_record.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/sizes/nominal_diameter.h"
#include "core/text/text.h"

namespace torvik {
namespace {

enum Kind : std::int32_t {
    LeftEdge = 1,
    RightEdge = 2,
    VerticalField = 4,
    BottomEdge = 8,
    TopEdge = 16,
    HorizontalField = 32,
};

std::int32_t kindOf(const PanelBarRow& row) {
    switch (row.kind) {
    case PanelRowKind::LeftEdge: return LeftEdge;
    case PanelRowKind::RightEdge: return RightEdge;
    case PanelRowKind::Vertical: return VerticalField;
    case PanelRowKind::BottomEdge: return BottomEdge;
    case PanelRowKind::TopEdge: return TopEdge;
    case PanelRowKind::Horizontal: return HorizontalField;
    case PanelRowKind::HorizontalExtra: return 64 << (2 * (std::max(row.opening, 1) - 1));
    case PanelRowKind::VerticalExtra: return 128 << (2 * (std::max(row.opening, 1) - 1));
    }
    return 0;
}

std::string trimRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

bool isHorizontalExtra(std::int32_t kind) {
    return kind >= 64 && (kind == 64 || kind == 256 || kind == 1024 || kind == 4096 || kind == 16384 || kind == 65536);
}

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
    int openings_ = 0;
};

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

void PanelDetailing::groupRun(const PanelBarRow& row, std::int32_t kind, int count) {
    const CadSettings& cad = shop_.cad;
    const bool merged = cad.runLabelSingle && cad.runBarsDrawn == 1;
    endPoints(row, kind);
    if (kind == VerticalField && in(48) == 0) {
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
    const double layers = in(32) > 0 ? in(32) : 1;
    if (verticalPosition_ && vertical) {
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
            if (in(31) == 2) {
                labelQuantity_ = 1;
                labelSuffix_ = " EF";
            }
            if (in(31) == 1) labelSuffix_ = " MID";
        }
    }
    PanelBar bar{{{x1_, y1_}, {x2_, y2_}}, count, row.length, size_, spacing, labelled};
    if (labelled) {
        bar.labelQuantity = std::exchange(labelQuantity_, 0);
        bar.labelBase = std::exchange(labelBase_, "");
        bar.labelSuffix = labelSuffix_;
    }
    out_.bars.push_back(std::move(bar));
    labelSuffix_.clear();
}

void PanelDetailing::findEdgeBarMark(bool vertical, bool sloped) {
    if (!shop_.cad.panelExtraBars) return;
    if (in(31) == 2 && labelSuffix_.find("EF") == std::string::npos) labelSuffix_ = trimRight(labelSuffix_) + " EF";
    labelBase_.clear();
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
    rowFrom_ = {x1_, y1_};
    rowTo_ = {x2_, y2_};
    const double hl = hookLeg(size_);
    const double e = 1.5 * d;
    findEdgeBarMark(true, false);
    const int hooks = in(37);
    const bool labelled = shop_.cad.panelExtraBars;
    if (hooks == 1) draw({{x1_, y1_ - e}, {x2_, y2_}}, count, labelled);
    if (hooks == 2) draw({{x1_, y1_ - e}, {x2_, y2_ + e}}, count, labelled);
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
    peakFlag_ = false;
}

void PanelDetailing::extendedExtra(const PanelBarRow& row, std::int32_t kind, int count) {
    const double d = diameterOf(size_);
    endPoints(row, kind);
    const double hl = hookLeg(size_);
    const double e = 2 * d;
    const double sign = hookToggle_ ? -1 : 1;
    if (isHorizontalExtra(kind)) {
        draw({{x1_ + e, y1_}, {x2_ - e, y2_}}, count, false);
        draw({{x1_ + e + d / 2, y1_}, {x1_ + e + d / 2, y1_ + sign * hl}}, count, false);
        draw({{x2_ - e - d, y2_}, {x2_ - e - d, y2_ + sign * hl}}, count, false);
    } else {
        draw({{x1_, y1_ + e}, {x2_, y2_ - e}}, count, false);
        draw({{x1_, y1_ + e + d / 2}, {x1_ + sign * hl, y1_ + e + d / 2}}, count, false);
        draw({{x1_, y2_ - e - d}, {x1_ + sign * hl, y2_ - e - d}}, count, false);
    }
    hookToggle_ = !hookToggle_;
}

void PanelDetailing::cornerBars() {
    size_ = in(11);
    const double d = diameterOf(size_);
    const double e = 3 * d;
    const int count = in(27) > 0 ? in(27) : 4 * in(10);
    if (count == 0) return;
    std::vector<int> chosen{1, 2, 8, 4};
    if (in(27) != 0) {
        int code = corners_ ? corners_() : 0;
        chosen.clear();
        if (code < 0) return;
        if (code >= 16) code = 15;
        for (const int corner : {8, 4, 2, 1}) {
            if (code < corner) continue;
            code -= corner;
            chosen.push_back(corner);
        }
    }
    const double c = in(3);
    const double l1 = in(12) / divisor_;
    const double l2 = (in(26) != 0 ? in(26) : in(12)) / divisor_;
    const double xl = x(c) + e;
    const double xr = x(in(1) - c) - e;
    const double yb = y(c) + e;
    const double yt = y(in(2) - c) - e + d / 4;
    for (const int corner : chosen) {
        const bool left = corner == 1 || corner == 2;
        const bool bottom = corner == 1 || corner == 8;
        const double xc = left ? xl : xr;
        const double yc = bottom ? yb : yt;
        const double toward = left ? 1 : -1;
        const double up = bottom ? 1 : -1;
        draw({{xc - toward * d / 2, yc}, {xc - toward * d / 2 + toward * l1, yc}}, count, false);
        draw({{xc, yc}, {xc, yc + up * l2}}, count, false);
    }
}

void PanelDetailing::diagonalBars() {
    const int count = in(29);
    if (count == 0) return;
    const double c = in(3);
    const double w = in(1);
    const double h = in(2);
    const double dOffset = (c / divisor_) / 1.414;
    const double half = (in(23) / divisor_) * 0.5 / 1.414;
    const std::array<std::array<int, 4>, 4> frames{
        {{13, 14, 15, 16}, {17, 18, 19, 20}, {38, 39, 40, 41}, {42, 43, 44, 45}}};
    for (int opening = 1; opening <= 4; ++opening) {
        if (opening == 4 && in(46) > 0) continue;
        const auto& frame = frames.at(static_cast<std::size_t>(opening - 1));
        const double wo = in(frame[0]);
        const double ho = in(frame[1]);
        const double side = in(frame[2]);
        const double bo = in(frame[3]);
        if (ho <= 0) continue;
        const double lo = opening == 1 || opening == 3 ? side : w - side - wo;
        const std::array<Point, 4> cornersAt{
            {{x(lo), y(bo)}, {x(lo), y(bo + ho)}, {x(lo + wo), y(bo + ho)}, {x(lo + wo), y(bo)}}};
        for (int corner = 1; corner <= 4; ++corner) {
            const Point at = cornersAt.at(static_cast<std::size_t>(corner - 1));
            if (at.x < x(c) || at.y < y(c) || at.x > x(w - c) || at.y > y(h - c)) continue;
            const double sx = corner <= 2 ? -1 : 1;
            const double sy = corner == 1 || corner == 4 ? -1 : 1;
            const Point centre{at.x + sx * dOffset, at.y + sy * dOffset};
            if (corner == 1 || corner == 3)
                draw({{centre.x - half, centre.y + half}, {centre.x + half, centre.y - half}}, count, false);
            else
                draw({{centre.x - half, centre.y - half}, {centre.x + half, centre.y + half}}, count, false);
        }
    }
}

void PanelDetailing::dowels() {
    const std::string slots = std::string(line_.commentExpanded.raw());
    const auto slot = [&](int k) { return trimNulls(slots.substr(6 * static_cast<std::size_t>(k), 6)); };
    const auto length = [&](int k) { return lengthOfText(slot(k), units_, shop_); };
    const Length spacing = length(0);
    const int size = barSizeNumber(slot(1));
    const Length leg = length(2);
    const Length hook = length(3);
    Length fromBottom = length(4);
    if (spacing == 0 || size == 0 || leg == 0 || hook == 0) return;
    const double c = in(3);
    const double w = in(1);
    if (fromBottom == 0) fromBottom = hook + in(3) + inch_;
    int n = barCountForSpan(roundHalfEven(w - 2 * c - spacing), spacing);
    if (spacing > 0 && n == 0 && w > 0) n = 2;
    if (n == 0) return;
    size_ = size;
    const double d = diameterOf(size);
    const int most = shop_.cad.runBarsDrawn;
    const int drawn = std::min(n, most);
    for (int k = 1; k <= drawn; ++k) {
        const double at = k == n && n < most ? x(w - (spacing / 2.0 + c)) : x((k - 1 + 0.5) * spacing + c);
        const double top = y(fromBottom);
        const double bottom = top - hook / divisor_;
        draw({{at, bottom}, {at, top}}, n, false);
        const Point centre{at, top + 0.4 * d};
        out_.dowelEnds.push_back({centre, d / 2});
        PanelBar stroke{{{centre.x, centre.y - d / 2}, {centre.x, centre.y + d / 2}}, 1, 0, size, 0, false};
        stroke.width = d / 8;
        out_.bars.push_back(stroke);
        stroke.bar = {{centre.x - d / 2, centre.y}, {centre.x + d / 2, centre.y}};
        out_.bars.push_back(stroke);
    }
}

PanelDrawing PanelDetailing::detail() {
    if (in(26) == 0) line_.dfInputs.at(26) = in(12);
    if (in(31) == 0 && in(4) > 0 && in(5) > 0) line_.dfInputs.at(31) = 1;
    if (in(32) == 0) line_.dfInputs.at(32) = 1;
    const CadSettings& cad = shop_.cad;
    const bool merge = cad.runLabelSingle && cad.runBarsDrawn == 1;
    const ReleaseRecord release;
    Generation work(line_, release, units_, shop_);
    const PanelOutline outline = panelOutline(line_);
    const std::vector<PanelBarRow> rows = panlGenerate(work, outline, !merge);
    openings_ = countOf(outline.openings);
    int rectangular = 0;
    for (const PanelOpening& opening : outline.openings) rectangular += opening.round ? 0 : 1;
    if (in(28) == 0) line_.dfInputs.at(28) = in(22);
    if (in(29) == 0) line_.dfInputs.at(29) = rectangular * 4 * in(24);
    const bool withinValue1 = cad.panelValue1 > 0 && cad.panelValue1 < 100;
    const bool withinValue2 = cad.panelValue2 > 0 && cad.panelValue2 < 100;

    for (const PanelBarRow& row : rows) {
        if (row.count < 1) continue;
        const std::int32_t kind = kindOf(row);
        const int groupCount = static_cast<int>(row.count);
        switch (kind) {
        case LeftEdge:
        case RightEdge:
            size_ = in(5);
            if (in(37) != 0)
                hookedVerticalEdge(row, kind, in(31));
            else
                groupRun(row, kind, in(31));
            break;
        case VerticalField: {
            size_ = in(7);
            if (row.length < in(21)) break;
            const int count = in(32) * groupCount;
            if (withinValue1 && in(48) == 0 && cad.runBarsDrawn == 1) {
                if (openings_ == 0 && !byCorners_)
                    verticalPosition_ = true;
                else if (withinValue2 && count > 1)
                    verticalPosition_ = verticalLayer_ = true;
            }
            groupRun(row, kind, count);
            verticalPosition_ = false;
            break;
        }
        case BottomEdge:
            size_ = in(4);
            if (in(36) > 0)
                hookedHorizontalEdge(row, kind, in(31), false);
            else
                groupRun(row, kind, in(31));
            if (in(48) > 0 && in(36) > 2) hookedHorizontalEdge(row, kind, in(31), true);
            break;
        case TopEdge:
            size_ = in(4);
            if (in(36) > 2)
                hookedHorizontalEdge(row, kind, in(31), false);
            else
                groupRun(row, kind, in(31));
            break;
        case HorizontalField: {
            size_ = in(6);
            if (row.length < in(21)) break;
            const int count = in(32) * groupCount;
            if (withinValue1 && cad.runBarsDrawn == 1) {
                if (in(48) == 0 && openings_ == 0)
                    horizontalPosition_ = true;
                else if (withinValue2 && count > 1)
                    horizontalPosition_ = horizontalLayer_ = true;
            }
            groupRun(row, kind, count);
            horizontalPosition_ = false;
            break;
        }
        default: {
            size_ = in(22);
            const int count = in(24) * groupCount;
            const bool firstFour = row.opening >= 1 && row.opening <= 4;
            const bool extended = firstFour && (isHorizontalExtra(kind) ? in(34) > in(1) : in(35) > in(2));
            if (extended)
                extendedExtra(row, kind, count);
            else
                groupRun(row, kind, count);
        }
        }
    }
    if (in(12) > 0 && in(11) > 0) cornerBars();
    size_ = in(28);
    if (in(23) > 0 && size_ > 0) diagonalBars();
    slopedTopEdges();
    dowels();
    return std::move(out_);
}

} // namespace

PanelDrawing detailTiltPanel(const BarlineRecord& panel, Point origin, const std::vector<BarlineRecord>& generated,
                             Units units, const Shop& shop, const CornerQuestion& corners) {
    return PanelDetailing(panel, origin, generated, units, shop, corners).detail();
}

std::string cornerBarsQuestion() {
    return "Corner Bars: 1=lower left, 2=upper left,\r\n4=upper right, 8=lower right\r\n\r\n"
           "Add the numbers to draw more than one corner bar\r\n\r\nExample for all but upper left, add 1+4+8, type: 13";
}

} // namespace torvik
