#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace torvik {

/// What places a line in an ordering: figures that are compared in turn, the smaller first.
struct SortKey {
    std::array<std::int64_t, 6> figures{};
    /// What becomes of two lines whose figures are equal whenever they are compared.
    bool tiesExchange = false;
};

/// The positions (from 0) of the keys, in the order in which a Shell sort with halving gaps leaves them.
///
/// Which of several equal lines comes first shows on printouts and decides whose note and labels survive a merge,
/// so the order of ties is that sort's exactly. Its running time is not: many equal keys would make it quadratic.
std::vector<std::uint32_t> shellOrder(std::span<const SortKey> keys);

} // namespace torvik
