#include "print/detailing/detailing_request.h"

#include "barlist/sort/sort.h"
#include "core/doors/prompter.h"
#include "core/lines/line_compare.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_lists.h"
#include "core/lines/line_weight.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/text/text.h"

#include <algorithm>
#include <cmath>

namespace torvik {
namespace {

constexpr double kilogramsPerPound = 0.4536;
constexpr double poundsPerKilogram = 2.2046;
constexpr char grave = '`';

bool isActiveBentLine(BarlineRecord line, const Shop& shop, bool withoutQuantity) {
    if (withoutQuantity && lineTotalPieces(line) == 0) line.qty = 1;
    return lineIsActive(line, shop) && lineIsBent(line);
}

/// The iron list shows its bars sorted and accumulated, and behind them the other lines of the whole list, in list
/// order. A page break stays between the bars that stood before and after it: each stretch between breaks is sorted
/// on its own, so that no break is left behind the last cell. Nothing when the sort stopped.
std::optional<std::vector<BarlineRecord>> ironListOrder(std::span<const BarlineRecord> printed,
                                                        std::span<const BarlineRecord> all, Units units,
                                                        const Shop& shop, Prompter& prompter) {
    std::vector<BarlineRecord> ordered;
    std::vector<BarlineRecord> stretch;
    const auto sortStretch = [&] {
        if (stretch.empty()) return true;
        SortedLines sorted = sortAndAccumulate(stretch, shop.sorting.stored, SortMode::BentFirstByMark, units, shop);
        stretch.clear();
        if (sorted.notOnFile) {
            tellMaterialNotOnFile(*sorted.notOnFile, prompter);
            return false;
        }
        for (const BarlineRecord& line : sorted.lines)
            if (!lineIsEmpty(line, units)) ordered.push_back(line);
        return true;
    };
    for (const BarlineRecord& line : printed) {
        if (isPageBreakMarker(line)) {
            if (!sortStretch()) return std::nullopt;
            ordered.push_back(line);
        } else if (lineIsRebar(line, shop)) {
            stretch.push_back(line);
        }
    }
    if (!sortStretch()) return std::nullopt;
    for (const BarlineRecord& line : all)
        if (!lineIsRebar(line, shop) && !isPageBreakMarker(line) && !lineIsEmpty(line, units)) ordered.push_back(line);
    return ordered;
}

} // namespace

DetailingFont detailingFont(DetailingLayout layout, const Settings& settings) {
    constexpr double portraitSize = 7.2;
    if (layout != DetailingLayout::Portrait) return {trimNulls(settings.textPrintFontName), settings.textPrintFontSize};
    // A blank name keeps the font that the lists print in otherwise.
    const std::string& name =
        isBlank(settings.printoutFontName) ? settings.textPrintFontName : settings.printoutFontName;
    return {trimNulls(name), settings.printoutFontSize > 0 ? settings.printoutFontSize : portraitSize};
}

DetailingChoices presetDetailingChoices(Units units, int lineCount, const Shop& shop) {
    const Settings& settings = shop.settings;
    DetailingChoices choices;
    if (settings.detailingLandscape) choices.layout = DetailingLayout::Landscape;
    if (settings.detailingCutSheet) choices.layout = DetailingLayout::CutSheet;
    if (settings.detailing11x17) choices.layout = DetailingLayout::Tabloid;
    if (settings.detailing85x14) choices.layout = DetailingLayout::Legal;
    choices.imperialLengths = units.imperial();
    choices.imperialSizes = units.sizes == SizeMode::Imperial;
    // Hard metric sizes start in kilograms, unless the shop keeps the weight unit with the job's lengths.
    const bool weightWithLengths = settings.hardMetricLengthChoice || shop.variants.customerStyleDetailLengths;
    choices.pounds = units.sizes == SizeMode::HardMetric && !weightWithLengths ? false : units.imperial();
    choices.totalsPage = settings.detailingTotalsPage;
    choices.lastLine = lineCount;
    choices.hideWeights = settings.hideWeights;
    choices.bendTypes = settings.alsoPrintBendTypes;
    choices.pieceMarkNames = settings.pieceMarkMode;
    // A shop that shows both size names, or a job in hard metric sizes, has no choice of size names.
    choices.sizesFixed = units.sizes == SizeMode::HardMetric || settings.softMetricSizes;
    return choices;
}

std::vector<std::string> invalidLineRange(double first, double last, int lineCount) {
    std::vector<std::string> refused;
    const double start = std::round(first);
    if (last < start || start < 1) {
        refused.emplace_back("Invalid Starting Line Number ");
        first = 1; // as the dialog puts it back before it tests the end
    }
    const double end = std::round(last);
    if (first > end || end > lineCount || end < 1) refused.emplace_back("Invalid Ending Line Number ");
    return refused;
}

double DetailingRequest::weightFactor() const {
    // Only the 8.5 x 14 list chooses its unit of weight apart from its lengths.
    if (choices.layout == DetailingLayout::Legal) {
        if (choices.pounds == units.imperial()) return 1;
        return units.imperial() ? kilogramsPerPound : poundsPerKilogram;
    }
    if (!convertsLengths()) return 1;
    return units.imperial() ? kilogramsPerPound : poundsPerKilogram;
}

std::span<const BarlineRecord> linesInChosenRange(std::span<const BarlineRecord> lines, const DetailingChoices& choices,
                                                  Units units) {
    const int last = std::min(choices.lastLine, lastUsedBarLine(lines, units));
    const int first = std::max(choices.firstLine, 1);
    if (first > last) return {};
    return lines.subspan(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

std::vector<BarlineRecord> preparePrintLines(std::span<const BarlineRecord> lines, const DetailingChoices& choices,
                                             Units units, const Shop& shop, Prompter& prompter) {
    const DetailingLayout layout = choices.layout;
    const std::span<const BarlineRecord> chosen = linesInChosenRange(lines, choices, units);
    const int first = std::max(choices.firstLine, 1);
    // Bent bars of no quantity are details too, if the detailer wants them; asked once, and only when there are
    // some among the lines to print.
    bool withoutQuantity = false;
    if (layout == DetailingLayout::BendingDetails) {
        if (std::ranges::any_of(chosen, [&](const BarlineRecord& line) {
                return lineTotalPieces(line) == 0 && isActiveBentLine(line, shop, true);
            }))
            withoutQuantity = prompter.askYes({"Bending Details", "Also Include those bent lines with QTY=0 ?",
                                               Icon::Question, Buttons::YesNo, Answer::No, Asked::Always});
    }

    // The iron list is the precast form of the landscape choice; it counts each Rq set's bars as bars.
    const bool ironList = choices.pieceMarkNames && layout == DetailingLayout::Landscape;
    const CutSheetColumns columns = cutSheetColumns(layout, shop);
    const bool keepsReq =
        columns == CutSheetColumns::Bars || columns == CutSheetColumns::Req || columns == CutSheetColumns::LabelReq;
    std::vector<BarlineRecord> printed;
    for (int number = first; number < first + countOf(chosen); ++number) {
        BarlineRecord line = lines[static_cast<std::size_t>(number - 1)];
        if (line.req == 0) line.req = 1;
        if (line.times < 1) line.times = 1;
        if (layout != DetailingLayout::LabelList || !shop.settings.labelListXColumn) {
            line.req *= line.times;
            line.times = 1;
        }
        if (layout == DetailingLayout::LabelList) {
            if (!lineIsActive(line, shop) && !lineIsNote(line)) continue;
            const auto next = static_cast<std::size_t>(number);
            if (line.noteOnNextLine && line.comment.blank() && next < lines.size()) line.comment = lines[next].comment;
        }
        if (layout == DetailingLayout::VaryingStraightBars &&
            (!lineIsRebar(line, shop) || lineIsBent(line) || line.varyGroup == 0))
            continue;
        if (layout == DetailingLayout::BendingDetails) {
            if (!isActiveBentLine(line, shop, withoutQuantity)) continue;
            // Each bent bar is drawn once, but a totals page alone weighs the bars that the list holds.
            if (!choices.onlyTotalsPage) {
                line.qty = 1;
                line.fab = "";
            }
        }
        if (sameText(line.code, "NONE")) line.code = "";
        if (lineIsEmpty(line, units)) {
            line = BarlineRecord{};
            line.code = "C";
        }
        // The cut sheet and the iron list fold the Rq into the quantity, unless a column of its own shows it.
        if (keepsReq) {
            if (line.req < 1) line.req = 1;
        } else if ((layout == DetailingLayout::CutSheet || ironList) && line.req >= 2) {
            line.qty *= line.req * line.times;
            line.req = line.times = 0;
        }
        // On the cut sheet a note beside J, O, H or K has a row of its own under the line.
        BarlineRecord noteRow;
        if (layout == DetailingLayout::CutSheet && !line.comment.blank() && lineHasJohkDims(line)) {
            noteRow.comment = line.comment;
            line.comment = "";
        }
        printed.push_back(line);
        if (!noteRow.comment.blank()) printed.push_back(noteRow);
    }
    if (layout == DetailingLayout::Legal) {
        // Two note lines in a row, the first naming a picture with "@@@", print as one picture note.
        const auto marks = [](const BarlineRecord& line) {
            const std::string note = trimNulls(line.commentExpanded.raw());
            return lineIsNote(line) && (note.empty() || note == pictureNoteMark || note.starts_with("@@@"));
        };
        for (std::size_t i = 0; i + 2 < printed.size(); ++i) {
            if (!marks(printed[i]) || !marks(printed[i + 1])) continue;
            const std::string note = trimNulls(printed[i].commentExpanded.raw());
            const std::string named = note.starts_with("@@@") ? trimNulls(note.substr(3)) : "";
            printed[i].commentExpanded = std::string(pictureNoteMark) + named;
            printed[i + 1].commentExpanded = pictureNoteMark;
        }
    }
    if (ironList) {
        // A sort that stopped leaves the lines as they were, to be printed unsorted rather than not at all.
        if (auto ordered = ironListOrder(printed, lines, units, shop, prompter)) printed = std::move(*ordered);
    }
    if (layout == DetailingLayout::BendingDetails) {
        SortedLines sorted = sortAndAccumulate(printed, shop.sorting.stored, SortMode::BentFirstByMark, units, shop);
        // A sort that stopped leaves the lines as they were, to be printed unsorted rather than not at all.
        if (sorted.notOnFile)
            tellMaterialNotOnFile(*sorted.notOnFile, prompter);
        else
            printed = std::move(sorted.lines);
    }
    return printed;
}

std::optional<std::vector<std::pair<int, int>>> readSortRanges(std::string_view answer, int lineCount) {
    constexpr std::size_t mostNumbers = 20;
    std::string text = trimUpper(answer);
    std::vector<std::pair<int, int>> ranges;
    if (text.empty()) return ranges;
    if (!text.ends_with(',')) text += ',';
    const auto commas = static_cast<std::size_t>(std::ranges::count(text, ','));
    if (commas % 2 != 0 || commas > mostNumbers) return std::nullopt;

    std::vector<double> numbers;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t comma = text.find(',', start);
        numbers.push_back(leadingNumber(std::string_view(text).substr(start, comma - start)));
        start = comma + 1;
    }
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] < 1 || numbers[i] > lineCount || numbers[i] != std::floor(numbers[i])) return std::nullopt;
        if (i + 1 < numbers.size() && numbers[i] >= numbers[i + 1]) return std::nullopt;
    }
    for (std::size_t i = 0; i < numbers.size(); i += 2)
        ranges.emplace_back(static_cast<int>(numbers[i]), static_cast<int>(numbers[i + 1]));
    return ranges;
}

