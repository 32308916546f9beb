/*
 * Builds the bar lines of a wall panel with its edges, mats, openings, corners and slab dowels.
 * generatePanl checks the answers and hands over to WallPanel, which writes the heading, fills in
 * blank layer counts and then turns the rows from panlGenerate into lines. Each row goes through a
 * method for its kind, which picks the bar size, words the note and ends in panelBarStep, either
 * plain or hooked. The size must be set first, because hooks and marks are worked out from the
 * size on the function line. Grades and structure marks come last, since they apply to lines
 * already appended.
 */
#include <algorithm>
#include <cmath>

#include "barlist/functions/generators/generators.h"
#include "barlist/functions/inputs.h"
#include "barlist/functions/panels/diagonal_bars.h"
#include "barlist/functions/panels/panel_inputs.h"
#include "barlist/functions/steps/grades.h"
#include "barlist/functions/steps/panel_bars.h"
#include "barlist/functions/steps/runs.h"
#include "bends/catalogue/standard_hooks.h"
#include "core/lengths/bar_count.h"
#include "core/lengths/conversion.h"
#include "core/lengths/length_rounding.h"
#include "core/lengths/length_text.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"

namespace torvik {
namespace {

using enum PanelRowKind;

/// In the order of PanelPlace.
constexpr std::string_view placeWords[] = {"", "BLW OP", "BTW OP", "ABV OP", "LT OP", "RT OP", "SLOPING AREA"};

// Digits 1 to 6 are picked out in rising order, once each, and other characters are ignored: "3,1"
// gives "Opgs 1,3 are knockout opgs".
std::string withKnockouts(std::string text, std::string_view knockouts) {
    std::vector<std::string> numbers;
    for (const char digit : std::string_view("123456")) {
        if (contains(knockouts, digit)) numbers.push_back({digit});
    }
    const auto hasRoom = [&] { return text.size() < printedNoteWidth; };
    if (numbers.empty()) return text;
    if (numbers.size() == 1)
        return text + (hasRoom() ? "Opg " + numbers[0] + " is a knockout opg" : "Knockout Opg " + numbers[0]);
    // The text is shortened before the wording is chosen, and hasRoom measures it again
    // afterwards, so the shorter text may still get the longer wording.
    if (!hasRoom()) text = replaceAll(replaceAll(text, " = ", " "), "# ", "");
    const std::string list = join(numbers, ",");
    return text + (hasRoom() ? "Opgs " + list + " are knockout opgs" : "Knockout Opgs " + list);
}

// Serves one panel for one call of generate. The outline and the id are taken at construction,
// while the other answers are read from the function line each time they are needed.
class WallPanel {
public:
    explicit WallPanel(Generation& work)
        : work_(work), panel_(panelOutline(work.functionLine)), id_(panelId(work.functionLine)) {}

    void generate() {
        describe();
        if (given(PanelInput::HorizontalEdgeSize) > 0 && given(PanelInput::VerticalEdgeSize) > 0 &&
            given(PanelInput::EdgeLayers) == 0)
            work_.input(PanelInput::EdgeLayers) = 1;
        // matBars multiplies by this number, so a blank one would bring the quantities of the mats
        // to zero. It has to be set before the rows are appended.
        if (given(PanelInput::MatLayers) == 0) work_.input(PanelInput::MatLayers) = 1;
        // The sloped top follows the bottom edge, whether or not openings have left any of that.
        bool topOwed = panel_.peakHeight > 0 && given(PanelInput::HorizontalEdgeSize) > 0;
        for (const PanelBarRow& row : panlGenerate(work_, panel_)) {
            // This leans on the order of PanelRowKind: the first row of a kind after BottomEdge
            // brings in the sloped top ahead of itself. The exchange clears the flag, so later
            // rows do not add it again.
            if (row.kind > BottomEdge && std::exchange(topOwed, false)) slopedTop();
            appendRow(row);
        }
        // Still owed when no row of a later kind came, as when the panel has edge bars at the
        // bottom and nothing after them.
        if (topOwed) slopedTop();
        cornerBars();
        panlOpeningBars(work_, panel_);
        slabDowels();
        gradeSuffixApply(work_, PanelInput::Grade);
        if (work_.shop.variants.customerStyleStockLines) {
            for (BarlineRecord& line : work_.lines) line.structure = "`P" + id_ + "`";
        }
        // Appended after the structure marks are set, so the note line does not carry the panel's
        // mark.
        if (const std::string& note = work_.shop.settings.panelNoteText; !isBlank(note))
            work_.append({}).comment = note;
    }

private:
    // Reading through inputValue also turns answers kept as text in the comment into numbers.
    std::int32_t given(int input) const { return inputValue(work_.functionLine, input, work_.units, work_.shop); }

