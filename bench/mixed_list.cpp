/*
 * Makes up a bar list of a given length from pseudo-random draws. A writer serves a single call:
 * it draws a percentile for each entry, builds the matching line or function group, and appends it
 * through one method that numbers the lines. The generator, the marks given so far and the bent
 * bars kept for repeating carry over from entry to entry. Adding, dropping or moving a single draw
 * can therefore change the rest of the list, and with it the figures timed on that list.
 */
#include "mixed_list.h"

#include "barlist/functions/compute.h"
#include "bends/lengths/compute_line.h"
#include "bends/letters/default_dimensions.h"
#include "core/lines/line_kinds.h"
#include "core/numbers/rounding.h"
#include "core/records/release_record.h"

#include <fmt/core.h>

#include <map>
#include <random>

namespace torvik {
namespace {

constexpr std::string_view notes[] = {"", "", "", "TOP", "BOTTOM EW", "DOWELS @ 12\"", "CORNER BARS", "ADD AT OPENING"};

class ListWriter {
public:
    explicit ListWriter(const Shop& shop) : shop_(shop) {}

    std::vector<BarlineRecord> write(LineNo lineCount) {
        while (countOf(lines_) < lineCount) {
            ++callNo_;
            addEntry(between(1, 100));
        }
        // A function group can run past the wanted count, so the surplus is cut. With 100 lines
        // wanted and 98 written, a group of six makes 104, and only its first two stay.
        lines_.resize(lineCount);
        return std::move(lines_);
    }

private:
    // The bounds are running totals: of 100 entries about 32 are straight bars, 32 new bent bars,
    // 18 repeats, 6 comments, 6 function groups, 3 mesh and 3 accessories.
    void addEntry(int percentile) {
        if (percentile <= 32) return add(straightBars());
        if (percentile <= 64) return add(newBentBars());
        if (percentile <= 82) return add(repeatedMark());
        if (percentile <= 88) return add(comment());
        if (percentile <= 94) return addFunctionGroup();
        add(percentile <= 97 ? mesh() : accessory());
    }

    void add(BarlineRecord line) {
        line.line = countOf(lines_) + 1;
        // The call number moves on once an entry, in write, so all lines of a function group share
        // one.
        line.callNo = narrowToInt16(callNo_);
        lines_.push_back(line);
    }

    BarlineRecord bars(int largestSize) {
        BarlineRecord line;
        line.qty = between(1, 120);
        if (between(1, 10) == 1) line.times = between(2, 8);
        line.szGr = std::to_string(between(3, largestSize));
        line.comment = notes[random_() % std::size(notes)];
        return line;
    }

    BarlineRecord straightBars() {
        BarlineRecord line = bars(9);
        line.tagLen = inches(24, 480);
        return computed(line);
    }

    BarlineRecord bentBars() {
        const int kind = between(1, 5);
        // Kinds 4 and 5 have two pairs of equal sides, B with D and C with E, and keep to size 5
        // and sides of 60 inches at most.
        BarlineRecord line = bars(kind <= 3 ? 9 : 5);
        line.dim[Dim::B] = inches(18, kind <= 3 ? 300 : 60);
        const Length side = inches(18, 60);
        switch (kind) {
        case 1: return hooked(line, "1");
        case 2: return hooked(line, "2");
        case 3:
            line.typ = "17";
            line.dim[Dim::C] = side;
            return computed(line);
        default:
            line.dim[Dim::C] = line.dim[Dim::E] = side;
            line.dim[Dim::D] = line.dim[Dim::B];
            return hooked(line, kind == 4 ? "T1" : "T2");
        }
    }

    BarlineRecord hooked(BarlineRecord line, std::string_view type) const {
        line.typ = type;
        for (const Dim hook : {Dim::A, Dim::G}) defaultDimension(hook, line, imperialUnits, shop_);
        return computed(line);
    }

    BarlineRecord computed(const BarlineRecord& line) const {
        return computeBarLineLengths(line, imperialUnits, shop_).line;
    }

