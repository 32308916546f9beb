/*
 * Builds the bars of up to four stiffeners from one line: vertical bars for each, then ties in up
 * to three zones and tie caps for those with a height. The stiffeners share the sizes, the layers,
 * the depth and the zones, and have their own bar count, width and height. Blank or negative
 * answers are dealt with first, and the grade suffix is applied after the last bar. Tying a
 * stiffener can move or fill the shared zone answers in the line, so each stiffener starts from
 * what the one before it left.
 */
#include <algorithm>

#include "barlist/functions/generators/generators.h"
#include "barlist/functions/steps/bars.h"
#include "barlist/functions/steps/grades.h"
#include "barlist/functions/steps/tie_zones.h"
#include "core/lengths/length_rounding.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"

namespace torvik {
namespace {

/// The prompts that the stiffeners share. A zone is a quantity, a spacing and a distance.
struct StifInput {
    // Each zone constant is the number of the answer that holds its quantity; the spacing and the
    // distance follow at one and two above it.
    enum : int {
        VerticalSize = 26,
        Layers = 27,
        EdgeSize = 28,
        TieSize = 29,
        Grade = 30,
        TieNumber = 31,
        StirrupNumber = 32,
        CapChoice = 33,
        Depth = 35,
        BottomZone = 37,
        MiddleZone = 41,
        TopZone = 45,
    };
};

struct Stiffener {
    std::string number;
    std::int64_t barsInLayer = 0;
    Length width = 0, height = 0;
    // The numbers of the answers behind the width and the height, kept so that later steps can
    // refer to the answer and not only to its value.
    int widthInput = 0;
    int heightInput = 0;
};

Stiffener stiffenerOf(const Generation& work, int number) {
    // The stiffeners' answers lie six apart, so they start at 1, 7, 13 and 19, each with the bar
    // count, the width and the height in a row.
    const int input = 6 * number - 5;
    return {std::to_string(number), work.input(input), work.input(input + 1),
            work.input(input + 2),  input + 1,         input + 2};
}

TieZone zoneAt(const Generation& work, int input) {
    return {work.input(input), work.input(input + 1), work.input(input + 2)};
}

/// Moves the zones down into blank ones, and gives a lone bottom zone the height as its distance.
void tidyZones(Generation& work, Length height) {
    const TieZone bottom = zoneAt(work, StifInput::BottomZone);
    const bool alone = zoneAt(work, StifInput::MiddleZone).blank() && zoneAt(work, StifInput::TopZone).blank();
    // The distance is filled only when just one of quantity and spacing is given. It is stored in
    // the line, so the next stiffener finds this height there, which appendTies allows for.
    if (alone && bottom.distance == 0 && (bottom.quantity > 0) != (bottom.spacing > 0))
        work.input(StifInput::BottomZone + 2) = height;
    // The order matters: the top zone first drops into a blank middle, and the middle then into a
    // blank bottom, so a lone top zone falls all the way. With only the bottom blank, the middle
    // moves down and leaves its own place blank until the next tidying. Swapping empties the place
    // that a zone came from.
    for (const auto& [lower, upper] : {std::pair(StifInput::MiddleZone, StifInput::TopZone),
                                       std::pair(StifInput::BottomZone, StifInput::MiddleZone)}) {
        if (!zoneAt(work, lower).blank()) continue;
        for (int item = 0; item < 3; ++item) std::swap(work.input(lower + item), work.input(upper + item));
    }
}

Length zoneSpacing(const Generation& work, const TieZone& zone) {
    if (zone.quantity < 1 || zone.spacing != 0 || zone.distance <= 0) return zone.spacing;
    // A spacing left blank is worked out from the gaps between the ties: 5 ties over 100 have 4
    // gaps of 25, before the shop's rounding. A single tie divides by 1, not by zero.
    return roundLenIfSet(roundHalfEven(1.0 * zone.distance / std::max(zone.quantity - 1, 1)), work.units, work.shop);
}

void appendVerticals(Generation& work, const Stiffener& stiffener) {
    const std::string name = (work.shop.settings.stiffenerZoneWords ? "Zone " : "Stiffener ") + stiffener.number;
    const std::int64_t layers = work.input(StifInput::Layers);
    const bool edgesDiffer = stiffener.barsInLayer >= 3 && work.input(StifInput::EdgeSize) != 0 &&
                             work.input(StifInput::EdgeSize) != work.input(StifInput::VerticalSize);
    // Two bars of each layer take the edge size when it is given, differs from the vertical size,
    // and the layer has at least three bars. With 6 bars in 2 layers that makes 4 edge bars and 8
    // others.
    const int edgeBars = edgesDiffer ? 2 : 0;
    work.useSize(work.input(StifInput::EdgeSize));
    // The position is taken before the step appends, so that the naming below starts at this
    // stiffener's own lines. The height concerns both kinds of bar and is named from here, while
    // the vertical size is named only from the later position.
    const std::size_t edges = work.lines.size();
    derivedLineStep(work, {edgeBars * layers, stiffener.height, name + " Vert Edge"});
    work.useSize(work.input(StifInput::VerticalSize));
    const std::size_t first = work.lines.size();
    derivedLineStep(work, {(stiffener.barsInLayer - edgeBars) * layers, stiffener.height, name + " Verts"});
    work.nameBlankSize(first, StifInput::VerticalSize, work.input(StifInput::VerticalSize));
    work.nameBlankLength(edges, stiffener.heightInput, stiffener.height);
}

void appendTies(Generation& work, const Stiffener& stiffener, std::span<const Stiffener> all) {
    tidyZones(work, stiffener.height);
    std::array zones{zoneAt(work, StifInput::BottomZone), zoneAt(work, StifInput::MiddleZone),
                     zoneAt(work, StifInput::TopZone)};
    // One tidying may leave a blank in the middle, which must not count as an untied stretch.
    if (zones[1].blank()) std::swap(zones[1], zones[2]);
    const auto zonesUsed = std::ranges::count_if(zones, [](const TieZone& zone) { return !zone.blank(); });
    // A lone zone over the whole of one stiffener is meant for the whole of each.
    const auto coveredWhole = [&](const Stiffener& any) { return any.height > 0 && any.height == zones[0].distance; };
    // Only the local copy changes. With heights of 120 and 96, a lone zone of 120 serves the
    // second stiffener as 96, while the line keeps 120 for the rest to be compared with.
    if (zonesUsed == 1 && std::ranges::any_of(all, coveredWhole)) zones[0].distance = stiffener.height;
    const std::vector<int> counts = tieZoneCounts(stiffener.height, zones);

    const std::string name = (work.shop.settings.stiffenerZoneWords ? "Zone " : "St ") + stiffener.number;
    // With two zones the second one is the top, as the blank was swapped to the end; the third
    // name is needed only when all three are in use.
    const std::array<std::string, 3> places{" Bot", zonesUsed < 3 ? " Top" : " Mid", " Top"};
    work.useSize(work.input(StifInput::TieSize));
    const std::size_t first = work.lines.size();
    TieSpec tie{.innerLength = 1.0 * work.input(StifInput::Depth),
                .innerWidth = 1.0 * stiffener.width,
                .type = tieBendTypeText(work.input(StifInput::TieNumber), work.input(StifInput::StirrupNumber)),
                .sizedBy = {StifInput::Depth, stiffener.widthInput}};
    std::int64_t total = 0;
    for (std::size_t i = 0; i < zones.size(); ++i) {
        // One tie is reused for all zones with only its quantity changed, so the caps below have
        // the same depth, width and bend type.
        tie.quantity = counts[i];
        total += counts[i];
        tieZoneStep(work, tie, zonesUsed > 1 ? name + places[i] : name, zoneSpacing(work, zones[i]));
    }
    // The caps go by the ties of all zones together: counts of 10, 6 and 10 pass on 26.
    tie.quantity = total;
    tie.description = name + " Tie caps";
    tieCapStep(work, tie, work.input(StifInput::CapChoice));
    work.nameBlankSize(first, StifInput::TieSize, work.input(StifInput::TieSize));
}

} // namespace

void generateStif(Generation& work) {
    // The verticals of the four stiffeners and their layers, and the tie zones.
    work.refuseGroupsBelowZero({{26, {1, 7, 13, 19, 27}}, {StifInput::TieSize, {37, 38, 39, 41, 42, 43, 45, 46, 47}}});
    // The heights of the four stiffeners, then what counts their verticals and their ties.
    work.noBarsIfAllBlank({3, 9, 15, 21});
    work.noBarsIfAllBlank({1, 7, 13, 19, StifInput::TieSize});
    work.noBarsIfAllBlank({StifInput::BottomZone, StifInput::BottomZone + 1});
    // Blank layers become 2 in the line itself, and this must come before the verticals, which
    // multiply by that answer.
    if (work.input(StifInput::Layers) < 1) work.input(StifInput::Layers) = 2;
    const std::array all{stiffenerOf(work, 1), stiffenerOf(work, 2), stiffenerOf(work, 3), stiffenerOf(work, 4)};
    for (const Stiffener& stiffener : all) {
        appendVerticals(work, stiffener);
        // Ties depend on the height alone, so a stiffener without vertical bars can still have
        // them.
        if (stiffener.height != 0) appendTies(work, stiffener, all);
    }
    gradeSuffixApply(work, StifInput::Grade);
}

} // namespace torvik