    void describe() {
        std::string text = id_.empty() ? "" : "Panel # " + id_ + " ";
        if (const Length thickness = given(PanelInput::Thickness); thickness > 0) {
            text += (id_.empty() ? "Panel Thickness = " : "Thickness = ") +
                    trimNulls(lenTextShortInchesFraction(thickness, work_.units, work_.shop)) +
                    (work_.units.metric() ? " " + lenUnitMark(work_.units) : "") + "  ";
        }
        text = withKnockouts(text, panelKnockouts(work_.functionLine));
        if (isBlank(text)) return;
        // An estimate carries only the panel's id, in a note; otherwise the whole text, with
        // thickness and knockouts, becomes a heading.
        work_.units.estimating() ? work_.nameInNote("Panel", id_) : work_.appendHeading(text);
    }

    void appendPlain(PanelBar shape, RunSpec bars) {
        // Without a clearance the lengths are the panel's own, which are rounded even where other lengths are not.
        const Settings& settings = work_.shop.settings;
        // Either of these shop settings, or showing quarter inches, turns the extra rounding off.
        // A bar under the minimum length also keeps its exact figure.
        const bool roundedAnyway = settings.roundInchEnds || settings.dropQuarterInches;
        if (panel_.clearance == 0 && !roundedAnyway && !work_.units.showQuarterInches &&
            bars.length >= given(PanelInput::MinimumLength))
            bars.length = roundLenToInch(bars.length, work_.units);
        panelBarStep(work_, shape, bars);
    }

    // Hook and mark both depend on the size on the function line, so useSize has to be called
    // before this.
    void appendHooked(PanelBar shape, RunSpec bars, std::string_view markEnding) {
        bars.hook =
            standardHookDim(Dim::A, "2", barSizeNumber(work_.functionLine.szGr), false, work_.units, work_.shop);
        bars.mark = sizeMark(work_, markEnding);
        panelBarStep(work_, shape, bars);
    }

    void appendRow(const PanelBarRow& row) {
        switch (row.kind) {
        case LeftEdge:
            return edgeBars(row, given(PanelInput::VerticalEdgeSize), PanelBar::VerticalEdge, "VERT EDGE LEFT",
                            given(PanelInput::VerticalHooks) != 0);
        case RightEdge:
            return edgeBars(row, given(PanelInput::VerticalEdgeSize), PanelBar::VerticalEdge, "VERT EDGE RIGHT",
                            given(PanelInput::VerticalHooks) != 0);
        case BottomEdge:
            return edgeBars(row, given(PanelInput::HorizontalEdgeSize), PanelBar::BottomEdge, "HORZ EDGE BOT",
                            given(PanelInput::HorizontalHooks) > 0);
        // A horizontal hook answer of 1 or 2 hooks only the bottom edge; from 3 upward the top
        // edge is hooked as well.
        case TopEdge:
            return edgeBars(row, given(PanelInput::HorizontalEdgeSize), PanelBar::TopEdge, "HORZ EDGE TOP",
                            given(PanelInput::HorizontalHooks) > 2);
        case Vertical:
            return matBars(row, given(PanelInput::VerticalSize), "VRT @ ", given(PanelInput::VerticalSpacing));
        case Horizontal:
            return matBars(row, given(PanelInput::HorizontalSize), "HOR @ ", given(PanelInput::HorizontalSpacing));
        case HorizontalExtra:
            return extraBars(row, " HORIZ EXTRA", given(PanelInput::Width), given(PanelInput::HorizontalExtension),
                             "HXOP1");
        case VerticalExtra:
            return extraBars(row, " VERT EXTRA", given(PanelInput::Height), given(PanelInput::VerticalExtension),
                             "VXOP1");
        }
    }

