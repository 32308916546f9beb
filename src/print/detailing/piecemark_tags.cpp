/*
 * Prints one page for each line whose note starts with "PM,", with the same tag four times down
 * the sheet. The note supplies mark number, piece and count, the release number is split over two
 * rows, and the line adds its description. Lines with other notes take no page.
 */
#include "print/detailing/detailing_pages.h"

#include "barlist/totals/report_texts.h"
#include "core/numbers/number_text.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "print/barlist/text_fitting.h"
#include "print/page/canvas.h"
#include "print/pictures/note_codes.h"

#include <cmath>

namespace torvik {

void layOutPiecemarkTags(Canvas& canvas, const DetailingRequest& request, std::span<const BarlineRecord> lines) {
    constexpr double tagSize = 13;
    canvas.setPaper({PaperSize::Letter, Orientation::Portrait});
    const std::string release = request.release.releaseNumber.trimmed();
    const std::string prefix = trimNulls(trimTrailingUnderscores(trimNulls(safeLeft(release, 3))));
    const std::string rest = trimNulls(safeMid(release, 4));
    // Counted in the rows of an eighth of an inch used below, so a setting of 1 moves the tags up
    // by 8 rows, one inch.
    const double shift = -8 * request.shop.settings.detailingListShift;
    bool first = true;
    for (const BarlineRecord& line : lines) {
        const std::string note = trimNulls(line.comment.raw());
        if (!trimUpper(note).starts_with("PM,")) continue;
        // This stays the piece when the note lacks the dash or the comma after it; the count is
        // then left empty.
        std::string piece = commentAfterDash(line);
        std::string count;
        const std::string afterCode = note.substr(3);
        if (const std::size_t dash = afterCode.find('-'); dash != std::string::npos && dash >= 1) {
            const std::string after = afterCode.substr(dash + 1);
            if (const std::size_t comma = after.find(','); comma != std::string::npos && comma >= 1) {
                // The cast drops any fraction of the count. For "PM,12-A,5" the count is "5" and
                // the piece "A".
                count = trimNulls(std::to_string(static_cast<long long>(leadingNumber(after.substr(comma + 1)))));
                piece = after.substr(0, comma);
            }
        }
        // The page is turned before a tag instead of after it, since turning after the last one
        // would leave the canvas on a further page.
        if (!first) canvas.newPage();
        first = false;
        PageFont font;
        font.name = "Arial";
        font.bold = true;
        font.size = tagSize;
        std::vector<PlacedText> texts;
        for (int k = 1; k <= 4; ++k) {
            // The factor 1.25 turns rows of an eighth of an inch into tenths. Tags are 10 rows
            // apart: without a shift the second copy has its upper line at row 11, or 13.75
            // tenths, and its lower line at row 14, or 17.5 tenths.
            const double top = 1.25 * (10 * (k - 1) + 1 + shift) * twipsPerTenth;
            const double below = 1.25 * (10 * (k - 1) + 4 + shift) * twipsPerTenth;
            const std::pair<std::string, PagePoint> tag[] = {{digitsBeforeDash(note), {3 * twipsPerTenth, top}},
                                                             {prefix, {16 * twipsPerTenth, top}},
                                                             {count, {28 * twipsPerTenth, top}},
                                                             {trimNulls(piece), {3 * twipsPerTenth, below}},
                                                             {rest, {16 * twipsPerTenth, below}},
                                                             {line.accDesc.trimmed(), {28 * twipsPerTenth, below}}};
            for (const auto& [text, at] : tag) texts.push_back(placeText(text, font, at, PrintAlign::Left));
        }
        // Empty fields go out first, so that the fitting deals just with texts that will print.
        std::erase_if(texts, [](const PlacedText& text) { return text.text.empty(); });
        fitTexts(texts, 0, canvas.paper().printableArea().right);
        printPlacedTexts(canvas, texts);
    }
}

} // namespace torvik
