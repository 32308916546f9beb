/*
 * Works out the bars of a drilled pier and appends them in a set order: two groups of verticals,
 * the centre bars, then either a spiral or separate ties, the dowels and the alignment bars. The
 * inputs are unpacked once and passed down unchanged, so what the steps share is the work itself:
 * its growing list of lines and the size on its function line. That size has to be set before the
 * spiral or tie step, which may look up stock and lap from it.
 */
#include <algorithm>
#include <numeric>

#include "barlist/functions/element_inputs.h"
#include "barlist/functions/generators/generators.h"
#include "barlist/functions/steps/grades.h"
#include "barlist/functions/steps/runs.h"
#include "barlist/functions/steps/spirals.h"
#include "barlist/functions/steps/tie_zones.h"
#include "core/lengths/bar_count.h"
#include "core/lengths/conversion.h"
#include "core/numbers/rounding.h"
#include "core/sizes/stock_and_lap.h"

namespace torvik {
namespace {

// The values double as indexes into ShaftZones and the counts from tieZoneCounts(), so their order
// must match that in zonesOf().
enum ShaftZone { Top, Middle, Bottom };
using ShaftZones = std::array<TieZone, 3>;

Length topOffset(const DrprInputs& pier, const DrprInputs::BarGroup& group) {
    return std::max(pier.topClearance, group.fromTop);
}

/// From `belowTop` under the top of the shaft down to the cover at its foot.
Length shaftFrom(const DrprInputs& pier, std::int64_t belowTop) {
    // A negative belowTop reaches above the shaft: a length of 240, a bottom clearance of 3 and
    // -30 give 240 + 30 - 3 = 267.
    return checkedFigure(pier.length - belowTop - pier.bottomClearance);
}

Length coreDiameter(const DrprInputs& pier) {
    return lessBothEnds(pier.diameter, pier.sideClearance);
}

// A typed quantity wins over the depth and spacing. A negative one counts as none rather than
// falling back to the spacing.
int capTies(const DrprInputs& pier) {
    return pier.capQuantity != 0 ? std::max(pier.capQuantity, 0) : barCountForSpan(pier.capDepth, pier.capSpacing);
}

ShaftZones zonesOf(const DrprInputs& pier) {
    const auto zone = [](const DrprInputs::Zone& given) { return TieZone{0, given.spacing, given.distance}; };
    return {zone(pier.top), zone(pier.middle), zone(pier.bottom)};
}

void appendVerticals(Generation& work, const DrprInputs& pier, const DrprInputs::BarGroup& group, std::string label) {
    if (group.quantity < 1) return;
    // An override wins, then a projection into the cap, then the shaft below the group's start. A
    // projection is measured from the top of the shaft, so topOffset() plays no part in it.
    const Length length = group.lengthOverride != 0 ? group.lengthOverride
                          : group.capProjection > 0 ? shaftFrom(pier, -group.capProjection)
                                                    : shaftFrom(pier, topOffset(pier, group));
    if (length <= 0)
        refuseInputs("Some of these bars have no length: " +
                     work.leavesNothing(1, ", less the clearances, leaves them none."));
    const BarlineRecord source = work.lineOfSize(group.size);
    StockRun run =
        runOfUsualStock(work, source, {length, group.stock, group.lap, group.topHook.length, group.bottomHook.length});
    // From here on a zero lap means couplers. It has to be set before splitRun(), and the tests
    // below look at run.lap, not at group.coupler.
    if (group.coupler) run.lap = 0;
    LappedRuns runs{run, splitRun(work, run), group.quantity, {group.topHook.angle, group.bottomHook.angle}};

    // A stub is not worth a coupler.
    StockSplit& split = runs.split;
    // The stub is added to one of the full bars and the total stays the same: two bars of 60 feet
    // and a stub of 2 become one of 60 and one of 62. With a lap this sum would not hold.
    if (run.lap == 0 && runs.hasStockAndShort() && split.overflow == 0 &&
        split.shortLength < quartersToLen(3 * quartersPerFoot, work.units)) {
        --split.fullBars;
        split.shortLength = checkedFigure(std::int64_t{split.shortLength} + run.stock);
    }
    if (runs.hasSplices()) label = run.lap == 0 ? label + ", use Couplers" : withLapText(work, label, run.lap);
    appendRuns(work, source, runs, label, label);
}

/// A spiral has no gaps, so its middle zone always has a pitch, and it has no two zones where one will do.
ShaftZones spiralZones(const DrprInputs& pier) {
    ShaftZones zones = zonesOf(pier);
    auto& [top, middle, bottom] = zones;
    // A lone end zone moves to the middle, and its own place becomes the blank one.
    if (middle.blank() && top.blank() != bottom.blank()) std::swap(middle, top.blank() ? bottom : top);
    // A middle without a pitch borrows the bottom one, or the top one if the bottom has none.
    if (middle.spacing == 0) middle.spacing = bottom.spacing != 0 ? bottom.spacing : top.spacing;
    // Equal pitches merge: a top of 24 and a middle of 100 make a middle of 124. A middle without
    // a distance takes whatever is left, so nothing is added to it.
    if (top.spacing == middle.spacing) {
        if (middle.distance > 0) middle.distance = checkedFigure(std::int64_t{middle.distance} + top.distance);
        top = {};
    }
    return zones;
}

std::string spiralHeading(const Generation& work, const DrprInputs& pier, const ShaftZones& zones,
                          const std::vector<int>& counts) {
    // What the typed distances leave over goes to a zone without one: in a shaft of 300 with 40 at
    // the top and 60 at the bottom, the middle reads 200.
    std::int64_t rest = shaftFrom(pier, pier.topClearance);
    for (const TieZone& zone : zones) rest -= zone.distance;
    std::vector<std::string> parts;
    for (const auto& [zone, name] : {std::pair(Bottom, "Bot="), std::pair(Middle, "Mid="), std::pair(Top, "Top=")}) {
        if (counts[zone] == 0) continue;
        const Length distance = zones[zone].distance > 0 ? zones[zone].distance : checkedFigure(rest);
        parts.push_back(name + lengthText(work, distance) + "@" + shortLengthText(work, zones[zone].spacing));
    }
    if (capTies(pier) > 0) {
        parts.push_back(pier.capSpacing > 0 ? "Cap: @" + shortLengthText(work, pier.capSpacing)
                                            : "Cap:" + std::to_string(pier.capQuantity) + " turns");
    }
    return "T99: " + join(parts, ",");
}

/// 0 when the zones differ.
Length commonPitch(const DrprInputs& pier, const ShaftZones& zones, const std::vector<int>& counts) {
    // Needs a tie in the shaft or the cap, because the minimum of an empty list is undefined.
    // appendSpiral() returns before calling this when there are no turns.
    std::vector<Length> pitches;
    for (const ShaftZone zone : {Top, Middle, Bottom}) {
        if (counts[zone] > 0) pitches.push_back(zones[zone].spacing);
    }
    // A cap given by quantity without a spacing adds 0 here, so next to a shaft pitch the result
    // is 0 as well.
    if (capTies(pier) > 0) pitches.push_back(pier.capSpacing);
    return std::ranges::min(pitches) == std::ranges::max(pitches) ? pitches.front() : 0;
}

Length spiralHeight(const DrprInputs& pier) {
    Length offset = 0;
    for (const DrprInputs::BarGroup& group : pier.groups) {
        if (group.quantity > 0) offset = topOffset(pier, group);
    }
    // A middle distance makes the typed zones the measure of the shaft; otherwise it runs from the
    // offset found above to the bottom clearance.
    const std::int64_t shaft = pier.middle.distance != 0
                                   ? std::int64_t{pier.top.distance} + pier.middle.distance + pier.bottom.distance
                                   : shaftFrom(pier, offset);
    return checkedFigure(shaft > 0 && capTies(pier) > 0 ? shaft + pier.capDepth : shaft);
}

void appendSpiral(Generation& work, const DrprInputs& pier) {
    const ShaftZones zones = spiralZones(pier);
    const std::vector<int> counts = tieZoneCounts(shaftFrom(pier, pier.topClearance), zones);
    // A turn is the space between two ties.
    const std::int64_t shaftTurns = std::accumulate(counts.begin(), counts.end(), std::int64_t{-1});
    // The sum above starts from -1, so 51 ties give 50 turns, and no ties give -1, which is raised
    // to 0. A cap tie counts as a whole turn: 4 of them make 54.
    const std::int64_t turns = std::max<std::int64_t>(shaftTurns, 0) + capTies(pier);
    if (turns < 1) return;
    if (coreDiameter(pier) <= 0) refuseInputs("The clearances leave no room for a spiral.");
    work.appendHeading(spiralHeading(work, pier, zones, counts));
    spiralStep(work, {.quantity = 1,
                      .diameter = coreDiameter(pier),
                      .height = spiralHeight(pier),
                      .pitch = commonPitch(pier, zones, counts),
                      .turns = checkedFigure(turns + spiralEndTurns),
                      .stock = sizeTablePair(work.functionLine, work.units, work.shop).stock});
}

void appendTies(Generation& work, const DrprInputs& pier) {
    const std::string type = pier.tieType.empty() ? "T2" : pier.tieType;
    const std::int64_t sets = pier.tieSets == 2 && sameAsAny(type, {"T2", "T12"}) ? 2 : 1;
    // The factor 0.7071 below turns a square's diagonal into its side: a core of 60 inches gives
    // (60 + 1.25) * 0.7071, about 43.3 inches.
    const double core = coreDiameter(pier);
    // A square tie's corners are bent round, so it may be that of a circle 1 1/4 inches wider than the cage.
    const double side = core > 0 ? (1.25 * work.unitsPerInch() + core) * 0.7071 : 0;
    // The hooks of a hoop need only pass each other; a plain one is lapped.
    const Length lap =
        type == "T3" ? sizeTablePair(work.functionLine, work.units, work.shop).lap : 6 * work.unitsPerInch();
    TieSpec tie{.quantity = sets * capTies(pier),
                .innerLength = side,
                .innerWidth = side,
                .type = type,
                .coreDiameter = core,
                .hoopLap = lap,
                .description = "Ties over Pier Cap",
                .sizedBy = {4, 4}};
    standardTieStep(work, tie);

    const ShaftZones zones = zonesOf(pier);
    const std::vector<int> counts = tieZoneCounts(shaftFrom(pier, pier.topClearance), zones);
    for (const auto& [zone, label] : {std::pair(Top, "TOP"), std::pair(Middle, "CNTR"), std::pair(Bottom, "BOT")}) {
        tie.quantity = sets * counts[zone];
        tieZoneStep(work, tie, label, zones[zone].spacing);
    }
}

void appendDowels(Generation& work, const DrprInputs::Dowels& dowels) {
    // Dowels asked for by quantity and size must have a length. If either of the two is missing, a
    // blank length passes quietly as no dowels.
    if (dowels.quantity > 0 && dowels.size > 0 && dowels.length <= 0)
        refuseInputs("Some of these bars have no length: " + work.notAboveZero(58, dowels.length));
    if (dowels.length <= 0) return;
    runLineAppend(work, work.lineOfSize(dowels.size),
                  {dowels.quantity,
                   dowels.length,
                   "Drl Pier Dowel Bars",
                   dowels.topHook.length,
                   dowels.bottomHook.length,
                   {dowels.topHook.angle, dowels.bottomHook.angle}});
}

void appendAlignmentBars(Generation& work, int quantity) {
    if (quantity < 1) return;
    BarlineRecord& line = work.append({});
    line.qty = quantity;
    line.szGr = "ACC";
    line.ep = work.functionLine.ep;
    line.accDesc = line.comment = "Drl Pier Alignment Bars";
}

void addPierWord(BarlineRecord& line) {
    // The prefixed note stays within 22 characters: 13 plus the 9 of the long form, or 15 plus the
    // 7 of the short one. The dowel and alignment notes are long enough to be left alone.
    const std::string note = line.comment.trimmed();
    if (note.size() < 16) line.comment = (note.size() < 14 ? "Drl Pier " : "Drl Pr ") + note;
}

} // namespace

void generateDrpr(Generation& work) {
    const DrprInputs pier = drprInputsUnpack(work.functionLine, work.units, work.shop);
    // The verticals, the centre bars, the ties with their zones and the cap's, the dowels and the alignment bars.
    work.refuseGroupsBelowZero(
        {{8, {7, 13}}, {20, {19, 25}}, {32, {31, 37}}, {55, {6, 43, 44, 45, 46, 47, 48, 51, 52}}, {57, {56, 58}}});
    work.refuseBelowZero({64});
    if (work.input(1) <= 0) work.noBarsBecause(work.notAboveZero(1));
    work.noBarsIfAllBlank({7, 19, 31}); // the quantities of the verticals and the centre bars
    const std::array<std::string, 3> groups{pier.groups[1].quantity > 0 ? "Vert #1" : "Vert", "Vert #2", "Cntr Bars"};
    constexpr std::array sizeInputs{8, 20, 32};
    for (std::size_t group = 0; group < groups.size(); ++group) {
        // Taken before the group is appended, so that nameBlankSize() starts at the group's first
        // line. The ties and the dowels below follow the same pattern.
        const std::size_t first = work.lines.size();
        appendVerticals(work, pier, pier.groups.at(group), groups.at(group));
        work.nameBlankSize(first, sizeInputs.at(group), pier.groups.at(group).size);
    }
    // Puts the tie size on the function line, where the spiral and the T3 hoop look up stock and
    // lap.
    if (pier.tieSize > 0 || capTies(pier) > 0 || !std::ranges::all_of(zonesOf(pier), &TieZone::blank))
        work.useSize(pier.tieSize);
    const std::size_t ties = work.lines.size();
    pier.tieType == "T99" ? appendSpiral(work, pier) : appendTies(work, pier);
    work.nameBlankSize(ties, 55, pier.tieSize);
    const std::size_t dowels = work.lines.size();
    appendDowels(work, pier.dowels);
    work.nameBlankSize(dowels, 57, pier.dowels.size);
    appendAlignmentBars(work, pier.alignmentBars);
    std::ranges::for_each(work.lines, addPierWord);
    gradeSuffixApply(work, 65);
}

} // namespace torvik
