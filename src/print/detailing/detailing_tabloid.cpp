/*
 * Holds what sets the 11x17 list apart: its company heading, the joining of continued notes, which
 * the 8.5 x 14 list shares, and the slots of its rows. The slots are those of placingSlots with
 * three of them replaced. joinContinuedNotes reports through joinedLines_ how many further lines
 * it took, so that count has to be read before the next call resets it.
 */
#include "print/detailing/detailing_pages_impl.h"

#include "barlist/totals/report_texts.h"
#include "barlist/totals/tag_bundles.h"
#include "barlist/totals/weighing.h"
#include "core/lines/f_column.h"
#include "core/lines/line_compare.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_weight.h"
#include "core/numbers/number_format.h"
#include "core/numbers/rounding.h"
#include "core/text/text.h"
#include "print/pictures/bend_fields.h"
#include "print/pictures/picture_file.h"
#include "print/pictures/picture_paths.h"

#include <cmath>

namespace torvik {

void DetailingPages::printSteelForHeading() {
    std::vector<PlacedText> texts;
    const auto& own = settings_.headingLines;
    // One line that is not blank is enough to choose the shop's own heading.
    if (std::ranges::any_of(own, [](const std::string& line) { return !isBlank(line); })) {
        // The shop's own four lines, each blank one filled from the company profile; line 5 is left out.
        for (std::size_t i = 0; i < 4 && i < own.size(); ++i) {
            const std::string& line = isBlank(own[i]) ? request_.company[i] : own[i];
            const double n = static_cast<double>(i + 1);
            // The first two lines stand at 0.5 and 2.5 in size 14, the next two at 4.7 and 6.2 in
            // size 10.
            if (i < 2)
                texts.push_back(centred(trimNulls(line), 82, (n - 1) * 2 + 0.5, 14, false));
            else
                texts.push_back(centred(trimNulls(line), 82, n * 1.5 + 0.2, 10, false));
        }
    } else {
        texts.push_back(centred(request_.company[0], 82, 0.25, 18, false));
        // The lines under the company's first one start at 2.8 and follow 1.3 apart.
        for (std::size_t i = 1; i < request_.company.size(); ++i)
            texts.push_back(centred(request_.company[i], 82, 1.3 * static_cast<double>(i + 1) + 0.2, 9, false));
    }
    texts.push_back(sheet_.text("Steel For:", 125, 1.4));
    texts.push_back(sheet_.text(request_.job.jobName.trimmed(), 125, 2.8));
    std::string usage = request_.release.materialUsage.trimmed() + "  ";
    if (!request_.release.relBidItem.blank()) usage += "SAC=" + request_.release.relBidItem.trimmed();
    texts.push_back(sheet_.text(usage, 125, 4.2));
    sheet_.print(std::move(texts));
    const std::string path = insertCompanyNumber(trimmedView(settings_.headingPictureFile), request_.job.companyIndex);
    // No path, or a file that cannot be read, leaves the heading without a picture.
    if (const auto logo = path.empty() ? std::nullopt : readPictureFile(path, request_.disk)) {
        const double width = settings_.headingPictureWidth > 0 ? settings_.headingPictureWidth : 3;
        // The height is cut to 0.8 of its setting, so 2 gives 1.6 inches; a setting of 0 or less
        // counts as 1.
        const double height = 0.8 * (settings_.headingPictureHeight > 0 ? settings_.headingPictureHeight : 1);
        drawPictureFile(sheet_.canvas(), *logo, PageBox::sized(0, 0, width * twipsPerInch, height * twipsPerInch));
    }
}

/// A note of the 11x17 or 8.5 x 14 list that ends in two underscores goes on in the notes under it: up to four
/// parts, or three on 8.5 x 14, print as one row. Returns the joined text, and counts the lines that it took.
std::string DetailingPages::joinContinuedNotes(std::size_t first) {
    // Reset before the early returns, so that a note which is not joined reports no further lines.
    joinedLines_ = 0;
    const bool tabloid = is(DetailingLayout::Tabloid);
    if (!tabloid && !is(DetailingLayout::Legal)) return {};
    const auto continues = [](const std::string& note) {
        // Exactly two underscores count, behind at least one other character: "A__" goes on,
        // "A___" does not.
        return note.size() >= 3 && note.ends_with("__") && note[note.size() - 3] != '_';
    };
    std::string note = trimNulls(lines_[first].commentExpanded.raw());
    // An empty result means that the line is not joined to others.
    if (!lineIsNote(lines_[first]) || !continues(note)) return {};
    note.resize(note.size() - 2);
    const std::size_t most = tabloid ? 4 : 3;
    std::size_t parts = 1;
    // "A__", "B__" and "C" give "A B C" with joinedLines_ at 2. A line that is no note ends the
    // joining, as does the limit; the last part then loses its underscores even if it would go on.
    for (std::size_t next = first + 1; next < lines_.size() && parts < most && lineIsNote(lines_[next]); ++next) {
        std::string part = trimNulls(lines_[next].commentExpanded.raw());
        const bool goesOn = continues(part);
        if (goesOn) part.resize(part.size() - 2);
        note += " " + part;
        ++parts;
        ++joinedLines_;
        if (!goesOn) break;
    }
    return note;
}

Slots DetailingPages::tabloidSlots(const BarlineRecord& line) const {
    Slots slots = placingSlots(line);
    // Replaces the Rq that placingSlots may have put here; the Rq goes to slot 17, plain and
    // without the "x", and reads "1" below 2.
    slots[0] = line.detLabel.trimmed();
    slots[17] = line.req >= 2 ? numberField(line.req, 3) : "1";
    // lineIndex_ has to stand at this line before the call, since the number is not taken from the
    // line itself.
    slots[18] = std::to_string(lineIndex_);
    return slots;
}

} // namespace torvik
