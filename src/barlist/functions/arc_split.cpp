/*
 * Splits an arc bar that is too high, once the detailer agrees. arcBarSplit either turns a long
 * hoop into the lines of a ring, which it returns without touching the hoop, or has the line
 * itself split into lapped pieces and returns their number. The caller puts a ring into the list,
 * using ringOf to fit its lines to each hoop.
 */
#include "barlist/functions/arc_split.h"

#include "barlist/functions/compute.h"
#include "bends/entry/arc_bars.h"
#include "core/lengths/length_entry.h"
#include "core/lengths/length_text.h"
#include "core/lines/function_codes.h"
#include "core/numbers/rounding.h"
#include "core/sizes/stock_and_lap.h"

namespace torvik {
namespace {

/// One hoop as a DNUT line of one ring, from a stock length and lap that the detailer confirms: the ring's lines.
std::vector<BarlineRecord> ringOfStockArcs(const BarlineRecord& hoop, StockLap usual, const ReleaseRecord& release,
                                           Units units, const Shop& shop, Prompter& prompter) {
    const std::string answer =
        prompter.inputOrEmpty({"Enter Stock, Lap length (separate with comma)", "\nsplit T3 line?",
                               lenText(usual.stock, units, shop) + " , " + lenText(usual.lap, units, shop)});
    const std::size_t comma = answer.find(',');
    if (comma == std::string::npos) return {};
    const Length stock = lengthOfText(answer.substr(0, comma), units, shop);
    const Length lap = lengthOfText(answer.substr(comma + 1), units, shop);
    // The lap must be shorter than the stock, or a further arc would add nothing to the ring. The
    // empty result leaves the hoop as it is.
    if (lap <= 0 || lap >= stock) return {};

    BarlineRecord ring = hoop;
    ring.code = functionCodeText(FunctionCode::Dnut);
    // Half of O, with ties going to the even number: an O of 101 gives 50, and 103 gives 52.
    ring.dfInputs[1] = ring.dfInputs[2] = roundHalfEven(hoop.dim[Dim::O] / 2.0);
    ring.dfInputs[4] = stock;
    ring.dfInputs[5] = lap;
    std::vector<BarlineRecord> lines = fcnLineCompute(ring, release, units, shop).lines;
    if (lines.empty()) prompter.playErrorSound();
    return lines;
}

} // namespace

std::vector<BarlineRecord> ringOf(std::span<const BarlineRecord> ringOfOne, const BarlineRecord& hoop) {
    std::vector<BarlineRecord> lines(ringOfOne.begin(), ringOfOne.end());
    for (BarlineRecord& line : lines) {
        derivedLineCopyHeader(line, hoop);
        // Multiplied in 64 bits, so the product cannot overflow before it is narrowed. A ring line
        // of 3 for a hoop line of 4 becomes 12.
        line.qty = narrowToInt32(std::int64_t{line.qty} * hoop.qty);
    }
    return lines;
}

ArcBarSplit arcBarSplit(BarlineRecord& line, std::string_view prefix, bool ringAllowed, const ReleaseRecord& release,
                        Units units, const Shop& shop, Prompter& prompter) {
    const Length height = excessArcHeight(line, units, shop);
    if (height == 0 ||
        !prompter.askYes(
            {.title = "Arc Height H = " + lenText(height, units.with(LengthUnit::Imperial), shop),
             .text = std::string(prefix) + "Type " + trimUpper(line.typ) + " - Do you want to split this arc bar?",
             .defaultAnswer = Answer::No})) {
        return {};
    }

    const StockLap usual = sizeTablePair(line, units, shop);
    Length lap = usual.lap;
    if (sameText(line.typ, "T3")) {
        // The usual stock length decides here, before the detailer may enter another. Giving up on
        // the ring ends the split; the lap question below is not asked instead.
        if (ringAllowed && tradePi * line.dim[Dim::O] > usual.stock)
            return {.ringOfOne = ringOfStockArcs(line, usual, release, units, shop, prompter)};
        if (line.dim[Dim::G] > 0) lap = line.dim[Dim::G];
        // K is looked at last and so wins over G: with G 24 and K 30 the box proposes 30.
        if (line.dim[Dim::K] > 0) lap = line.dim[Dim::K];
    }
    const std::string answer = prompter.inputOrEmpty(
        {"Arc Bar", "Lap Length for Splitting Arc Bar Size " + line.szGr.trimmed(), lenText(lap, units, shop)});
    if (isBlank(answer)) return {};
    const ParsedLength typed = parseLen(answer, units, shop);
    // A refused length counts as 0 pieces, which sounds the error and tells the caller that no
    // split was made.
    const int pieces = typed.refused ? 0 : splitIntoArcs(line, typed.value, units, shop);
    if (pieces == 0) prompter.playErrorSound();
    return {.piecesOfEach = pieces};
}

} // namespace torvik
