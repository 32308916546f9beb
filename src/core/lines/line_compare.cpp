/*
 * Decides whether two lines describe the same bars, with one ordered list of fields, allFields(),
 * at the centre. lineCompare() walks it with a check that stops at the first difference, while
 * lineIdentity() and the hash walk it with one line on both sides to write a key. The helpers for
 * reversed and turned bars change a copy and compare that, and lineIsEmpty() compares with a
 * nearly blank record. A field added to the list thus changes equality, keys and emptiness
 * together, and its type needs a same() and an appendField() that accept it.
 */
#include "core/lines/line_compare.h"

#include "core/records/barline_record.h"

#include <algorithm>
#include <span>
#include <utility>

namespace torvik {
namespace {

using Numbers = std::span<const std::int32_t>;

/// Blank and "B" are both black steel.
std::string_view coatingOf(const BarlineRecord& line) {
    return sameText(line.ep, "B") ? "" : line.ep.raw();
}

/// 0 and 1 are both no multiplier.
double multiplierOf(const BarlineRecord& line) {
    return line.estMult == 0 ? 1 : line.estMult;
}

Numbers dimsOf(const BarlineRecord& line) {
    // Slot 0 is left out, so its value never makes two lines differ.
    return Numbers(line.dim.slots).subspan(1);
}

Numbers inputsOf(const BarlineRecord& line) {
    return Numbers(line.dfInputs).subspan(1);
}

/// The one list of what makes two lines the same, in the order in which differences are reported.
template <class Check>
bool allFields(const BarlineRecord& a, const BarlineRecord& b, bool withDims, Units units, Check check) {
    // clang-format off
    return check(a.fab, b.fab, "'F' fields are different")
        && check(a.lab, b.lab, "Labor codes are different")
        && check(coatingOf(a), coatingOf(b), "Epoxy codes are different")
        && (!units.estimating() || (check(a.adde, b.adde, "") && check(a.structure, b.structure, "")))
        && check(a.req, b.req, "")
        && check(a.code, b.code, "")
        && check(a.plusMinus, b.plusMinus, "")
        && check(a.times, b.times, "")
        && check(multiplierOf(a), multiplierOf(b), "")
        && check(a.qty, b.qty, "")
        && check(a.szGr, b.szGr, "Size/Grade are different")
        && check(a.tagLen, b.tagLen, "Taglengths are different")
        && check(a.cutLen, b.cutLen, "Cutlengths are different")
        && check(a.tagLenEntered.raw, b.tagLenEntered.raw, "")
        && check(a.cutLenEntered.raw, b.cutLenEntered.raw, "")
        && check(a.mark, b.mark, "Marks are different")
        && check(a.typ, b.typ, "Bend Types are different")
        && check(a.comment, b.comment, "Notes are different")
        && check(a.commentExpanded, b.commentExpanded, "")
        && (!withDims || check(dimsOf(a), dimsOf(b), "Bend Dimension(s) are different"))
        && check(a.markExists, b.markExists, "")
        && check(a.varyGroup, b.varyGroup, "")
        && check(a.k9, b.k9, "")
        && check(a.rcCode, b.rcCode, "")
        && check(a.rcShopLen, b.rcShopLen, "")
        && check(inputsOf(a), inputsOf(b), "");
    // clang-format on
}

bool same(std::string_view a, std::string_view b) {
    return sameText(a, b);
}

bool same(double a, double b) {
    return a == b;
}

bool same(Numbers a, Numbers b) {
    return std::ranges::equal(a, b);
}

template <class Value>
void appendBytes(std::string& key, std::span<const Value> values) {
    key.append(reinterpret_cast<const char*>(values.data()), values.size_bytes());
}

// Each field is written so that it can be told where it ends, which keeps keys short and still tells every two
// lines apart that differ.

/// The field trimmed and in capitals, after its length.
void appendField(std::string& key, std::string_view text) {
    // Texts that differ only in case or outer blanks must give equal bytes, as they count as equal
    // lines. The length in front keeps neighbours apart: AB and C become 2AB1C, while A and BC
    // become 1A2BC.
    const std::string_view trimmed = trimmedView(text);
    key += static_cast<char>(trimmed.size());
    for (const char c : trimmed) key += upperCase(c);
}

void appendField(std::string& key, double number) {
    appendBytes(key, std::span<const double>(&number, 1));
}

/// The numbers up to the last that is not 0, after their count.
void appendField(std::string& key, Numbers numbers) {
    // Trailing zeros go and inner ones stay: 5, 0, 7, 0, 0 is written as the count 3 and then 5,
    // 0, 7. A list of zeros becomes a count of 0.
    const auto last = std::ranges::find_if(numbers.rbegin(), numbers.rend(), [](std::int32_t n) { return n != 0; });
    const Numbers given = numbers.first(static_cast<std::size_t>(numbers.rend() - last));
    key += static_cast<char>(given.size());
    appendBytes(key, given);
}

void writeIdentity(std::string& key, const BarlineRecord& line, Units units) {
    // The check has to return true each time, since a false would end the walk and cut the key
    // short.
    allFields(line, line, true, units, [&](const auto& field, const auto&, const char*) {
        appendField(key, field);
        return true;
    });
}

} // namespace

LineComparison lineCompare(const BarlineRecord& a, const BarlineRecord& b, bool withDims, Units units) {
    LineComparison result;
    // Returning false ends the chain of checks, so the message kept belongs to the first
    // difference in list order. Lines that differ in both size and mark report the size; if their
    // quantities differ too, that comes first and the message is empty.
    allFields(a, b, withDims, units, [&](const auto& left, const auto& right, const char* message) {
        if (!same(left, right)) result = {false, message};
        return result.equal;
    });
    return result;
}

std::string lineIdentity(const BarlineRecord& line, Units units) {
    std::string key;
    writeIdentity(key, line, units);
    return key;
}

std::uint64_t lineIdentityHash(const BarlineRecord& line, Units units) {
    // Kept from one line to the next, so that a long list costs no allocation for each.
    thread_local std::string key;
    // The key still holds the previous line's bytes at this point.
    key.clear();
    writeIdentity(key, line, units);
    return std::hash<std::string>{}(key);
}

LineComparison linesAreEqual(const BarlineRecord& a, const BarlineRecord& b, Units units) {
    return lineCompare(a, b, true, units);
}

bool linesEqual(const BarlineRecord& a, const BarlineRecord& b, Units units) {
    return linesAreEqual(a, b, units).equal;
}

bool linesSameExceptFab(const BarlineRecord& a, const BarlineRecord& b, Units units) {
    BarlineRecord refiled = a;
    refiled.fab = b.fab;
    return linesEqual(refiled, b, units);
}

bool linesEqualReversed(const BarlineRecord& a, const BarlineRecord& b) {
    // With A equal to G the swap would change nothing, so such a bar is never called reversed, not
    // even against its exact equal.
    if (!sameText(a.typ, b.typ) || !sameAsAny(a.typ, {"1", "2", "T17"}) || a.dim[Dim::A] == a.dim[Dim::G]) return false;
    BarlineRecord reversed = a;
    std::swap(reversed.dim[Dim::A], reversed.dim[Dim::G]);
    return dimsAreEqual(reversed, b);
}

bool sameBarReversed(const BarlineRecord& a, const BarlineRecord& b, Units units) {
    if (!linesEqualReversed(a, b)) return false;
    BarlineRecord reversed = a;
    // The shapes are known to match end for end by now, so b's dimensions are put in and the
    // result turns on the remaining fields.
    reversed.dim = b.dim;
    return linesSameExceptFab(reversed, b, units);
}

LineComparison linesEqualWithSwap(const BarlineRecord& a, const BarlineRecord& b, Units units) {
    if (!sameText(a.typ, b.typ) || !sameAsAny(a.typ, {"T1", "T2"})) return {false, ""};
    // The other fields come first, so that a difference there is reported by its own message and
    // not hidden by the dimensions.
    if (const LineComparison rest = lineCompare(a, b, false, units); !rest) return rest;
    // A tie with B equal to C is turned down without a message, even when the two lines are equal
    // as they stand.
    if (a.dim[Dim::B] == a.dim[Dim::C]) return {false, ""};
    BarlineRecord turned = a;
    std::swap(turned.dim[Dim::B], turned.dim[Dim::C]);
    std::swap(turned.dim[Dim::D], turned.dim[Dim::E]);
    return linesAreEqual(turned, b, units);
}

bool dimsAreEqual(const BarlineRecord& a, const BarlineRecord& b) {
    return same(dimsOf(a), dimsOf(b));
}

bool lineIsEmpty(const BarlineRecord& line, Units units) {
    if (line.qty != 0) return false;
    BarlineRecord cleared;
    // These fields are copied over so that they cannot make the line count as filled. The rest is
    // held against a fresh record, so outside an estimate a line with nothing but a structure is
    // still empty.
    cleared.req = line.req;
    cleared.times = line.times;
    cleared.estMult = line.estMult;
    cleared.varyGroup = line.varyGroup;
    return linesEqual(line, cleared, units);
}

bool isNoteOnlyLine(const BarlineRecord& line, Units units) {
    BarlineRecord rest = line;
    // Only the short note is emptied; commentExpanded still takes part in the comparison.
    rest.comment = "";
    return lineIsEmpty(rest, units);
}

bool lineIsCommentOnly(const BarlineRecord& line, Units units) {
    // Needed because isNoteOnlyLine() also accepts a line without any note.
    if (line.comment.blank()) return false;
    BarlineRecord rest = line;
    rest.fab = rest.lab = rest.ep = "";
    return isNoteOnlyLine(rest, units);
}

} // namespace torvik
