#include "barlist/list/bar_list.h"

#include "core/error.h"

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
    renumberLines();
}

std::span<BarlineRecord> BarList::range(LineNo first, LineNo last) {
    return clampedRange(lines(), first, last);
}

std::span<const BarlineRecord> BarList::range(LineNo first, LineNo last) const {
    return clampedRange(lines(), first, last);
}

void BarList::resetTotalLines(LineNo last) {
    requireRoomFor(last);
    if (last < 1) lines_.clear();
    const LineNo firstNew = size() + 1;
    lines_.resize(std::max(last, 1));
    renumberLines(firstNew);
}

void BarList::insertLines(LineNo at, std::vector<BarlineRecord> lines) {
    replaceRange(at, at - 1, std::move(lines));
}

void BarList::deleteLines(LineNo first, LineNo last) {
    if (!has(first) || !has(last) || last < first) return;
    if (first > 1) (*this)[first - 1].noteOnNextLine = false;
    replaceRange(first, last, std::vector<BarlineRecord>(last == size() ? 1 : 0));
}

void BarList::replaceRange(LineNo first, LineNo last, std::vector<BarlineRecord> lines) {
    if (first < 1 || last > size() || last < first - 1) throw Error("The bar list", "it has no such lines");
    const std::ptrdiff_t oldCount = last - first + 1;
    const std::ptrdiff_t newCount = std::ssize(lines);
    requireRoomFor(size() - oldCount + newCount);

    // Overwrite what can be, so that the rest of a long list moves once at most.
    const std::ptrdiff_t kept = std::min(oldCount, newCount);
    const auto rest = std::copy_n(lines.begin(), kept, lines_.begin() + (first - 1));
    if (newCount > oldCount)
        lines_.insert(rest, lines.begin() + kept, lines.end());
    else
        lines_.erase(rest, rest + (oldCount - kept));
    if (lines_.empty()) lines_.emplace_back();
    renumberLines(first);
}

void BarList::renumberLines(LineNo from) {
    LineNo number = std::max(from, 1);
    for (BarlineRecord& line : range(number, size())) line.line = number++;
}

} // namespace torvik
