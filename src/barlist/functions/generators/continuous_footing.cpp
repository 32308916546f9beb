/*
 * Builds the bar lines of a continuous footing from its answers. generateFcon turns away answers
 * that cannot give bars, then ContinuousFooting takes the clearances off the outer measures once
 * and appends one kind of bar after another. The order in generate matters: the heading goes first
 * because lengthNote looks for it at the front, what ties replace is dropped before any bars are
 * made, and the codes are copied once the lines are all there. The steps share the unpacked
 * answers in `footing_` and the inside measures.
 */
#include "barlist/functions/generators/generators.h"
#include "barlist/functions/steps/grades.h"
#include "barlist/functions/steps/runs.h"
#include "barlist/functions/steps/standees.h"
#include "barlist/functions/steps/ties.h"
#include "bends/catalogue/standard_hooks.h"
#include "bends/letters/default_dimensions.h"
#include "core/lengths/bar_count.h"
#include "core/lines/line_kinds.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/shop.h"
#include "core/sizes/nominal_diameter.h"

namespace torvik {
namespace {

constexpr std::string_view tiesInsteadWarning =
    "FCON: You have indicated you want to use TIES, instead of Transverse Bars and Standees.\n\n"
    "However, you have input values for bottom transverse bars and standees.\n\n"
    "These values for bottom transverse bars and for standees are being ignored!";

// Works on its own unpacked answers, so dropping the bottom transverse bars and the standees
// leaves the typed inputs of the function line as they are. The inside measures can come out at 0
// or below, and the steps that need them positive test for it themselves.
class ContinuousFooting {
public:
    explicit ContinuousFooting(Generation& work)
        : work_(work), footing_(fconInputsUnpack(work.functionLine, work.units, work.shop)),
          insideLength_(lessBothEnds(footing_.length, footing_.clearance.sides)),
          insideWidth_(lessBothEnds(footing_.width, footing_.clearance.sides)),
          insideDepth_(1.0 * footing_.depth - footing_.clearance.top - footing_.clearance.bottom) {}

    void generate() {
        name();
        const bool tiesAsked = footing_.tieType == 1 || footing_.tieType == 2;
        if (tiesAsked) dropWhatTiesReplace();
        continuousBars(footing_.bottom, "Bot Cont");
        continuousBars(footing_.top, "Top Cont");
        // Ties take their size and spacing from the top transverse bars. If either is below 1 the
        // other branch runs, where the bottom transverse bars have already been dropped.
        if (tiesAsked && footing_.topTransverse.size >= 1 && footing_.topTransverse.spacing >= 1) {
            ties();
        } else {
            transverseBars(footing_.bottomTransverse, "Bot trv", 19);
            transverseBars(footing_.topTransverse, "Top trv", 17);
        }
        continuousBars(footing_.keyway.bars, "Key Cont");
        keywayDowels();
        wallDowels();
        standees();
        if (work_.shop.cad.runDescriptions) lengthNote();
        copyCodesToEveryLine();
        gradeSuffixApply(work_, 48);
    }

private:
    double diameter(int size) const { return lengthToInternalUnits(size, work_.units); }
    std::string atSpacing(Length spacing) const { return " @ " + wholeUnitsText(work_, spacing); }
    // Dowels are counted along the wall, whose length may differ from the footing's, less the side
    // clearances of the footing.
    int dowelCount(Length spacing) const {
        return barCountForSpan(lessBothEnds(footing_.wall.length, footing_.clearance.sides), spacing);
    }

    void name() {
        if (isBlank(footing_.id)) return;
        if (work_.units.estimating()) return work_.nameInNote("CONT FTG", footing_.id);
        work_.appendHeading("CONTINUOUS FTG NOTED AS " + footing_.id);
    }

    void dropWhatTiesReplace() {
        bool typed = false;
        // Read from the raw inputs before anything is dropped. Any value but 0 brings the warning,
        // while the dropping itself happens either way.
        for (const int input : {19, 20, 41, 42, 43, 44, 45, 46, 47}) typed |= work_.input(input) != 0;
        if (typed) work_.warnings.push_back({"FCON function warning:", std::string(tiesInsteadWarning), Icon::Error});
        footing_.bottomTransverse = {};
        footing_.standees = {};
    }

    void continuousBars(const FconInputs::Continuous& bars, std::string label) {
        if (bars.size <= 0 || bars.quantity < 1 || insideLength_ <= 0) return;
        const BarlineRecord source = work_.lineOfSize(bars.size);
        const StockRun run = runOfUsualStock(work_, source, {insideLength_, bars.stock, bars.lap});
        const LappedRuns runs{run, splitRun(work_, run), bars.quantity};
        // Marks a run that is at least one stock length long. The lap is added to the text
        // separately, and only if the run has splices.
        if (run.length >= run.stock) label += " Stk";
        if (runs.hasSplices()) label = withLapText(work_, label, run.lap);
        appendRuns(work_, source, runs, label, label);
        // Has to follow appendRuns directly, because it takes the last line of the list for the
        // short piece.
        if (footing_.pieceRounding > 0) roundLastPiece(runs.hasStockAndShort());
    }

