/*
 * Splits a straight bar that is too long into lines of stock bars and a shorter lapped bar, and
 * settles the marks once those lines stand in the list. The first step compares the tag length
 * with the shop's limits, asks for stock length and lap, and hands back new lines without touching
 * the list. The second works on line numbers, so it has to run after the pieces have been put in
 * place, while they still carry the old mark. It compares them with the other lines of that mark
 * to decide which piece, if any, may keep it.
 */
#include "barlist/edit/long_bar_split.h"

#include "barlist/check/same_mark.h"
#include "barlist/edit/length_reader.h"
#include "barlist/functions/generation.h"
#include "barlist/marks/mark_conflicts.h"
#include "barlist/marks/next_mark.h"
#include "core/lengths/conversion.h"
#include "core/lengths/length_text.h"
#include "core/lengths/stock_split.h"
#include "core/lines/function_codes.h"
#include "core/lines/line_kinds.h"
#include "core/numbers/rounding.h"
#include "core/sizes/stock_and_lap.h"
#include "core/text/pieces.h"

#include <fmt/core.h>

#include <algorithm>

namespace torvik {
namespace {

// Measured on the runs text and the lap text together, without the word Lap and its punctuation. A
// sum of 17 still gets the spaced form, and 18 gets the tight one.
constexpr std::size_t roomyRunNote = 17;

/// The limit in feet to warn of; nothing for a bar that is within the shop's limits.
std::optional<int> exceededLimit(Length quarters, const Settings& settings) {
    const double shopLimit = settings.maxStraightLength;
    // The limit itself is allowed: with 48 quarter-inches to the foot, 40 feet is 1920, and a bar
    // is over from 1921.
    const auto over = [quarters](double feet) { return quarters > feet * quartersPerFoot; };
    // A shop limit of 0 means none was set, and 60 feet then applies. The forty-foot rule is
    // tested beside either of them.
    const bool tooLong =
        (shopLimit == 0 && over(60)) || (settings.fortyFootLimit && over(40)) || (shopLimit > 0 && over(shopLimit));
    if (!tooLong) return std::nullopt;
    // The number is just for the message, so a shop limit of 45.5 is told as 45 while the test
    // above uses the full value.
    return shopLimit > 0 ? floorToInt(shopLimit) : settings.fortyFootLimit ? 40 : 60;
}

std::optional<StockLap> askStockAndLap(const BarlineRecord& line, int limit, EditContext& context) {
    const auto text = [&](Length length) { return lenText(length, context.units(), context.shop); };
    const StockLap usual = sizeTablePair(line, context.units(), context.shop);
    context.prompter.playErrorSound();
    const std::string answer = context.prompter.inputOrEmpty(
        {fmt::format("Line {}", line.line), fmt::format("Warning: Tag length is over {} feet!\nsplit line?", limit),
         text(usual.stock) + " , " + text(usual.lap)});
    // An answer without a comma inside it, reported as 0, leaves the bar whole.
    const std::size_t comma = innerComma(answer);
    if (comma == 0) return std::nullopt;
    // A length that cannot be read becomes 0, which the check below turns down for stock and lap
    // alike.
    const Length stock = lengthCalculator(answer.substr(0, comma), context).length.value_or(0);
    const Length lap = lengthCalculator(answer.substr(comma + 1), context).length.value_or(0);
    // A lap as long as the stock bar would add no length with each further bar, so the split could
    // never cover the run.
    if (lap < 1 || lap >= stock) return std::nullopt;
    return StockLap{stock, lap};
}

// Takes the line by value, so the caller's line stays as it was. Five runs of three stock bars
// give a quantity of 15, multiplied in 64 bits before it is narrowed. A cut length of 0 stays 0
// instead of being filled in.
BarlineRecord pieceOf(BarlineRecord line, int perRun, Length length) {
    line.qty = narrowToInt32(std::int64_t{line.qty} * perRun);
    line.tagLen = length;
    if (line.cutLen != 0) line.cutLen = length;
    return line;
}

std::string runsNote(int runs, Length lap, Units units, const Shop& shop) {
    const std::string text = fmt::format("{} run{}", runs, runs > 1 ? "s" : "");
    const std::string lapText = replaceAll(lenTextShortInches(lap, units, shop), " ", "");
    return text + (text.size() + lapText.size() > roomyRunNote ? ",Lap" : ", Lap ") + lapText;
}

std::vector<BarlineRecord> splitIntoStock(const BarlineRecord& line, StockLap bars, Units units, const Shop& shop) {
    const StockSplit split = stockLapSplit({line.tagLen, bars.stock, bars.lap}, units);
    // When not even one full bar comes out, the line goes back unchanged as the single piece.
    if (split.fullBars == 0) return {line};

    const bool withNotes = !shop.settings.splitNoComment;
    std::vector pieces{pieceOf(line, split.fullBars, bars.stock)};
    // One bar alone has no lap to tell of, and a comment that the detailer wrote on the line is
    // kept.
    if (withNotes && line.comment.blank() && split.fullBars + split.shortBars() > 1)
        pieces.back().comment = runsNote(line.qty, bars.lap, units, shop);
    if (split.shortBars() == 0) return pieces;

    // One short bar per run: a line of 5 runs, split into 3 full bars and a short one, becomes 15
    // stock bars and 5 short ones. With notes on, the short line's note replaces the comment
    // copied from the original.
    pieces.push_back(pieceOf(line, 1, split.shortLength));
    if (withNotes)
        pieces.back().comment =
            fmt::format("1 run={}{}+ 1 short", split.fullBars, stockLengthText(bars.stock, units, shop));
    return pieces;
}

/// What the list's rule gives a new bar: the next free mark, or, where the shop has next marks off, one still
/// to be given.
void giveNewMark(LineNo number, EditContext& context) {
    BarlineRecord& line = context.list[number];
    const Shop& shop = context.shop;
    if (!shop.settings.nextMarkOffer) {
        line.mark = renamedMark;
        return;
    }
    // The line still carries the mark of the split bar, which must not count as its own while a
    // free one is sought.
    line.mark = "";
    // Any last answer other than NN, an empty one included, numbers within the bar's size.
    const bool perSize = !sameText(context.markHabits.nextMarkLastAnswer, "NN");
    line.mark = nextMarkText(context.list.lines(), number - 1, perSize, context.release, context.units(), shop);
    if (shop.settings.marksWithCoating && !line.mark.blank())
        line.mark = autoMarkText(line, context.release, context.units(), shop);
}

} // namespace

bool markSplitPieces(LineNo first, LineNo last, EditContext& context) {
    BarList& list = context.list;
    // A copy, because the first line's own mark may be overwritten below while the old text is
    // still needed.
    const std::string mark = list[first].mark.trimmed();
    if (mark.empty() || sameText(mark, renamedMark)) return false;
    std::vector<LineNo> others;
    for (LineNo other = 0; (other = nextLineWithMark(mark, 0, list.lines(), other + 1)) != 0;)
        if (other < first || other > last) others.push_back(other);
    // Notes are let differ, as the scan for errors lets them.
    const auto isTheMarksBar = [&](LineNo piece) {
        // With no other lines this is true, so a mark used nowhere else stays with the first
        // piece.
        return std::ranges::all_of(
            others, [&](LineNo other) { return sameBarOfMark(list[piece], list[other], true, context.units()); });
    };

    const bool kept = isTheMarksBar(first);
    if (!kept) {
        context.prompter.playErrorSound();
        // The setting decides just whether the detailer is told; the line is renamed either way.
        if (context.shop.settings.markConsistency) demandNewMark(mark, first, context.prompter);
        list[first].mark = renamedMark;
    }
    bool taken = kept;
    for (LineNo piece = first + 1; piece <= last; ++piece) {
        if (!taken && isTheMarksBar(piece))
            taken = true;
        else
            giveNewMark(piece, context);
    }
    // False when a single line took the place and kept its mark.
    return !kept || first < last;
}

std::vector<BarlineRecord> longStraightBarMaybeSplit(LineNo number, EditContext& context) {
    const BarlineRecord line = context.list[number];
    // An empty result tells the caller to leave the line alone, as it does when the bar is within
    // the limits or the question is declined.
    if (!lineIsRebar(line, context.shop) || lineIsBent(line) || lineHasFcnCode(line)) return {};
    const auto limit = exceededLimit(lenToQuarters(line.tagLen, context.units()), context.shop.settings);
    const auto bars = limit ? askStockAndLap(line, *limit, context) : std::nullopt;
    if (!bars) return {};

    std::vector<BarlineRecord> pieces = splitIntoStock(line, *bars, context.units(), context.shop);
    for (BarlineRecord& piece : pieces) piece.comment = descriptionCase(piece.comment, context.shop);
    return pieces;
}

} // namespace torvik
