/*
 * Asks what the shipper report should hold, writes it as fixed-column text, and shows, prints and
 * offers it for export. runShipperReport gathers the answers in one ShipperChoices, sorts a copy
 * of the releases by shipper number and hands both to writeShipperReport. The writer takes
 * neighbouring entries with the same shipper number as a group, so its subtotals depend on the
 * order it is given. It may also put one question itself and store the answer in the choices.
 * shipperPrintout derives the paper layout from the same choices, so its test for the wide layout
 * must stay the same as the writer's.
 */
#include "print/reports/release_reports.h"

#include "core/dates/date_text.h"
#include "core/doors/clock.h"
#include "core/doors/prompter.h"
#include "core/files/file_names.h"
#include "core/files/release_names.h"
#include "core/materials/coatings.h"
#include "core/numbers/number_format.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/records/barline_record.h"
#include "core/settings/companies.h"
#include "core/shop.h"
#include "core/text/shell_sort.h"
#include "core/text/text.h"
#include "core/workstation.h"
#include "print/page/text_printout.h"
#include "print/reports/reported_releases.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace torvik {
namespace {

/// A note that, trimmed, holds exactly one point, not at its end, and no blank.
std::string controlCodeOf(const ReleaseRecord& release) {
    // The notes are searched from the last to the first, so the later of two matching notes wins.
    // "A.12" is taken, while "A.", "A 1.2" and "1.2.3" are passed over.
    for (int note = 9; note >= 0; --note) {
        const std::string text = trimUpper(release.note[note]);
        const std::size_t point = text.find('.');
        if (point == std::string::npos || point + 1 == text.size()) continue;
        if (text.find('.', point + 1) != std::string::npos || contains(text, ' ')) continue;
        return text;
    }
    return {};
}

/// Tons take 6 characters from the column; other units 7, one column to the left, so both end together.
void putWeight(ReportLine& line, int column, double shown, bool tons) {
    if (tons)
        line.put(column, numberField(shown, 6));
    else
        line.put(column - 1, numberField(shown, 7));
}

} // namespace

