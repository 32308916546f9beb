/*
 * Weighs a list or a range of its lines and puts the result into words, for a message, the box
 * beside the grid, report files and the truck warning. Weights are carried in pounds once
 * inPounds() has converted them, and become kilograms again only in the text. totalWeightDialog()
 * runs from the question through parseWeightRequest() to the message and then up to two
 * breakdowns, each saved as a report and shown before the next. RunningWeight is the one part that
 * keeps state between calls: it holds the weights of the lines and renews those that the list
 * reports as changed.
 */
#include "barlist/totals/total_weight.h"

#include "barlist/functions/panels/panel_area.h"
#include "barlist/totals/totals.h"
#include "barlist/totals/totals_reports.h"
#include "core/doors/prompter.h"
#include "core/lengths/conversion.h"
#include "core/lines/f_column.h"
#include "core/lines/function_codes.h"
#include "core/lines/line_weight.h"
#include "core/numbers/number_format.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/shop.h"
#include "core/workstation.h"

#include <algorithm>
#include <cmath>
#include <fmt/core.h>
#include <unordered_map>

namespace torvik {
namespace {

constexpr int lightestRunPounds = 1000;

std::string wholePounds(double pounds) {
    return formatNumberText(std::floor(pounds), "##,###,##0");
}

/// Kilograms are cut down to the whole kilogram, as pounds are. The printouts round theirs, each by its own rule.
std::string wholeKilograms(double pounds) {
    return formatNumberText(std::floor(pounds / poundsPerKilogram), "##,###,##0");
}

// The tons are short tons of 2000 pounds and come from the uncut weight: 45,123 lbs give 22.5615,
// shown as 22.6.
std::string poundText(double pounds) {
    return fmt::format("{} lbs = {} tons", wholePounds(pounds), formatNumberText(pounds * 0.0005, "##,###,##0.0"));
}

std::string kilogramText(double pounds) {
    return fmt::format("{} kg = {} metric tons", wholeKilograms(pounds),
                       formatNumberText(pounds * 0.001 / poundsPerKilogram, "##,###,##0.0"));
}

// The totals come in kilograms under metric units, so they must pass through here before they meet
// a limit or a text that expects pounds.
double inPounds(double weight, Units units) {
    return weight * (units.metric() ? poundsPerKilogram : 1);
}

double poundsOf(const BarlistTotals& totals, Units units) {
    return inPounds(totals.grandTotal().weight, units);
}

double poundsOf(std::span<const BarlineRecord> lines, Units units, const Shop& shop) {
    return inPounds(totalBarListWeight(lines, units, shop), units);
}

/// One entry of a breakdown, with the empty line after it.
std::string weightEntry(std::string_view subject, double pounds, Units units) {
    // The line breaks of fullWeightText() become blanks, which keeps the entry on one line.
    return fmt::format("For {}, the weight is:    {}\r\n\r\n", subject,
                       replaceAll(fullWeightText(pounds, units), "\n", " "));
}

// A line with a function code counts as 0 in both breakdowns, so it can stand inside a run without
// filling it.
double ownWeight(const BarlineRecord& line, Units units, const Shop& shop) {
    return lineHasFcnCode(line) ? 0 : lineWeight(line, units, shop);
}

/// Empty when no line has an F value.
std::string breakdownByFValue(std::span<const BarlineRecord> lines, Units units, const Shop& shop) {
    struct Share {
        std::string value;
        double pounds = 0;
    };
    std::vector<Share> shares;
    std::unordered_map<std::string, std::size_t> placeOfValue;
    for (const BarlineRecord& line : lines) {
        if (lineRelOrFIsEmpty(line, shop)) continue;
        const std::string value = lineRelOrFText(line, shop);
        // The map holds an index, not a pointer, because `shares` may move its entries as it
        // grows. For a new value, shares.size() is the place that the next line fills. A later
        // "a1" joins "A1" under the first spelling.
        const auto [place, isNew] = placeOfValue.try_emplace(trimUpper(value), shares.size());
        if (isNew) shares.push_back({value});
        shares[place->second].pounds += ownWeight(line, units, shop);
    }
    if (shares.empty()) return {};

    const bool rel = shop.cad.fColumnIsRel && units.mode == ProgramMode::Detailing;
    std::string text;
    double all = 0;
    for (const Share& share : shares) {
        // A value whose lines weigh nothing gets no entry, but the closing entry for all values
        // still comes.
        if (share.pounds > 0) text += weightEntry((rel ? "REL =" : "F value =") + share.value, share.pounds, units);
        all += share.pounds;
    }
    return text + weightEntry(rel ? "ALL non-empty REL values" : "ALL non-empty F values", all, units);
}

std::string breakdownByRuns(std::span<const BarlineRecord> lines, const WeightRequest& request, Units units,
                            const Shop& shop) {
    std::string text;
    double pounds = 0;
    LineNo start = request.first;
    for (LineNo number = request.first; number <= request.last; ++number) {
        pounds += ownWeight(lines[number - 1], units, shop);
        // A run ends with the line that brings it to the asked weight, so it can be heavier: for
        // 1000, lines of 600, 500 and 300 give runs of 1100 and 300. The last line closes what is
        // left over, unless that weighs nothing.
        if (pounds < request.runPounds && !(number == request.last && pounds > 0)) continue;
        text += weightEntry(fmt::format("Lines {} thru {}", start, number), pounds, units) + "\r\n";
        pounds = 0;
        start = number + 1;
    }
    return text;
}

std::string weightMessage(std::span<const BarlineRecord> lines, Units units, const Shop& shop) {
    const BarlistTotals totals = totalBarList(lines, units, shop);
    const std::string areas = units.mode == ProgramMode::Barlisting ? "" : panelGridAreaTotals(lines, units);
    const std::string notWeighed = linesNotWeighedText(lines, units, shop);
    return fmt::format("{}\n\n\nAverage Lbs per Linear Feet = {}\n\nAverage Rebar Size = {}{}{}\n",
                       fullWeightText(poundsOf(totals, units), units),
                       formatNumberText(averageLbsPerFoot(totals, std::nullopt, shop), "###.0000"),
                       formatNumberText(averageBarSize(totals, std::nullopt, shop), "###.00"),
                       isBlank(areas) ? "" : "\n\n" + areas, notWeighed.empty() ? "" : "\n\n" + notWeighed);
}

std::string rangeCaption(const WeightRequest& request, bool allLines) {
    if (allLines) return "for All Lines";
    if (request.first == request.last) return fmt::format("Just for Line {}", request.first);
    return fmt::format("Just for Lines {} thru {}", request.first, request.last);
}

InputRequest rangeQuestion(LineNo lineCount) {
    return {"Total Weight",
            "Enter start line, end line for totals (separate with comma)\n\n"
            "Optionally, add W and a lbs value (minimum 1000 lbs),\n"
            "for a line range breakdown for this weight\n"
            "Example follows, for lines 1 thru 800, 45000 lbs\n"
            "1,800 W45000\n",
            fmt::format("1, {}", lineCount), Asked::ByCommand};
}

/// Whole numbers that a double adds without loss.
constexpr double wholePoundsHeld = 9007199254740992.0;

std::string weightBoxText(double pounds, Units units) {
    const std::string text = units.metric() ? wholeKilograms(pounds) + " kg" : wholePounds(pounds) + " lbs";
    // "950 lbs" has seven characters and gets three blanks after it, while "1,200 lbs" stays as it
    // is.
    return text.size() > 7 ? text : text + "   ";
}

} // namespace

std::string fullWeightText(double pounds, Units units) {
    const auto own = units.metric() ? kilogramText : poundText;
    const auto other = units.metric() ? poundText : kilogramText;
    return fmt::format("{}\n\n( {} )", own(pounds), other(pounds));
}

std::string totalWeightText(std::span<const BarlineRecord> lines, Units units, const Shop& shop) {
    return weightBoxText(poundsOf(lines, units, shop), units);
}

// An empty `pounds_` means that nothing is kept, as after text() gave up on whole pounds. The list
// is told by its address alone, and the pointer is never read through.
bool RunningWeight::keptFor(const BarList& list, Units units, const Shop& shop) const {
    return list_ == &list && !pounds_.empty() && units_ == units && materials_ == shop.materials.making() &&
           settings_ == shop.settings;
}

// Weights are kept only while they are whole pounds, since such sums come out the same in any
// order. Otherwise the whole list is weighed through totalWeightText().
std::string RunningWeight::text(const BarList& list, Units units, const Shop& shop) {
    const std::span<const BarlineRecord> lines = list.lines();
    if (!keptFor(list, units, shop)) {
        list_ = &list;
        pounds_.assign(lines.size(), std::nullopt);
        units_ = units;
        settings_ = shop.settings;
        materials_ = shop.materials.making();
    } else if (weighedAt_ == list.changeCount() && pounds_.size() == lines.size()) {
        // Weighed already since the last change, as when a line left is weighed and then the command that left it.
        return text_;
    } else {
        // The resize comes first, so that the changed numbers of added lines have a place to be
        // reset.
        pounds_.resize(lines.size());
        for (const LineNo changed : list.changedSince(weighedAt_)) pounds_[changed - 1].reset();
    }
    // Moved on only after changedSince() has used the old count. The other way round, changed
    // lines would keep their old weights.
    weighedAt_ = list.changeCount();
    double sum = 0;
    double magnitude = 0;
    bool whole = true;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        // A line that still has no value after this does not weigh whole pounds, and ends the
        // attempt.
        if (!pounds_[n]) pounds_[n] = wholePoundsOfLine(lines[n], units, shop);
        whole = pounds_[n].has_value();
        if (!whole) break;
        sum += *pounds_[n];
        // The sum of absolute values bounds each partial sum, so weights of opposite sign cannot
        // hide a sum too large to be exact.
        magnitude += std::abs(*pounds_[n]);
    }
    // Weights that are not whole pounds are added in the order of the full table, as the box has always shown them.
    if (!whole || magnitude > wholePoundsHeld) {
        // Emptied so that keptFor() fails next time and the early return cannot hand out `text_`,
        // which is not renewed on this path.
        pounds_.clear();
        return totalWeightText(lines, units, shop);
    }
    return text_ = weightBoxText(sum, units);
}

