/*
 * Condenses the notes of barlines into the tables of the iron list. A note is taken apart by its
 * first two letters, the dash and the comma, and the parts decide which piece a line belongs to
 * and which bar column it feeds. The summary is built in two passes over the same lines: the
 * pieces are collected and put in their final order first, then the bars are filled in with cells
 * indexed by that order. The list functions at the end of the chain share one helper that keeps
 * distinct values in order of first appearance.
 */
#include "print/detailing/iron_list_summary.h"

#include "barlist/totals/report_texts.h"
#include "core/numbers/number_text.h"
#include "core/numbers/whole_numbers.h"
#include "core/text/text.h"
#include "print/pictures/note_codes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace torvik {
namespace {

// The order here sets the order of the bar columns. Columns are matched by text alone, so a bar of
// a later group with the same text joins the column that an earlier group opened.
constexpr std::array<std::string_view, 6> barGroups{"XP", "SP", "XL", "SL", "XI", "SI"};

std::string trimmedNote(const BarlineRecord& line) {
    return trimNulls(line.comment.raw());
}

/// The size and grade of an "XP" or "SP" line, with the suffix that its note ends in: ",W_" or ",10-3".
std::string barText(const BarlineRecord& line, bool suffixed) {
    std::string text = line.szGr.trimmed();
    if (!suffixed) return text;
    std::string tail = trimmedNote(line);
    const bool welded = tail.find("W_") != std::string::npos;
    // The last five characters hold a suffix such as ",10-3", the last three hold ",W_". A shorter
    // note without "W_" is tested whole.
    if (tail.size() >= 5 || welded)
        tail = tail.substr(tail.size() - std::min<std::size_t>(tail.size(), welded ? 3 : 5));
    // A suffix one character shorter brings a letter of the mark along: "XP12-A,5-3" gives
    // "A,5-3", which becomes ",5-3" here and ends as "@@5-3".
    if (tail.size() >= 3 && tail[1] == ',') tail.erase(0, 1);
    if (!tail.starts_with(',')) return text;
    tail.erase(0, 1);
    std::string digits = tail;
    std::erase(digits, '-');
    // Without its dashes the suffix must be a number, so the plain quantity or mark text of
    // another note is not taken for one.
    if (sameText(tail, "W_") || (tail.find('-') != std::string::npos && isNumericText(digits))) text += "@@" + tail;
    return text;
}

// Sorts by the start of a range as a number, not as text: "3-7" gives 3 and so comes before "10".
int positionKey(const std::string& positions) {
    std::string first = positions;
    if (const std::size_t dash = first.find('-'); dash != std::string::npos && dash >= 1) first.resize(dash);
    return static_cast<int>(leadingNumber(first));
}

/// The distinct values, the first 50 of them, joined with ",".
template <class Value>
std::string distinctList(std::span<const BarlineRecord> lines, Value value) {
    std::vector<std::string> kept;
    for (const BarlineRecord& line : lines) {
        const std::string text = trimNulls(value(line));
        // Once 50 values are kept, later ones are dropped, but the loop still runs to the end.
        if (text.empty() || kept.size() >= 50) continue;
        if (std::ranges::none_of(kept, [&](const std::string& other) { return sameText(other, text); }))
            kept.push_back(text);
    }
    std::string list;
    for (const std::string& text : kept) list += (list.empty() ? "" : ",") + text;
    return list;
}

} // namespace

