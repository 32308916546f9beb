#pragma once

#include "core/numbers/rounding.h"
#include "core/text/fixed_text.h"
#include "core/text/text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

/// A field trimmed and in capitals, the form in which it is compared, kept beside it rather than allocated.
template <std::size_t N>
class ComparedText {
public:
    explicit ComparedText(const FixedText<N>& field) {
        const std::string_view trimmed = trimmedView(field.raw());
        size_ =
            std::ranges::transform(trimmed, bytes_.begin(), [](char c) { return upperCase(c); }).out - bytes_.begin();
    }

    operator std::string_view() const { return {bytes_.data(), size_}; }

private:
    std::array<char, N> bytes_;
    std::size_t size_;
};

/// Numbers each different text, from 0 in the order first met. The texts lie end to end and are found through a
/// table of their hashes, so that a long list costs no allocation for each line.
class TextNumbers {
public:
    static constexpr int none = -1;

    /// Numbers a text that is new.
    int numberOf(std::string_view text) {
        const std::size_t hash = std::hash<std::string_view>{}(text);
        int& slot = slots_[slotOf(text, hash)];
        if (slot != none) return slot;
        slot = count();
        entries_.push_back({texts_.size(), text.size(), hash});
        texts_ += text;
        if (entries_.size() * 2 > slots_.size()) growTable();
        return count() - 1;
    }

    int find(std::string_view text) const { return slots_[slotOf(text, std::hash<std::string_view>{}(text))]; }

    int count() const { return countOf(entries_); }

private:
    struct Entry {
        std::size_t textAt;
        std::size_t textSize;
        std::size_t hash;
    };

    /// Where the text stands, or the empty slot where it would.
    std::size_t slotOf(std::string_view text, std::size_t hash) const {
        for (std::size_t at = hash;; ++at) {
            const std::size_t slot = at & (slots_.size() - 1);
            const int number = slots_[slot];
            if (number == none) return slot;
            const Entry& entry = entries_[number];
            if (entry.hash == hash && std::string_view(texts_).substr(entry.textAt, entry.textSize) == text)
                return slot;
        }
    }

    /// Keeps at least half the table free, so that every search soon meets an empty slot.
    void growTable() {
        slots_.assign(slots_.size() * 2, none);
        for (int number = 0; number < count(); ++number) {
            std::size_t at = entries_[number].hash;
            while (slots_[at & (slots_.size() - 1)] != none) ++at;
            slots_[at & (slots_.size() - 1)] = number;
        }
    }

    std::vector<int> slots_ = std::vector<int>(16, none); ///< numbers by the hash of their text
    std::vector<Entry> entries_;
    std::string texts_;
};

} // namespace torvik
