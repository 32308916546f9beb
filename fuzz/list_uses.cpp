/*
 * Takes the lines that an input has led to through the later work on a list: showing, recomputing,
 * checking, drawing, totals, sorting, printing and callouts. useList() cuts the list to its start,
 * gives each line that is left to useLine(), then runs the steps that need the whole list and ends
 * with useCallouts(). Most results are dropped, as the calls matter only for how they end. The
 * steps share one station, with its shop, script and disk.
 */
#include "fuzz/list_uses.h"

#include "barlist/check/line_check.h"
#include "barlist/functions/compute.h"
#include "barlist/list/cell_text.h"
#include "barlist/marks/mark_conflicts.h"
#include "barlist/sort/sort.h"
#include "barlist/totals/totals_reports.h"
#include "bends/lengths/compute_line.h"
#include "cad/callout/callout_file.h"
#include "cad/callout/callout_layout.h"
#include "cad/callout/callout_table.h"
#include "cad/callout/callout_text.h"
#include "cad/callout/note_lengths.h"
#include "core/lengths/conversion.h"
#include "core/lines/function_codes.h"
#include "core/lines/line_lists.h"
#include "core/numbers/rounding.h"
#include "core/records/record_codec.h"
#include "fuzz/fuzzed_workstation.h"
#include "print/page/canvas.h"
#include "print/pictures/line_picture.h"
#include "print/pictures/picture_library.h"
#include "support/barlist_bench.h"
#include "support/function_lines.h"