std::string piecePositionRange(std::span<const BarlineRecord> lines, std::string_view piece) {
    if (isBlank(piece)) return "";
    // One slot more than the 100 positions lets a position index its own slot; slot 0 stays
    // unused.
    std::array<bool, 101> held{};
    for (const BarlineRecord& line : lines) {
        const std::string note = trimmedNote(line);
        if (!trimUpper(note).starts_with("PM") || note.size() < 4) continue;
        // For "PM,12-A,5" the rest is "12-A,5", the text after the dash "A,5", and the position 5.
        // The length test above keeps this cut within the note.
        const std::string rest = note.substr(3);
        const std::size_t dash = rest.find('-');
        if (dash == std::string::npos || dash < 1) continue;
        const std::string after = rest.substr(dash + 1);
        const std::size_t comma = after.find(',');
        if (comma == std::string::npos || comma < 1) continue;
        const auto number = std::lround(leadingNumber(after.substr(comma + 1)));
        if (sameText(after.substr(0, comma), piece) && number >= 1 && number <= 100) held[number] = true;
    }
    // Stops at the first unbroken run: positions 3, 4, 5 and 8 give "3-5", and 8 is not reported.
    for (int first = 1; first <= 100; ++first) {
        if (!held[first]) continue;
        int last = first;
        while (last < 100 && held[last + 1]) ++last;
        return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
    }
    return "";
}

std::string structureCodeList(std::span<const BarlineRecord> lines) {
    return distinctList(lines, [](const BarlineRecord& line) { return safeLeft(line.structure.raw(), 6); });
}

std::string commentNumberList(std::span<const BarlineRecord> lines) {
    return distinctList(lines, [](const BarlineRecord& line) { return digitsBeforeDash(line.comment.raw()); });
}

IronListSummary ironListSummary(std::span<const BarlineRecord> lines) {
    IronListSummary summary;
    for (const BarlineRecord& line : lines) {
        const std::string mark = trimNulls(commentAfterDash(line));
        const std::string number = trimNulls(digitsBeforeDash(line.comment.raw()));
        if (mark.empty() || summary.pieces.size() >= 100) continue;
        // Mark and number together identify a piece, so the same mark under two numbers makes two
        // entries.
        if (std::ranges::any_of(summary.pieces, [&](const IronListPiece& piece) {
                return sameText(piece.mark, mark) && sameText(piece.number, number);
            }))
            continue;
        summary.pieces.push_back({mark, number, piecePositionRange(lines, mark)});
    }
    // Each place takes the first of the lowest positions after it, when that is lower than its own.
    std::vector<IronListPiece>& pieces = summary.pieces;
    // This must be finished before any bar is made, because the cells below are stored by index
    // into this vector and would point to other pieces after a swap.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::size_t lowest = i;
        for (std::size_t j = i + 1; j < pieces.size(); ++j)
            if (positionKey(pieces[j].positions) < positionKey(pieces[lowest].positions)) lowest = j;
        std::swap(pieces[i], pieces[lowest]);
    }

    for (const std::string_view group : barGroups) {
        const bool suffixed = group == "XP" || group == "SP";
        for (const BarlineRecord& line : lines) {
            if (!sameText(safeLeft(trimmedNote(line), 2), group)) continue;
            const std::string text = barText(line, suffixed);
            if (isBlank(text)) continue;
            const std::string mark = trimNulls(commentAfterDash(line));
            const std::string number = trimNulls(digitsBeforeDash(line.comment.raw()));
            // A line without a mark matches no piece, yet it can still open a bar column, which
            // then keeps a total of 0 and stays uncounted.
            const auto piece = std::ranges::find_if(pieces, [&](const IronListPiece& p) {
                return !mark.empty() && sameText(p.mark, mark) && sameText(p.number, number);
            });
            auto bar = std::ranges::find_if(summary.bars, [&](const IronListBar& b) { return sameText(b.text, text); });
            if (bar == summary.bars.end()) {
                // With all columns taken, a new bar text is left out, while lines of bars that
                // already have a column go on being added.
                if (summary.bars.size() >= ironListBarColumns) continue;
                summary.bars.push_back({text, std::vector<std::string>(pieces.size()), 0, false});
                bar = summary.bars.end() - 1;
            }
            if (piece == pieces.end()) continue;
            // A cell keeps the quantity of its last line; the total adds them all.
            bar->cells[static_cast<std::size_t>(piece - pieces.begin())] = std::to_string(line.qty);
            bar->total += line.qty;
            bar->counted = true;
        }
    }
    return summary;
}

} // namespace torvik
