/*
 * Turns one bar list line into the texts that fill a callout's cells. The cell methods share the
 * choices, source and layout bound at construction and change none of them, so they can be called
 * in whatever order the row needs. Most tidy a field and then hand it to a shared text routine,
 * with the layout's convert flag deciding whether lengths go to the other units. Some build on
 * others: the mark falls back to the length, and the schedule size picks its size system before it
 * is formatted like other sizes.
 */
#include "cad/callout/callout_cells.h"

#include "barlist/totals/report_texts.h"
#include "bends/catalogue/bend_code.h"
#include "bends/letters/count_text.h"
#include "cad/callout/callout_text.h"
#include "cad/callout/note_lengths.h"
#include "cad/calls/call_index.h"
#include "core/lengths/length_text.h"
#include "core/lines/accessories.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_weight.h"
#include "core/numbers/number_format.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/text/text.h"

namespace torvik {

// Keeps references, not copies: the three arguments must outlive this object, and later changes to
// them show in the next cell.
CalloutCells::CalloutCells(const CalloutChoices& choices, const CalloutSource& source, const CalloutFileLayout& layout)
    : choices_(choices), source_(source), layout_(layout), shop_(source.shop), cad_(source.shop.cad) {}

std::string CalloutCells::qtyCell(const BarlineRecord& line) const {
    return line.qty == 0 ? "" : numberField(line.qty, 5);
}

std::string CalloutCells::sizeCell(std::string_view size, std::string_view coating) const {
    if (isBlank(size)) return "";
    return calloutSizeText(
        trimNulls(calloutSizeMarkText(coating, trimNulls(size), source_.units, shop_, source_.reverseSizeMode)),
        source_.units, shop_);
}

std::string CalloutCells::lengthCell(const BarlineRecord& line) const {
    return lenTextRoundedOther(line.tagLen, layout_.convert, source_.units, shop_);
}

// The prefix goes on a mark that has text, so "12" becomes "MK12" while a blank mark stays empty.
// markOrLength relies on that emptiness to fall back to the length.
std::string CalloutCells::markCell(const BarlineRecord& line) const {
    const std::string mark = trimNulls(line.mark.raw());
    return !mark.empty() && cad_.calloutMarkPrefixAll ? "MK" + mark : mark;
}

std::string CalloutCells::markOrLength(const BarlineRecord& line) const {
    const std::string mark = markCell(line);
    return mark.empty() ? lengthCell(line) : mark;
}

std::string CalloutCells::noteCell(const BarlineRecord& line) const {
    const std::string note = trimNulls(escapeCommas(line.comment.raw()));
    return layout_.convert && !note.empty() ? lengthTextMaybe(true, note, source_.units, shop_) : note;
}

// A value of 0 counts as a dimension not given and leaves the cell empty, without a dimension
// mark.
std::string CalloutCells::dimCell(const BarlineRecord& line, Dim dim, Length value) const {
    if (value == 0) return "";
    const std::string text = lenTextDualUnits(value, layout_.convert, source_.units, shop_);
    return appendDimMark(shapeDimText(text, line.dim, dim, BendCode(line.typ), source_.units, shop_), dim,
                         line.holdDims, false);
}

std::string CalloutCells::scheduleSize(const BarlineRecord& line) const {
    std::string size = trimNulls(line.szGr.raw());
    if (size.empty()) return "";
    // Rebar sizes are rewritten when the schedule converts and the sizes question got an answer;
    // NUL leaves the size as it was entered. The list's own size system decides which number is
    // the original and which is computed, so "both" puts the imperial number first either way.
    if (!source_.lengthModeOther && lineIsRebar(line, shop_) && layout_.convert && layout_.sizesAnswer != '\0') {
        const bool imperialSizes = source_.units.sizes == SizeMode::Imperial;
        const int number = barSizeNumber(size);
        const int other = imperialSizes ? softMetricSize(number) : sizeModeConvert(number, source_.units);
        const std::string imperial = std::to_string(imperialSizes ? number : other);
        const std::string metric = std::to_string(imperialSizes ? other : number);
        switch (layout_.sizesAnswer) {
        case 'I': size = imperialSizes ? size : imperial; break;
        case 'M': size = imperialSizes ? metric : size; break;
        default: size = imperial + "/" + metric; break;
        }
    }
    return sizeCell(size, line.ep.raw());
}

std::string CalloutCells::accessoryText(const BarlineRecord& line, bool labelled) const {
    // The text is made from a copy counted once, and the real counts are put in front afterwards:
    // Times 2 and Req 3 give "3x2x" before the text. The Times count appears only if its field was
    // chosen, the Req count regardless.
    BarlineRecord once = line;
    once.times = 1;
    once.req = 1;
    std::string text = trimNulls(replaceAll(
        escapeCommas(accessoryLineText(once, !layout_.convert, true, source_.units, shop_)), "Accessories: ", ""));
    if (choices_.includeTimesField && line.times > 1) text = std::to_string(line.times) + "x" + text;
    if (line.req > 1) text = std::to_string(line.req) + "x" + text;
    const std::string note = rTrimNulls(line.comment.raw());
    // The accessory text may hold the note already, so it is added only when it is not found
    // there.
    if (choices_.includeNotes && !note.empty() && !contains(text, note)) text += " " + note;
    const std::string label = trimNulls(line.detLabel.raw());
    if (labelled && !label.empty()) text = "_" + label + "      " + text;
    // Short texts are filled out to 50 characters; one of 51 or more is returned whole, not cut.
    return countOf(text) < 51 ? padRight(text, 50) : text;
}

BarlineRecord CalloutCells::asAccessory(const BarlineRecord& line) const {
    if (line.tagLen == 0 && isBlank(line.mark.raw()) && isBlank(line.typ.raw()) &&
        lineIsAccessory(line, source_.units, shop_) && trimUpper(line.szGr.raw()) != "ACC") {
        return accessoryQtyText(line, lineWeight(line, source_.units, shop_), source_.units, shop_);
    }
    return line;
}

std::string CalloutCells::lineText(BarlineRecord& line, LineNo source) const {
    const CalloutTextOptions options{.includeNotes = choices_.includeNotes,
                                     .includeCommentLines = choices_.includeCommentLines,
                                     .includeTimesField = choices_.includeTimesField,
                                     .convert = layout_.convert,
                                     .reverseSizeMode = source_.reverseSizeMode};
    // A line that sorting has merged carries source 0 instead of a list line. For a source that
    // the list does not have, there are no neighbours to measure, so no Rq and a quantity width of
    // 1 are assumed.
    const bool has = source_.list.has(source);
    const bool noRq = has ? calloutLinesHaveNoRq(source_.list, source) : true;
    const int width = has ? calloutQtyWidth(source_.list, source) : 1;
    return calloutLineText(line, 1, options, noRq, width, source_.units, shop_).back();
}

} // namespace torvik
