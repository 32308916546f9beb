#pragma once

#include "core/lengths/units.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

namespace torvik {

/// A bend dimension. The value is its slot in a bar line, from 1.
enum class Dim : std::uint8_t { A = 1, B, C, D, E, F, G, J, O, H, K, R };

inline constexpr std::string_view dimLetterOrder = "ABCDEFGJOHKR";
inline constexpr std::array allDims{Dim::A, Dim::B, Dim::C, Dim::D, Dim::E, Dim::F,
                                    Dim::G, Dim::J, Dim::O, Dim::H, Dim::K, Dim::R};

constexpr int slotOf(Dim dim) {
    return static_cast<int>(dim);
}

constexpr char letterOf(Dim dim) {
    return dimLetterOrder[slotOf(dim) - 1];
}

constexpr std::optional<Dim> dimInSlot(int slot) {
    if (slot < slotOf(Dim::A) || slot > slotOf(Dim::R)) return std::nullopt;
    return static_cast<Dim>(slot);
}

/// The dimension that a capital letter names.
constexpr std::optional<Dim> dimOfLetter(char letter) {
    const std::size_t at = dimLetterOrder.find(letter);
    if (at == std::string_view::npos) return std::nullopt;
    return allDims[at];
}

/// The twelve dimensions of a bent bar; 0 is a dimension that is not given.
struct Dimensions {
    std::array<Length, 13> slots{}; ///< Slot 0 is in the file and is never used.

    constexpr Dimensions() = default;
    constexpr Dimensions(std::initializer_list<std::pair<Dim, Length>> given) {
        for (const auto& [dim, length] : given) (*this)[dim] = length;
    }

    constexpr Length& operator[](Dim dim) { return slots[slotOf(dim)]; }
    constexpr Length operator[](Dim dim) const { return slots[slotOf(dim)]; }
    bool operator==(const Dimensions&) const = default;
};

} // namespace torvik