namespace torvik {
namespace {

// Each line kept goes through useLine() and then into every callout format, so this bounds the
// time that one input takes.
constexpr std::size_t mostLinesUsed = 12;

} // namespace

// The order counts: the pictures target draws the line at index 1, so a new sample belongs after
// that one.
std::vector<BarlineRecord> mixedSampleLines() {
    BarlineRecord comment;
    comment.code = "C";
    comment.commentExpanded = "NORTH WALL";
    return {
        straightLine(12, "5", feet(20)),
        bentBars(8, "5", "5A1", "2", feet(11), {{Dim::A, feet(1)}, {Dim::B, feet(10)}}),
        bentBars(30, "4", "4A2", "T2", feet(7),
                 {{Dim::A, 18}, {Dim::B, feet(1)}, {Dim::C, feet(2)}, {Dim::D, feet(1)}, {Dim::E, feet(2)}}),
        bentBars(4, "6", "6A3", "ZZ", feet(5), {{Dim::B, feet(2)}, {Dim::C, feet(3)}, {Dim::H, feet(1)}}),
        functionLine("GRID", "5", {{1, feet(70)}, {2, feet(1)}, {3, feet(10)}, {4, feet(1)}}),
        accessoryItems(100, "CHAIRS", 40),
        comment,
    };
}

void useLine(const BarlineRecord& line, Units units, FuzzedWorkstation& station) {
    const Shop& shop = station.shop;
    // Runs outside unlessRefused(), so showing a cell may not refuse, whatever the line holds. A
    // field numbered after Comment would not be reached.
    for (int field = 0; field <= static_cast<int>(Field::Comment); ++field) {
        cellText(line, static_cast<Field>(field), units, shop);
        cellText(line, static_cast<Field>(field), units, shop, {.reversedLengths = true, .reversedSizes = true});
    }
    // One refusal ends the rest for this line, since each later step needs the computed line.
    unlessRefused([&] {
        if (lineHasFcnCode(line)) fcnLineCompute(line, {}, units, shop);
        // From here on the computed copy is checked, written out and drawn; the caller's line
        // stays as it was.
        BarlineRecord computed = computeBarLine(line, units, shop, station.script).line;
        CheckSwitches switches;
        checkBarLine(computed, 1, true, units, shop, switches, station.script);

        // The callout text goes back through the readers of lengths, so they meet lengths with
        // other words around them, both as entered and converted.
        for (const bool convert : {false, true}) {
            const CalloutTextOptions options{.includeTimesField = true, .convert = convert};
            const std::string text = calloutLineTextRedo(computed, 1, options, false, 3, units, shop);
            feetInchesText(lengthFractionCodes(text, shop), shop);
            lengthTextMaybe(true, computed.comment.raw(), units, shop);
        }

        Canvas canvas;
        PictureLibrary pictures(shop.settings, station.disk);
        drawBendPictureForLine(canvas, bendPictureFields(computed, units, shop), {}, shop, pictures);
    });
}

/// Every callout format over the lines, read back and laid out as the drawing would.
void useCallouts(const BarListHeader& header, std::span<const BarlineRecord> lines, FuzzedWorkstation& station) {
    const Units units = unitsFromHeader(header.job);
    for (int format = 1; format <= calloutFormatCount; ++format) {
        // A fresh list for each format, so that nothing one format does to it reaches the next.
        BarList list({lines.begin(), lines.end()});
        CalloutChoices choices{.lineCount = list.size(), .heading = format % 2 == 0 ? "HEAD, ING" : ""};
        setUpCalloutFormat(choices, format, station.shop.cad);
        // Set after setUpCalloutFormat(), so that the whole list is taken and the weight is chosen
        // here, whatever the setup put there.
        choices.startLine = 1;
        choices.endLine = list.size();
        choices.includeWeight = format != 6 && format != 9;
        unlessRefused([&] {
            const std::optional<CalloutFile> file =
                writeCalloutFile(choices, {list, header.release, units, station.shop, station.script});
            if (!file) return;
            const CalloutTable table = readCalloutTable(file->text());
            requireInvariant(table.rows.size() == file->rows.size(), "a callout file reads back row for row");
            // Call numbers go with the table's rows by position, which the check above makes sound
            // by holding both to the same count.
            std::vector<int> calls;
            for (const CalloutFile::Row& row : file->rows) calls.push_back(row.callNo);
            const CalloutLayoutInput input{.table = table, .callNos = calls, .format = format, .textHeight = 1};
            // Widths follow a plain rule and need no font: ten characters at height 1 measure 0.8
            // * 1 * 10 = 8.
            layOutCallout(
                input, [](std::string_view text, double height) { return 0.8 * height * text.size(); }, station.shop);
        });
    }
}

void useList(const BarListHeader& header, std::span<const BarlineRecord> lines, FuzzedWorkstation& station,
             BarlistStyle style) {
    const Units units = unitsFromHeader(header.job);
    const Shop& shop = station.shop;
    // Comes before all use of the lines: 30 lines become the first 12, and 5 stay 5. Without the
    // minimum, first() would be asked for more lines than there are.
    lines = lines.first(std::min(lines.size(), mostLinesUsed));
    for (const BarlineRecord& line : lines) useLine(line, units, station);

    // Holds its own copy of the lines. The conflict scan and then the printout work on this copy,
    // the other steps on the caller's lines.
    BarlistRequest request{header.job, header.release, {lines.begin(), lines.end()}};
    RecordingPrinter printer;
    // Each step has an unlessRefused() of its own, so a refusal in one does not keep the next from
    // running.
    unlessRefused([&] { writeReleaseTotals(lines, false, units, shop, station.disk); });
    unlessRefused([&] { sortAndAccumulate(lines, {}, SortMode::AsChosen, units, shop); });
    unlessRefused([&] { markConflictScan(request.lines, 1, countOf(lines), false, units, station.script); });
    unlessRefused([&] { printBarList(request, station.workstation, printer, BarlistBench::choosing(style)); });
    useCallouts(header, lines, station);
}

void requireListReloads(const BarListHeader& header, std::span<const BarlineRecord> lines, FuzzedWorkstation& station) {
    constexpr std::string_view path = R"(C:\QUENRA\DATA\BARLISTS\1234-9.DET)";
    if (station.shop.settings.readOnlyMode) return;
    // A refused save leaves nothing to compare and is no failure. Once a save goes through, the
    // list must load, as value() throws on an empty result.
    if (!unlessRefused([&] { station.store.saveBarList(path, header, lines); })) return;
    const std::vector<BarlineRecord> reloaded = station.store.loadBarList(path).value().lines;
    std::vector<BarlineRecord> expected(lines.begin(), lines.end());
    // The lines as given may hold size names that come back converted, so the same conversion is
    // made here before the two are compared.
    convertSizeNames(expected, station.shop);
    // By their bytes, since a multiplier from a damaged file may be a NaN, which equals nothing.
    requireInvariant(encodeRecords<BarlineRecord>(reloaded) == encodeRecords<BarlineRecord>(expected),
                     "a saved list reloads the same");
}

} // namespace torvik
