#pragma once

#include "core/lengths/units.h"

#include <array>
#include <cstdint>
#include <string>

namespace torvik {

struct BarlineRecord;
struct Shop;

/// The exchange file's eleven dimension fields, in its own order.
enum class AsaField : std::uint8_t { A, B, C, D, E, F, G, H, J, K, O };
inline constexpr int asaFieldCount = 11;

struct AsaShape {
    std::string programType; ///< The line's own bend type, trimmed and upper-cased.
    std::string asaType;
    std::array<std::int32_t, asaFieldCount> fields{};

    std::int32_t& operator[](AsaField field) { return fields[static_cast<std::size_t>(field)]; }
    std::int32_t operator[](AsaField field) const { return fields[static_cast<std::size_t>(field)]; }
};

struct T3Choices {
    bool keepT3Types = false; ///< The file name asked for the program's own T3 variants.
    bool translateT3A = false;
};

/// The exchange file's type and fields of a bent line. A type-37 line becomes a type-9 line in `line` itself, with the
/// O that the arc gives it.
AsaShape asaTranslateBendType(BarlineRecord& line, T3Choices choices, Units units, const Shop& shop);

} // namespace torvik
