#pragma once

#include "barlist/marks/lines_by_mark.h"
#include "barlist/marks/mark_conflicts.h"
#include "barlist/marks/text_numbers.h"
#include "core/lines/line_compare.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

// Lines of one mark held against each other: which of them are one bar.
namespace torvik {

/// The line without what may differ under one mark.
inline BarlineRecord markedBar(BarlineRecord bar, bool ignoreNotes) {
    bar.req = bar.times = bar.qty = 0;
    bar.estMult = 0;
    bar.fab = "";
    if (ignoreNotes) bar.comment = "";
    return bar;
}

/// What tells a line of a held mark from the others of its mark: the hash of all that is compared but the note
/// and the cut length, which the detailer may let differ, and those two apart. Two lines that differ share a key
/// only by a chance of one in 2^64.
struct KindKey {
    std::uint64_t rest = 0;
    std::int32_t mark = 0;
    std::int32_t note = 0; ///< the number of its text, trimmed and in capitals; 0 for none
    Length cutLen = 0;
    std::int32_t unused = 0; ///< keeps every byte of the key defined
};
static_assert(std::has_unique_object_representations_v<KindKey>);

inline KindKey keyWithoutNote(KindKey key) {
    key.note = 0;
    return key;
}

inline KindKey keyWithoutCutLength(KindKey key) {
    key.cutLen = 0;
    return key;
}

/// Numbers texts with "" as 0.
inline TextNumbers textsFromNothing() {
    TextNumbers texts;
    texts.numberOf("");
    return texts;
}

/// Sorts lines into kinds of equal ones, and keeps count of each.
class Kinds {
public:
    explicit Kinds(std::size_t lineCount) : kindOfLine_(lineCount + 1, TextNumbers::none) {}

    void add(LineNo line, const KindKey& key) {
        const int kind = keys_.numberOf(std::string_view(reinterpret_cast<const char*>(&key), sizeof key));
        if (kind == countOf(counts_)) counts_.push_back(0);
        ++counts_[kindOfLine_[line] = kind];
    }
    void remove(LineNo line) { --counts_[kindOfLine_[line]]; }
    bool alike(LineNo a, LineNo b) const { return kindOfLine_[a] == kindOfLine_[b]; }
    int linesLike(LineNo line) const { return counts_[kindOfLine_[line]]; }

private:
    TextNumbers keys_;
    std::vector<int> kindOfLine_;
    std::vector<int> counts_;
};

/// The marked lines of a list sorted into bars: each line of a mark that other lines carry, but "Changeme", against
/// the others of its mark.
class MarkedBars {
public:
    MarkedBars(std::span<const BarlineRecord> lines, bool ignoreNotes, Units units)
        : lines_(lines), ignoreNotes_(ignoreNotes), units_(units), bars_(lines.size()),
          byMark_(lines, [this](LineNo line, int mark) { bars_.add(line, keyOf(line, mark)); }) {
        byMark_.leaveOutSingleLinesAnd(upperCase(renamedMark));
    }

    /// Whether another line of its mark is another bar.
    bool differsFromItsMark(LineNo line) const {
        const std::span<const LineNo> sameMark = byMark_.sameMarkAs(line);
        return !sameMark.empty() && bars_.linesLike(line) != countOf(sameMark);
    }

protected:
    BarlineRecord barOf(LineNo line) const { return markedBar(lines_[line - 1], ignoreNotes_); }

    /// Taken in the one walk through the list, while the line is at hand.
    KindKey keyOf(LineNo line, int mark) {
        BarlineRecord rest = barOf(line);
        KindKey key;
        key.mark = mark;
        key.note = noteTexts_.numberOf(ComparedText(rest.comment));
        key.cutLen = rest.cutLen;
        rest.comment = "";
        rest.cutLen = 0;
        key.rest = lineIdentityHash(rest, units_);
        return key;
    }

    std::span<const BarlineRecord> lines_;
    bool ignoreNotes_;
    Units units_;
    TextNumbers noteTexts_ = textsFromNothing();
    Kinds bars_;
    LinesByMark byMark_;
};

} // namespace torvik
