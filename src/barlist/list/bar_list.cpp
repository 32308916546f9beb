/*
 * Holds the lines of a bar list, numbered from 1, and keeps track of which have changed. Each
 * change raises the counter changes_ and writes it into the stamps of the lines concerned. The
 * lookups by mark, call number and tag length use those stamps to bring their indexes up to date
 * only when asked. After construction and each change of length the list has at least one line, a
 * stamp for every line, and line numbers that follow the positions.
 */
#include "barlist/list/bar_list.h"

#include "core/error.h"
#include "core/text/text.h"

#include <algorithm>

namespace torvik {
namespace {

void requireRoomFor(std::int64_t lineCount) {
    if (lineCount > maxBarLines) throw Error("The bar list", "it cannot hold more than 32,767 lines");
}

template <class Line>
std::span<Line> clampedRange(std::span<Line> lines, LineNo first, LineNo last) {
    first = std::max(first, 1);
    last = std::min(last, static_cast<LineNo>(lines.size()));
    return first > last ? std::span<Line>() : lines.subspan(first - 1, last - first + 1);
}

} // namespace

BarList::BarList() : BarList(std::vector<BarlineRecord>()) {}

BarList::BarList(std::vector<BarlineRecord> lines) : lines_(std::move(lines)) {
    requireRoomFor(std::ssize(lines_));
    if (lines_.empty()) lines_.emplace_back();
    // Stamping comes first because it sizes stamps_, into which the renumbering then writes.
    stampFrom(1);
    renumberLines();
}

// Only the lines are copied; the copy stamps them afresh and builds its own indexes when they are
// first needed.
BarList::BarList(const BarList& other) : lines_(other.lines_) {
    stampFrom(1);
}

BarList::BarList(BarList&& other) noexcept : lines_(std::move(other.lines_)) {
    stampFrom(1);
    // The emptied source gets one blank line, so that it too keeps the rule of never being without
    // lines.
    other.lines_.assign(1, BarlineRecord{});
    other.stampFrom(1);
}

BarList& BarList::operator=(const BarList& other) {
    if (this != &other) {
        lines_ = other.lines_;
        // The counter goes on from its old value, so anyone holding an earlier count sees all
        // lines as changed, and the indexes are refreshed.
        stampFrom(1);
    }
    return *this;
}

BarList& BarList::operator=(BarList&& other) noexcept {
    if (this != &other) {
        lines_ = std::move(other.lines_);
        stampFrom(1);
        other.lines_.assign(1, BarlineRecord{});
        other.stampFrom(1);
    }
    return *this;
}

// The line is stamped on access, since a write through the reference can't be seen here. A
// reference kept past a later changedSince can therefore carry changes that go unnoticed. A line
// outside the list throws before anything is stamped.
BarlineRecord& BarList::operator[](LineNo line) {
    BarlineRecord& record = lines_.at(line - 1);
    stamps_[line - 1] = ++changes_;
    return record;
}

std::span<BarlineRecord> BarList::linesToChange() {
    stampFrom(1);
    return lines_;
}

std::span<BarlineRecord> BarList::rangeToChange(LineNo first, LineNo last) {
    const std::span<BarlineRecord> lines = clampedRange(std::span<BarlineRecord>(lines_), first, last);
    if (!lines.empty()) {
        ++changes_;
        // The offset comes from the clamped span, because it may begin later than the line asked
        // for.
        std::fill_n(stamps_.begin() + (lines.data() - lines_.data()), lines.size(), changes_);
    }
    return lines;
}

std::span<const BarlineRecord> BarList::range(LineNo first, LineNo last) const {
    return clampedRange(lines(), first, last);
}

void BarList::resetTotalLines(LineNo last) {
    requireRoomFor(last);
    if (last < 1) lines_.clear();
    const LineNo firstNew = size() + 1;
    lines_.resize(std::max(last, 1));
    stampFrom(std::min(firstNew, size()));
    renumberLines(firstNew);
}

void BarList::insertLines(LineNo at, std::vector<BarlineRecord> lines) {
    // A range that ends just before it begins replaces nothing, so the lines go in before line at;
    // size() + 1 appends them.
    replaceRange(at, at - 1, std::move(lines));
}

void BarList::deleteLines(LineNo first, LineNo last) {
    if (!has(first) || !has(last) || last < first) return;
    if (first > 1) (*this)[first - 1].noteOnNextLine = false;
    // Deleting up to the end leaves a blank last line: 8 to 10 of 10 leaves 8 lines. Deleting 5 to
    // 6 leaves 8 as well, with no blank added.
    replaceRange(first, last, std::vector<BarlineRecord>(last == size() ? 1 : 0));
}

void BarList::replaceRange(LineNo first, LineNo last, std::vector<BarlineRecord> lines) {
    if (first < 1 || last > size() || last < first - 1) throw Error("The bar list", "it has no such lines");
    const std::ptrdiff_t oldCount = last - first + 1;
    const std::ptrdiff_t newCount = std::ssize(lines);
    // Checked before the first line is touched, so a list that would grow too long stays as it
    // was.
    requireRoomFor(size() - oldCount + newCount);

    // Overwrite what can be, so that the rest of a long list moves once at most.
    const std::ptrdiff_t kept = std::min(oldCount, newCount);
    const auto rest = std::copy_n(lines.begin(), kept, lines_.begin() + (first - 1));
    if (newCount > oldCount)
        lines_.insert(rest, lines.begin() + kept, lines.end());
    else
        lines_.erase(rest, rest + (oldCount - kept));
    if (lines_.empty()) lines_.emplace_back();
    // Lines that keep their places have changed only where they were overwritten.
    if (newCount == oldCount) {
        // The new records bring line numbers of their own, so they are numbered here even though
        // no other line has moved.
        LineNo number = first;
        for (BarlineRecord& line : rangeToChange(first, last)) line.line = number++;
        return;
    }
    // Must precede the renumbering, as it fits stamps_ to the new length. When the end was cut
    // off, the last remaining line is stamped.
    stampFrom(std::min(first, size()));
    renumberLines(first);
}

void BarList::renumberLines(LineNo from) {
    LineNo number = std::max(from, 1);
    for (BarlineRecord& line : rangeToChange(number, size())) line.line = number++;
}

void BarList::stampFrom(LineNo first) {
    // The counter rises even if no stamp is written.
    ++changes_;
    stamps_.resize(lines_.size());
    std::fill(stamps_.begin() + std::clamp<std::ptrdiff_t>(first - 1, 0, std::ssize(stamps_)), stamps_.end(), changes_);
}

std::vector<LineNo> BarList::changedSince(std::uint64_t count) const {
    std::vector<LineNo> changed;
    const bool given = count <= changes_;
    for (std::size_t n = 0; n < stamps_.size(); ++n)
        if (!given || stamps_[n] > count) changed.push_back(static_cast<LineNo>(n + 1));
    return changed;
}

// Brings one index up to date and returns it. The index remembers the key under which each line
// was last filed, so a changed line can be taken out of its old place without searching the
// others. Each key's lines stay in ascending order, and a key without lines is removed.
template <class Key, class KeyOf>
const std::map<Key, std::vector<LineNo>, std::less<>>& BarList::keptUp(LinesByKey<Key>& index, KeyOf keyOf) const {
    const auto forget = [&index](LineNo line) {
        const std::optional<Key>& key = index.keys[line - 1];
        if (!key) return;
        const auto held = index.lines.find(*key);
        std::vector<LineNo>& lines = held->second;
        if (const auto at = std::ranges::lower_bound(lines, line); at != lines.end() && *at == line) lines.erase(at);
        if (lines.empty()) index.lines.erase(held);
    };
    // Lines cut off the end must be forgotten before the resize, which throws away the keys needed
    // to find them.
    for (auto line = static_cast<LineNo>(index.keys.size()); line > size(); --line) forget(line);
    index.keys.resize(lines_.size());
    // The changed lines come in order, so that a whole list is filled in at the ends of its keys' lines.
    for (const LineNo line : changedSince(index.keptAt)) {
        forget(line);
        std::optional<Key> key = keyOf((*this)[line]);
        if (key) {
            std::vector<LineNo>& lines = index.lines[*key];
            if (lines.empty() || lines.back() < line)
                lines.push_back(line);
            else if (const auto at = std::ranges::lower_bound(lines, line); at == lines.end() || *at != line)
                lines.insert(at, line);
        }
        index.keys[line - 1] = std::move(key);
    }
    // Set only after all changed lines are filed, so the next call starts from this state.
    index.keptAt = changes_;
    return index.lines;
}

std::vector<LineNo> BarList::linesWithMark(std::string_view mark) const {
    // Lines without a mark are not in the index, so a blank mark has nothing to find.
    if (isBlank(mark)) return {};
    const auto& byMark = keptUp(byMark_, [](const BarlineRecord& line) -> std::optional<std::string> {
        if (line.mark.blank()) return std::nullopt;
        return std::string(trimmedView(line.mark));
    });
    const auto found = byMark.find(trimmedView(mark));
    return found == byMark.end() ? std::vector<LineNo>() : found->second;
}

std::vector<LineNo> BarList::linesWithCall(int callNo) const {
    if (callNo < 1) return {};
    const auto& byCall = keptUp(byCall_, [](const BarlineRecord& line) -> std::optional<int> {
        // A call number below 1 counts as none and is left out, matching the early return above.
        if (line.callNo < 1) return std::nullopt;
        return line.callNo;
    });
    const auto found = byCall.find(callNo);
    return found == byCall.end() ? std::vector<LineNo>() : found->second;
}

// Unmarked lines are left out whatever their length, while a marked line with a tag length of 0 is
// found under 0.
std::vector<LineNo> BarList::markedLinesOfTagLength(Length tagLen) const {
    const auto& byLength = keptUp(markedByTagLength_, [](const BarlineRecord& line) -> std::optional<Length> {
        if (line.mark.blank()) return std::nullopt;
        return line.tagLen;
    });
    const auto found = byLength.find(tagLen);
    return found == byLength.end() ? std::vector<LineNo>() : found->second;
}

} // namespace torvik
