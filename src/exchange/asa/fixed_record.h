#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace torvik {

/// A record of fixed columns, counted from 1. A value put at a column overwrites as many characters as it has, cut
/// at the record's end; a later value wins over an earlier one where they overlap. A line break in a value would end
/// the record in the file, and is put as a blank.
class FixedRecord {
public:
    explicit FixedRecord(std::size_t width) : text_(width, ' ') {}

    FixedRecord& putAt(std::size_t column, std::string_view value) {
        for (std::size_t i = 0; i < value.size() && column - 1 + i < text_.size(); ++i)
            text_[column - 1 + i] = value[i] == '\r' || value[i] == '\n' ? ' ' : value[i];
        return *this;
    }
    char at(std::size_t column) const { return text_.at(column - 1); }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

/// The last `width` characters of the text, with blanks in front when it is shorter.
std::string rightIn(std::string_view text, std::size_t width);

} // namespace torvik
