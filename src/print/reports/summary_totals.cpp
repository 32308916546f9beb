#include "print/reports/summary_totals.h"

#include "barlist/totals/totals.h"
#include "core/files/data_paths.h"
#include "core/files/data_store.h"
#include "core/files/file_names.h"
#include "core/files/release_names.h"
#include "core/lengths/conversion.h"
#include "core/lines/function_codes.h"
#include "core/lines/line_kinds.h"
#include "core/materials/material_lookup.h"
#include "core/shop.h"
#include "core/text/text.h"

namespace torvik {
namespace {

ProgramMode modeOf(ListKind kind) {
    return kind == ListKind::Detailing ? ProgramMode::Detailing : ProgramMode::Barlisting;
}

struct GradeRule {
    std::string_view grade;
    std::string_view held; ///< A size/grade that holds this already keeps its material.
    std::string_view suffix;
};

constexpr GradeRule gradeRules[] = {{"75", "75", "G75"}, {"80", "80", "G80"}, {"100", "100", "G100"}};

/// The material of the release's grade, when the line does not name one and the table has it.
void applyReleaseGrade(BarlineRecord& line, std::string_view grade, Units units, const Shop& shop) {
    const std::string text(line.szGr.raw());
    std::string candidate;
    for (const GradeRule& rule : gradeRules)
        if (sameText(grade, rule.grade)) {
            if (!contains(text, rule.held)) candidate = line.szGr.trimmed() + std::string(rule.suffix);
            break;
        }
    if (sameText(grade, "40") && !contains(text, "40") && !contains(text, 'G')) candidate = line.szGr.trimmed() + "G";
    if (!candidate.empty() && materialIndex(candidate, units, shop) != 0) line.szGr = candidate;
}

} // namespace

std::string releaseListPath(std::string_view releaseName, ListKind kind, const Settings& settings) {
    const std::string name = trimNulls(releaseName);
    if (!isPlainName(name)) return {};
    return barListFilePath(name + (kind == ListKind::Detailing ? ".DET" : ".DAT"), settings, modeOf(kind));
}

int releaseSign(std::string_view path, const Settings& settings) {
    return isRsRelease(releaseNameFromDatPath(path), settings) ? -1 : 1;
}

void keepElementLines(std::vector<BarlineRecord>& lines) {
    for (BarlineRecord& line : lines)
        if (lineHasFcnCode(line) || lineIsNote(line)) line = {};
}

std::optional<std::vector<BarlineRecord>> loadListLines(std::string_view path, DataStore& store) {
    if (path.empty()) return std::nullopt;
    std::optional<StoredBarList> list = store.loadBarList(path);
    if (!list) return std::nullopt;
    return std::move(list->lines);
}

std::string releaseCoatingCode(const ReleaseRecord& release) {
    const std::string code = trimUpper(release.matCode);
    return code.empty() ? "B" : code;
}

BarlistTotals totalSummaryLines(std::vector<BarlineRecord> lines, const ReleaseRecord& release, const JobRecord& job,
                                const SummaryRules& rules, int sign, const Shop& shop) {
    const Units units = unitsFromHeader(job, rules.estimateRules ? ProgramMode::Estimating : ProgramMode::Detailing);
    const std::string coating = releaseCoatingCode(release);
    const std::string grade = trimUpper(release.grade);
    for (BarlineRecord& line : lines) {
        if (line.ep.blank()) line.ep = coating;
        if ((rules.shipped == 'S' && !lineIsFabT(line)) || (rules.shipped == 'U' && lineIsFabT(line)) ||
            (rules.rebarOnly && !lineIsRebar(line, shop))) {
            line = {};
            continue;
        }
        if (rules.gradeFromRelease && lineIsRebar(line, shop) && !grade.empty() && grade != "60")
            applyReleaseGrade(line, grade, units, shop);
    }
    BarlistTotals totals = totalBarList(lines, units, shop,
                                        {.countLabour = rules.countLabour,
                                         .estimateStyleTotals = !rules.estimateRules,
                                         .allCoatingColumns = true,
                                         .stockBundles = rules.bundles,
                                         .bundlesAlwaysStock = rules.bundles != nullptr,
                                         .release = &release});
    if (units.metric()) totals.scaleWeights(poundsPerKilogram);
    if (sign < 0) totals.negate();
    return totals;
}

} // namespace torvik
