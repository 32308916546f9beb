#pragma once

#include "core/lengths/units.h"
#include "core/records/material_record.h"

#include <span>
#include <vector>

namespace torvik {

struct SizeName {
    std::string code;
    std::string description;

    bool operator==(const SizeName&) const = default;
};

/// Further names for sizes and accessories: those of the shop's own file, or else its mesh and accessory materials.
class SizeNameTable {
public:
    SizeNameTable() = default;
    /// `fileIsNamed` says that the preferences name a file, whether or not it gave any names.
    SizeNameTable(const std::vector<SizeName>& fromFile, std::span<const MaterialRecord> materials, bool fileIsNamed);

    /// What the pick lists show.
    const std::vector<SizeName>& entries(SizeMode mode) const { return byMode_.at(static_cast<std::size_t>(mode)); }

    /// The first entry with this code, case aside. Null when there is none, and always in a shop that names no file.
    const SizeName* find(std::string_view code, SizeMode mode) const;

private:
    std::array<std::vector<SizeName>, 3> byMode_;
    bool fileIsNamed_ = false;
};

} // namespace torvik
