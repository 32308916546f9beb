#include "cad/detailers/panel_detailing.h"

#include "barlist/functions/panels/diagonal_bars.h"
#include "core/lengths/bar_count.h"
#include "core/lengths/length_entry.h"
#include "core/lines/line_kinds.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"

#include <algorithm>
#include <array>

namespace torvik::tilt_panel {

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

/// The line of the diagonal bars at one corner, which the generator notes with its opening and corner.
const BarlineRecord* PanelDetailing::diagonalLineAt(int opening, int corner) const {
    const std::string note = openingCornerDiagonalsNote(opening, corner);
    const auto found =
        std::ranges::find_if(generated_, [&](const BarlineRecord& bar) { return bar.comment.trimmed() == note; });
    return found == generated_.end() ? nullptr : &*found;
}

/// Where the detailer chose the corners that share the diagonal bars, a corner has them as the line's bars do: the
/// generator notes each corner's diagonal line with its opening and corner. A list without such notes shows no
/// choice, and every corner has its bar.
bool PanelDetailing::diagonalAt(int opening, int corner) const {
    if (!cornersChosen_) return true;
    const auto noted = [](const BarlineRecord& bar) { return bar.comment.trimmed().starts_with("DIAG BARS OPG#"); };
    if (std::ranges::none_of(generated_, noted)) return true;
    return diagonalLineAt(opening, corner) != nullptr;
}

/// A diagonal bar that the generator bent, as its line has it: straight for D across the corner, as far each way as
/// the panel's clear lines let it, and bent at the shorter way to run on for C along the clear line that it meets.
void PanelDetailing::bentDiagonal(const BarlineRecord& bar, const PanelOpening& opening, int corner, Point centre,
                                  int count) {
    const int right = corner <= 2 ? -1 : 1;
    const int up = corner == 1 || corner == 4 ? -1 : 1;
    const Point at{right > 0 ? opening.right() : opening.left, up > 0 ? opening.top() : opening.bottom};
    const auto reach = openingCornerDiagonalReach(outline_, at, right, up, in(23));
    const double rx = right;
    const double uy = up;
    const std::array<Point, 2> ways{{{rx, -uy}, {-rx, uy}}};
    const auto endOf = [&](std::size_t way) {
        return centre + ways.at(way) * (reach.at(way).length / divisor_ / 1.414);
    };
    const std::size_t bent = reach[0].length <= reach[1].length ? 0 : 1;
    draw({endOf(1 - bent), endOf(bent)}, count, false);
    const Point end = endOf(bent);
    const Point along = reach.at(bent).meetsSide ? Point{0, ways.at(bent).y} : Point{ways.at(bent).x, 0};
    draw({end, end + along * (bar.dim[Dim::C] / divisor_)}, count, false);
}

void PanelDetailing::diagonalBars() {
    const int count = in(29);
    if (count == 0) return;
    const double c = in(3);
    const double w = in(1);
    const double h = in(2);
    const double dOffset = (c / divisor_) / 1.414;
    const double half = (in(23) / divisor_) * 0.5 / 1.414;
    // The openings as the generator numbers and places them: one given from the right is measured from the left, a
    // circle takes no diagonal bars, and the fifth and sixth give way to the zones.
    for (const PanelOpening& opening : openings_) {
        if (opening.round) continue;
        const double lo = opening.left, bo = opening.bottom, wo = opening.width, ho = opening.height;
        const std::array<Point, 4> cornersAt{
            {{x(lo), y(bo)}, {x(lo), y(bo + ho)}, {x(lo + wo), y(bo + ho)}, {x(lo + wo), y(bo)}}};
        for (int corner = 1; corner <= 4; ++corner) {
            const Point at = cornersAt.at(static_cast<std::size_t>(corner - 1));
            if (!diagonalAt(opening.number, corner)) continue;
            if (at.x < x(c) || at.y < y(c) || at.x > x(w - c) || at.y > y(h - c)) continue;
            const double sx = corner <= 2 ? -1 : 1;
            const double sy = corner == 1 || corner == 4 ? -1 : 1;
            const Point centre{at.x + sx * dOffset, at.y + sy * dOffset};
            if (const BarlineRecord* bar = diagonalLineAt(opening.number, corner); bar && lineIsBent(*bar)) {
                bentDiagonal(*bar, opening, corner, centre, count);
                continue;
            }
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
        stroke.onePiece = true;
        out_.bars.push_back(stroke);
        stroke.bar = {{centre.x - d / 2, centre.y}, {centre.x + d / 2, centre.y}};
        out_.bars.push_back(stroke);
    }
}

} // namespace torvik::tilt_panel
