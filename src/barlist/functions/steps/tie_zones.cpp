/*
 * Counts the ties in the zones along a member and prepares ties for tieStep() with the hooks of
 * their bend type. tieZoneCounts() walks in from both ends towards the zone that fills the rest,
 * both walks drawing on one remaining length. tieZoneStep() writes the description and passes on
 * to standardTieStep(), which checks the room and sets the hooks; caps take their own way through
 * tieCapStep().
 */
#include "barlist/functions/steps/tie_zones.h"

#include <algorithm>

#include "barlist/functions/steps/runs.h"
#include "bends/catalogue/standard_hooks.h"
#include "bends/letters/default_dimensions.h"
#include "core/numbers/rounding.h"
#include "core/sizes/bar_size.h"

namespace torvik {
namespace {

// T6 and T8 stand here and among the seismic end hooks: their A is a plain hook, their G a seismic
// one.
constexpr std::string_view plainHookTypes = "T2 T4 S4 S4D S5 S6 S7 S8 S9 T6 T7 T8 T3B T12 T20 T21";
constexpr std::string_view seismicHookTypes = "T1 S1 S2 S3 T3A B1 B2 B3 B4 B5";
constexpr std::string_view seismicEndHookTypes = "T6 T8 T3A";

// The order is that of the typed answer, 1 to 5, which tieCapStep() uses as an index.
constexpr std::string_view capTypes[] = {"T5", "T9", "2", "1", "T17"};

std::int64_t spacesIn(std::int64_t length, Length spacing) {
    // Rounds up, so that no space exceeds the spacing: 24 at 12 gives 2 spaces, 25 gives 3. The
    // spacing must be above 0.
    return length > 0 ? (length - 1) / spacing + 1 : 0;
}

/// Null when every zone has a quantity or a distance.
const TieZone* fillingZone(std::span<const TieZone> zones) {
    const TieZone* widest = nullptr;
    for (const TieZone& zone : zones) {
        const bool onlySpacing = zone.quantity <= 0 && zone.distance <= 0 && zone.spacing > 0;
        // Of equally wide zones the first one stays.
        if (onlySpacing && (!widest || zone.spacing > widest->spacing)) widest = &zone;
    }
    return widest;
}

/// Lays zones one after the other from an end of the member, using up the room.
struct ZoneWalk {
    // Refers to the caller's figure, so that what one walk uses up is gone for the other.
    std::int64_t& room;
    bool standsApart = false; ///< No zone fills what is left, so the zones need not touch.
    bool started = false;     ///< Some zone holds the tie at this end.
    bool afterGap = false;