std::string writeShipperReport(std::span<const ReleaseRecord> releases, const JobRecord& job, ShipperChoices& choices,
                               const DateTime& today, const Shop& shop, Prompter& prompter) {
    const bool wide = choices.separate || choices.lightHeavy;
    const bool heavy = choices.lightHeavy;
    const int width = wide ? 130 : 110;
    const WeightUnit unit = choices.unit;
    const bool tons = unit.tons;

    // Entries: the screen's releases, or those picked in the order they were picked.
    std::vector<ReleaseRecord> entries;
    if (choices.subset) {
        // The outer loop runs over the picks, which gives the picked order. A picked release is
        // not put through isReportedRelease, so an estimate that was picked is listed.
        for (const std::string& picked : choices.selection.numbers)
            for (const ReleaseRecord& release : releases)
                if (sameText(release.releaseNumber, picked)) entries.push_back(release);
    } else {
        for (const ReleaseRecord& release : releases)
            if (isReportedRelease(release, job, shop)) entries.push_back(release);
    }
    // One blank release stands in for an empty list, so that the loop still writes the title, the
    // headings and a line.
    if (entries.empty()) entries.emplace_back();

    std::string text;
    const auto write = [&text](const std::string& line) { text.append(line).append("\r\n"); };
    // Five characters at most, as the colour starts at column 99 or 119 and the symbol stands six
    // columns further on.
    const std::string jobColor = safeLeft(job.loadColor.trimmed(), 5);
    double firstSum = 0;
    double secondSum = 0;
    double straightSum = 0;
    double groupSum = 0;
    double shownStraightSum = 0;
    // Indexed by coating number 1 to 12; slot 0 is not used.
    std::array<double, 13> coatingSums{};
    int linesOnPage = 0;
    int page = 0;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const ReleaseRecord& release = entries[index];
        // The count rises by 2 for a release and by 2 for a subtotal, so without subtotals a page
        // ends at 36, after 18 releases. The test stands only before a release, which keeps a
        // subtotal on the page of the release above it.
        if (index == 0 || linesOnPage >= 35) {
            linesOnPage = 0;
            ReportLine title(width);
            std::string heading = "SHIPPER REPORT FOR JOB " + job.jobNumber.trimmed() + "  " + job.jobName.trimmed() +
                                  "  " + job.customer.trimmed();
            if (choices.subset)
                heading += " - " + std::to_string(choices.selection.numbers.size()) + " Selected Releases";
            title.put(1, heading);
            if (++page > 1) write("\f");
            title.putAtEnd(pageStamp(today, page));
            write(title.text());
            write("");
            ReportLine headings(width);
            headings.put(1, "SHPR").put(10, "LOD#").put(15, choices.controlCode ? "CTRLCODE" : "SHIPDATE");
            headings.put(25, "REL#").put(39, "MATERIAL USAGE").put(73, "DWG#").put(83, "MAT");
            headings.put(heavy ? 87 : 92, weightHeading(unit));
            if (choices.separate && (choices.taggedHeadings || shop.variants.customerStyleTaggedColumns))
                headings.put(102, "TAGGED").put(110, "UNTAGGED");
            else if (choices.separate)
                headings.put(102, "  SHPD").put(112, "  UNSH");
            if (heavy) headings.put(95, "   STR").put(104, " LIGHT").put(112, " HEAVY");
            if (wide && choices.orderNumber)
                headings.put(119, "ORDER #");
            else if (wide)
                headings.put(119, "COL").put(123, "SYM");
            else if (choices.forApproval)
                headings.put(99, "FOR APPROVAL");
            else if (choices.orderNumber)
                headings.put(99, "ORDER #");
            else
                headings.put(99, "COL").put(103, "SYM");
            write(headings.text());
            write("");
        }

        ReportLine line(width);
        line.put(1, release.shipperNo.trimmed()).put(10, release.shipperLoadNo.trimmed());
        line.put(15, choices.controlCode ? controlCodeOf(release) : dateTextOrNone(release.dateToDeliver.trimmed()));
        line.put(25, release.releaseNumber.trimmed()).put(39, release.materialUsage.trimmed());
        line.put(73, release.dwgNo.trimmed()).put(83, release.matCode.trimmed());

        const WeightTotals& weights = release.weightTotals;
        const auto cell = [&](WeightColumn column) { return std::int64_t{weights.at(WeightTotals::totalRow, column)}; };
        std::int64_t first = 0;
        std::int64_t second = 0;
        std::int64_t straight = 0;
        if (heavy) {
            first = release.lightBentTotalLbs;
            // The stored row has no heavy bent figure, so it is what remains of all bent weight,
            // shipped and unshipped, after the light part.
            second = cell(WeightColumn::ShippedBent) + cell(WeightColumn::UnshippedBent) - first;
            straight = cell(WeightColumn::ShippedStraight) + cell(WeightColumn::UnshippedStraight);
        } else {
            first = shippedWeight(weights);
            second = unshippedWeight(weights);
        }
        const std::int64_t total = first + second + straight;
        firstSum += static_cast<double>(first);
        secondSum += static_cast<double>(second);
        straightSum += static_cast<double>(straight);
        // `straight` is zero outside the light and heavy layout, so there the group sum is the
        // whole weight of the group.
        groupSum += static_cast<double>(first + second);

        putWeight(line, heavy ? 87 : 92, shownWeight(total, unit), tons);
        if (wide) {
            putWeight(line, heavy ? 104 : 102, shownWeight(first, unit), tons);
            putWeight(line, 112, shownWeight(second, unit), tons);
        }
        if (heavy) {
            // The straight figure is what the other printed figures leave over, not the rounded
            // straight weight, so that each line adds up as printed. In tons, 900 pounds each of
            // light, heavy and straight show a total of 1, light 0 and heavy 0, so straight shows
            // 1, although 900 pounds alone would round to 0.
            const double shownStraight = std::floor(shownWeight(total, unit)) -
                                         (std::floor(shownWeight(first, unit)) + std::floor(shownWeight(second, unit)));
            line.put(94, numberField(shownStraight, 7));
            shownStraightSum += shownStraight;
        }
        BarlineRecord coated;
        coated.ep = release.matCode.trimmed();
        const int coating = static_cast<int>(coatingIndexWithDefault(coated, true));
        if (coating >= 1 && coating <= 12) coatingSums[coating] += static_cast<double>(total);

        // These tests run in the same order as those of the headings, and the two must change
        // together. A wide report has no approval column; in a narrow one approval goes before the
        // order number.
        if (wide && choices.orderNumber)
            line.put(119, release.orderNo.trimmed());
        else if (wide)
            line.put(119, jobColor).put(125, safeLeft(release.relSymbol.trimmed(), 1));
        else if (choices.forApproval)
            line.put(103,
                     sameText(release.note[1], "FOR APPROVAL") ? dateTextOrNone(release.dateOrdered.trimmed()) : "");
        else if (choices.orderNumber)
            line.put(99, release.orderNo.trimmed());
        else
            line.put(99, jobColor).put(105, safeLeft(release.relSymbol.trimmed(), 1));
        write(line.text());
        write("");
        linesOnPage += 2;

        // Only the next entry is compared. A shipper number that comes back after another one
        // forms a second group, as can happen in a subset, which keeps the picked order.
        const bool groupGoesOn =
            index + 1 < entries.size() && sameText(entries[index + 1].shipperNo, release.shipperNo);
        if (groupGoesOn) continue;
        // The question comes up once, while the text is being written, and the answer is kept in
        // `choices` for the later groups. The light and heavy layout and the shop's variant settle
        // it as no without asking. From here on the optional holds a value, which the next test
        // needs.
        if (!choices.subtotals) {
            choices.subtotals = !heavy && !choices.shipperVariant &&
                                prompter.askYes({choices.title,
                                                 "Include subtotals per shipper number in this report?",
                                                 Icon::None,
                                                 Buttons::YesNo,
                                                 {},
                                                 Asked::Always});
        }
        if (*choices.subtotals) {
            ReportLine subtotal(width);
            // The sum is rounded as a whole and not added up from printed figures. In tons, two
            // releases of 1000 pounds each show 1, and their subtotal is 1 as well.
            const std::int64_t group = roundHalfEven64(groupSum);
            // Under the release totals: they end in the same column.
            if (tons)
                subtotal.put(80, "SUBTOTALS").put(92, weightField(group, unit, 6));
            else
                subtotal.put(76, "SUBTOTALS").put(90, weightField(group, unit, 8));
            write(subtotal.text());
            write("");
            linesOnPage += 2;
        }
        groupSum = 0;
    }

    ReportLine totals(width);
    // Takes a width for tons and one for the other units. The wider field starts two columns
    // further left, so 92 with 6 characters and 90 with 8 both end at 97.
    const auto weightOf = [&](double pounds, int tonsWidth, int otherWidth) {
        return weightField(roundHalfEven64(pounds), unit, tons ? tonsWidth : otherWidth);
    };
    // Each total ends in the column where its figures of the release lines end.
    if (tons) {
        totals.put(heavy ? 78 : 83, "TOTALS").put(heavy ? 87 : 92, weightOf(firstSum + secondSum + straightSum, 6, 8));
        if (wide) totals.put(heavy ? 104 : 102, weightOf(firstSum, 6, 8)).put(112, weightOf(secondSum, 6, 8));
    } else {
        totals.put(heavy ? 76 : 79, "TOTALS").put(heavy ? 85 : 90, weightOf(firstSum + secondSum + straightSum, 6, 8));
        if (wide) totals.put(heavy ? 102 : 100, weightOf(firstSum, 6, 8)).put(110, weightOf(secondSum, 6, 8));
    }
    // This total adds the straight figures as printed, while the other totals convert the summed
    // pounds. In tons the totals line may therefore not add up across.
    if (heavy) totals.put(94, numberField(shownStraightSum, 7));

    // The split by coating is written only when at least two coatings have weight; with one it
    // would repeat the total.
    if (std::count_if(coatingSums.begin(), coatingSums.end(), [](double sum) { return sum > 0; }) > 1) {
        int written = 0;
        // The highest coating number is written first and furthest right, at column 62, and the
        // next ones at 49, 36, 23 and 10. After five there is no room left, and the coatings with
        // lower numbers are dropped.
        for (int coating = 12; coating >= 1 && written < 5; --coating) {
            const double sum = coatingSums[coating];
            if (sum <= 0) continue;
            std::string code = trimNulls(coatingCodeByIndex(static_cast<Coating>(coating)));
            if (code.empty()) code = "BL";
            std::string value;
            // Tons keep one decimal here, unlike the weight columns: 3000 pounds give 1.5, where
            // shownWeight gives 2.
            if (tons)
                value = formatNumberText((unit.metric ? sum * 0.4536 / 1000 : sum / 2000), "#######0.0");
            else
                value = formatNumberText(std::floor(unit.metric ? sum * 0.4536 : sum), "########");
            totals.put(75 - 13 * ++written, code + "=" + trimNulls(value));
        }
    }
    // The totals follow on the current page whatever its line count, as no page test is made here.
    write("");
    write(totals.text());
    return text;
}