std::vector<BarlineRecord> accumulateRanges(std::vector<BarlineRecord> lines,
                                            const std::vector<std::pair<int, int>>& ranges, Units units,
                                            const Shop& shop) {
    // From the last range back, so that the positions of the earlier ones still hold.
    for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
        const auto first = lines.begin() + (range->first - 1);
        const auto last = lines.begin() + range->second;
        SortedLines sorted = sortAndAccumulate(std::span<const BarlineRecord>(first, last), shop.sorting.stored,
                                               SortMode::AsChosen, units, shop);
        if (sorted.notOnFile) continue;
        const auto at = lines.erase(first, last);
        lines.insert(at, sorted.lines.begin(), sorted.lines.end());
    }
    return lines;
}

std::optional<PictureNote> readPictureNote(std::string_view note) {
    constexpr double inchesPerMillimetre = 0.03937;
    std::string text = trimUpper(note);
    if (!contains(text, pictureNoteMark)) return std::nullopt;
    text = trimNulls(replaceAll(text, pictureNoteMark, ""));
    std::size_t end = text.find(".WMF");
    if (end == std::string::npos) end = text.find(".BMP");
    PictureNote picture;
    if (end == std::string::npos) return picture;
    picture.file = trimNulls(text.substr(0, end + 4));
    // A name that reaches into another folder is none of the misc folder's pictures.
    if (picture.file.find_first_of("\\/:") != std::string::npos || picture.file.starts_with("..")) return std::nullopt;

    const std::string rest = text.substr(end + 4);
    if (rest.size() < 2) return picture;
    if (const std::size_t at = rest.find('@'); at != std::string::npos && at + 1 < rest.size())
        picture.left = leadingNumber(std::string_view(rest).substr(at + 1));
    const std::string packed = replaceAll(rest, " ", "");
    if (const std::size_t x = packed.find('X'); x != std::string::npos && x >= 1 && x + 1 < packed.size()) {
        picture.height = leadingNumber(packed);
        picture.width = leadingNumber(std::string_view(packed).substr(x + 1));
    }
    if (picture.width > 15 || picture.height > 15) {
        picture.width *= inchesPerMillimetre;
        picture.height *= inchesPerMillimetre;
        picture.left *= inchesPerMillimetre;
    }
    return picture;
}

