#pragma once

#include "barlist/marks/text_numbers.h"
#include "core/records/barline_record.h"
#include "core/records/fetch_ahead.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

namespace torvik {

/// The lines (from 1) of each mark, found in one walk through the list and kept in one piece of memory.
class LinesByMark {
public:
    explicit LinesByMark(std::span<const BarlineRecord> lines) : LinesByMark(lines, [](LineNo, int) {}) {}

    /// `read` is shown each marked line, with the number of its mark, while the line is at hand.
    template <class Read>
    LinesByMark(std::span<const BarlineRecord> lines, Read read) : markOfLine_(lines.size() + 1, noMark) {
        for (LineNo line = 1; line <= countOf(lines); ++line) {
            // The mark decides whether the rest of a line is read, so it is fetched from further ahead.
            if (line + 2 * recordsAhead <= lines.size()) fetchAhead(lines[line + 2 * recordsAhead - 1].mark);
            if (lines[line - 1].mark.blank()) continue;
            const int mark = marks_.numberOf(ComparedText(lines[line - 1].mark));
            if (mark == countOf(counts_)) counts_.push_back(0);
            ++counts_[mark];
            markOfLine_[line] = mark;
            read(line, mark);
        }
        firsts_.resize(counts_.size());
        for (std::size_t mark = 1; mark < counts_.size(); ++mark) firsts_[mark] = firsts_[mark - 1] + counts_[mark - 1];
        linesOfMarks_.resize(markOfLine_.size());
        std::vector<int> filled(counts_.size());
        for (LineNo line = 1; line < countOf(markOfLine_); ++line) {
            if (const int mark = markOfLine_[line]; mark != noMark)
                linesOfMarks_[firsts_[mark] + filled[mark]++] = line;
        }
    }

    /// Lines that share their mark with no other, and those of `mark`, are left out from now on.
    void leaveOutSingleLinesAnd(std::string_view mark) {
        const int left = marks_.find(mark);
        for (int& place : markOfLine_) {
            if (place != noMark && (counts_[place] < 2 || place == left)) place = noMark;
        }
    }

    bool isLeftOut(LineNo line) const { return markOfLine_[line] == noMark; }

    int markOfLine(LineNo line) const { return markOfLine_[line]; }

    /// In the order in which they lie.
    std::vector<LineNo> heldLines() const {
        std::vector<LineNo> held;
        for (LineNo line = 1; line < countOf(markOfLine_); ++line) {
            if (!isLeftOut(line)) held.push_back(line);
        }
        return held;
    }

    /// The lines that carry the mark of `line`; empty for one left out.
    std::span<const LineNo> sameMarkAs(LineNo line) const {
        return isLeftOut(line) ? std::span<const LineNo>() : linesOf(markOfLine_[line]);
    }

    /// The line no longer counts among those of its mark.
    void remove(LineNo line) {
        const int mark = markOfLine_[line];
        const auto lines = linesOfMarks_.begin() + firsts_[mark];
        counts_[mark] = static_cast<int>(std::remove(lines, lines + counts_[mark], line) - lines);
    }

    /// `mark` trimmed and in capitals.
    std::span<const LineNo> linesMarked(std::string_view mark) const {
        const int found = marks_.find(mark);
        return found == TextNumbers::none ? std::span<const LineNo>() : linesOf(found);
    }

private:
    static constexpr int noMark = TextNumbers::none;

    std::span<const LineNo> linesOf(int mark) const {
        return std::span(linesOfMarks_).subspan(firsts_[mark], counts_[mark]);
    }

    TextNumbers marks_;
    std::vector<int> markOfLine_;
    std::vector<int> counts_;
    std::vector<int> firsts_; ///< where the lines of each mark begin
    std::vector<LineNo> linesOfMarks_;
};

} // namespace torvik
