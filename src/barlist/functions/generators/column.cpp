/*
 * Appends the vertical bars of one column storey and then the ties around them. generateColm
 * unpacks the answers into ColmInputs and adds the verticals; without a line in the list no ties
 * follow. appendTies has colmGeometry describe the storey as zones from the floor up, lets
 * tieZoneCounts turn these into quantities, and appends a tie for each zone before the alignment
 * ties.
 */
#include <algorithm>

#include "barlist/functions/columns/vertical_bars.h"
#include "barlist/functions/generators/generators.h"
#include "barlist/functions/steps/grades.h"
#include "barlist/functions/steps/tie_zones.h"
#include "core/lengths/length_rounding.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/sizes/nominal_diameter.h"

namespace torvik {
namespace {

/// The tie zones of a storey from the floor up, each with its description.
struct ColumnZones {
    // Matched by index with `labels`. An empty zone is added like the others and keeps its place,
    // so the counts made from the zones still meet their own labels.
    std::vector<TieZone> zones;
    std::vector<std::string> labels;

    void add(const TieZone& zone, const std::string& label) {
        zones.push_back(zone);
        labels.push_back(label);
    }
};

/// Straight verticals have their lap above the next floor tied at a spacing, in place of alignment ties.
bool tiedOverLap(const ColmInputs& column) {
    return column.noCrank && column.ties.zoneSpacing > 0;
}

/// A zone of a fixed extent; none when nothing of that is left.
TieZone zoneOver(std::int64_t distance, Length spacing) {
    return distance > 0 ? TieZone{0, spacing, checkedFigure(distance)} : TieZone{};
}

TieZone zoneOf(int quantity, Length spacing) {
    return quantity > 0 ? TieZone{quantity, spacing} : TieZone{};
}

/// Each group of verticals is lapped from where it starts. What a lower zone has tied is not tied again.
void addLapZones(ColumnZones& storey, const ColmInputs& column, const std::string& word) {
    const ColmInputs::Ties& ties = column.ties;
    std::vector<std::pair<const ColmInputs::Verticals*, std::string>> groups{{&column.first, " over vb1lap"}};
    if (column.secondQuantity > 0) groups.push_back({&column.second, " over vb2lap"});
    // The loop below carries `tiedUpTo` upward and needs the lower start first. Being stable, the
    // sort leaves vb1 ahead of vb2 when both start level.
    std::ranges::stable_sort(groups, {}, [](const auto& group) { return group.first->startAboveFloor; });

    // The bottom zone counts as tied only if it has a spacing.
    std::int64_t tiedUpTo = std::int64_t{ties.firstFromBottom} + (ties.bottomSpacing > 0 ? ties.bottomDistance : 0);
    for (const auto& [group, label] : groups) {
        // A blank lap for the second group falls back on that of the first.
        const Length lap = group->lap != 0 ? group->lap : column.first.lap;
        const std::int64_t start = group->startAboveFloor;
        // A typed lap length goes before the lap itself. `couplerLap` is a marker and not a
        // length, so without a typed length such a zone ends where it starts and comes out empty.
        const std::int64_t end = start + (ties.lapLength > 0 ? ties.lapLength : lap == couplerLap ? 0 : lap);
        // Tied up to 12, a group from 0 with a lap of 40 gets a zone of 28. One from 30 with the
        // same lap ends at 70 and gets the 30 above 40. A group that ends below what is tied
        // already gives a negative distance, which zoneOver makes an empty zone.
        storey.add(zoneOver(end - std::max(start, tiedUpTo), ties.lapSpacing),
                   word + (lap == couplerLap ? " over cplr" : label));
        tiedUpTo = std::max(tiedUpTo, end);
    }
}

ColumnZones colmGeometry(const ColmInputs& column, const std::string& word) {
    const ColmInputs::Ties& ties = column.ties;
    ColumnZones storey;
    storey.add({0, ties.bottomSpacing, ties.bottomDistance}, word + " bottom ties");
    addLapZones(storey, column, word);
    // Has a spacing but neither a quantity nor an extent, unlike the zones of fixed size around
    // it.
    storey.add({0, ties.remainderSpacing}, "Col " + word);
    storey.add(zoneOf(ties.belowCrankQuantity, ties.belowCrankSpacing),
               tiedOverLap(column) ? "ties below beam/slab" : word + " below crank");
    storey.add(zoneOf(ties.crankQuantity, ties.crankSpacing), word + " over crank");
    storey.add(zoneOver(std::int64_t{ties.slabDepth} - column.topClearance, ties.slabSpacing), word + " bm/slab");
    return storey;
}

/// They hold the bars that project from the next floor where the column above will need them.
void appendAlignmentTies(Generation& work, const ColmInputs& column, TieSpec tie) {
    const double bar = lengthToInternalUnits(column.first.nextSize, work.units);
    const int quantity = column.ties.alignmentQuantity;
    Length spacing = column.ties.zoneSpacing;
    if (tiedOverLap(column)) {
        tie.innerLength += bar;
    } else {
        // Sized from the column above, inside its ties and its bars: 20 less twice a clearance of
        // 2 and a bar of 1 leaves 14.
        tie.innerLength = column.nextX - 2 * (column.tieClearance + bar);
        tie.innerWidth = column.nextY - 2 * (column.tieClearance + bar);
        tie.sizedBy = {4, 5};
        const Length projecting = column.projection > 0 ? column.projection : column.first.lap;
        // Four ties over 24 have three gaps of 8. A single tie has no gap, and the test keeps the
        // division away from zero.
        spacing = quantity > 1 ? roundLenToInch(projecting / (quantity - 1), work.units) : 0;
    }
    if (work.units.metric()) spacing = roundDownToFive(spacing);
    tie.quantity = quantity;
    tie.description =
        (tiedOverLap(column) ? "ties over lap abv NFF" : "alignment ties") + tieSpacingText(work, spacing);
    standardTieStep(work, tie);
}

void appendTies(Generation& work, const ColmInputs& column) {
    TieSpec tie{.innerLength = column.x - 2.0 * column.tieClearance,
                .innerWidth = column.y - 2.0 * column.tieClearance,
                .type = isBlank(column.ties.arrangement) ? "T1" : trimUpper(column.ties.arrangement),
                .sizedBy = {1, 2}};
    const ColumnZones storey = colmGeometry(column, safeLeft(tieWord(tie.type), 4));
    // Runs from the first tie to the top clearance: a storey of 144 with 3 below and 2 above
    // leaves 139 to be tied.
    const Length height =
        checkedFigure(std::int64_t{column.floorToFloor} - column.ties.firstFromBottom - column.topClearance);
    const std::vector<int> counts = tieZoneCounts(height, storey.zones);

    // useSize puts the tie size on the function line, so the size that stood there is kept for the
    // case that no tie line is appended.
    const auto ownSize = work.functionLine.szGr;
    const std::size_t verticals = work.lines.size();
    work.useSize(column.ties.size);
    for (std::size_t i = 0; i < counts.size(); ++i) {
        tie.quantity = counts[i];
        tie.description = storey.labels[i] + tieSpacingText(work, storey.zones[i].spacing);
        standardTieStep(work, tie);
    }
    appendAlignmentTies(work, column, tie);
    work.nameBlankSize(verticals, 33, column.ties.size);
    if (work.lines.size() == verticals) work.functionLine.szGr = ownSize;
}

} // namespace

void generateColm(Generation& work) {
    // The second verticals, and the tie zones.
    work.refuseGroupsBelowZero({{20, {19}}, {33, {36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47}}});
    const ColmInputs column = colmInputsUnpack(work.functionLine, work.units, work.shop);
    for (const BarlineRecord& bar : colmVerticalBars(column, work.units, work.shop)) {
        BarlineRecord& line = work.append(bar);
        derivedLineCopyHeader(line, work.functionLine);
        // Set after the header is copied, so that the line ends up with the size of its own bar
        // whatever the header brought along.
        line.szGr = bar.szGr;
    }
    if (work.lines.empty() && work.input(11) <= 0) work.noBarsBecause(work.notAboveZero(11));
    work.nameBlankLength(0, 10, column.floorToFloor);
    if (!work.lines.empty()) appendTies(work, column);
    gradeSuffixApply(work, 48);
}

} // namespace torvik