bool isPageBreakMarker(const BarlineRecord& line) {
    return trimNulls(line.commentExpanded.raw()) == "`>";
}

NoteMarkers takeNoteMarkers(BarlineRecord& line) {
    NoteMarkers markers;
    markers.pageBreak = isPageBreakMarker(line);
    const std::string expanded = rTrimNulls(line.commentExpanded.raw());
    if (expanded.starts_with("```")) {
        line.commentExpanded = "";
    } else if (expanded.starts_with("``") || rTrimNulls(line.comment.raw()).starts_with("``")) {
        markers.bold = true;
        line.comment = replaceAll(line.comment.raw(), std::string(1, grave), "");
        line.commentExpanded = replaceAll(line.commentExpanded.raw(), std::string(1, grave), "");
    }
    markers.revisions = static_cast<int>(std::ranges::count(line.comment.raw(), '^') +
                                         std::ranges::count(line.commentExpanded.raw(), '^'));
    if (markers.revisions > 0) removeCaretMarks(line);
    return markers;
}

CutSheetColumns cutSheetColumns(DetailingLayout layout, const Shop& shop) {
    const Settings& settings = shop.settings;
    // The Rq columns are the cut sheet's alone, so on the label list they neither show nor hide the label.
    if (layout == DetailingLayout::LabelList)
        return settings.cutSheetLabelColumn ? CutSheetColumns::Label : CutSheetColumns::Standard;
    if (layout != DetailingLayout::CutSheet) return CutSheetColumns::Standard;
    if (settings.cutSheetLabReqColumns) return CutSheetColumns::LabelReq;
    if (settings.cutSheetReqColumn) return CutSheetColumns::Req;
    if (settings.cutSheetLabelColumn) return CutSheetColumns::Label;
    return settings.cutSheetBarsColumn ? CutSheetColumns::Bars : CutSheetColumns::Standard;
}

} // namespace torvik
