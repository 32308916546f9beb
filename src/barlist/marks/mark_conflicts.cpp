#include "barlist/marks/mark_conflicts.h"

#include "core/doors/prompter.h"
#include "core/lines/line_compare.h"
#include "core/numbers/rounding.h"
#include "core/records/fetch_ahead.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <type_traits>

namespace torvik {
namespace {

/// A field trimmed and in capitals, the form in which it is compared, kept beside it rather than allocated.
template <std::size_t N>
class ComparedText {
public:
    explicit ComparedText(const FixedText<N>& field) {
        const std::string_view trimmed = trimmedView(field.raw());
        size_ =
            std::ranges::transform(trimmed, bytes_.begin(), [](char c) { return upperCase(c); }).out - bytes_.begin();
    }

    operator std::string_view() const { return {bytes_.data(), size_}; }

private:
    std::array<char, N> bytes_;
    std::size_t size_;
};

/// Numbers each different text, from 0 in the order first met. The texts lie end to end and are found through a
/// table of their hashes, so that a long list costs no allocation for each line.
class TextNumbers {
public:
    static constexpr int none = -1;

    /// Numbers a text that is new.
    int numberOf(std::string_view text) {
        const std::size_t hash = std::hash<std::string_view>{}(text);
        int& slot = slots_[slotOf(text, hash)];
        if (slot != none) return slot;
        slot = count();
        entries_.push_back({texts_.size(), text.size(), hash});
        texts_ += text;
        if (entries_.size() * 2 > slots_.size()) growTable();
        return count() - 1;
    }

    int find(std::string_view text) const { return slots_[slotOf(text, std::hash<std::string_view>{}(text))]; }

    int count() const { return countOf(entries_); }

private:
    struct Entry {
        std::size_t textAt;
        std::size_t textSize;
        std::size_t hash;
    };

    /// Where the text stands, or the empty slot where it would.
    std::size_t slotOf(std::string_view text, std::size_t hash) const {
        for (std::size_t at = hash;; ++at) {
            const std::size_t slot = at & (slots_.size() - 1);
            const int number = slots_[slot];
            if (number == none) return slot;
            const Entry& entry = entries_[number];
            if (entry.hash == hash && std::string_view(texts_).substr(entry.textAt, entry.textSize) == text)
                return slot;
        }
    }

    /// Keeps at least half the table free, so that every search soon meets an empty slot.
    void growTable() {
        slots_.assign(slots_.size() * 2, none);
        for (int number = 0; number < count(); ++number) {
            std::size_t at = entries_[number].hash;
            while (slots_[at & (slots_.size() - 1)] != none) ++at;
            slots_[at & (slots_.size() - 1)] = number;
        }
    }

