#pragma once

#include "core/text/text.h"

#include <array>

namespace torvik {

/// A text field of a record: N bytes, NULs until first assigned, then padded with blanks or cut.
/// It converts to all N bytes, so compare it with sameText() or through trimmed().
template <std::size_t N>
class FixedText {
public:
    static constexpr std::size_t width = N;

    constexpr FixedText() = default;
    constexpr explicit FixedText(std::string_view text) { *this = text; }

    constexpr FixedText& operator=(std::string_view text) {
        for (std::size_t i = 0; i < N; ++i) bytes_[i] = i < text.size() ? text[i] : ' ';
        return *this;
    }

    constexpr std::string_view raw() const { return {bytes_.data(), N}; }
    constexpr operator std::string_view() const { return raw(); }
    std::string trimmed() const { return trimNulls(raw()); }
    bool blank() const { return isBlank(raw()); }

    /// Byte for byte: a field of NULs differs from one of blanks.
    bool operator==(const FixedText&) const = default;

private:
    std::array<char, N> bytes_{};
};

} // namespace torvik
