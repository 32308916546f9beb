/*
 * Places the vertical bars of a column's cross-section and answers questions about them by index.
 * The index is what the functions share: the low y face is stored from 0, the high y face from n,
 * then the bars between the corners of the low x face from 2n, and those of the high x face after
 * them. The visit order, the face test and the flagging of second bars each recompute these
 * ranges, so a change to the storage order has to be made in all of them.
 */
#include "barlist/functions/columns/bar_positions.h"

#include <algorithm>

#include "core/sizes/nominal_diameter.h"

namespace torvik {
namespace {

/// Where bar `index` of the `count` on a face stands between the corner bars, `width` apart.
double placeOnFace(int index, int count, double width, Length wBeamClearance) {
    // Even spacing divides by count - 1, so a face needs at least two bars. With a clearance, each
    // half is spaced from its own corner: 4 bars over a width of 24 with a clearance of 3 stand at
    // 0, 3, 21 and 24.
    if (wBeamClearance == 0) return width * index / (count - 1);
    return index < count / 2 ? 1.0 * index * wBeamClearance : width - (count - 1.0 - index) * wBeamClearance;
}

/// The second bars of two opposite faces.
struct FacePair {
    int first = 0;
    int second = 0;
};

/// The share of the pair of faces that has the fewer bars between its corners: `few` each, of `all` in the column.
FacePair shareOfShortFaces(int quantity, int few, int all) {
    if (few == 0 || quantity < 3) return {};
    if (quantity == 3) return {1, 0};
    // A whole-number share, at least one a face. With n 6 and m 4, 6 second bars of 12 give 6 * 2
    // / 12 = 1 on each x face and leave 4 for the y faces.
    const int each = std::max(quantity * few / all, 1);
    return {each, each};
}

void flagSecondBars(std::vector<ColumnBarPosition>& bars, const ColumnSection& section) {
    const int alongX = section.n - 2;
    const int alongY = section.m - 2;
    const int all = 2 * (alongX + alongY);
    const int quantity = std::min(section.secondQuantity, all);
    if (quantity <= 0) return;

    const FacePair shortFaces = shareOfShortFaces(quantity, std::min(alongX, alongY), all);
    const int rest = quantity - shortFaces.first - shortFaces.second;
    const FacePair longFaces{rest - rest / 2, rest / 2};
    const FacePair& yFaces = alongX < alongY ? shortFaces : longFaces;
    const FacePair& xFaces = alongX < alongY ? longFaces : shortFaces;

    // Opposite faces are filled from opposite ends, so that the column stays balanced.
    const auto flag = [&](int count, int between, int first, int direction) {
        // The step is worked out inside the loop, so a count of 0 never divides. Flagging 2 of 4
        // bars gives a step of 2: with n 6, bars 1 and 3 on the low y face, 10 and 8 on the high
        // one.
        for (int i = 0; i < count; ++i) bars.at(first + direction * i * std::max(between / count, 1)).secondBar = true;
    };
    flag(yFaces.first, alongX, 1, 1);
    flag(yFaces.second, alongX, 2 * section.n - 2, -1);
    flag(xFaces.first, alongY, 2 * section.n + alongY - 1, -1);
    flag(xFaces.second, alongY, 2 * section.n + alongY, 1);
}

} // namespace

std::vector<ColumnBarPosition> colmBarPositions(const ColumnSection& section, Units units) {
    const double inset = section.tieClearance + lengthToInternalUnits(section.tieSize, units) / 2;
    std::vector<ColumnBarPosition> bars;
    for (const double y : {inset, section.y - inset}) {
        for (int i = 0; i < section.n; ++i)
            bars.push_back({inset + placeOnFace(i, section.n, section.x - 2 * inset, section.wBeamClearance), y});
    }
    for (const double x : {inset, section.x - inset}) {
        // Leaves out both ends, as the corners are already stored with the y faces.
        for (int i = 1; i < section.m - 1; ++i)
            bars.push_back({x, inset + placeOnFace(i, section.m, section.y - 2 * inset, section.wBeamClearance)});
    }
    for (const int corner : {0, section.n - 1, section.n, 2 * section.n - 1}) bars.at(corner).corner = true;
    flagSecondBars(bars, section);
    return bars;
}

std::vector<int> colmBarVisitOrder(const ColumnSection& section) {
    const int n = section.n;
    const int firstOnHighX = 2 * n + section.m - 2;
    std::vector<int> order{0, n - 1, n, 2 * n - 1};
    const auto fromBothEnds = [&](int first, int last) {
        for (; first <= last; ++first, --last) {
            order.push_back(first);
            // The middle bar of an odd run is added once: 1 to 5 gives 1, 5, 2, 4, 3.
            if (first < last) order.push_back(last);
        }
    };
    fromBothEnds(1, n - 2);
    fromBothEnds(n + 1, 2 * n - 2);
    fromBothEnds(2 * n, firstOnHighX - 1);
    fromBothEnds(firstOnHighX, section.barCount() - 1);
    return order;
}

bool columnBarOnFace(ColumnFace face, int position, const ColumnSection& section) {
    const int n = section.n;
    const int firstOnHighX = 2 * n + section.m - 2;
    switch (face) {
    case ColumnFace::LowY: return position < n;
    case ColumnFace::HighY: return position >= n && position < 2 * n;
    case ColumnFace::LowX: return position == 0 || position == n || (position >= 2 * n && position < firstOnHighX);
    case ColumnFace::HighX: return position == n - 1 || position == 2 * n - 1 || position >= firstOnHighX;
    }
    return false;
}

} // namespace torvik