    std::vector<int> slots_ = std::vector<int>(16, none); ///< numbers by the hash of their text
    std::vector<Entry> entries_;
    std::string texts_;
};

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

/// The line without what may differ under one mark.
BarlineRecord markedBar(BarlineRecord bar, bool ignoreNotes) {
    bar.req = bar.times = bar.qty = 0;
    bar.estMult = 0;
    bar.fab = "";
    if (ignoreNotes) bar.comment = "";
    return bar;
}

BarlineRecord withoutCutLength(BarlineRecord line) {
    line.cutLen = 0;
    return line;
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

KindKey keyWithoutNote(KindKey key) {
    key.note = 0;
    return key;
}

KindKey keyWithoutCutLength(KindKey key) {
    key.cutLen = 0;
    return key;
}

/// Numbers texts with "" as 0.
TextNumbers textsFromNothing() {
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

/// A difference that the detailer may accept for the rest of the scan.
struct Leniency {
    std::string_view title;
    std::string_view subject;
    KindKey (*without)(KindKey); ///< leaves that field out
    std::optional<Kinds> kinds;  ///< of the lines without that field, once a question needs them
    bool accepted = false;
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

class ConflictScan : private MarkedBars {
public:
    ConflictScan(std::span<BarlineRecord> lines, bool ignoreNotes, Units units, Prompter& prompter)
        : MarkedBars(lines, ignoreNotes, units), renamable_(lines),
          prompter_(prompter), notes_{"Notes", "NOTES", keyWithoutNote}, cutLengths_{"CUTLENGTHS", "CUTLENGTHS",
                                                                                     keyWithoutCutLength} {}

    std::vector<LineNo> run(LineNo first, LineNo last) {
        std::vector<LineNo> renamed;
        for (LineNo line = std::max(first, 1); line <= std::min(last, countOf(lines_)); ++line) {
            const std::span<const LineNo> sameMark = byMark_.sameMarkAs(line);
            if (sameMark.empty()) continue;
            const Answer answer = holdAgainst(line, sameMark);
            if (answer == Answer::Cancel) {
                prompter_.tell({"Mark Conflict Scan", "Cancelling Mark Conflict Scan"});
                break;
            }
            if (answer == Answer::Yes) {
                rename(line);
                renamed.push_back(line);
            }
        }
        return renamed;
    }

private:
    /// The lines of the marks that are held against each other and have not been renamed. These are read again
    /// only once a question has been asked.
    Kinds& kindsOf(Leniency& leniency) {
        if (leniency.kinds) return *leniency.kinds;
        Kinds& kinds = leniency.kinds.emplace(lines_.size());
        for (const LineNo line : byMark_.heldLines()) {
            if (!sameText(lines_[line - 1].mark, renamedMark))
                kinds.add(line, leniency.without(keyOf(line, byMark_.markOfLine(line))));
        }
        return kinds;
    }

    /// How many lines of its mark raise no question. Only when some do are they walked, so that a mark on
    /// thousands of lines costs no more than thousands of marks.
    int linesInAgreement(LineNo line) {
        const int same = bars_.linesLike(line);
        int count = same;
        for (Leniency* leniency : {&notes_, &cutLengths_}) {
            if (leniency->accepted) count += kindsOf(*leniency).linesLike(line) - same;
        }
        return count;
    }

    /// Yes when the line is to be renamed.
    Answer holdAgainst(LineNo line, std::span<const LineNo> sameMark) {
        if (linesInAgreement(line) == countOf(sameMark)) return Answer::No;
        for (const LineNo other : sameMark) {
            if (bars_.alike(line, other) || excuses(notes_, line, other) || excuses(cutLengths_, line, other)) continue;
            if (const Answer answer = askToRename(line, other); answer != Answer::No) return answer;
        }
        return Answer::No;
    }

    bool excuses(Leniency& leniency, LineNo line, LineNo other) {
        if (!kindsOf(leniency).alike(line, other)) return false;
        if (leniency.accepted) return true;
        leniency.accepted =
            prompter_.askYes({fmt::format("{} Different {}", leniency.title, markOf(line)),
                              fmt::format("{0}\n\n\nThese lines are the Same except they have Different {1} \n\n\n"
                                          "Do you want to accept different {1} without asking?\n\n",
                                          warning(line, other), leniency.subject),
                              Icon::None});
        return leniency.accepted;
    }

    Answer askToRename(LineNo line, LineNo other) {
        const LineComparison difference =
            linesAreEqual(withoutCutLength(barOf(other)), withoutCutLength(barOf(line)), units_);
        return prompter_.ask({"Mark Conflict " + markOf(line),
                              fmt::format("{}\n\nyet these lines have Different Data!! ({})\n\n\n"
                                          "Do you want to Change the mark on line {}\n\nto read '{}'?\n",
                                          warning(line, other), difference.message, line, renamedMark),
                              Icon::Error, Buttons::YesNoCancel});
    }

    std::string markOf(LineNo line) const { return lines_[line - 1].mark.trimmed(); }

    std::string warning(LineNo line, LineNo other) const {
        return fmt::format("WARNING: Mark {}\n\nappears on both of these Lines: {} and {}", markOf(line), line, other);
    }

    void rename(LineNo line) {
        renamable_[line - 1].mark = renamedMark;
        byMark_.remove(line);
        bars_.remove(line);
        for (Leniency* leniency : {&notes_, &cutLengths_}) {
            if (leniency->kinds) leniency->kinds->remove(line);
        }
    }

    std::span<BarlineRecord> renamable_; ///< the lines read, to be renamed
    Prompter& prompter_;
    Leniency notes_;
    Leniency cutLengths_;
};

} // namespace

bool sameBarOfMark(const BarlineRecord& a, const BarlineRecord& b, bool ignoreNotes, Units units) {
    return linesAreEqual(markedBar(a, ignoreNotes), markedBar(b, ignoreNotes), units).equal;
}

std::vector<LineNo> markConflictScan(std::span<BarlineRecord> lines, LineNo firstLine, LineNo lastLine,
                                     bool ignoreNotes, Units units, Prompter& prompter) {
    return ConflictScan(lines, ignoreNotes, units, prompter).run(firstLine, lastLine);
}

std::vector<LineNo> linesOfMarksWithTwoBars(std::span<const BarlineRecord> lines, bool ignoreNotes, Units units) {
    const MarkedBars bars(lines, ignoreNotes, units);
    std::vector<LineNo> found;
    for (LineNo line = 1; line <= countOf(lines); ++line) {
        if (bars.differsFromItsMark(line)) found.push_back(line);
    }
    return found;
}

std::optional<std::string> varyMarkConflict(std::span<const BarlineRecord> generated,
                                            std::span<const BarlineRecord> lines, LineNo editedLine) {
    const LinesByMark byMark(lines);
    for (const BarlineRecord& bar : generated) {
        for (const LineNo number : byMark.linesMarked(trimUpper(bar.mark))) {
            const BarlineRecord& line = lines[number - 1];
            const bool isTheEntry = number >= editedLine - 2 && number <= editedLine;
            if (isTheEntry || (sameText(line.typ, bar.typ) && dimsAreEqual(line, bar))) continue;
            return fmt::format("{} on line {}", line.mark.trimmed(), number);
        }
    }
    return std::nullopt;
}

} // namespace torvik
