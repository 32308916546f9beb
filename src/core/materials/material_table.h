#pragma once

#include "core/lengths/units.h"
#include "core/records/material_record.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace torvik {

/// The lines of the materials file, indexed by short name. To change a line, make a new table.
class MaterialTable {
public:
    MaterialTable();
    explicit MaterialTable(std::vector<MaterialRecord> lines);

    /// The same for a table and its copies, and another for each table made: what was worked out from a table with
    /// the same making holds for this one. Kept, a making is never another table's.
    using Making = std::shared_ptr<const void>;
    const Making& making() const { return making_; }

    /// All of them, the unused ones too. Line n is element n - 1.
    const std::vector<MaterialRecord>& lines() const { return lines_; }

    /// One past the last line that has a short name, so possibly beyond the table; 0 when none has.
    int count() const { return count_; }

    /// The numbers, in ascending order, of the lines with this short name. Case counts.
    std::span<const int> linesNamed(std::string_view shortName) const;

    /// The first of those lines that serves the size mode, or the first of them without one; 0 when none does.
    /// Only rebar belongs to a size mode: "10" is one bar in an imperial job and another in a metric one.
    int firstNamed(std::string_view shortName, std::optional<SizeMode> mode) const;

private:
    static constexpr std::size_t anyMode = 3;

    /// Each list is asked for many times a line, so what it finds in each size mode is worked out once.
    struct Named {
        std::vector<int> lines;
        std::array<int, anyMode + 1> first{}; ///< By size mode, and then without one.
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    const Named* named(std::string_view shortName) const;

    std::vector<MaterialRecord> lines_;
    std::unordered_map<std::string, Named, NameHash, std::equal_to<>> byShortName_;
    int count_ = 0;
    Making making_ = std::make_shared<const char>();
};

} // namespace torvik
