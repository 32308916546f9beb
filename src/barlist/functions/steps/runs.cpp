/*
 * Turns runs of straight or hooked bars into bar list lines, and builds the wording that notes use
 * for them. splitRun() divides one run into stock bars and a remainder; appendRuns() takes that
 * split in a LappedRuns, writes the full stock bars first and then the pieces that close the run
 * or carry its hooks. The bar lines all pass through runLineAppend(), which skips quantities below
 * 1, so callers pass 0 for a piece they do not want. The text helpers return strings and change
 * nothing, except stockWordsNote(), which rewrites the note of a finished line.
 */
#include "barlist/functions/steps/runs.h"

#include "core/lengths/conversion.h"
#include "core/lengths/length_rounding.h"
#include "core/lengths/length_text.h"
#include "core/lines/line_kinds.h"
#include "core/sizes/stock_and_lap.h"

namespace torvik {
namespace {

bool turnsTheOtherWay(int angle) {
    return angle == 91 || angle == 181;
}

// Replaces the straight tag length set by runLineAppend() with one that includes the hooks, then
// picks the bend type from the count of hooks at each angle. The test for a single 135 must come
// first: the later branches take for granted that a hook which is not 180 is a 90.
void bendHooks(BarlineRecord& line, const RunBar& bar, const Generation& work) {
    // Testing `degrees + 1` as well makes 181 count as 180 and 91 as 90. An end with no hook
    // length never counts, whatever its angle says.
    const auto hooksOf = [&](int degrees) {
        const auto is = [&](Length hook, int angle) {
            return hook > 0 && (angle == degrees || angle == degrees + 1) ? 1 : 0;
        };
        return is(bar.hook1, bar.angles.first) + is(bar.hook2, bar.angles.second);
    };
    const bool bothEnds = bar.hook1 > 0 && bar.hook2 > 0;
    const std::int64_t hooks = std::int64_t{bar.hook1} + bar.hook2;
    line.tagLen = roundLenIfSet(checkedFigure(bar.length + hooks), work.units, work.shop);
    if (hooksOf(135) == 1) {
        line.typ = "36";
        // Type 36 carries both hooks in one figure: hooks of 5 and 7 give C = 12.
        line.dim = {{Dim::B, bar.length}, {Dim::C, checkedFigure(hooks)}};
        return;
    }
    line.dim = {{Dim::A, bar.hook1}, {Dim::B, bar.length}, {Dim::G, bar.hook2}};
    const bool opposed = bothEnds && turnsTheOtherWay(bar.angles.first) != turnsTheOtherWay(bar.angles.second);
    if (hooksOf(135) == 2) {
        line.typ = "T17";
    } else if (hooksOf(180) == 0) {
        line.typ = opposed ? "8" : "2";
    } else if (hooksOf(180) == 2 || !bothEnds) {
        // Two 180-degree hooks, or a lone one; a lone hook cannot be opposed, so it is always type
        // 1.
        line.typ = opposed ? "24" : "1";
    } else {
        // The 180-degree hook of a T5 is its A.
        line.typ = "T5";
        // Angles of 90 and 180 swap A and G; 180 and 90 already have the 180-degree hook at A.
        if (bar.angles.first < bar.angles.second) std::swap(line.dim[Dim::A], line.dim[Dim::G]);
    }
}

/// Appends the pieces that end the runs, one of each to a run.
struct EndPieces {
    Generation& work;
    const BarlineRecord& source;
    const LappedRuns& runs;
    std::string note;

    void append(Length length, Length hook1 = 0, Length hook2 = 0) const {
        runLineAppend(work, source, {runs.count, length, note, hook1, hook2, runs.angles});
    }

