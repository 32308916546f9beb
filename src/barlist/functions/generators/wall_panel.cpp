#include <cmath>

#include "barlist/functions/generators/generators.h"
#include "barlist/functions/inputs.h"
#include "barlist/functions/panels/diagonal_bars.h"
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

std::string withKnockouts(std::string text, std::string_view knockouts) {
    std::vector<std::string> numbers;
    for (const char digit : std::string_view("123456")) {
        if (contains(knockouts, digit)) numbers.push_back({digit});
    }
    const auto hasRoom = [&] { return text.size() < 23; };
    if (numbers.empty()) return text;
    if (numbers.size() == 1)
        return text + (hasRoom() ? "Opg " + numbers[0] + " is a knockout opg" : "Knockout Opg " + numbers[0]);
    if (!hasRoom()) text = replaceAll(replaceAll(text, " = ", " "), "# ", "");
    const std::string list = join(numbers, ",");
    return text + (hasRoom() ? "Opgs " + list + " are knockout opgs" : "Knockout Opgs " + list);
}

class WallPanel {
public:
    explicit WallPanel(Generation& work)
        : work_(work), panel_(panelOutline(work.functionLine)), id_(panelId(work.functionLine)) {}

    void generate() {
        describe();
        if (in(4) > 0 && in(5) > 0 && in(31) == 0) work_.input(31) = 1;
        if (in(32) == 0) work_.input(32) = 1;
        // The sloped top follows the bottom edge, whether or not openings have left any of that.
        bool topOwed = panel_.peakHeight > 0 && in(4) > 0;
        for (const PanelBarRow& row : panlGenerate(work_, panel_)) {
            if (row.kind > BottomEdge && std::exchange(topOwed, false)) slopedTop();
            appendRow(row);
        }
        if (topOwed) slopedTop();
        cornerBars();
        panlOpeningBars(work_, panel_);
        slabDowels();
        gradeSuffixApply(work_, 59);
        if (work_.shop.variants.customerStyleStockLines) {
            for (BarlineRecord& line : work_.lines) line.structure = "`P" + id_ + "`";
        }
        if (const std::string& note = work_.shop.settings.panelNoteText; !isBlank(note))
            work_.append({}).comment = note;
    }

private:
    std::int32_t in(int input) const { return inputValue(work_.functionLine, input, work_.units, work_.shop); }

    void describe() {
        std::string text = id_.empty() ? "" : "Panel # " + id_ + " ";
        if (const Length thickness = in(56); thickness > 0) {
            text += (id_.empty() ? "Panel Thickness = " : "Thickness = ") +
                    trimNulls(lenTextShortInchesFraction(thickness, work_.units, work_.shop)) +
                    (work_.units.metric() ? " " + lenUnitMark(work_.units) : "") + "  ";
        }
        text = withKnockouts(text, panelKnockouts(work_.functionLine));
        if (isBlank(text)) return;
        work_.units.estimating() ? work_.nameInNote("Panel", id_) : work_.appendHeading(text);
    }

    void appendPlain(PanelBar shape, RunSpec bars) {
        // Without a clearance the lengths are the panel's own, which are rounded even where other lengths are not.
        const Settings& settings = work_.shop.settings;
        const bool roundedAnyway = settings.roundInchEnds || settings.dropQuarterInches;
        if (panel_.clearance == 0 && !roundedAnyway && !work_.units.showQuarterInches && bars.length >= in(21))
            bars.length = roundLenToInch(bars.length, work_.units);
        panelBarStep(work_, shape, bars);
    }

    void appendHooked(PanelBar shape, RunSpec bars, std::string_view markEnding) {
        bars.hook =
            standardHookDim(Dim::A, "2", barSizeNumber(work_.functionLine.szGr), false, work_.units, work_.shop);
        bars.mark = sizeMark(work_, markEnding);
        panelBarStep(work_, shape, bars);
    }

    void appendRow(const PanelBarRow& row) {
        switch (row.kind) {
        case LeftEdge: return edgeBars(row, in(5), PanelBar::VerticalEdge, "VERT EDGE LEFT", in(37) != 0);
        case RightEdge: return edgeBars(row, in(5), PanelBar::VerticalEdge, "VERT EDGE RIGHT", in(37) != 0);
        case BottomEdge: return edgeBars(row, in(4), PanelBar::BottomEdge, "HORZ EDGE BOT", in(36) > 0);
        case TopEdge: return edgeBars(row, in(4), PanelBar::TopEdge, "HORZ EDGE TOP", in(36) > 2);
        case Vertical: return matBars(row, in(7), "VRT @ ", in(9));
        case Horizontal: return matBars(row, in(6), "HOR @ ", in(8));
        case HorizontalExtra: return extraBars(row, " HORIZ EXTRA", in(1), in(34), "HXOP1");
        case VerticalExtra: return extraBars(row, " VERT EXTRA", in(2), in(35), "VXOP1");
        }
    }