ShipperPrintout shipperPrintout(const ShipperChoices& choices) {
    const bool wide = choices.separate || choices.lightHeavy;
    // The title stands on row 3; the boxes start on row 4, so that the column headings of row 5 have one.
    return {{.title = choices.title, .maxPages = 200, .ruled = true, .ruling = RowBox::AroundLine, .firstRuledRow = 4},
            {.characters = wide ? 130 : 115, .fontSize = 10.5, .inches = 10.3}};
}

void runShipperReport(std::span<const ReleaseRecord> releases, const JobRecord& job, ReportDesk& desk,
                      const std::function<void()>& saveList) {
    Workstation& workstation = desk.workstation;
    Prompter& prompter = workstation.prompter;
    const Shop& shop = workstation.shop;
    const std::string jobNumber = job.jobNumber.trimmed();
    ShipperChoices choices;
    choices.title = "Shipper report for job " + jobNumber;
    // The title is read anew at each call, so the questions after a pick carry the longer title of
    // the subset.
    const auto ask = [&](const std::string& text, Answer preset) {
        return prompter.askYes({choices.title, text, Icon::None, Buttons::YesNo, preset, Asked::Always});
    };

    if (!ask("Include all releases for report?", Answer::Yes)) {
        std::optional<ReleaseSelection> picked =
            desk.dialogs.pickReleases("Select Releases for Shipper Report", jobNumber);
        // A cancelled pick ends the run before the list is saved or a report file written.
        if (!picked) return prompter.playErrorSound();
        choices.selection = std::move(*picked);
        // Picking as many releases as the list has lines counts as no subset. The report then goes
        // by shipper number and not by the order picked.
        choices.subset = countOf(choices.selection.numbers) < countOf(releases);
        if (choices.subset)
            choices.title = "Shipper report for job " + jobNumber + " - " +
                            std::to_string(choices.selection.numbers.size()) + " Selected Releases";
    }
    choices.separate = ask("Include separate Shipped and Unshipped columns in this report?", Answer::No);
    if (choices.separate)
        choices.taggedHeadings = ask("Print TAGGED and UNTAGGED instead of SHPD and UNSH", Answer::No);
    else
        choices.lightHeavy = ask("Include separate Light and Heavy Bent Weight columns in this report?", Answer::No);
    choices.controlCode = ask("Print Control Code (from note field) instead of Ship Date?", Answer::No);
    choices.orderNumber = ask("Print Order # instead of Color and Symbol?", Answer::No);
    if (!choices.separate && !choices.lightHeavy)
        choices.forApproval =
            ask("Print FOR APPROVAL column instead of Order # or Color and Symbol?\n\nThe FOR APPROVAL column will "
                "print the 'Ord Date' for a release\nonly if the Release note #2 has the entry FOR APPROVAL\n\n",
                Answer::No);
    // This must come before showReport, and it stands after the dialog so that a cancel there
    // saves nothing.
    saveList();

    const CompanyProfile company = companyLines(job.companyIndex, shop.companies, shop.settings, workstation.disk);
    choices.shipperVariant = shop.variants.isCustomerShipperReportVariant(company);
    // A copy is sorted, so the caller's releases keep their order.
    std::vector<ReleaseRecord> ordered(releases.begin(), releases.end());
    if (!choices.shipperVariant) {
        int lastUsed = 0;
        for (int line = 1; line <= countOf(ordered); ++line)
            if (!ordered[line - 1].releaseNumber.blank() || !ordered[line - 1].oldReleaseNumber.blank())
                lastUsed = line;
        std::vector<std::string> keys;
        for (int line = 1; line <= lastUsed; ++line) keys.push_back(trimUpper(ordered[line - 1].shipperNo));
        ordered = releasesInKeyOrder(ordered, keys, TextOrder::Ascending);
    }
    // The unit has to be set before the writer runs, as it decides the headings, the field widths
    // and the rounding.
    choices.unit = askWeightUnit(hasMetricLengths(job), choices.title, prompter);

    const std::string text = writeShipperReport(ordered, job, choices, workstation.clock.now(), shop, prompter);
    showReport(text, {"Shipper Report", 55, 0}, desk);
    const ShipperPrintout printout = shipperPrintout(choices);
    // Prints from the report file that showReport has just written, so the two calls cannot change
    // places.
    printTextFileOriented(shop.settings.reportFile, printout.printout, printout.line, workstation, desk.printer);
    // The folder and the job number are joined without a separator, so the folder setting has to
    // end in one. Job 1234 proposes a name ending in "1234_Shipper_Report.TXT".
    offerExport({choices.title + ": Export to File", choices.title, "Export " + choices.title,
                 upperCase(shop.settings.miscFolder) + jobNumber + "_Shipper_Report.TXT"},
                desk);
}

} // namespace torvik
