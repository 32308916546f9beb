/*
 * Lays out a panel's bars as straight lines in its plane. panelOutline() reads and checks the
 * dimensions, then panlGenerate() builds a PanelLayout for a single use. A mat or extra bar starts
 * as a position, which wholeLine() turns into a line from cover to cover, while edge bars bring
 * their own line. piecesOf() then cuts the line at openings and zones, and add() turns what
 * remains into rows, merging like bars unless each is wanted singly. Positions stay in doubles
 * until add() rounds a piece down to a Length, and a stretch without positive length gives no bar.
 */
#include "barlist/functions/panels/panel_layout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

#include "barlist/functions/panels/panel_inputs.h"
#include "core/lengths/bar_count.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"

namespace torvik {
namespace {

using enum PanelRowKind;

/// A stretch of a bar's line: heights for a vertical bar, distances from the left for a horizontal one.
struct Stretch {
    double from = 0, to = 0;
    bool cutBefore = false, cutAfter = false; ///< An opening ends it there.
};

bool isVertical(PanelRowKind kind) {
    return kind == LeftEdge || kind == RightEdge || kind == Vertical || kind == VerticalExtra;
}

Stretch along(const PanelOpening& opening, bool vertical) {
    return vertical ? Stretch{opening.bottom, opening.top()} : Stretch{opening.left, opening.right()};
}

/// What an opening and the clearance around it take out of the line at `at`.
std::optional<Stretch> gapIn(const PanelOpening& opening, bool vertical, double at, double clearance) {
    const Stretch across = along(opening, !vertical);
    // A line exactly at the clearance is not cut. extraBars() relies on this: it sets its bars at
    // that very distance, and their own opening must not cut them.
    if (opening.knockout || at <= across.from - clearance || at >= across.to + clearance) return std::nullopt;
    const Stretch gap = along(opening, vertical);
    const double middle = (gap.from + gap.to) / 2;
    double half = (gap.to - gap.from) / 2 + clearance;
    if (opening.round) half = std::sqrt(half * half - std::pow(at - (across.from + across.to) / 2, 2));
    return Stretch{middle - half, middle + half};
}

PanelPlace placeOf(const Stretch& piece, bool vertical, bool sloping) {
    // Both cuts are tested before either one alone, and a cut outranks the slope: a bar below an
    // opening of a peaked panel is Below, not SlopingArea.
    if (piece.cutBefore && piece.cutAfter) return PanelPlace::Between;
    if (piece.cutAfter) return vertical ? PanelPlace::Below : PanelPlace::Left;
    if (piece.cutBefore) return vertical ? PanelPlace::Above : PanelPlace::Right;
    return sloping ? PanelPlace::SlopingArea : PanelPlace::Whole;
}

class PanelLayout {
public:
    PanelLayout(const Generation& work, const PanelOutline& panel, bool barByBar)
        : work_(work), panel_(panel), cover_(panel.clearance), zones_(panelZones(work.functionLine)),
          barByBar_(barByBar) {}

    // Callable on a temporary alone, because it moves the rows out. The order of the blocks is the
    // order of the rows in the result.
    std::vector<PanelBarRow> rows() && {
        if (work_.input(PanelInput::VerticalEdgeSize) > 0) {
            addLine(LeftEdge, cover_, {cover_, panel_.topAt(0) - cover_});
            addLine(RightEdge, panel_.width - cover_, {cover_, panel_.topAt(panel_.width) - cover_});
        }
        if (work_.input(PanelInput::VerticalSize) > 0)
            mat(Vertical, work_.input(PanelInput::VerticalSpacing), panel_.width);
        if (work_.input(PanelInput::HorizontalEdgeSize) > 0) {
            addLine(BottomEdge, cover_, {cover_, panel_.width - cover_});
            if (panel_.peakHeight <= 0) addLine(TopEdge, panel_.height - cover_, {cover_, panel_.width - cover_});
        }
        if (work_.input(PanelInput::HorizontalSize) > 0)
            mat(Horizontal, work_.input(PanelInput::HorizontalSpacing), panel_.height);
        // Knockouts are in this list too, so they get extra bars although the mat runs through
        // them.
        for (const PanelOpening& opening : panel_.openings) {
            if (work_.input(PanelInput::ExtraSize) <= 0) break;
            extraBars(HorizontalExtra, opening, work_.input(PanelInput::HorizontalExtension));
            extraBars(VerticalExtra, opening, work_.input(PanelInput::VerticalExtension));
        }
        return std::move(rows_);
    }

private:
    bool inPeak(bool vertical, double at) const {
        // In a peaked panel each vertical bar ends under the slope. A horizontal one does so above
        // height less cover, the same limit at which wholeLine() starts to shorten it.
        return panel_.peakHeight > 0 && (vertical || at > panel_.height - cover_);
    }