    /// A piece that grows to the stock length joins the stock bars before it.
    void roundLastPiece(bool followsStock) {
        BarlineRecord& piece = work_.lines.back();
        const Length rounded = roundUpMultiple(piece.tagLen, footing_.pieceRounding);
        // Stores the rounded length and compares the old one with it. An unchanged piece, or one
        // without stock bars before it, needs no merging.
        if (std::exchange(piece.tagLen, rounded) == rounded || !followsStock) return;
        BarlineRecord& stock = work_.lines[work_.lines.size() - 2];
        if (stock.tagLen != rounded) return;
        // With stock of 720, a piece of 715 rounded to a multiple of 12 becomes 720 as well, so
        // its quantity moves to the stock line and its own line goes. The sum has to come before
        // pop_back, which ends the life of `piece`.
        stock.qty = checkedFigure(std::int64_t{stock.qty} + piece.qty);
        work_.lines.pop_back();
    }

    /// A blank spacing may leave the bars of answer `sizeInput` out; a blank width of the footing is never meant to.
    void transverseBars(const SpacedBars& bars, const std::string& label, int sizeInput) {
        if (bars.size <= 0) return;
        // Tested after the size, so a footing without these bars is not refused for its width.
        if (insideWidth_ <= 0) work_.refuseUncounted(sizeInput, noWidth());
        runLineAppend(work_, work_.lineOfSize(bars.size),
                      {barCountForSpan(insideLength_, bars.spacing), insideWidth_, label + atSpacing(bars.spacing)});
    }

    std::string noWidth() const { return work_.leavesNothing(3, ", less the clearances, leaves no bar."); }

    void ties() {
        if (insideWidth_ <= 0) work_.refuseUncounted(17, noWidth());
        if (insideDepth_ <= 0)
            work_.refuseUncounted(17, work_.leavesNothing(4, ", less the clearances, leaves no room for a tie."));
        const auto [size, spacing] = footing_.topTransverse;
        const bool seismic = footing_.tieType == 1;
        const auto ownSize = work_.functionLine.szGr;
        // Must come before the hook is worked out below, which reads the size from the function
        // line. The former size is put back afterwards, so the later steps do not see that of the
        // ties.
        work_.useSize(size);
        tieStep(work_, {.quantity = barCountForSpan(insideLength_, spacing),
                        .innerLength = insideDepth_,
                        .innerWidth = 1.0 * insideWidth_,
                        .hook = 1.0 * stirrupHookDim(work_.functionLine.szGr, seismic, work_.units, work_.shop),
                        .seismic = seismic,
                        .description = "Ties" + atSpacing(spacing)});
        work_.functionLine.szGr = ownSize;
    }

    void appendDowels(int size, const RunBar& bars, int bendType) {
        // Leaves dowels out quietly when there is no count or no length, unlike the transverse
        // bars, which refuse a missing width.
        if (bars.quantity < 1 || bars.length <= 0) return;
        runLineAppend(work_, work_.lineOfSize(size), bars);
        BarlineRecord& line = work_.lines.back();
        // Without a hook the line stays a straight bar and gets no bend type, whatever type was
        // asked for.
        if (!lineIsBent(line)) return;
        line.typ = std::to_string(bendType);
        if (bendType == 2 && work_.shop.variants.customerStyleStateCerts) makeLineType17(line);
    }

    /// They hang from under the top mat down into the key.
    void keywayDowels() {
        const auto [size, spacing] = footing_.keyway.dowels;
        if (size <= 0 || spacing <= 0) return;
        // Both layers of the top mat lie above the hook. With an inside depth of 18, a key of 4
        // deep and a top mat of 1, the dowel is 21 long.
        const double topMat = diameter(footing_.top.size) + diameter(footing_.topTransverse.size);
        appendDowels(
            size,
            {dowelCount(spacing), checkedFigure(roundHalfEven64(insideDepth_ + footing_.keyway.depth - topMat)),
             "Key Dwls" + atSpacing(spacing), standardHookDim(Dim::A, "2", size, true, work_.units, work_.shop)},
            2);
    }

