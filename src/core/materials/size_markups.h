#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace torvik {

class Disk;

/// The percentages that a shop adds to the weight of one bar size.
struct SizeMarkup {
    double plain = 0;
    double epoxy = 0;
};

/// The markups of bar sizes 1 to 20.
class SizeMarkups {
public:
    /// Reads lines of "size,plain" or "size,plain,epoxy"; other lines are passed over.
    explicit SizeMarkups(std::string_view fileText);

    /// No markup for a size that the file does not name.
    SizeMarkup of(int size) const;

private:
    std::array<SizeMarkup, 20> bySize_{};
};

/// The shop's `markuppersize.txt`; nothing when it has none.
std::optional<SizeMarkups> loadMarkupPerSize(Disk& disk, std::string_view miscFolder);

} // namespace torvik
