/*
 * Turns the opening prompts of a panel line into rectangles measured from the lower left corner,
 * and its last slots into either two more openings or four zones. The switch in slot 9 decides
 * which, and both public functions ask it, so the same slots are never read both ways.
 */
#include "barlist/functions/panels/panel_openings.h"

#include "barlist/functions/inputs.h"
#include "barlist/functions/panels/panel_inputs.h"

namespace torvik {
namespace {

constexpr int circleOpening = 4;

constexpr int firstInputOfOpening[] = {PanelInput::FirstOpening, PanelInput::SecondOpening, PanelInput::ThirdOpening,
                                       PanelInput::FourthOpening};

/// "Zones enter 1" turns the eight slots of openings 5 and 6 into four zones.
bool hasZones(const BarlineRecord& panel) {
    return panel.dim.slots[9] == 1;
}

PanelOpening openingOf(const BarlineRecord& panel, int number) {
    const auto item = [&](int offset) -> double {
        // Opening 5 takes slots 1 to 4 and opening 6 takes 5 to 8.
        return number <= 4 ? panel.dfInputs[firstInputOfOpening[number - 1] + offset]
                           : panel.dim.slots[4 * (number - 5) + 1 + offset];
    };
    const double panelWidth = panel.dfInputs[PanelInput::Width];
    // Here the two distances lead to the centre: with width 240, distance 60 and radius 12 the
    // circle spans 168 to 192. The typed width and height are ignored.
    if (const double radius = panel.dfInputs[PanelInput::Radius]; number == circleOpening && radius > 0)
        return {number, panelWidth - item(2) - radius, item(3) - radius, 2 * radius, 2 * radius, true};
    // Even numbers are measured from the right side.
    const bool fromRight = number % 2 == 0;
    return {number, fromRight ? panelWidth - item(2) - item(0) : item(2), item(3), item(0), item(1)};
}

} // namespace

std::vector<PanelOpening> panelOpenings(const BarlineRecord& panel) {
    const std::string knockouts = panelKnockouts(panel);
    std::vector<PanelOpening> openings;
    for (int number = 1; number <= (hasZones(panel) ? 4 : 6); ++number) {
        PanelOpening opening = openingOf(panel, number);
        opening.knockout = contains(knockouts, std::to_string(number));
        if (opening.width > 0 && opening.height > 0) openings.push_back(opening);
    }
    return openings;
}

std::vector<PanelZone> panelZones(const BarlineRecord& panel) {
    std::vector<PanelZone> zones;
    // Slots go in pairs, width before left.
    for (int slot = 1; hasZones(panel) && slot < 8; slot += 2) {
        const double width = panel.dim.slots[slot];
        const double left = panel.dim.slots[slot + 1];
        if (width > 0) zones.push_back({left, width});
    }
    return zones;
}

} // namespace torvik