    void edgeBars(const PanelBarRow& row, int size, PanelBar shape, const std::string& words, bool hooked) {
        work_.useSize(size);
        const RunSpec bars{row.count * given(PanelInput::EdgeLayers), row.length,
                           words + eachFaceText(row.count * given(PanelInput::EdgeLayers))};
        // The shape passed in matters only for hooked bars; without hooks an edge bar is a plain
        // straight one.
        hooked ? appendHooked(shape, bars, "EBP1") : appendPlain(PanelBar::Straight, bars);
    }

    void matBars(const PanelBarRow& row, int size, const std::string& words, Length spacing) {
        work_.useSize(size);
        const std::int64_t quantity = row.count * given(PanelInput::MatLayers);
        // The place indexes placeWords directly, so that table must keep the order of the
        // enumerators and gain a word for each new one.
        std::string note =
            words + spacingText(work_, spacing) + " " + std::string(placeWords[static_cast<std::size_t>(row.place)]);
        // Rows are counted for one layer: 20 rows in 2 layers make 40 bars. The each-face text is
        // worked out from that total only for a panel without openings; with openings a fixed
        // ending is used.
        if (given(PanelInput::MatLayers) > 1)
            note = panel_.openings.empty() ? trimNulls(note) + eachFaceText(quantity) : note + " 1/2EF";
        appendPlain(PanelBar::Straight, {quantity, row.length, note});
    }

    /// An extension longer than the panel's side asks for bars hooked at both edges.
    void extraBars(const PanelBarRow& row, const std::string& words, Length side, Length extension,
                   std::string_view markEnding) {
        work_.useSize(given(PanelInput::ExtraSize));
        RunSpec bars{row.count * given(PanelInput::ExtraBars), row.length,
                     "OPG #" + std::to_string(row.opening) + words + eachFaceText(given(PanelInput::ExtraBars))};
        // With a side of 240 and an extension of 300, the row's own length is dropped and the bar
        // runs the whole side less the clearances, hooked.
        if (extension <= side) return appendPlain(PanelBar::Straight, bars);
        bars.length = lessBothEnds(side, given(PanelInput::Clearance));
        appendHooked(PanelBar::FullLengthExtra, bars, markEnding);
    }

    void slopedTop() {
        work_.useSize(given(PanelInput::HorizontalEdgeSize));
        const Length netWidth = lessBothEnds(given(PanelInput::Width), given(PanelInput::Clearance));
        // The length is the slope over the net width: 240 wide with a peak of 70 gives 250.
        const RunSpec bars{given(PanelInput::EdgeLayers),
                           checkedFigure(roundHalfEven64(std::hypot(netWidth, panel_.peakHeight))), "HORZ EDGE TOP"};
        // A peak at either end leaves one straight slope; a peak in between needs a bar bent over
        // it.
        const bool peakAtEnd =
            given(PanelInput::PeakFromLeft) == 0 || given(PanelInput::PeakFromLeft) == given(PanelInput::Width);
        const bool hooked = given(PanelInput::HorizontalHooks) > 2;
        // The limit is tested on the net width, not on the longer slope. Beyond 60 feet the bar is
        // laid without hooks and separate hooked bars are lapped onto it, unless the shop setting
        // rules that out.
        const bool tooLongToHook =
            lenToQuarters(netWidth, work_.units) > 60 * quartersPerFoot && !work_.shop.settings.noLapSplitUnder60Ft;
        if (hooked && !tooLongToHook)
            return appendHooked(peakAtEnd ? PanelBar::SlopedHooked : PanelBar::OverPeakHooked, bars, "EBHP1");
        appendPlain(peakAtEnd ? PanelBar::Straight : PanelBar::OverPeak, bars);
        if (!hooked) return;
        appendHooked(
            PanelBar::HookLap,
            {(given(PanelInput::HorizontalHooks) - 2) * bars.quantity, 48 * work_.unitsPerInch(), "LAP W/HORZ EDG TOP"},
            "EBHXP1");
    }