    int lay(const TieZone& zone) {
        if (zone.quantity <= 0 && (zone.spacing <= 0 || zone.distance <= 0 || room <= 0)) {
            afterGap = true;
            return 0;
        }
        // At an end, a quantity of 5 covers 4 spaces; a later zone starts one spacing beyond the
        // last tie, so its 5 cover 5.
        const std::int64_t spaces = std::int64_t{zone.quantity} - (started ? 0 : 1);
        // Held to the room, which therefore never falls below 0. A typed quantity still counts in
        // full when its extent is cut short.
        const std::int64_t extent =
            std::clamp<std::int64_t>(zone.distance > 0 ? zone.distance : spaces * zone.spacing, 0, room);
        room -= extent;
        // Beyond an untied stretch, a zone needs a first tie of its own.
        const int firstTie = !started || (afterGap && room > 0 && standsApart) ? 1 : 0;
        started = true;
        afterGap = false;
        return zone.quantity > 0 ? zone.quantity : checkedFigure(spacesIn(extent, zone.spacing) + firstTie);
    }
};

Length standardHook(const Generation& work, Dim leg, std::string_view type, bool seismic) {
    return standardHookDim(leg, type, barSizeNumber(work.functionLine.szGr), seismic, work.units, work.shop);
}

void tieLegLengths(TieSpec& tie, const Generation& work) {
    const BendCode type(tie.type);
    const bool seismic = type.is(seismicHookTypes);
    // Types in neither list get the common stirrup hook. A `gLeg` not set here keeps the caller's
    // value.
    tie.hook = seismic || type.is(plainHookTypes)
                   ? standardHook(work, Dim::A, tie.type, seismic)
                   : stirrupHookDim(work.functionLine.szGr, false, work.units, work.shop);
    if (type.is(seismicEndHookTypes)) tie.gLeg = standardHook(work, Dim::G, tie.type, true);
}

} // namespace

// For a length of 100 with 30 at 10, a filling spacing of 20, and 30 at 10 again, the outer zones
// take 4 ties each and leave 40. That is 2 spaces with 1 tie between them, 9 ties in all.
std::vector<int> tieZoneCounts(Length length, std::span<const TieZone> zones) {
    std::vector<int> counts(zones.size());
    std::int64_t room = std::max(length, 0);
    const TieZone* filling = fillingZone(zones);
    // Without a filling zone this lies past the last one, so the walk from the start lays them all
    // and the one from the end none.
    const std::size_t middle = filling ? static_cast<std::size_t>(filling - zones.data()) : zones.size();

    ZoneWalk fromStart{.room = room, .standsApart = !filling};
    ZoneWalk fromEnd{room};
    for (std::size_t i = 0; i < middle; ++i) counts[i] = fromStart.lay(zones[i]);
    for (std::size_t i = zones.size(); i > middle + 1; --i) counts[i - 1] = fromEnd.lay(zones[i - 1]);
    if (filling && room > 0) {
        const int endTies = (fromStart.started ? 0 : 1) + (fromEnd.started ? 0 : 1);
        // The neighbours' last ties bound the stretch, so it has one tie fewer than spaces; an end
        // where no zone laid a tie adds one.
        counts[middle] = checkedFigure(spacesIn(room, filling->spacing) - 1 + endTies);
    }
    return counts;
}

void standardTieStep(Generation& work, TieSpec tie) {
    // Comes before the refusal, so a zone without ties never complains about the section.
    if (tie.quantity < 1) return;
    if (tie.innerLength <= 0 || tie.innerWidth <= 0) {
        const int input = tie.sizedBy.at(tie.innerLength <= 0 ? 0 : 1);
        refuseInputs("The section leaves no room for a tie" +
                     (input > 0 ? ": " + work.leavesNothing(input, ", less the clearances, leaves none.") : "."));
    }
    tieLegLengths(tie, work);
    tieStep(work, tie);
}

std::string tieWord(std::string_view type) {
    return type.starts_with('S') ? "STIRRUPS" : "TIES";
}

std::string tieSpacingText(const Generation& work, Length spacing) {
    if (spacing <= 0) return {};
    return (work.units.imperial() ? " @" : " @ ") + spacingText(work, spacing);
}

void tieZoneStep(Generation& work, TieSpec tie, std::string_view label, Length spacing) {
    tie.description = std::string(label) + " " + tieWord(tie.type) + tieSpacingText(work, spacing);
    standardTieStep(work, std::move(tie));
}

std::string tieBendTypeText(int tieNumber, int stirrupNumber) {
    // A stirrup number from 1 to 9 wins over the tie number.
    if (stirrupNumber >= 1 && stirrupNumber <= 9) return "S" + std::to_string(stirrupNumber);
    const std::string tie = "T" + std::to_string(tieNumber);
    return BendCode(tie).is("T1 T4 T6 T7 T8 T10") ? tie : "T2";
}

void tieCapStep(Generation& work, TieSpec caps, int choice) {
    if (choice < 1 || choice > countOf(std::span(capTypes))) return;
    // Makes tieStep() leave out the extra H or J that stirrups get.
    caps.cap = true;
    caps.type = capTypes[choice - 1];
    caps.hook = standardHook(work, Dim::A, caps.type, false);
    caps.gLeg = standardHook(work, Dim::G, caps.type, false);
    tieStep(work, caps);
}

} // namespace torvik
