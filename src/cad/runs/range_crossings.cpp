#include "cad/runs/range_crossings.h"

#include <algorithm>
#include <array>
#include <limits>

#include "cad/geometry/curves.h"

namespace torvik {
namespace {

// A bar line that meets a corner is tried again this far aside, in turn.
constexpr std::array<double, 5> nudges{0, 0.1, -0.1, 0.2, -0.2};
constexpr double shortenedEnd = 0.1;
constexpr double sidePass = 1.0;
constexpr std::size_t mostCrossings = 200;

void sortRows(CrossingRows& rows, int direction) {
    std::stable_sort(rows.begin(), rows.end(), [direction](Point a, Point b) {
        return alongDirection(a, direction) < alongDirection(b, direction);
    });
}

/// The segment moved across its direction.
Segment nudged(Segment bar, int direction, double by) {
    const Point step = direction == 1 ? Point{0, by} : Point{by, 0};
    return {bar.start + step, bar.end + step};
}

bool isIgnored(const RangeArea& area, const Handle& handle) {
    return std::ranges::find(area.ignored, handle) != area.ignored.end();
}

/// Whether the stretch, wherever a nudge may move it, could meet the opening.
bool mayMeet(const CrossingRows& rows, std::size_t at, const RangeOpening& opening) {
    if (opening.box.empty()) return true;
    const double reach = nudges.back() < 0 ? -nudges.back() : nudges.back();
    return Box::around(rows[at], rows[at + 1]).grown(reach + shortenedEnd).touches(opening.box);
}

/// The crossings of one stretch with one opening; nothing while the count stays odd.
std::vector<Point> stretchCrossings(CrossingRows& rows, std::size_t at, const Shape& opening, int direction) {
    const CrossingRule rule{.countTouchingEnds = false};
    const Point original = rows[at];
    for (std::size_t retry = 0; retry < nudges.size(); ++retry) {
        const double offset = nudges[retry];
        Point low = rows[at];
        Point high = rows[at + 1];
        if (direction == 1) {
            low.y = high.y = original.y + offset;
            (low.x > high.x ? high.x : low.x) += shortenedEnd;
        } else {
            low.x = high.x = original.x + offset;
            (low.y > high.y ? high.y : low.y) += shortenedEnd;
        }
        std::vector<Point> found = crossingsOf(opening, {low, high}, rule);
        if (found.size() % 2 == 0) return found;
        // The stretch stays where the last try left it.
        const double moved = direction == 1 ? low.y : low.x;
        (direction == 1 ? rows[at].y : rows[at].x) = moved;
        (direction == 1 ? rows[at + 1].y : rows[at + 1].x) = moved;
    }
    return {};
}

/// How far across its direction the stretches of a bar lie, wherever they have been moved aside.
class Band {
public:
    Band(const CrossingRows& rows, int direction) : direction_(direction) {
        for (const Point& row : rows) add(row);
    }

    void add(Point point) {
        const double across = direction_ == 1 ? point.y : point.x;
        low_ = std::min(low_, across);
        high_ = std::max(high_, across);
    }

    /// False only where no stretch, wherever a nudge may move it, comes near the opening. The margin is wider than
    /// the nudges, so that this never passes over what the stretch's own test would try.
    bool mayMeet(const Box& opening) const {
        constexpr double margin = 1.0;
        if (opening.empty()) return true;
        const double low = direction_ == 1 ? opening.bottom : opening.left;
        const double high = direction_ == 1 ? opening.top : opening.right;
        return low_ - margin <= high && high_ + margin >= low;
    }

private:
    int direction_;
    double low_ = std::numeric_limits<double>::infinity();
    double high_ = -std::numeric_limits<double>::infinity();
};

/// One pass over the openings; the number of crossings that it inserted.
int cutPass(CrossingRows& rows, const RangeArea& area, int direction) {
    int total = 0;
    Band band(rows, direction);
    for (const RangeOpening& opening : area.openings) {
        if (!band.mayMeet(opening.box) || isIgnored(area, opening.handle)) continue;
        for (std::size_t at = 0; at + 1 < rows.size(); at += 2) {
            if (!mayMeet(rows, at, opening)) continue;
            std::vector<Point> found = stretchCrossings(rows, at, opening.shape, direction);
            band.add(rows[at]);
            band.add(rows[at + 1]);
            for (const Point& point : found) band.add(point);
            if (found.size() < 2) continue;
            total += static_cast<int>(found.size());
            for (Point& point : found) point.z = -1;
            rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at + 1), found.begin(), found.end());
            sortRows(rows, direction);
            if (rows.size() > mostCrossings) break;
            at = static_cast<std::size_t>(-2);
        }
    }
    return total;
}

CrossingRows sidePassRows(Point first, Point second, int direction, int pass) {
    CrossingRows rows{first, second};
    if (pass == 1) return rows;
    const double offset = pass == 2 ? -sidePass : sidePass;
    for (Point& row : rows) {
        (direction == 1 ? row.y : row.x) = (direction == 1 ? first.y : first.x) + offset;
        row.z = 0;
    }
    return rows;
}

} // namespace

CrossingRows outlineCrossings(const Shape& outline, Segment bar, int direction) {
    std::vector<Point> found;
    for (const double offset : nudges) {
        found = crossingsOf(outline, nudged(bar, direction, offset), {.countTouchingEnds = true});
        if (found.size() % 2 == 0) break;
    }
    if (found.size() % 2 != 0) found.pop_back();
    CrossingRows rows;
    for (const Point& point : found) rows.push_back({point.x, point.y, 0});
    sortRows(rows, direction);
    return rows;
}

void cutAtOpenings(CrossingRows& rows, const RangeArea& area, int direction) {
    if (rows.size() != 2) {
        cutPass(rows, area, direction);
        return;
    }
    const Point first = rows[0];
    const Point second = rows[1];
    std::array<int, 3> totals{};
    for (int pass = 1; pass <= 3; ++pass) {
        rows = sidePassRows(first, second, direction, pass);
        totals.at(pass - 1) = cutPass(rows, area, direction);
        if (pass == 1 && totals[0] == 0) return;
    }
    int chosen = 1;
    if (totals[1] < totals[0] && totals[1] < totals[2]) chosen = 2;
    if (totals[2] < totals[0] && totals[2] < totals[1]) chosen = 3;
    if (chosen == 3) return;
    rows = sidePassRows(first, second, direction, chosen);
    cutPass(rows, area, direction);
}

} // namespace torvik
