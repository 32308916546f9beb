/*
 * Works out where the values of dimensions are printed on a dot sketch. The places come either
 * from a text table, which the constructor sorts into rows by bend type and find searches by
 * condition, or from a custom type's own record. Both sources use groups of fixed width and share
 * labelPlace for the row, column and placement letter. They differ on faults: the table skips a
 * bad group and keeps the rest, while a custom record with one bad entry yields no places.
 */
#include "print/pictures/label_table.h"

#include "core/numbers/rounding.h"
#include "core/records/custom_bend_type_record.h"
#include "core/settings/settings.h"
#include "core/text/digits.h"
#include "core/text/text.h"
#include "core/text/text_lines.h"

#include <algorithm>

namespace torvik {
namespace {

constexpr std::size_t keyWidth = 3;
// Two digits each for dimension, row and column, then the placement letter.
constexpr std::size_t labelWidth = 7;
// Two digits of dimension, eight digits of area and a last character that is not read.
constexpr std::size_t blankingWidth = 11;
constexpr int bytesPerColumn = 6;
constexpr std::size_t customLabelCount = 15;
constexpr std::size_t customLabelWidth = 6;

/// The placement letters from two thirds of a row up to two thirds down.
constexpr std::string_view startingLetters = "QRSTU";
constexpr std::string_view endingLetters = "CDEFG";

// The caller must have checked that both characters are there and are digits.
int twoDigits(std::string_view text, std::size_t at) {
    return 10 * (text[at] - '0') + text[at + 1] - '0';
}

// 00 stands for R and 03 for C; numbers from 12 on have no dimension.
std::optional<Dim> numberedDim(std::string_view group) {
    const int index = twoDigits(group, 0);
    return index < countOf(pictureDimOrder) ? dimOfLetter(pictureDimOrder[index]) : std::nullopt;
}

/// `place` is two digits of row, two of column and the placement letter.
LabelPlace labelPlace(Dim dim, std::string_view place) {
    // The third letter of either set means no shift, and each step from it is a third of a row.
    // "0412T" starts at column 12 of row 4, a third of a row lower. A letter in neither set counts
    // as ending at the column, without a shift.
    const bool starts = contains(startingLetters, place[4]);
    const std::size_t step = (starts ? startingLetters : endingLetters).find(place[4]);
    const double shift = step == std::string_view::npos ? 0 : (static_cast<double>(step) - 2) / 3;
    return {dim, std::min(twoDigits(place, 0), PcsPicture::rowCount), twoDigits(place, 2), !starts, shift};
}

/// Calls `take` with the dimension and the rest of each whole group.
template <class Take>
void forEachGroup(std::string_view text, std::size_t width, Take take) {
    // A remainder shorter than a group is dropped. A group with anything but digits before its
    // last character is passed over, and reading goes on at the next one.
    for (; text.size() >= width; text.remove_prefix(width)) {
        if (!isAllDigits(text.substr(0, width - 1))) continue;
        if (const std::optional<Dim> dim = numberedDim(text)) take(*dim, text.substr(2, width - 2));
    }
}

BendLabelRow parseRow(std::string_view labels, std::string_view blankings) {
    BendLabelRow row;
    forEachGroup(labels, labelWidth,
                 [&](Dim dim, std::string_view place) { row.labels.push_back(labelPlace(dim, place)); });
    forEachGroup(blankings, blankingWidth, [&](Dim dim, std::string_view area) {
        // Columns become bytes, six to a column, except that column 1 starts at byte 1: columns 3
        // to 5 give bytes 18 to 30.
        const int firstColumn = twoDigits(area, 2);
        row.blankings.push_back({dim,
                                 {.firstRow = twoDigits(area, 0),
                                  .lastRow = twoDigits(area, 4),
                                  .firstByte = firstColumn == 1 ? 1 : bytesPerColumn * firstColumn,
                                  .lastByte = bytesPerColumn * twoDigits(area, 6)}});
    });
    return row;
}

// A condition with any other wording does not hold, so its row is not chosen.
bool conditionHolds(std::string_view condition, bool hasR, const Settings& settings) {
    return condition == "ALWAYS" || (condition == "STYLE 101" && settings.customerStyle101) ||
           (condition == "ALTERNATE SET" && settings.alternateBendSet) || condition == (hasR ? "R GIVEN" : "R BLANK");
}

} // namespace

BendLabelTable::BendLabelTable(std::string_view file) {
    for (const std::string& line : textLines(file)) {
        // The fields are the condition, the type's key followed by its label groups, and the
        // blankings.
        const std::vector<std::string> fields = split(line, '|');
        if (fields.size() != 3 || fields[1].size() < keyWidth) continue;
        const std::string_view labels = fields[1];
        // Rows of one type keep the order of the file, on which find relies: a row marked ALWAYS
        // hides those after it.
        rows_[trimNulls(labels.substr(0, keyWidth))].push_back(
            {trimUpper(fields[0]), parseRow(labels.substr(keyWidth), fields[2])});
    }
}

// The result points into the table, so it must not be used after the table is gone.
const BendLabelRow* BendLabelTable::find(const BendCode& code, bool hasR, const Settings& settings) const {
    const auto found = rows_.find(code.text());
    if (found == rows_.end()) return nullptr;
    for (const ConditionalRow& each : found->second) {
        if (conditionHolds(each.condition, hasR, settings)) return &each.row;
    }
    return nullptr;
}

std::vector<LabelPlace> customLabelRow(const CustomBendTypeRecord& record) {
    // The shape program keeps the places at the start of the record's first spare field.
    const std::string entries = padRight(record.reserved1, customLabelCount * customLabelWidth);
    std::vector<LabelPlace> places;
    for (std::size_t index = 0; index < customLabelCount; ++index) {
        const std::string entry = trimUpper(entries.substr(index * customLabelWidth, customLabelWidth));
        if (entry.empty()) continue;
        const std::optional<Dim> dim = dimOfLetter(entry.front());
        // The length is tested first, as the other tests rely on it. "B0412E" ends B's value at
        // column 12 of row 4; S and E are the unshifted letters, so custom places have no shift.
        const bool wellFormed =
            entry.size() == customLabelWidth && isAllDigits(entry.substr(1, 4)) && contains("SE", entry.back());
        if (!dim || !wellFormed) return {};
        places.push_back(labelPlace(*dim, entry.substr(1)));
    }
    return places;
}

} // namespace torvik
