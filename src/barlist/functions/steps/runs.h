#pragma once

#include "barlist/functions/generation.h"
#include "core/lengths/stock_split.h"

namespace torvik {

/// In degrees: 90, 135 or 180. A pier's 91 and 181 are the same hooks, turned the other way.
struct HookAngles {
    int first = 90;
    int second = 90;
};

/// Both ends by the answer to "Hk=0to2".
HookAngles hookAnglesOfCode(int hookCode);

/// Like bars, straight or with a hook at either end.
struct RunBar {
    std::int64_t quantity = 0;
    Length length = 0;
    std::string description{};
    Length hook1 = 0;
    Length hook2 = 0;
    HookAngles angles{};
};

/// One line that inherits from `source`; none for a quantity below 1.
void runLineAppend(Generation& work, const BarlineRecord& source, const RunBar& bar);

/// Like runs of lapped stock bars.
struct LappedRuns {
    StockRun run;
    StockSplit split; ///< Of one run.
    int count = 1;
    HookAngles angles{};

    bool hasSplices() const { return split.fullBars + split.shortBars() > 1; }
    bool hasStockAndShort() const { return split.fullBars > 0 && split.shortLength > 0; }
};

/// Splits a run, and refuses one that no number of stock bars covers.
/// With a `barSize`, a small leftover may lengthen the last stock bar as the shop allows for that size.
StockSplit splitRun(const Generation& work, const StockRun& run, int barSize = 0);

/// The stock length and lap of the source's size, each replaced by the one given where that is above 0.
StockRun runOfUsualStock(const Generation& work, const BarlineRecord& source, StockRun given);

/// The lines of the runs: their stock bars, then their closing bars and hooked end pieces, each kind with its note.
void appendRuns(Generation& work, const BarlineRecord& source, const LappedRuns& runs, const std::string& stockNote,
                const std::string& endNote);

/// What one run is made of, as it follows "run=" in a note: 2x20' + 1 SHORT.
std::string runMakeUpText(const Generation& work, const LappedRuns& runs);

/// A length as the grid shows it, without blanks.
std::string lengthText(const Generation& work, Length length);

/// Whole inches with the inch mark, or millimetres with "mm".
std::string wholeUnitsText(const Generation& work, Length length);

/// shortLengthText() in an imperial job, wholeUnitsText() in a metric one.
std::string spacingText(const Generation& work, Length spacing);

/// A spacing or lap as notes give it: short ones in inches.
std::string shortLengthText(const Generation& work, Length length);

/// " @ " and the spacing; a long one loses the second blank.
std::string atSpacingText(const Generation& work, Length spacing);

/// The note with ", Lap " and the lap, or with ",Lap" where room is short.
std::string withLapText(const Generation& work, std::string_view note, Length lap);

/// Puts `prefix` before the note of the first bar line, abbreviating that note to make room. Only where there are at
/// least three lines, and only if it then fits.
void stockWordsNote(std::vector<BarlineRecord>& lines, std::string_view prefix);

} // namespace torvik
