/*
 * Translates coating codes into coatings, printed names and mark letters by way of three constant
 * tables. The tables are searched from the top and the first fit wins, so the order of rows is
 * part of the logic. Coating lookups compare the first two characters as a whole, whereas names
 * and letters go by how a code starts. The same code can thus be treated differently: "EW" is a
 * coating of its own but is named as epoxy.
 */
#include "core/materials/coatings.h"

#include "core/materials/print_texts.h"
#include "core/records/barline_record.h"
#include "core/records/release_record.h"
#include "core/shop.h"
#include "core/sizes/size_text.h"

#include <algorithm>

namespace torvik {
namespace {

// Serves both directions, so codes and coatings may each occur more than once. "BL" reads as
// Black, whose row comes first, while BlackByCode is found by its value and gives "BL".
struct CoatingCode {
    std::string_view code;
    Coating coating;
};

// The first code of each coating is the one that is printed for it.
// clang-format off
constexpr CoatingCode coatingCodes[] = {
    {"", Coating::Black}, {"B", Coating::Black}, {"BL", Coating::Black},
    {"BL", Coating::BlackByCode},
    {"EP", Coating::Epoxy}, {"E", Coating::Epoxy}, {"7", Coating::Epoxy}, {"1", Coating::Epoxy}, {"10", Coating::Epoxy},
    {"GA", Coating::Galvanized}, {"G", Coating::Galvanized},
    {"SS", Coating::Stainless},
    {"WE", Coating::Weldable}, {"W", Coating::Weldable},
    {"EW", Coating::EpoxyWeldable},
    {"GW", Coating::GalvanizedWeldable},
    {"MA", Coating::Ma}, {"M", Coating::Ma},
    {"FX", Coating::Fx}, {"F2", Coating::Fx}, {"F4", Coating::Fx},
    {"FR", Coating::Frp},
};
// clang-format on

struct CoatingName {
    // Longer starts must stand above shorter ones that they begin with, as "F4" above "F", or
    // their rows would never be reached. A row bound to a style likewise goes above the general
    // row for the same start.
    std::string_view codeStart;
    std::string_view name;
    int companyStyle = 0; ///< when not 0, the name holds for that style only
};

// The first row that fits holds.
constexpr CoatingName coatingNames[] = {
    {"FR", "FRP"},         {"F4", "MMF4"},
    {"F2", "MMF2"},        {"FX", "MMFX"},
    {"SS", "STAINLESS"},   {"F", "FORM SAVER"},
    {"G", "GALVANIZED"},   {"W", "WELDABLE"},
    {"B", "BLACK"},        {"EP", "GREEN EPOXY", 10},
    {"EP", "EPOXY"},       {"E", "EPOXY", 1},
    {"E", "EPOXY COATED"}, {"P", "PRE-BENT EPOXY"},
    {"7", "7 MIL EPOXY"},  {"1", "10 MIL EPOXY"},
};

struct MarkLetter {
    std::string_view codeStart;
    std::string_view letter;
    std::string_view releaseCode; ///< a release of this code needs no letter
};

constexpr MarkLetter markLetters[] = {
    {"G", "G", "GA"},   {"SS", "S", "SS"},  {"W", "W", "W"},    {"FX", "F", "FX"},
    {"F2", "F2", "F2"}, {"F4", "F4", "F4"}, {"FR", "FR", "FR"},
};

// Gives the letter that sets a line apart from its release, or nothing when none is needed. In an
// epoxy or pre-bent release that would be a letter on every mark, so it is left out unless
// customerStyle101 asks for it.
std::string_view coatingLetter(const BarlineRecord& line, const ReleaseRecord& release, const Shop& shop) {
    const std::string releaseCoating = coatingNameOfCode(release.matCode, shop);
    const bool allEpoxy = isEpoxyCode(release.matCode) || contains(releaseCoating, "PRE-BENT");
    if (allEpoxy && !shop.settings.customerStyle101) return {};

    const std::string code = trimUpper(line.ep);
    // The release's name decides as well, so in a release named as epoxy even a line with a blank
    // code gets "E".
    if (code.starts_with('E') || contains(releaseCoating, "EPOXY")) return "E";
    for (const MarkLetter& row : markLetters) {
        if (code.starts_with(row.codeStart)) return sameText(release.matCode, row.releaseCode) ? "" : row.letter;
    }
    return {};
}

} // namespace

Coating coatingIndexOfCode(std::string_view code) {
    // Whatever follows the second character is ignored, so "GALV" is looked up as "GA".
    const std::string key = trimUpper(safeLeft(trimmedView(code), 2));
    const auto* row = std::ranges::find(coatingCodes, key, &CoatingCode::code);
    return row == std::end(coatingCodes) ? Coating::Unknown : row->coating;
}

Coating coatingIndexOfLine(const BarlineRecord& line) {
    return coatingIndexOfCode(line.ep);
}

bool isCoatingCode(std::string_view code) {
    return coatingIndexOfCode(code) != Coating::Unknown;
}

bool isEpoxyCode(std::string_view code) {
    return sameAsAny(code, {"E", "EP", "1", "10", "7"});
}

Coating coatingIndexWithDefault(const BarlineRecord& line, bool coatingCodeTotals) {
    // A code that is not in the table falls through to the tests below even when totalling by
    // code, so the result is never Unknown.
    if (coatingCodeTotals && isCoatingCode(line.ep)) return coatingIndexOfLine(line);
    const std::string code = trimUpper(line.ep);
    // Tested ahead of the search for epoxy characters, which looks at the whole code: "GW" counts
    // as galvanized and "EW" as epoxy.
    if (code.starts_with('G')) return Coating::Galvanized;
    return code.find_first_of("E17") == std::string::npos ? Coating::Black : Coating::Epoxy;
}

std::string coatingCodeByIndex(Coating coating) {
    const auto* row = std::ranges::find(coatingCodes, coating, &CoatingCode::coating);
    // Unknown has no row and comes out blank, just as black does.
    return fitWidth(row == std::end(coatingCodes) ? "" : row->code, 2);
}

std::string coatingNameOfCode(std::string_view code, const Shop& shop) {
    const std::string key = trimUpper(code);
    for (const CoatingName& row : coatingNames) {
        const bool styleFits = row.companyStyle == 0 || row.companyStyle == shop.settings.companyStyle;
        if (styleFits && key.starts_with(row.codeStart)) return std::string(row.name);
    }
    return std::string(code);
}

std::string addCoatingToText(std::string_view mark, const BarlineRecord& line, const ReleaseRecord& release,
                             const Shop& shop) {
    const std::string_view letter = coatingLetter(line, release, shop);
    // True for an empty letter too, so a mark that needs none is returned unchanged. A mark that
    // already ends in the letter does not get it twice.
    if (trimUpper(mark).ends_with(letter)) return std::string(mark);
    return trimNulls(mark).append(letter);
}

bool allLinesMatchCoatGrade(const ReleaseRecord& release, std::span<const BarlineRecord> lines, Units units,
                            const Shop& shop) {
    // A release that leaves either one blank has nothing to match, so it fails even with no lines;
    // with both given, an empty list passes.
    if (release.matCode.blank() || release.grade.blank()) return false;
    const Coating coating = coatingIndexOfCode(release.matCode);
    return std::ranges::all_of(lines, [&](const BarlineRecord& line) {
        // A blank code on a line follows the release. The grade is read from the size as it would
        // be printed, not from the stored text.
        return (line.ep.blank() || coatingIndexOfLine(line) == coating) &&
               sameText(gradeOfText(sizeGradePrintText(line.szGr, units, shop)), release.grade);
    });
}

} // namespace torvik