    Length wallDowelLength() const {
        // A typed length is taken as it stands, with neither the slab nor the bottom mat
        // considered.
        if (footing_.dowels.bOverride > 0) return footing_.dowels.bOverride;
        const double upToSlab = 1.0 * footing_.topOfSlab - footing_.topOfFooting;
        // The inside depth already leaves out both clearances. At an inside depth of 19 and a top
        // clearance of 2, a projection of 30 gives 19 + 2 + 30 = 51. In style 1 with the slab 8
        // above the footing it is 19 + 8 = 27, which stops the bar the top clearance short of the
        // slab's top.
        const double fromBottomCover = insideDepth_ + (footing_.style == 1 && upToSlab > 0
                                                           ? upToSlab
                                                           : 1.0 * footing_.clearance.top + footing_.dowels.projection);
        const double bottomMat = diameter(footing_.bottom.size) + diameter(footing_.bottomTransverse.size);
        return checkedFigure(
            roundHalfEven64(fromBottomCover - (work_.shop.settings.fconDowelDeduction ? bottomMat : 0)));
    }

    void wallDowels() {
        const FconInputs::Dowels& dowels = footing_.dowels;
        if (dowels.size <= 0 || dowels.spacing <= 0) return;
        // Holds the count of one face, in 64 bits so that multiplying by the faces does not
        // overflow. With 12 on each of two faces the label says 12 ef and the line carries 24.
        const std::int64_t count = dowelCount(dowels.spacing);
        std::string label = "Dwls" + atSpacing(dowels.spacing);
        if (dowels.faces == 2) label += " " + std::to_string(count) + " ef";
        // A blank hook is the standard one, so ".001" stands for none.
        const Length hook = dowels.hookA == 1 && dowels.hookG == 0 ? 0 : dowels.hookA;
        appendDowels(dowels.size, {count * dowels.faces, wallDowelLength(), label, hook, dowels.hookG},
                     dowels.bendType);
    }

    void standees() {
        StandeeRoom room{insideLength_, insideWidth_};
        room.sizeInput = 41;
        room.depthInput = 4;
        // What remains between the mats for a standee that stands on the bottom transverse bars.
        // Type 25 has the bottom continuous bars taken off as well.
        room.height = insideDepth_ - diameter(footing_.top.size) - diameter(footing_.topTransverse.size) -
                      diameter(footing_.bottomTransverse.size);
        const double overhang = 6.0 * work_.unitsPerInch();
        if (isType25(footing_.standees)) {
            room.height -= diameter(footing_.bottom.size);
            room.foot = overhang + footing_.bottomTransverse.spacing;
        } else if (footing_.bottom.quantity != 1) {
            // The foot reaches across one gap between the bottom continuous bars and 6 inches
            // more: 6 bars over 60 inches have gaps of 12, which makes 18. A single bar has no gap
            // and would divide by zero, so `foot` then keeps its default.
            room.foot = overhang + insideWidth_ / (footing_.bottom.quantity - 1.0);
        }
        standeeStep(work_, footing_.standees, room);
    }

    void lengthNote() {
        const std::string length = lengthText(work_, footing_.length);
        // The size is tested first, so front() is not called on an empty list. When the first of
        // several lines is a heading, the length is put before its text; otherwise it goes into a
        // note through stockWordsNote.
        if (work_.lines.size() <= 1 || !lineIsNote(work_.lines.front()))
            return stockWordsNote(work_.lines, length + ", ");
        auto& heading = work_.lines.front().commentExpanded;
        heading = descriptionCase(length + " " + heading.trimmed(), work_.shop);
    }

    void copyCodesToEveryLine() {
        const BarlineRecord& source = work_.functionLine;
        // Runs over the heading and the standees too, and replaces whatever codes the steps before
        // have set.
        for (BarlineRecord& line : work_.lines) {
            line.fab = source.fab;
            line.fColumnRelease = source.fColumnRelease;
            line.lab = source.lab;
            line.ep = source.ep;
        }
    }

    Generation& work_;
    // Has to stay above the inside measures: members are initialised in the order of their
    // declaration, and these three are worked out from it.
    FconInputs footing_;
    Length insideLength_, insideWidth_;
    double insideDepth_;
};

} // namespace

void generateFcon(Generation& work) {
    // The continuous bars, the transverse bars or ties, the dowels, the standees and the keyway's bars and dowels.
    work.refuseGroupsBelowZero(
        {{7, {6}}, {12, {11}}, {17, {18}}, {19, {20}}, {27, {26, 28, 32}}, {41, {42, 44}}, {54, {53}}, {57, {58}}});
    if (work.input(33) <= 0) work.noBarsBecause(work.notAboveZero(33));
    // The quantities of the continuous bars, and the sizes of the transverse bars, the dowels and the standees.
    work.noBarsIfAllBlank({11, 6, 19, 17, 27, 41});
    ContinuousFooting(work).generate();
}

} // namespace torvik
