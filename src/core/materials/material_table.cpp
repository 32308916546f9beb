/*
 * Indexes material lines by short name once, while the table is built, so that later questions
 * need a single hash search. Lines are numbered from 1, which leaves 0 free to mean "none". The
 * constructor also works out the first line that serves each size mode, and firstNamed() picks
 * from those stored answers.
 */
#include "core/materials/material_table.h"

#include "core/lengths/conversion.h"
#include "core/materials/material_lookup.h"

#include <algorithm>
#include <utility>

namespace torvik {
namespace {

bool servesSizeMode(const MaterialRecord& material, SizeMode mode) {
    return materialCategoryClass(material) != MaterialClass::Rebar || material.ish.blank() ||
           sizeModeOfLetter(material.ish) == mode;
}

} // namespace

MaterialTable::MaterialTable() = default;

MaterialTable::MaterialTable(std::vector<MaterialRecord> lines) : lines_(std::move(lines)) {
    int number = 0;
    for (const MaterialRecord& material : lines_) {
        ++number;
        // A line without a short name still uses up its number, so that line n stays element n -
        // 1.
        if (material.mat6.blank()) continue;
        byShortName_[material.mat6.trimmed()].lines.push_back(number);
        count_ = number + 1;
    }
    for (auto& [name, lines] : byShortName_) {
        for (const SizeMode mode : {SizeMode::Imperial, SizeMode::SoftMetric, SizeMode::HardMetric}) {
            const auto serving = std::ranges::find_if(lines.lines, [&](int line) {
                return servesSizeMode(lines_[static_cast<std::size_t>(line - 1)], mode);
            });
            lines.first[static_cast<std::size_t>(mode)] = serving == lines.lines.end() ? 0 : *serving;
        }
        // A name's entry is made together with its first line number, so the list is not empty
        // here.
        lines.first[anyMode] = lines.lines.front();
    }
}

const MaterialTable::Named* MaterialTable::named(std::string_view shortName) const {
    // The keys were trimmed when stored, so the name asked for must be trimmed too.
    const auto found = byShortName_.find(trimmedView(shortName));
    return found == byShortName_.end() ? nullptr : &found->second;
}

std::span<const int> MaterialTable::linesNamed(std::string_view shortName) const {
    const Named* lines = named(shortName);
    if (!lines) return {};
    return lines->lines;
}

int MaterialTable::firstNamed(std::string_view shortName, std::optional<SizeMode> mode) const {
    const Named* lines = named(shortName);
    if (!lines) return 0;
    return lines->first[mode ? static_cast<std::size_t>(*mode) : anyMode];
}

} // namespace torvik