    /// A piece for each hook, with the hook at A so that equal ones are the same bar.
    void appendForEachHook(Length length, bool joinEqual) const {
        const auto [hook1, hook2] = std::pair(runs.run.hook1, runs.run.hook2);
        const bool joined = joinEqual && hook1 == hook2 && runs.angles.first == runs.angles.second;
        const std::int64_t count = runs.count;
        // Equal hooks at equal angles become one line: 5 runs give 10 pieces here and 0 on the
        // next line.
        runLineAppend(work, source, {hook1 <= 0 ? 0 : joined ? 2 * count : count, length, note, hook1, 0, runs.angles});
        runLineAppend(work, source, {hook2 <= 0 || joined ? 0 : count, length, note, hook2, 0, {runs.angles.second}});
    }
};

void appendHookedEnds(EndPieces pieces) {
    const StockRun& run = pieces.runs.run;
    const StockSplit& split = pieces.runs.split;
    // With no remainder to bend, each hook needs an extra piece, just long enough to lap the run.
    if (split.shortLength <= 0) return pieces.appendForEachHook(run.lap, true);

    Length length = split.shortLength;
    if (split.overflow > 0) {
        if (split.fullBars > 0) pieces.note = "Lap w/above stock bar";
        // The overflow goes out as a straight piece of its own, so what carries the hooks after it
        // need only be a lap long.
        pieces.append(split.overflow);
        pieces.note = "Lap with above bar";
        length = run.lap;
    }
    // A lone bar that spans the whole run can take both hooks itself.
    const bool oneBarIsTheRun = split.overflow <= 0 && split.fullBars == 0;
    if (run.hook1 > 0 && run.hook2 > 0 && !oneBarIsTheRun) {
        // Two hooked pieces share the length and lap each other: for a length of 100 and a lap of
        // 20 each is 60, and 60 + 60 - 20 = 100. After an overflow the length is the lap, so each
        // piece is one lap long.
        pieces.appendForEachHook(checkedFigure((std::int64_t{length} + run.lap) / 2), false);
    } else {
        pieces.append(length, run.hook1, run.hook2);
    }
}

} // namespace

// Any code but 1 and 2, 0 included, gives 90 degrees.
HookAngles hookAnglesOfCode(int hookCode) {
    const int degrees = hookCode == 1 ? 180 : hookCode == 2 ? 135 : 90;
    return {degrees, degrees};
}

void runLineAppend(Generation& work, const BarlineRecord& source, const RunBar& bar) {
    if (bar.quantity < 1) return;
    BarlineRecord& line = work.derivedLineAppend(bar.quantity, source);
    line.tagLen = roundLenIfSet(bar.length, work.units, work.shop);
    line.comment = bar.description;
    if (bar.hook1 > 0 || bar.hook2 > 0) bendHooks(line, bar, work);
}

StockSplit splitRun(const Generation& work, const StockRun& run, int barSize) {
    const StockSplit split = stockLapSplitFull(run, {.barSize = barSize}, work.units, work.shop);
    if (split.gaveUp) {
        // A lap as long as the stock gains nothing with each further bar, so it gets its own
        // message.
        refuseInputs(run.lap >= run.stock ? "The lap must be shorter than the stock length."
                                          : "One run would take 10,000 stock bars or more.");
    }
    return split;
}

StockRun runOfUsualStock(const Generation& work, const BarlineRecord& source, StockRun given) {
    const StockLap usual = sizeTablePair(source, work.units, work.shop);
    // Stock and lap are filled in separately, so a given lap can go with the usual stock length.
    if (given.stock <= 0) given.stock = usual.stock;
    if (given.lap <= 0) given.lap = usual.lap;
    return given;
}

void appendRuns(Generation& work, const BarlineRecord& source, const LappedRuns& runs, const std::string& stockNote,
                const std::string& endNote) {
    if (runs.run.length <= 0) return;
    // Widened before multiplying, so that many runs of many bars cannot overflow an int.
    runLineAppend(work, source, {std::int64_t{runs.count} * runs.split.fullBars, runs.run.stock, stockNote});
    const EndPieces pieces{work, source, runs, endNote};
    if (runs.run.hook1 > 0 || runs.run.hook2 > 0) {
        appendHookedEnds(pieces);
    } else if (runs.split.shortLength > 0) {
        pieces.append(runs.split.shortLength);
    }
}

std::string runMakeUpText(const Generation& work, const LappedRuns& runs) {
    const StockRun& run = runs.run;
    // A hooked stock bar is counted with the full ones: 2 full bars and a hooked one read as 3.
    const int stockBars = runs.split.fullBars + (runs.split.hookedStock > 0 ? 1 : 0);
    const std::string text = std::to_string(stockBars) + stockLengthText(run.stock, work.units, work.shop);
    if (run.hook1 > 0 && run.hook2 > 0) return text + " + 2 short";
    return text + " + 1" +
           shortPieceText(runs.split.shortLength, run.hook1 != 0 || run.hook2 != 0, work.units, work.shop);
}

std::string lengthText(const Generation& work, Length length) {
    return trimNulls(lenText(length, work.units, work.shop));
}

std::string wholeUnitsText(const Generation& work, Length length) {
    return std::to_string(lenToInchesOrMm(length, work.units)) + lenUnitMark(work.units);
}

std::string spacingText(const Generation& work, Length spacing) {
    return work.units.imperial() ? shortLengthText(work, spacing) : wholeUnitsText(work, spacing);
}

std::string shortLengthText(const Generation& work, Length length) {
    return trimNulls(lenTextShortInches(length, work.units, work.shop));
}

std::string atSpacingText(const Generation& work, Length spacing) {
    const std::string text = shortLengthText(work, spacing);
    // Both forms come to 7 characters at the limit: 3 + 4 with the second blank, 2 + 5 without it.
    return (text.size() <= 4 ? " @ " : " @") + text;
}

std::string withLapText(const Generation& work, std::string_view note, Length lap) {
    const std::string text = shortLengthText(work, lap);
    // Note and lap of 17 characters together print as 23; at 18 the shorter joint brings them to
    // 22.
    return std::string(note) + (note.size() + text.size() < 18 ? ", Lap " : ",Lap") + text;
}

void stockWordsNote(std::vector<BarlineRecord>& lines, std::string_view prefix) {
    using Abbreviation = std::pair<std::string_view, std::string_view>;
    // Stages run from the mildest to the harshest, and each is applied whole before the fit is
    // tested again. " STOCK," stands before " STOCK" because the shorter word would leave the
    // comma behind.
    const std::vector<std::vector<Abbreviation>> stages = {
        {{" STK,", ""}},
        {{" STOCK,", ""}, {" STOCK", ""}, {" STK", ""}},
        {{"TOP", "T"}, {"BOT", "B"}},
        {{",", ""}, {"CONT", "CNT"}},
    };
    if (lines.size() < 3) return;
    BarlineRecord& line = lineIsNote(lines[0]) ? lines[1] : lines[0];
    std::string note = line.comment.trimmed();
    const auto fits = [&] { return prefix.size() + note.size() <= printedNoteWidth; };
    for (const auto& stage : stages) {
        if (fits()) break;
        // Upper case comes only with the first abbreviation; a note that fits at once keeps its
        // case.
        for (const auto& [word, shorter] : stage) note = replaceAll(upperCase(note), word, shorter);
    }
    // The work was done on a copy, so a note that still does not fit stays as it was, without the
    // prefix.
    if (fits()) line.comment = std::string(prefix) + note;
}

} // namespace torvik
