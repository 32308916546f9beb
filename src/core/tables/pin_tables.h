#pragma once

#include <array>

namespace torvik {

class Disk;
struct Shop;

/// The pins that the shop bends around, by pin class (1 to 3) and bar size (1 to 18). 0 is no entry.
struct PinTables {
    static constexpr int classCount = 3;
    static constexpr int sizeCount = 18;

    template <class Value>
    using Table = std::array<std::array<Value, sizeCount>, classCount>;

    Table<int> pinSizes{}; ///< From index 0, as are the next.
    Table<float> pinSizes90{};

    /// The pin's diameter in quarter-inches; in millimetres with the cutting option.
    int pinSize(int pinClass, int size) const;

    /// What one 90-degree bend deducts, in inches; in millimetres with the cutting option.
    float deduction90(int pinClass, int size) const;
};

/// Reads PINSIZES.TXT and PINSIZ90.TXT. A missing file leaves its table empty. The cutting option, which must have
/// been read before, decides which sizes the files list.
PinTables loadPinTables(const Shop& shop, const Disk& disk);

} // namespace torvik
