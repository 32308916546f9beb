/*
 * Turns the lists' own coordinates into twips on the canvas and draws texts, rows and boxes there.
 * Row and box positions come in tenths of an inch across and eighths down, and the shift is added
 * across as they are converted. Texts are placed in the chosen font, then fitted to the room they
 * have, and then printed. The sheet also keeps the line count of the current page; turning the
 * page resets it, so a caller that sets it must do so after the turn.
 */
#include "print/barliststyles/styled_sheet.h"

#include "core/shop.h"
#include "core/text/text.h"

namespace torvik {
namespace {

constexpr double largeFontSize = 10.5;
// Twelve dimension columns of 62 / 12 fill the room from the rule at 38 to the sheet's width of
// 100.
constexpr double dimensionPitch = 5 + 2.0 / 12;
/// A text with eighths after it stands this far to the left of its place: the small fraction reaches 96 twips past
/// the text's end.
constexpr double eighthsRoom = 100;
constexpr double eighthsSize = 6.5;

} // namespace

std::vector<double> bentLineRules() {
    std::vector<double> rules{6, 16, 25, 33};
    for (int n = 0; n <= 11; ++n) rules.push_back(38 + n * dimensionPitch);
    return rules;
}

StyledSheet::StyledSheet(Canvas& canvas, const PlannedBarlist& list, int bodyTop, int lineLimit, double shift)
    : canvas_(canvas), list_(list), bodyTop_(bodyTop), lineLimit_(lineLimit), shift_(shift) {
    // A user of the sheet that needs other paper has to set it after this constructor has run.
    canvas_.setPaper({PaperSize::Letter, Orientation::Landscape});
}

void StyledSheet::turnPage() {
    if (pageStarted_ || canvas_.pageNumber() <= canvas_.pageCount()) canvas_.newPage();
    canvas_.font = {};
    canvas_.pen = {};
    pageStarted_ = true;
    lineCount = 0;
}

PageFont StyledSheet::listFont(double size) const {
    const Settings& settings = list_.shop.settings;
    PageFont font;
    if (ownFont) {
        if (!isBlank(ownFont->first)) font.name = trimNulls(ownFont->first);
        font.size = size > 0 ? size : ownFont->second;
    } else {
        if (!isBlank(settings.textPrintFontName)) font.name = trimNulls(settings.textPrintFontName);
        // A size passed in wins over the settings. A shop size of 7 or less is passed over: 7
        // gives 10.5 points, while 8 gives 8.
        font.size = size > 0 ? size : settings.textPrintFontSize > 7 ? settings.textPrintFontSize : largeFontSize;
    }
    font.bold = font.italic = emphasis;
    return font;
}

PlacedText StyledSheet::text(std::string_view text, double x, double y, PrintAlign align, double size) const {
    return placeText(text, listFont(size), {twipsAt(x), y * twipsPerEighth}, align);
}

PlacedText StyledSheet::largeText(std::string_view text, double xInches, double yInches, double size) const {
    PageFont font;
    font.name = "Arial";
    font.bold = true;
    font.size = size;
    return placeText(text, font, {xInches * twipsPerInch, yInches * twipsPerInch}, PrintAlign::Left);
}

void StyledSheet::print(std::vector<PlacedText> texts) {
    std::erase_if(texts, [](const PlacedText& text) { return text.text.empty(); });
    const PageBox area = canvas_.paper().printableArea();
    fitTexts(texts, area.left, area.right);
    printPlacedTexts(canvas_, texts);
}

void StyledSheet::printRow(const std::vector<StyledCell>& cells, double y, double left, double right,
                           std::span<const double> rules) {
    std::vector<PlacedText> texts;
    std::vector<int> eighths;
    for (const StyledCell& cell : cells) {
        // Blank cells are left out of both lists, which must stay in step: eighths[k] belongs to
        // texts[k].
        if (isBlank(cell.text)) continue;
        texts.push_back(text(rTrimNulls(cell.text), cell.x, y + cell.y, cell.align, cell.size));
        eighths.push_back(cell.eighths);
    }
    std::vector<double> ruleTwips;
    for (const double x : rules) ruleTwips.push_back(twipsAt(x));
    // The eighths take the room at the end of the cell, where the text would stand without them; the text and its
    // eighths keep inside the cell together.
    std::vector<double> sizes;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        sizes.push_back(texts[k].font.size);
        if (eighths[k] == 0) continue;
        texts[k].width += eighthsRoom;
        texts[k].left -= eighthsRoom;
    }
    fitTexts(texts, twipsAt(left) + cellMargin, twipsAt(right) - cellMargin, ruleTwips);
    // The room shrinks with the text: if a 10 point text was fitted at 8 points, 80 twips are
    // taken off again, not 100. The text's right end is then the place from which printEighths
    // draws.
    for (std::size_t k = 0; k < texts.size(); ++k) {
        if (eighths[k] > 0) texts[k].width -= eighthsRoom * texts[k].font.size / sizes[k];
    }
    printPlacedTexts(canvas_, texts);
    for (std::size_t k = 0; k < texts.size(); ++k)
        if (eighths[k] > 0) printEighths(texts[k], eighths[k]);
}

/// So many eighths over a slanted stroke, in small figures, in the room that the text left after it.
void StyledSheet::printEighths(const PlacedText& after, int eighths) {
    const KeptStyle kept(canvas_);
    canvas_.font = {.name = "Arial", .size = eighthsSize};
    const double top = after.inkTop();
    const double foot = after.inkBottom();
    const double x = after.right();
    const double figure = eighthsSize * twipsPerPoint;
    canvas_.printAt(x - 10, top - 0.3 * figure, std::to_string(eighths));
    canvas_.printAt(x + 18, foot - 0.9 * figure, "8");
    canvas_.pen = {};
    canvas_.drawLine(x + 2, foot, x + 50, top);
}

void StyledSheet::lineBox(double y, double left, double right, std::span<const double> rules) {
    // The box reaches half an eighth above y and 1.5 below it, 2 in all, so lines that stand 2
    // apart share an edge: 24.5 to 26.5, then 26.5 to 28.5.
    const double top = (y - 0.5) * twipsPerEighth;
    const double bottom = (y + 1.5) * twipsPerEighth;
    canvas_.drawRectangle(twipsAt(left), top, twipsAt(right), bottom);
    for (const double x : rules) canvas_.drawLine(twipsAt(x), top, twipsAt(x), bottom);
}

void StyledSheet::columnBox(double y, double left, double right, double rows) {
    // Rows are eighths here, not lines of a list: y = 2 with 21 rows spans 1.5 to 23.5.
    canvas_.drawRectangle(twipsAt(left), (y - 0.5) * twipsPerEighth, twipsAt(right), (y + rows + 0.5) * twipsPerEighth);
}

} // namespace torvik
