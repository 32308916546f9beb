/*
 * Works out how much drawing a sheet holds at a plot scale, and turns a scale factor into a
 * fraction of an inch to the foot and back. The boxes stay as typed text, which is read as numbers
 * only when a result is wanted. The same texts and choices are saved to a plain file, one to a
 * line, and loaded from it by position, so the order of Box and FlagLine is the file's format.
 */
#include "barlist/calculators/plot_scale.h"

#include "core/files/text_file.h"
#include "core/lengths/conversion.h"
#include "core/lengths/length_text.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace torvik {
namespace {

using Box = ScaleCalcSettings::Box;

// clang-format off
constexpr PlotPaper papers[] = {
    {},
    {"ARCH A  (9x12) ______ [229x305 mm]", "9",    "12"},
    {"ARCH B  (12x18) _____ [305x457 mm]", "12",   "18"},
    {"ARCH C  (18x24) _____ [457x610 mm]", "18",   "24"},
    {"ARCH D  (24x36) _____ [610x914 mm]", "24",   "36"},
    {"ARCH E  (36x48) _____ [914x1219mm]", "36",   "48"},
    {"ARCH E1 (30x42) _____ [762x1067mm]", "30",   "42"},
    {"ARCH E2 (26x38) _____ [660x965 mm]", "26",   "38"},
    {"ARCH E3 (27x39) _____ [686x991 mm]", "27",   "39"},
    {},
    {"LETTER  (8.5x11) ____ [216x279 mm]", "8.5",  "11"},
    {"LEGAL   (8.5x14) ____ [216x356 mm]", "8.5",  "14"},
    {"TABLOID (11x17) _____ [279x432 mm]", "11",   "17"},
    {},
    {"ISO A0  (33.1x46.8) _ [841x1189mm]", "33.1", "46.8"},
    {"ISO A1  (23.4x33.1) _ [594x841 mm]", "23.4", "33.1"},
    {"ISO A2  (16.5x23.4)  [420x594 mm]",  "16.5", "23.4"},
    {"ISO A3  (11.7x16.5) _ [297x420 mm]", "11.7", "16.5"},
    {"ISO A4  (8.3x11.7) __ [210x297 mm]", "8.3",  "11.7"},
};
// clang-format on

/// The file's lines after the boxes, each "T" or "F".
enum FlagLine { Portrait = Box::BoxCount, Landscape, IgnoreMargins, TitleAtSide, TitleAtTop, LineCount };

// The name is joined straight to the folder, with no separator put between.
std::string settingsPath(const Shop& shop) {
    return shop.settings.systemFolder + "parmscalecalc.TXT";
}

std::string feetAndInches(double inches, const Shop& shop) {
    // An estimate's form has room for thousands of feet, where the grid's drops digits.
    constexpr Units roomy = imperialUnits.with(ProgramMode::Estimating);
    // Rounded to whole quarters of an inch first, so 10.3 inches is shown as 10 1/4.
    return lenTextWithMarks(lenText(roundHalfEven(inches * quartersPerInch), roomy, shop), shop);
}

} // namespace

std::optional<ScaleCalcSettings> loadScaleCalcSettings(const Shop& shop, const Disk& disk) {
    // The padding lets a short file be read by the fixed positions below.
    const std::vector<std::string> lines = readLinesPadded(settingsPath(shop), LineCount, disk);
    // Either of the two is enough for the settings to count as saved.
    if (isBlank(lines[Box::PaperWidth]) && isBlank(lines[Box::Factor])) return std::nullopt;
    // Only one line of each pair of opposites is read, and whatever is not exactly "T" counts as
    // false. A file without its flag lines therefore loads as portrait, not with the defaults of a
    // new ScaleCalcSettings.
    ScaleCalcSettings settings{{}, lines[Landscape] == "T", lines[IgnoreMargins] == "T", lines[TitleAtSide] == "T"};
    std::copy_n(lines.begin(), Box::BoxCount, settings.boxes.begin());
    return settings;
}

void saveScaleCalcSettings(const ScaleCalcSettings& settings, const Shop& shop, Disk& disk) {
    std::vector<std::string> lines(settings.boxes.begin(), settings.boxes.end());
    // These must stand in the order of FlagLine: portrait, landscape, margins, title at side,
    // title at top. The first two, like the last two, are written as opposites.
    for (const bool flag : {!settings.landscape, settings.landscape, settings.ignoreMargins, settings.titleBlockAtSide,
                            !settings.titleBlockAtSide})
        lines.emplace_back(flag ? "T" : "F");
    writeLines(settingsPath(shop), lines, disk);
}

std::optional<std::string> fullScaleDrawingDimensions(const ScaleCalcSettings& settings, const Shop& shop) {
    const auto number = [&settings](Box box) { return leadingNumber(settings.boxes[box]); };
    const double scale = number(Box::Factor);
    // The paper's width is its shorter side in the list of sheets, so landscape lays the length
    // across.
    const double sheetWidth = number(settings.landscape ? Box::PaperLength : Box::PaperWidth);
    const double sheetHeight = number(settings.landscape ? Box::PaperWidth : Box::PaperLength);
    if (std::min({scale, sheetWidth, sheetHeight}) <= 0) return std::nullopt;

    double width = sheetWidth;
    double height = sheetHeight;
    // Margins come off both edges, the title block off one direction only. A 24x36 sheet in
    // landscape with margins of 0.5 and a title block of 3 at the side leaves 32 by 23 inches,
    // which at 96 is 256 by 184 feet.
    if (!settings.ignoreMargins) {
        width -= 2 * number(Box::MarginSides);
        height -= 2 * number(Box::MarginTop);
        (settings.titleBlockAtSide ? width : height) -= number(Box::TitleBlock);
    }
    return fmt::format("{} Horizontal x {} Vertical  ({} x {} mm){}", feetAndInches(scale * width, shop),
                       feetAndInches(scale * height, shop), roundHalfUp(scale * sheetWidth * mmPerInch),
                       roundHalfUp(scale * sheetHeight * mmPerInch),
                       settings.ignoreMargins ? "   Margins Ignored" : "");
}

std::optional<std::string> nominalScaleOfFactor(std::string_view factor) {
    const double scale = leadingNumber(factor);
    if (scale < 12) return "";
    if (scale == 12) return "1\"";
    // The smallest denominator that gives a whole numerator wins, so the fraction is already in
    // lowest terms. For 64 the numerators are 0.375, 0.75, 1.5 and then 3 at 16, which gives
    // 3/16". For 100 none up to 32 is whole, and the result is nothing.
    for (int denominator = 2; denominator <= 32; denominator *= 2) {
        const double numerator = 12 * denominator / scale;
        if (numerator == std::floor(numerator)) return fmt::format("{}/{}\"", floorToInt(numerator), denominator);
    }
    return std::nullopt;
}

std::optional<std::string> scaleFactorOfNominal(std::string_view nominal) {
    const std::size_t stroke = nominal.find('/');
    // Only a text with a stroke is read as a fraction.
    if (stroke == std::string_view::npos) return std::nullopt;
    const double numerator = leadingNumber(nominal.substr(0, stroke));
    const double denominator = leadingNumber(nominal.substr(stroke + 1));
    if (numerator <= 0 || denominator <= 0) return std::nullopt;
    // The reverse of the search above: 3/16 gives 12 * 16 / 3 = 64.
    return numberText(12 * denominator / numerator);
}

std::span<const PlotPaper> plotPapers() {
    // The span points into the constant table, so it stays valid for the whole run.
    return papers;
}

} // namespace torvik
