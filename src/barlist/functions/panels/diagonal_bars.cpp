/*
 * Adds the diagonal bars around a panel's openings to a PANL function's lines. panlOpeningBars()
 * sets the bar size and then takes one of two ways: an estimate gets totals from
 * appendEstimated(), other jobs get a line for each corner from appendAtCorners(). The latter
 * finds the usable corners with cornersOf(), drops those that work.diagonalBarChoices leaves out,
 * shares the typed total among the rest and bends a bar where openingCornerDiagonalReach() finds
 * too little room. panlDiagonalBarsAsk() collects choices of that kind from the same corners.
 */
#include "barlist/functions/panels/diagonal_bars.h"

#include <algorithm>

#include "barlist/functions/panels/panel_inputs.h"
#include "barlist/functions/steps/panel_bars.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"

namespace torvik {
namespace {

// The length of a 45 degree bar for each unit that it runs along either axis.
constexpr double rootTwo = 1.414;

struct CornerKind {
    char digit;
    std::string_view name;
    int right, up; ///< 1 or -1: the way out of the opening.
};

// The order has to follow the digits, because openingCornerDiagonalsNote() finds a name by its
// digit less one.
constexpr CornerKind cornerKinds[] = {
    {'1', "LLC", -1, -1}, {'2', "ULC", -1, 1}, {'3', "URC", 1, 1}, {'4', "LRC", 1, -1}};

struct Corner {
    int opening;
    CornerKind kind;
    double x, y;
};

// A diagonal size of 0 means that the bars take the size of the extra bars.
int diagonalSize(const BarlineRecord& panel) {
    return panel.dfInputs[PanelInput::DiagonalSize] != 0 ? panel.dfInputs[PanelInput::DiagonalSize]
                                                         : panel.dfInputs[PanelInput::ExtraSize];
}

bool hasDiagonals(const BarlineRecord& panel) {
    return panel.dfInputs[PanelInput::DiagonalLength] > 0 && diagonalSize(panel) > 0;
}

/// The corners of rectangular openings that have concrete around them: a door has only its upper two.
std::vector<Corner> cornersOf(const PanelOutline& panel) {
    std::vector<Corner> corners;
    for (const PanelOpening& opening : panel.openings) {
        for (const CornerKind& kind : cornerKinds) {
            const double x = kind.right > 0 ? opening.right() : opening.left;
            const double y = kind.up > 0 ? opening.top() : opening.bottom;
            // The smallest distance to the left, bottom, right and top edges decides. The top is
            // measured at this x, since its height can differ along the panel.
            const bool inside = std::min({x, y, panel.width - x, panel.topAt(x) - y}) >= panel.clearance;
            if (inside && !opening.round) corners.push_back({opening.number, kind, x, y});
        }
    }
    return corners;
}

} // namespace

std::array<DiagonalReach, 2> openingCornerDiagonalReach(const PanelOutline& panel, Point corner, int right, int up,
                                                        Length length) {
    const double half = length / 2.0;
    // Moves from the corner straight out of the opening by the clearance, split equally over both
    // axes; the bar crosses the diagonal there.
    const double x = corner.x + right * panel.clearance / rootTwo;
    const double y = corner.y + up * panel.clearance / rootTwo;
    const auto towards = [&](int alongX, int alongY) {
        const double side = alongX > 0 ? panel.width - x : x;
        const double level = alongY > 0 ? panel.topAt(x) - y : y;
        const double room = std::min(side, level) - panel.clearance;
        // With 10 left beyond the clearance, a bar of 48 reaches 14.14 of its half of 24. Where
        // there is no room the clamp gives 0 instead of a negative length. Equal distances count
        // as meeting the side.
        return DiagonalReach{std::clamp(room * rootTwo, 0.0, half), side <= level};
    };
    return {towards(right, -up), towards(-right, up)};
}

namespace {

/// The bar crosses its corner at the clearance. The half that would leave the panel is bent to run along the edge;
/// if both would, the one that loses less is cut back instead.
BarlineRecord panlOpeningCornerBars(const Generation& work, const PanelOutline& panel, const Corner& corner) {
    using enum Dim;
    const Length length = work.input(PanelInput::DiagonalLength);
    const double half = length / 2.0;
    const auto [firstWay, secondWay] =
        openingCornerDiagonalReach(panel, {corner.x, corner.y}, corner.kind.right, corner.kind.up, length);
    const double first = firstWay.length;
    const double second = secondWay.length;
    // For a bar of 48 with ways of 24 and 14, 10 is bent and 38 stays straight. With ways of 20
    // and 14, 10 is bent and only 34 stays straight, so the bar loses 4.
    const Length bent = roundHalfEven(half - std::min(first, second));
    const Length straight = roundHalfEven(first + second);

    BarlineRecord bar;
    // A bar returned from here has no type and no dimensions. That covers shops that want straight
    // bars, a bend shorter than an inch and a corner with no room either way.
    if (work.shop.settings.panelCornerStraight || bent < work.unitsPerInch() || straight <= 0) return bar;
    // The bent leg lies at 45 degrees to the rest, so its offsets both ways are equal: a leg of 10
    // gives 7.
    const Length offset = roundHalfEven(bent / rootTwo);
    bar.typ = "3";
    bar.dim = {{C, bent}, {D, straight}, {H, offset}, {K, offset}};
    return bar;
}

void appendAtCorners(Generation& work, const PanelOutline& panel) {
    std::vector<Corner> corners = cornersOf(panel);
    // Has to come before the total is shared, which counts only the corners that remain. An
    // opening without an entry keeps its corners, and an entry of 0 matches no corner and removes
    // them all.
    std::erase_if(corners, [&](const Corner& corner) {
        const auto choice = work.diagonalBarChoices.find(corner.opening);
        return choice != work.diagonalBarChoices.end() && !contains(choice->second, corner.kind.digit);
    });
    const int total = work.input(PanelInput::DiagonalTotal);
    for (int i = 0; i < countOf(corners); ++i) {
        const Corner& corner = corners[i];
        // The first corners take the remainder: 10 bars at four corners become 3, 3, 2 and 2. The
        // loop does not run without corners, so nothing is divided by zero.
        const int share = total / countOf(corners) + (i < total % countOf(corners) ? 1 : 0);
        panelDiagonalStep(work, panlOpeningCornerBars(work, panel, corner),
                          {total != 0 ? share : work.input(PanelInput::ExtraBars),
                           work.input(PanelInput::DiagonalLength),
                           openingCornerDiagonalsNote(corner.opening, corner.kind.digit - '0')});
    }
}

void appendEstimated(Generation& work, const PanelOutline& panel) {
    const Length length = work.input(PanelInput::DiagonalLength);
    // Counts four corners for each rectangular opening, wherever it lies in the panel, unlike
    // cornersOf().
    const std::int64_t usual =
        std::ranges::count(panel.openings, false, &PanelOpening::round) * 4 * work.input(PanelInput::ExtraBars);
    const std::int64_t total =
        work.input(PanelInput::DiagonalTotal) != 0 ? work.input(PanelInput::DiagonalTotal) : usual;
    if (work.input(PanelInput::BentDiagonals) <= 0) {
        // The note on faces describes the bars at one corner, so it is left out when a typed total
        // differs from the usual one.
        const std::string faces = total == usual ? eachFaceText(work.input(PanelInput::ExtraBars)) : "";
        return panelBarStep(work, PanelBar::Straight, {total, length, "DIAG BARS" + faces});
    }
    // Rounds a half to the even number: 5 bars put 2 at the bottom, 7 put 4. A single bar would
    // round to 0 and goes to the bottom instead.
    const std::int64_t half = roundHalfEven64(total / 2.0);
    const std::int64_t atBottom = half >= 1 ? half : total;
    panelBarStep(work, PanelBar::BottomDiagonal, {atBottom, length, "DIAG BARS BOT"});
    if (total > 2) panelBarStep(work, PanelBar::Straight, {total - atBottom, length, "DIAG BARS TOP"});
}

} // namespace

void panlOpeningBars(Generation& work, const PanelOutline& panel) {
    if (!hasDiagonals(work.functionLine)) return;
    work.useSize(diagonalSize(work.functionLine));
    work.units.estimating() ? appendEstimated(work, panel) : appendAtCorners(work, panel);
}

DiagonalBarChoices panlDiagonalBarsAsk(const BarlineRecord& panel, Prompter& prompter) {
    DiagonalBarChoices choices;
    if (panel.dfInputs[PanelInput::DiagonalTotal] <= 0 || !hasDiagonals(panel)) return choices;
    // Proposes the corners that appendAtCorners() would use, so an opening without a usable corner
    // is not asked about. If the prompt gives no answer, the proposal stands.
    for (const Corner& corner : cornersOf(panelOutline(panel))) choices[corner.opening] += corner.kind.digit;
    for (auto& [opening, digits] : choices) {
        digits = prompter
                     .input({"Opening #" + std::to_string(opening),
                             "Diagonal Bars: 1=lower left, 2=upper left,\n3=upper right, 4=lower right\n\n"
                             "Type the corners of this opening that share the " +
                                 std::to_string(panel.dfInputs[PanelInput::DiagonalTotal]) + " bars, or 0 for none.",
                             digits})
                     .value_or(digits);
    }
    return choices;
}

std::string openingCornerDiagonalsNote(int opening, int corner) {
    // The clamp keeps the index inside the table: anything below 1 reads as LLC and anything above
    // 4 as LRC.
    const std::string_view name = cornerKinds[static_cast<std::size_t>(std::clamp(corner, 1, 4) - 1)].name;
    return "DIAG BARS OPG#" + std::to_string(opening) + "-" + std::string(name);
}

std::string eachFaceText(std::int64_t count) {
    return count > 0 && count % 2 == 0 ? " " + std::to_string(count / 2) + "EF" : "";
}

} // namespace torvik
