/*
 * Makes short texts for printouts from a bar line or a moment: labour codes, notes, marks on
 * dimensions and date stamps. It also lays a line's dimensions out in the fixed slots that bend
 * pictures take. The functions keep no state, and only threadingLaborText() looks at more than one
 * line.
 */
#include "barlist/totals/report_texts.h"

#include "core/dates/date_text.h"
#include "core/lines/held_dimensions.h"
#include "core/materials/print_texts.h"
#include "core/records/barline_record.h"

#include <fmt/core.h>
#include <unordered_set>

namespace torvik {
namespace {

std::string_view halfOfDay(const DateTime& moment) {
    return moment.hour < 12 ? "AM" : "PM";
}

} // namespace

std::string labourCodeLabel(const BarlineRecord& line) {
    return line.lab.blank() ? "" : " (" + line.lab.trimmed() + ")";
}

std::string threadingLaborText(std::span<const BarlineRecord> lines, Units units, const Shop& shop) {
    std::unordered_set<std::string> seen;
    std::vector<std::string> entries;
    for (const BarlineRecord& line : lines) {
        // Codes are compared trimmed and in upper case, so "th" after "TH" adds no entry. Entries
        // keep the order and spelling of the first appearance.
        if (line.lab.blank() || !seen.insert(trimUpper(line.lab)).second) continue;
        entries.push_back(line.lab.trimmed() + " = " + trimNulls(sizeGradePrintText(line.lab, units, shop)));
    }
    return entries.empty() ? "" : "THREADING/LABOR:  " + join(entries, ",  ");
}

std::string commentAfterDash(const BarlineRecord& line) {
    std::string_view note = line.comment;
    // The comma is sought only after the dash is cut off: "A, B-C" gives "C". Without a dash, the
    // note is taken from its start.
    if (const std::size_t dash = note.find('-'); dash != std::string_view::npos) note.remove_prefix(dash + 1);
    return trimNulls(note.substr(0, note.find(',')));
}

std::string printedStamp(const DateTime& now) {
    // The hour goes from 0-23 to 1-12: 0 gives 11 % 12 + 1 = 12, and 20 gives 31 % 12 + 1 = 8.
    return fmt::format("Printed {} {:02}:{:02} {}", dateTextMmDdYy(now), (now.hour + 11) % 12 + 1, now.minute,
                       halfOfDay(now));
}

std::string appendDimMark(std::string_view text, Dim dim, int holdDims, bool shortMark) {
    const DimensionHold hold = holdOfDimension(dim, holdDims);
    if (hold == DimensionHold::None) return std::string(text);
    const std::string_view mark = hold == DimensionHold::FieldBent ? "FB" : "CR";
    // For a field bend with `shortMark`, "12-06" has five characters and becomes "12-06F", while
    // "6-00" becomes "6-00FB".
    return std::string(text).append(shortMark && text.size() > 4 ? mark.substr(0, 1) : mark);
}

std::string dateWithWeekday(const DateTime& moment, bool withWeekday) {
    // Hours after 12 are padded with a blank, the others with a zero: 20 gives " 8" and 8 gives
    // "08".
    const std::string hour =
        moment.hour > 12 ? fmt::format("{:2}", moment.hour - 12) : fmt::format("{:02}", moment.hour);
    const std::string text =
        fmt::format("{} {}:{:02} {}", dateTextMmDdYy(moment), hour, moment.minute, halfOfDay(moment));
    return withWeekday ? fmt::format("{} ({})", text, weekdayName(moment)) : text;
}

std::array<Length, 12> lineDimsToArray(const BarlineRecord& line, bool rInSlot12) {
    using enum Dim;
    const Dimensions& dim = line.dim;
    std::array slots{dim[A], dim[B], dim[C], dim[D], dim[E], dim[F], dim[G], dim[H], dim[K], dim[O], dim[J], Length{}};
    // Slot 10 holds J until an R above 0 overwrites it. Slot 11 stays empty unless `rInSlot12`
    // puts the R there.
    if (dim[R] > 0) slots[rInSlot12 ? 11 : 10] = dim[R];
    return slots;
}

} // namespace torvik