    /// One bar has one mark, however often it is wanted.
    BarlineRecord marked(BarlineRecord line) {
        // Quantity, times and note stay out of the key, so bars that differ only in these share a
        // mark.
        std::string bar = line.szGr.trimmed() + ' ' + line.typ.trimmed();
        for (const Dim letter : allDims) bar += fmt::format(" {}", line.dim[letter]);
        // The number counts distinct bars of all sizes together: after four marks, a new bar of
        // size 5 gets "5A05". For a bar already known, try_emplace drops this mark and gives back
        // the old one.
        const std::string newMark = fmt::format("{}A{:02}", line.szGr.trimmed(), markOfBar_.size() + 1);
        line.mark = markOfBar_.try_emplace(bar, newMark).first->second;
        return line;
    }

    BarlineRecord newBentBars() { return typedBentBars_.emplace_back(marked(bentBars())); }

    BarlineRecord repeatedMark() {
        if (typedBentBars_.empty()) return newBentBars();
        // The copy keeps its mark, shape and note; only the quantity is drawn anew.
        BarlineRecord line = typedBentBars_[between(1, countOf(typedBentBars_)) - 1];
        line.qty = between(1, 120);
        return line;
    }

    BarlineRecord comment() {
        BarlineRecord line;
        line.code = "C";
        line.commentExpanded = fmt::format("POUR {}, GRID LINE {}", between(1, 60), between(1, 24));
        return line;
    }

    BarlineRecord mesh() {
        BarlineRecord line;
        line.qty = between(1, 60);
        line.szGr = between(0, 1) == 0 ? "SW1.4" : "RW1.4";
        return line;
    }

    BarlineRecord accessory() {
        BarlineRecord line;
        line.qty = between(10, 500);
        line.szGr = "ACC";
        line.accUnits = "EA";
        line.accDesc = fmt::format("{}\" HIGH CHAIRS", between(2, 12));
        line.accLbs = line.qty / 2;
        return line;
    }

    /// A mat, a varying area or a column's ties.
    BarlineRecord functionLine() {
        BarlineRecord line;
        line.szGr = std::to_string(between(4, 5));
        const Length foot = quartersPerFoot;
        const auto answered = [&line](std::string_view code, std::initializer_list<Length> inputs) {
            line.code = code;
            // The inputs start at index 1; the slot at index 0 is left as it was.
            std::ranges::copy(inputs, line.dfInputs.begin() + 1);
            return line;
        };
        switch (between(1, 3)) {
        case 1: return answered("GRID", {inches(300, 900), inches(96, 230), foot, 20 * foot, 2 * foot});
        case 2: return answered("VARY", {inches(150, 230), inches(60, 100), inches(36, 72), foot, 20 * foot, 2 * foot});
        default: return answered("RTI", {inches(24, 48), inches(18, 36), inches(96, 240), foot, 0, inches(2, 2)});
        }
    }

    void addFunctionGroup() {
        GeneratedLines made = fcnLineCompute(functionLine(), {}, imperialUnits, shop_);
        // The function line goes in front before the loop, so that it is numbered ahead of its
        // bars and takes the same group number.
        made.lines.insert(made.lines.begin(), made.functionLine);
        ++functionGroup_;
        for (BarlineRecord& line : made.lines) {
            line.functionGroup = narrowToInt16(functionGroup_);
            add(lineIsBent(line) ? marked(line) : line);
        }
    }

    /// The standard's distributions differ from one library to the next; its generators do not.
    int between(int least, int most) { return least + static_cast<int>(random_() % (most - least + 1)); }
    Length inches(int least, int most) { return between(least, most) * quartersPerInch; }

    const Shop& shop_;
    // Not seeded, so each new writer starts from the same default state.
    std::minstd_rand random_;
    std::vector<BarlineRecord> lines_;
    std::vector<BarlineRecord> typedBentBars_;
    std::map<std::string, std::string> markOfBar_;
    int callNo_ = 0;
    int functionGroup_ = 0;
};

} // namespace

// The count does not steer the draws, so for the same shop a shorter list is the beginning of a
// longer one.
std::vector<BarlineRecord> mixedList(LineNo lineCount, const Shop& shop) {
    return ListWriter(shop).write(lineCount);
}

} // namespace torvik