    /// The line at `at` from cover to cover; empty outside the panel.
    Stretch wholeLine(bool vertical, double at) const {
        if (at < cover_) return {};
        if (vertical) return at <= panel_.width - cover_ ? Stretch{cover_, panel_.topAt(at) - cover_} : Stretch{};
        // The cover is measured straight up from the bar to the slope. With height 100, a peak of
        // 50 at 60 from the left, width 200 and cover 2, a bar at 123 is 25 above the eaves, a
        // share of 0.5, and runs from 30 to 130. Near the eaves the side cover is larger and wins.
        const double aboveEaves = at + cover_ - panel_.height;
        if (aboveEaves <= 0) return {cover_, panel_.width - cover_};
        if (aboveEaves >= panel_.peakHeight) return {};
        const double share = aboveEaves / panel_.peakHeight;
        return {std::max(share * panel_.peakFromLeft, cover_),
                panel_.width - std::max(share * (panel_.width - panel_.peakFromLeft), cover_)};
    }

    /// What the openings and the zones leave of a line.
    std::vector<Stretch> piecesOf(bool vertical, double at, Stretch rest) const {
        const auto holds = [&](const PanelZone& zone) { return at >= zone.left && at <= zone.left + zone.width; };
        // A zone drops the whole vertical line, edge and extra bars included, and both of its
        // borders count as inside.
        if (vertical && std::ranges::any_of(zones_, holds)) return {};
        std::vector<Stretch> gaps;
        for (const PanelOpening& opening : panel_.openings) {
            if (const auto gap = gapIn(opening, vertical, at, cover_)) gaps.push_back(*gap);
        }
        // The loop consumes the line from its start, so the gaps must come in order of their
        // start.
        std::ranges::sort(gaps, {}, &Stretch::from);
        std::vector<Stretch> pieces;
        for (const Stretch& gap : gaps) {
            if (gap.to <= rest.from || gap.from >= rest.to) continue;
            // Where gaps overlap, or one begins before the line does, this piece ends before it
            // starts and add() drops it. The cut mark on the rest still holds, so a bar over a
            // door that reaches the floor counts as Above.
            pieces.push_back({rest.from, gap.from, rest.cutBefore, true});
            rest = {gap.to, rest.to, true};
        }
        pieces.push_back(rest);
        return pieces;
    }

    /// Like bars share the row of the first of them.
    void add(PanelRowKind kind, const Stretch& piece, PanelPlace place, int opening, double at) {
        constexpr double arithmeticSlack = 1e-6;
        // The slack keeps a length such as 119.9999999, left by the slope or circle arithmetic,
        // from being floored to 119.
        const Length length = checkedFigure(floorToInt64(piece.to - piece.from + arithmeticSlack));
        if (length <= 0) return;
        const bool vertical = isVertical(kind);
        const Point from = vertical ? Point{at, piece.from} : Point{piece.from, at};
        const Point to = vertical ? Point{at, piece.to} : Point{piece.to, at};
        if (barByBar_) {
            rows_.push_back({kind, length, place, opening, 1, from, to});
            return;
        }
        // The map holds the index that the new row is about to get, so it must be filled before
        // the push. Later bars with the same key raise the count, and the row keeps the first
        // bar's ends.
        const auto [known, isNew] = rowOf_.try_emplace({kind, length, place, opening}, rows_.size());
        if (isNew) {
            rows_.push_back({kind, length, place, opening, 1, from, to});
        } else {
            ++rows_[known->second].count;
        }
    }

    void addLine(PanelRowKind kind, double at, const Stretch& line) {
        const bool vertical = isVertical(kind);
        const bool inMat = kind == Vertical || kind == Horizontal;
        for (const Stretch& piece : piecesOf(vertical, at, line))
            add(kind, piece, inMat ? placeOf(piece, vertical, inPeak(vertical, at)) : PanelPlace::Whole, 0, at);
    }

    Length setIn(Length spacing) const {
        const Length given = work_.input(PanelInput::SetIn) > 0 ? work_.input(PanelInput::SetIn)
                                                                : firstBarOffset(work_.code, spacing, work_.shop);
        return given == 0 && work_.shop.settings.panlSetInFullSpacing ? spacing : given;
    }