WeightRequest parseWeightRequest(std::string_view answer, LineNo lineCount) {
    WeightRequest request{1, lineCount};
    std::string range = trimUpper(answer);
    if (const std::size_t w = range.find('W'); w != std::string::npos) {
        request.runPounds = leadingWholeNumber(range.substr(w + 1));
        range = trimNulls(range.substr(0, w));
    }
    // A dash reads as a comma, so "5-20" is taken as "5,20".
    std::ranges::replace(range, '-', ',');
    // A single number stands for both ends: "12" becomes "12,12".
    if (!contains(range, ',') && leadingNumber(range) != 0) range += ',' + range;

    const std::size_t comma = range.find(',');
    if (comma == std::string::npos || comma == 0 || comma + 1 == range.size()) return request;
    const LineNo first = longFromText(range.substr(0, comma));
    const LineNo last = longFromText(range.substr(comma + 1));
    // The last line is settled before the first, which is checked against it: "20,5" gives 1 to 5.
    if (last >= 1 && last <= lineCount) request.last = last;
    if (first >= 1 && first <= request.last) request.first = first;
    return request;
}

void totalWeightDialog(std::span<const BarlineRecord> lines, std::string_view heading, Units units,
                       Workstation& workstation, const ReportFileViewer& showReport) {
    const Shop& shop = workstation.shop;
    const std::string answer = workstation.prompter.inputOrEmpty(rangeQuestion(countOf(lines)));
    if (isBlank(answer)) return;
    const WeightRequest request = parseWeightRequest(answer, countOf(lines));
    // Line numbers count from 1 and the span from 0. An empty list gives first(0).subspan(0),
    // which is valid.
    const auto range = lines.first(request.last).subspan(request.first - 1);
    const bool allLines = range.size() == lines.size();
    workstation.prompter.tell(
        {"Total Release Weight " + rangeCaption(request, allLines), weightMessage(range, units, shop)});

    if (const std::string breakdown = breakdownByFValue(range, units, shop); !breakdown.empty()) {
        std::string title = std::string(heading) + relFieldPrompt(" -- Release weight for F field values", shop);
        if (!allLines) title += fmt::format(" (Just For Lines {} thru {})", request.first, request.last);
        saveReportFile(fmt::format("{}\r\n\r\n{}\r\n", title, breakdown), workstation);
        showReport(title);
    }
    if (request.runPounds >= lightestRunPounds) {
        const std::string title = fmt::format("{} -- Release weight breakdown per ranges of line numbers for {} lbs",
                                              heading, request.runPounds);
        // The whole list is passed here, not `range`, because breakdownByRuns() finds lines by
        // their numbers in the list.
        saveReportFile(fmt::format("\r\n{}\r\n\r\n{}", title, breakdownByRuns(lines, request, units, shop)),
                       workstation);
        showReport(title);
    }
}

TruckWeightCheck checkTruckWeight(std::span<const BarlineRecord> lines, bool askCancel, Units units, const Shop& shop,
                                  Prompter& prompter) {
    // A limit of 0 or less turns the check off. The limit is compared in pounds under metric units
    // too, and a weight exactly at the limit passes.
    if (units.estimating() || shop.settings.truckWeightLimit <= 0) return {};
    const double pounds = poundsOf(lines, units, shop);
    if (pounds <= shop.settings.truckWeightLimit) return {};

    const Message warning{"Release Too Heavy", "Warning: Release exceeds truck weight: \n\n" + poundText(pounds),
                          Icon::Warning};
    prompter.playErrorSound();
    // Without `askCancel` the user is only told, and `cancelled` stays false.
    if (!askCancel) {
        prompter.tell(warning);
        return {.tooHeavy = true};
    }
    const Answer answer = prompter.ask({warning.title, warning.text, warning.icon, Buttons::OkCancel, Answer::Cancel});
    return {.tooHeavy = true, .cancelled = answer == Answer::Cancel};
}

} // namespace torvik
