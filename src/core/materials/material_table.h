#pragma once

#include "core/records/material_record.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

/// The lines of the materials file, indexed by short name. To change a line, make a new table.
class MaterialTable {
public:
    MaterialTable();
    explicit MaterialTable(std::vector<MaterialRecord> lines);

    /// The same for a table and its copies, and another for each table made: what was worked out from a table with
    /// the same making holds for this one.
    std::uint64_t making() const { return making_; }

    /// All of them, the unused ones too. Line n is element n - 1.
    const std::vector<MaterialRecord>& lines() const { return lines_; }

    /// One past the last line that has a short name, so possibly beyond the table; 0 when none has.
    int count() const { return count_; }

    /// The numbers, in ascending order, of the lines with this short name. Case counts.
    std::span<const int> linesNamed(std::string_view shortName) const;

private:
    std::vector<MaterialRecord> lines_;
    std::map<std::string, std::vector<int>, std::less<>> byShortName_;
    int count_ = 0;
    std::uint64_t making_;
};

} // namespace torvik