    /// A bar at each side and the rest at the spacing: from the first, or centred where the mat is to be symmetrical.
    void mat(PanelRowKind kind, Length spacing, double side) {
        if (spacing <= 0) return;
        const bool vertical = isVertical(kind);
        const auto addAt = [&](double at) { addLine(kind, at, wholeLine(vertical, at)); };
        const double first = cover_ + setIn(spacing);
        const double last = side - first;
        const int count = checkedRunCount(barCountForSpan(checkedFigure(floorToInt64(last - first)), spacing));
        const bool symmetrical =
            work_.input(PanelInput::Symmetry) == 3 || work_.input(PanelInput::Symmetry) == (vertical ? 2 : 1);
        // The count - 2 inner bars span count - 3 spaces. With side 100, spacing 20, first 5 and a
        // count of 6, they span 60: centred they start at 20 and end at 80, otherwise they run
        // from 25 to 85.
        const double second = symmetrical ? (side - (count - 3.0) * spacing) / 2 : first + spacing;

        // A side too short for a run still gets one bar, in the middle.
        addAt(count > 0 ? first : side / 2);
        for (int i = 0; i < count - 2; ++i) addAt(second + 1.0 * i * spacing);
        if (count > 0) addAt(last);
        if (vertical || panel_.peakHeight <= 0) return;
        const double highest = count > 0 ? last : side / 2;
        // Bars go on above the last one at the same spacing. With side 100, peak 30, last bar at
        // 95 and spacing 20, 35 / 20 gives one more, at 115. One too close to the tip gets an
        // empty line from wholeLine().
        const int inPeak = checkedRunCount(floorToInt((side + panel_.peakHeight - highest) / spacing));
        for (int i = 1; i <= inPeak; ++i) addAt(highest + 1.0 * i * spacing);
    }

    /// One at the clearance from each of two sides of an opening, running `extension` past it or, with 0, right across.
    void extraBars(PanelRowKind kind, const PanelOpening& opening, Length extension) {
        const bool vertical = isVertical(kind);
        const Stretch side = along(opening, vertical);
        const Stretch across = along(opening, !vertical);
        for (const double at : {across.from - cover_, across.to + cover_}) {
            Stretch line = wholeLine(vertical, at);
            // An opening from 60 to 100 with an extension of 24 gives 36 to 124, held within the
            // cover. Outside the panel the line is empty and stays without length here.
            if (extension > 0)
                line = {std::max(line.from, side.from - extension), std::min(line.to, side.to + extension)};
            for (const Stretch& piece : piecesOf(vertical, at, line)) {
                // Another opening may cut the line. Pieces that do not run alongside this opening
                // are dropped.
                if (piece.from < side.to && piece.to > side.from)
                    add(kind, piece, PanelPlace::Whole, opening.number, at);
            }
        }
    }

    const Generation& work_;
    const PanelOutline& panel_;
    double cover_;
    std::vector<PanelZone> zones_;
    bool barByBar_ = false;
    std::vector<PanelBarRow> rows_;
    std::map<std::tuple<PanelRowKind, Length, PanelPlace, int>, std::size_t> rowOf_;
};

} // namespace

double PanelOutline::topAt(double x) const {
    // Taking the tip first also avoids a division by zero below when the peak stands right at the
    // left or right side.
    if (x == peakFromLeft || peakHeight <= 0) return height + peakHeight;
    return height + peakHeight * (x < peakFromLeft ? x / peakFromLeft : (width - x) / (width - peakFromLeft));
}

PanelOutline panelOutline(const BarlineRecord& panel) {
    const auto in = [&](int input) -> double { return panel.dfInputs[input]; };
    PanelOutline outline{in(PanelInput::Width),        in(PanelInput::Height),
                         in(PanelInput::Clearance),    std::max(in(PanelInput::PeakHeight), 0.0),
                         in(PanelInput::PeakFromLeft), panelOpenings(panel)};
    if (outline.width <= 0) refuseInputs("Panel Width can not be zero");
    if (outline.peakHeight > 0 && (outline.peakFromLeft < 0 || outline.peakFromLeft > outline.width))
        refuseInputs("The peak lies outside the panel.");
    constexpr int first = PanelInput::FirstOpening;
    // panelOpenings() lists by number and leaves out openings without a size, so a first entry
    // numbered 2 means that 1 gave none. By now its place from the right side and its knockout
    // mark are settled, and just the number changes.
    const bool firstIsBlank = in(first) + in(first + 1) + in(first + 2) + in(first + 3) == 0;
    if (firstIsBlank && !outline.openings.empty() && outline.openings.front().number == 2)
        outline.openings.front().number = 1;
    return outline;
}

std::vector<PanelBarRow> panlGenerate(const Generation& work, const PanelOutline& panel, bool barByBar) {
    return PanelLayout(work, panel, barByBar).rows();
}

} // namespace torvik
