/*
 * Prints what stands around the pictures of a bend-type sheet, in one of three forms picked by
 * paper. Paper other than plain gets a block of three centred titles about the release; plain
 * landscape gets a title block of its own with the customer rows and notes under it; plain
 * portrait gets the heading alone, and nothing when that is blank. Text that would overrun its
 * room is printed in a smaller font, so each printing step sets its font first and shrinks it
 * afterwards.
 */
#include "print/pictures/sheet_heading.h"

#include "core/dates/date_text.h"
#include "core/numbers/rounding.h"
#include "core/settings/settings.h"
#include "core/text/text.h"
#include "print/page/page_text.h"

#include <array>

namespace torvik {
namespace {

constexpr double titleSize = 22;
constexpr double subtitleSize = 14;
constexpr double deliverySize = 18;

/// Makes the font smaller where the text would take more than `room` twips.
void shrinkToFit(Canvas& canvas, std::string_view text, double room) {
    // The width is measured in the font now set on the canvas, so the caller must choose the font
    // first. A text twice as wide as its room comes out at half the size; one that fits is left
    // alone.
    const double width = canvas.textWidth(text);
    if (width > room) canvas.font.size *= room / width;
}

void printCentred(Canvas& canvas, std::string_view text, double centre, double y, double size, Ink color) {
    previewFontBold(canvas, size, color);
    // The room reaches as far right of the centre as the left edge lies to its left: a centre of
    // 52 tenths allows 104. The size is then read back from the canvas, because it may have
    // shrunk.
    shrinkToFit(canvas, text, 2 * centre * twipsPerTenth);
    if (!isBlank(text)) previewTextCentred(canvas, text, centre, y, canvas.font.size, color);
}

void printTitleBlock(Canvas& canvas, const std::array<std::string, 3>& lines, double centre, Ink color) {
    canvas.font.italic = true;
    // Any closer, and the tails of one line's letters reach into the next.
    printCentred(canvas, lines[0], centre, 0.5, titleSize, color);
    printCentred(canvas, lines[1], centre, 3.5, titleSize, color);
    printCentred(canvas, lines[2], centre, 6.7, subtitleSize, blackInk);
}

std::array<std::string, 3> releaseTitles(const BendSheetRequest& request) {
    return {"BEND TYPES IN RELEASE: " + request.release.releaseNumber.trimmed(),
            request.job.customer.trimmed() + ": " + padRight(rTrimNulls(request.job.jobName), 25),
            "Material Usage: " + request.release.materialUsage.trimmed()};
}

std::array<std::string, 3> headingTitles(const BendSheetRequest& request, const Settings& settings) {
    // A heading that already holds these words, in upper or lower case, gets a fixed second line.
    // The empty third line is skipped by printCentred.
    if (contains(upperCase(request.heading), "BEND TYPES IN RELEASE")) {
        return {request.heading, "PRODUCTION BARLIST BEND TYPES", ""};
    }
    const std::string subtitle = trimNulls(settings.bendSheetSubtitle);
    return {request.heading, subtitle.empty() ? "REBAR CUT SHEET & SHIPPING LIST" : subtitle,
            settings.headingMaterialUsage ? request.release.materialUsage.trimmed() : ""};
}

std::string dateOrdered(const ReleaseRecord& release, const DateTime& today) {
    if (!release.dateOrdered.blank()) return release.dateOrdered.trimmed();
    // Shortens the years of the 1990s only: "-1998" becomes "-98", while "-2024" stays as it is.
    return replaceAll(dateTextMmDdYyyy(today), "-199", "-9");
}

void printCustomerBlock(Canvas& canvas, const BendSheetRequest& request, const std::vector<std::string>& notes,
                        const DateTime& today) {
    // The last entry is where the last column ends.
    constexpr double columns[] = {0, 34, 46, 80, 93, 105};
    const JobRecord& job = request.job;
    const ReleaseRecord& release = request.release;
    // The first text of each row is a slot for a note. A row may stop early, and its last text
    // then has the rest of the width.
    std::array<std::vector<std::string>, 7> rows{{
        {"", "CUSTOMER:", job.customer.trimmed(), "SHIP:"},
        {"", "JOB:", job.jobName.trimmed()},
        {"", "LOCATION:", job.location1.trimmed(), "JOB NO:"},
        {"", "", job.location2.trimmed(),
         "DR: " + release.inputBy.trimmed() + "   DATE: " + dateOrdered(release, today)},
        {"", "CITY:", job.cityStZip.trimmed(), "REVISED:", release.revision.trimmed()},
        {"", "PO/JOB NO:", job.poJobNo.trimmed(), "REF. SH:", release.dwgNo.trimmed()},
        {"", "TEL NO.", job.phoneNo.trimmed() + ' ' + job.contact.trimmed()},
    }};
    for (int row = 0; row < countOf(rows); ++row) {
        std::vector<std::string>& texts = rows[row];
        // Notes are matched to rows by position, so an eighth note or later is not printed.
        if (row < countOf(notes)) texts[0] = notes[row];
        for (int column = 0; column < countOf(texts); ++column) {
            if (isBlank(texts[column])) continue;
            // A text ends where the next column starts, but the last one of its row runs on to
            // 105. The job name thus has 46 to 105, whereas the customer's name must stop at 80
            // for "SHIP:".
            const double end = columns[column + 1 < countOf(texts) ? column + 1 : std::size(columns) - 1];
            // Kept for each text, so that shrinking one leaves the next at full size.
            const KeptStyle kept(canvas);
            // The added blank is only measured; it keeps a gap before the next column.
            shrinkToFit(canvas, texts[column] + ' ', (end - columns[column]) * twipsPerTenth);
            canvas.printAt((columns[column] + request.textOffset) * twipsPerTenth, (55 + 1.2 * row) * twipsPerEighth,
                           texts[column]);
        }
    }
    previewTextCentred(canvas, release.dateToDeliver.trimmed(), 95, 67.75, deliverySize, blackInk);
    previewTextCentred(canvas, release.releaseNumber.trimmed(), 95, 70.75, deliverySize, blackInk);
}

} // namespace

void printSheetHeading(Canvas& canvas, const BendSheetRequest& request, const std::vector<std::string>& notes,
                       const DateTime& today, const Settings& settings) {
    const KeptStyle kept(canvas);
    if (request.paper != BendSheetPaper::Plain) {
        printTitleBlock(canvas, releaseTitles(request), request.paper == BendSheetPaper::Wide11x17 ? 82 : 67, blackInk);
    } else if (canvas.paper().orientation == Orientation::Landscape) {
        printTitleBlock(canvas, headingTitles(request, settings), 52, numberedInk(settings.pictureColour));
        previewFontRoman8(canvas, settings);
        printCustomerBlock(canvas, request, notes, today);
    } else if (!isBlank(request.heading)) {
        previewFontBold(canvas, subtitleSize, blackInk);
        shrinkToFit(canvas, request.heading, canvas.paper().printableArea().width());
        canvas.printAt(0, 0, rTrimNulls(request.heading));
    }
}

} // namespace torvik