    void cornerBars() {
        if (given(PanelInput::CornerSize) <= 0) return;
        // A number of bars without a leg is refused, so that the corner bars are not silently left
        // out. With neither, there is simply nothing to make.
        const bool counted = given(PanelInput::BarsPerCorner) > 0 || given(PanelInput::CornerTotal) > 0;
        if (counted && given(PanelInput::CornerLeg) <= 0)
            refuseInputs("Some of these bars have no length: " + work_.notAboveZero(PanelInput::CornerLeg));
        if (given(PanelInput::CornerLeg) <= 0) return;
        work_.useSize(given(PanelInput::CornerSize));
        // A blank second leg repeats the first: a leg of 24 alone gives 48, and legs of 24 and 36
        // give 60.
        const Length length =
            checkedFigure(std::int64_t{given(PanelInput::CornerLeg)} + (given(PanelInput::SecondCornerLeg) != 0
                                                                            ? given(PanelInput::SecondCornerLeg)
                                                                            : given(PanelInput::CornerLeg)));
        // A total for the whole panel takes precedence over the number per corner, which is
        // multiplied by four corners below: 3 per corner make 12.
        if (given(PanelInput::CornerTotal) > 0)
            return panelBarStep(work_, PanelBar::Corner, {given(PanelInput::CornerTotal), length, "CORNER BARS"});
        panelBarStep(work_, PanelBar::Corner,
                     {4 * std::int64_t{given(PanelInput::BarsPerCorner)}, length,
                      "CORNER BARS" + eachFaceText(given(PanelInput::BarsPerCorner))});
    }

    /// They begin half a spacing inside the clearance.
    void slabDowels() {
        const Length spacing = given(PanelInput::DowelSpacing);
        if (spacing <= 0 || given(PanelInput::DowelSize) == 0 || given(PanelInput::DowelLeg) == 0 ||
            given(PanelInput::DowelHook) == 0)
            return;
        // Half a spacing at each end takes one whole spacing off the net width: a net width of 236
        // at a spacing of 16 leaves 220 to be counted.
        const int count = barCountForSpan(
            checkedFigure(std::int64_t{lessBothEnds(given(PanelInput::Width), given(PanelInput::Clearance))} - spacing),
            spacing);
        work_.useSize(given(PanelInput::DowelSize));
        // A span too short to give a count still gets two dowels.
        panelBarStep(work_, PanelBar::SlabDowel,
                     {count > 0 ? count : 2, given(PanelInput::DowelLeg),
                      "Slab Dowels @ " + shortLengthText(work_, spacing), given(PanelInput::DowelHook),
                      sizeMark(work_, "DBP1")});
    }

    Generation& work_;
    // Fixed at construction, before generate fills in blank layer counts.
    PanelOutline panel_;
    std::string id_;
};

} // namespace

void generatePanl(Generation& work) {
    // Edge bars, the mats, corner bars, extra and diagonal bars, and slab dowels.
    work.refuseGroupsBelowZero(
        {{4, {31}}, {5, {31}}, {6, {8, 32}}, {7, {9, 32}}, {11, {10, 12, 27}}, {22, {24, 29}}, {28, {29}}, {52, {51}}});
    // An opening of a width or height below zero would be no opening, and leave out its extra and diagonal bars; so
    // would diagonals of a length below zero.
    work.refuseBelowZero({13, 14, 17, 18, 38, 39, 42, 43, 46, 63, 64, 67, 68, 23});
    if (work.input(2) <= 0) work.noBarsBecause(work.notAboveZero(2));
    // The sizes of the edge and the mat bars, then the spacings of the mats.
    work.noBarsIfAllBlank({4, 5, 6, 7});
    work.noBarsIfAllBlank({8, 9});
    WallPanel(work).generate();
    // Without a height a panel has no verticals, and its horizontals lie on one another.
    const bool madeBars = std::ranges::any_of(work.lines, [](const BarlineRecord& line) { return line.qty > 0; });
    if (work.input(2) <= 0 && madeBars) work.refuseLeftOut(work.notAboveZero(2));
}

} // namespace torvik
