/*
 * Finds places for labels by trying many and keeping the cheapest. The constructor cuts the sketch
 * into straight pieces; place then goes through positions along each line with the wanted letter,
 * at growing distances and on both sides, while candidate rejects what is not clear and prices the
 * rest. Each placed label and its leader become obstacles for the next, so the order of the calls
 * affects the result and the most important labels should come first. The lines are held by
 * reference and cut up once, so they must outlive the placer and stay unchanged.
 */
#include "print/pictures/label_placer.h"

namespace torvik {
namespace {

/// Along a line, from its middle outward.
constexpr double shares[] = {0.5, 0.35, 0.65, 0.2, 0.8, 0.08, 0.92};
constexpr int mostStepsAway = 3;
/// In heights of a label.
constexpr double margin = 0.14;
constexpr double stepAway = 0.7;

// Costs matter only against one another. The farthest place along a line costs 2 * 0.42 = 0.84,
// less than one step away at 1.5, so a label slides along its line before it takes a leader. The
// cost of being inside mainly settles near ties.
constexpr double offCentreCost = 2;
constexpr double leaderCost = 1.5;
constexpr double nearOtherLineCost = 3;
constexpr double insideCost = 0.2;

PageBox grown(const PageBox& box, double by) {
    return {box.left - by, box.top - by, box.right + by, box.bottom + by};
}

// Boxes that share just an edge do not overlap.
bool overlap(const PageBox& a, const PageBox& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

/// The piece of a line on which a place along it falls, and the place itself.
std::pair<SketchSegment, Point> placeOn(const SketchLine& line, double share) {
    if (line.kind != SketchLine::Kind::Arc) return {line.mainSegment(), line.mainSegment().at(share)};
    // Picks a point of the arc by its number, not by length: with nine points and a share of 0.5
    // the index stops at 5. It stays between 1 and the last point, so the piece before it exists.
    std::size_t index = 1;
    while (index + 1 < line.points.size() &&
           static_cast<double>(index) < share * static_cast<double>(line.points.size()))
        ++index;
    return {{line.points[index - 1], line.points[index]}, line.points[index]};
}

} // namespace

bool crosses(const SketchSegment& segment, const PageBox& box) {
    const auto [left, right] = std::minmax(segment.from.x, segment.to.x);
    const auto [top, bottom] = std::minmax(segment.from.y, segment.to.y);
    if (!overlap({left, top, right, bottom}, box)) return false;
    // The box is cut by the segment's line if its corners do not all lie strictly on one side. The
    // bounding boxes alone would also count a slanting segment that merely passes near a corner.
    const auto [least, most] =
        std::minmax({segment.beside({box.left, box.top}), segment.beside({box.right, box.top}),
                     segment.beside({box.left, box.bottom}), segment.beside({box.right, box.bottom})});
    return least <= 0 && most >= 0;
}

LabelPlacer::LabelPlacer(const std::vector<SketchLine>& lines, const PageBox& room) : lines_(lines), room_(room) {
    SketchBounds bounds;
    for (const SketchLine& line : lines) {
        bounds.add(line.points);
        for (std::size_t index = 1; index < line.points.size(); ++index) {
            // Keeps the letter, so that candidate can tell a label's own line from the others.
            pieces_.push_back({{line.points[index - 1], line.points[index]}, line.letter});
        }
    }
    centre_ = bounds.centre();
}

// The label itself must fit in the room, while the margin is demanded towards other labels and
// lines.
bool LabelPlacer::isClear(const PageBox& box) const {
    const PageBox withMargin = grown(box, margin * box.height());
    return box.left >= room_.left && box.right <= room_.right && box.top >= room_.top && box.bottom <= room_.bottom &&
           std::ranges::none_of(taken_, [&](const PageBox& other) { return overlap(withMargin, other); }) &&
           std::ranges::none_of(pieces_, [&](const Piece& piece) { return crosses(piece.segment, withMargin); });
}

std::optional<LabelPlacer::Candidate> LabelPlacer::candidate(Point anchor, Point outward, int steps, char letter,
                                                             Point size) const {
    // Half the label's extent in the outward direction: for a label of 400 by 200 it is 100
    // straight up and 200 straight to the side.
    const double reach = (std::abs(outward.x) * size.x + std::abs(outward.y) * size.y) / 2;
    // Without steps the label stands 0.294 of its height off the line. That is more than the
    // margin which isClear adds, even in a slanting direction, so the label's own line does not
    // rule it out.
    const double room = (2.1 * margin + steps * stepAway) * size.y;
    const Point middle = anchor + outward * (reach + room);
    const PageBox box = PageBox::sized(middle.x - size.x / 2, middle.y - size.y / 2, size.x, size.y);
    if (!isClear(box)) return std::nullopt;

    const bool inside = SketchSegment{middle, centre_}.length() < SketchSegment{anchor, centre_}.length();
    Candidate found{{box, {}}, steps * leaderCost + (inside ? insideCost : 0)};
    if (steps > 0) {
        // Stops one margin short of the label. It may cross lines of the sketch, but not a label
        // already placed.
        const SketchSegment leader{anchor, anchor + outward * (room - margin * size.y)};
        if (std::ranges::any_of(taken_, [&](const PageBox& other) { return crosses(leader, other); }))
            return std::nullopt;
        found.label.leader = leader;
    } else if (std::ranges::any_of(pieces_, [&](const Piece& piece) {
                   // A label without a leader could be taken to belong to another line about as
                   // near as its own, so such a place is charged extra but still allowed.
                   return piece.letter != letter && piece.segment.distanceTo(middle) < 1.15 * (size.y / 2 + room);
               })) {
        found.cost += nearOtherLineCost;
    }
    return found;
}

std::optional<PlacedLabel> LabelPlacer::place(char letter, double width, double height) {
    std::optional<Candidate> best;
    for (const SketchLine& line : lines_) {
        if (line.letter != letter) continue;
        for (const double share : shares) {
            const auto [piece, anchor] = placeOn(line, share);
            const double offCentre = offCentreCost * std::abs(share - 0.5);
            // Off-centre and leader costs are the least that a place can cost, so the search along
            // this line's share stops once the best is no dearer. With a best of 0.2 at the
            // middle, a share of 0.35, which costs at least 0.3, is not tried.
            for (int steps = 0; steps <= mostStepsAway && !(best && best->cost <= offCentre + steps * leaderCost);
                 ++steps) {
                for (const double side : {1.0, -1.0}) {
                    std::optional<Candidate> found =
                        candidate(anchor, piece.normal() * side, steps, letter, {width, height});
                    if (found) found->cost += offCentre;
                    // On equal cost the earlier find stays, so the order of the shares and sides
                    // counts.
                    if (found && (!best || found->cost < best->cost)) best = found;
                }
            }
        }
    }
    if (!best) return std::nullopt;
    taken_.push_back(best->label.box);
    if (best->label.leader) pieces_.push_back({*best->label.leader, letter});
    return best->label;
}

} // namespace torvik
