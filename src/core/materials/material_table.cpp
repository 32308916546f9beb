#include "core/materials/material_table.h"

#include <atomic>
#include <utility>

namespace torvik {
namespace {

std::uint64_t nextMaking() {
    static std::atomic<std::uint64_t> made{0};
    return ++made;
}

} // namespace

MaterialTable::MaterialTable() : making_(nextMaking()) {}

MaterialTable::MaterialTable(std::vector<MaterialRecord> lines) : lines_(std::move(lines)), making_(nextMaking()) {
    int number = 0;
    for (const MaterialRecord& material : lines_) {
        ++number;
        if (material.mat6.blank()) continue;
        byShortName_[material.mat6.trimmed()].push_back(number);
        count_ = number + 1;
    }
}

std::span<const int> MaterialTable::linesNamed(std::string_view shortName) const {
    const auto found = byShortName_.find(trimmedView(shortName));
    if (found == byShortName_.end()) return {};
    return found->second;
}

} // namespace torvik