    void edgeBars(const PanelBarRow& row, int size, PanelBar shape, const std::string& words, bool hooked) {
        work_.useSize(size);
        const RunSpec bars{row.count * in(31), row.length, words + eachFaceText(row.count * in(31))};
        hooked ? appendHooked(shape, bars, "EBP1") : appendPlain(PanelBar::Straight, bars);
    }

    void matBars(const PanelBarRow& row, int size, const std::string& words, Length spacing) {
        work_.useSize(size);
        const std::int64_t quantity = row.count * in(32);
        std::string note =
            words + spacingText(work_, spacing) + " " + std::string(placeWords[static_cast<std::size_t>(row.place)]);
        if (in(32) > 1) note = panel_.openings.empty() ? trimNulls(note) + eachFaceText(quantity) : note + " 1/2EF";
        appendPlain(PanelBar::Straight, {quantity, row.length, note});
    }

    /// An extension longer than the panel's side asks for bars hooked at both edges.
    void extraBars(const PanelBarRow& row, const std::string& words, Length side, Length extension,
                   std::string_view markEnding) {
        work_.useSize(in(22));
        RunSpec bars{row.count * in(24), row.length,
                     "OPG #" + std::to_string(row.opening) + words + eachFaceText(in(24))};
        if (extension <= side) return appendPlain(PanelBar::Straight, bars);
        bars.length = lessBothEnds(side, in(3));
        appendHooked(PanelBar::FullLengthExtra, bars, markEnding);
    }

    void slopedTop() {
        work_.useSize(in(4));
        const Length netWidth = lessBothEnds(in(1), in(3));
        const RunSpec bars{in(31), checkedFigure(roundHalfEven64(std::hypot(netWidth, panel_.peakHeight))),
                           "HORZ EDGE TOP"};
        const bool peakAtEnd = in(49) == 0 || in(49) == in(1);
        const bool hooked = in(36) > 2;
        const bool tooLongToHook =
            lenToQuarters(netWidth, work_.units) > 60 * quartersPerFoot && !work_.shop.settings.noLapSplitUnder60Ft;
        if (hooked && !tooLongToHook)
            return appendHooked(peakAtEnd ? PanelBar::SlopedHooked : PanelBar::OverPeakHooked, bars, "EBHP1");
        appendPlain(peakAtEnd ? PanelBar::Straight : PanelBar::OverPeak, bars);
        if (!hooked) return;
        appendHooked(PanelBar::HookLap, {(in(36) - 2) * bars.quantity, 48 * work_.unitsPerInch(), "LAP W/HORZ EDG TOP"},
                     "EBHXP1");
    }

    void cornerBars() {
        if (in(11) <= 0 || in(12) <= 0) return;
        work_.useSize(in(11));
        const Length length = checkedFigure(std::int64_t{in(12)} + (in(26) != 0 ? in(26) : in(12)));
        if (in(27) > 0) return panelBarStep(work_, PanelBar::Corner, {in(27), length, "CORNER BARS"});
        panelBarStep(work_, PanelBar::Corner, {4 * std::int64_t{in(10)}, length, "CORNER BARS" + eachFaceText(in(10))});
    }

    /// They begin half a spacing inside the clearance.
    void slabDowels() {
        const Length spacing = in(51);
        if (spacing <= 0 || in(52) == 0 || in(53) == 0 || in(54) == 0) return;
        const int count = barCountForSpan(checkedFigure(std::int64_t{lessBothEnds(in(1), in(3))} - spacing), spacing);
        work_.useSize(in(52));
        panelBarStep(work_, PanelBar::SlabDowel,
                     {count > 0 ? count : 2, in(53), "Slab Dowels @ " + shortLengthText(work_, spacing), in(54),
                      sizeMark(work_, "DBP1")});
    }

    Generation& work_;
    PanelOutline panel_;
    std::string id_;
};

} // namespace

void generatePanl(Generation& work) {
    WallPanel(work).generate();
}

} // namespace torvik
