/*
 * Builds a list of size names for each SizeMode and finds a name in it by code. Names from the
 * file serve all modes alike; without them, each mode gets its own selection from the materials.
 */
#include "core/tables/size_name_table.h"

#include <algorithm>

namespace torvik {
namespace {

/// In the order of SizeMode.
constexpr std::array<std::string_view, 3> modeLetters{"I", "S", "H"};

std::vector<SizeName> meshAndAccessories(std::span<const MaterialRecord> materials, std::string_view modeLetter) {
    std::vector<SizeName> names;
    for (const MaterialRecord& material : materials) {
        // A material without a mode letter belongs to all modes. The letter is compared exactly,
        // so its case counts.
        const bool inMode = material.ish.blank() || material.ish.raw() == modeLetter;
        if (inMode && sameAsAny(material.category, {"M", "A"}) && !sameAsAny(material.mat6, {"", "ACC"}))
            names.push_back({material.mat6.trimmed(), material.mat12.trimmed()});
    }
    return names;
}

} // namespace

SizeNameTable::SizeNameTable(const std::vector<SizeName>& fromFile, std::span<const MaterialRecord> materials,
                             bool fileIsNamed)
    : fileIsNamed_(fileIsNamed) {
    for (std::size_t mode = 0; mode < byMode_.size(); ++mode)
        byMode_[mode] = fromFile.empty() ? meshAndAccessories(materials, modeLetters[mode]) : fromFile;
}

const SizeName* SizeNameTable::find(std::string_view code, SizeMode mode) const {
    if (!fileIsNamed_) return nullptr;
    const std::vector<SizeName>& names = entries(mode);
    const auto found = std::ranges::find_if(names, [&](const SizeName& name) { return sameText(name.code, code); });
    // The pointer leads into byMode_, so it must not outlive the table or an assignment to it.
    return found == names.end() ? nullptr : &*found;
}

} // namespace torvik
