#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Text is Windows-1252, the bytes of the data files. Record fields arrive padded with blanks or NULs, and both count
// as absent; a tab is not a blank.
namespace torvik {

/// Drops NULs, then blanks, at each end. The view points into `text`.
std::string_view trimmedView(std::string_view text);
std::string trimNulls(std::string_view text);
std::string lTrimNulls(std::string_view text);
std::string rTrimNulls(std::string_view text);
bool isBlank(std::string_view text);

char upperCase(char c);
std::string upperCase(std::string_view text);
std::string lowerCase(std::string_view text);
/// The form in which codes, marks and names are compared.
std::string trimUpper(std::string_view text);

/// Equal when trimmed and upper-cased.
bool sameText(std::string_view a, std::string_view b);
bool sameAsAny(std::string_view text, std::initializer_list<std::string_view> choices);

constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}
constexpr bool contains(std::string_view text, char c) {
    return text.find(c) != std::string_view::npos;
}

/// The first or last `count` characters, or as many as there are.
std::string safeLeft(std::string_view text, std::int64_t count);
std::string safeRight(std::string_view text, std::int64_t count);
/// Up to `count` characters from `column`, counted from 1 as in the file layouts.
std::string safeMid(std::string_view text, std::int64_t column, std::int64_t count = INT32_MAX);

/// Blanks in front (right-aligned) or behind (left-aligned) up to `width`; a longer text stays whole.
std::string padLeft(std::string_view text, std::int64_t width);
std::string padRight(std::string_view text, std::int64_t width);
/// Exactly `width` characters: padded behind, or cut.
std::string fitWidth(std::string_view text, std::int64_t width);
/// Exactly `width` characters: zeros in front, or the last `width` characters. Keys sort numbers so as text.
std::string zeroPadded(std::string_view text, std::int64_t width);

/// Replaces every `find`. Unless the replacement is longer, what the joining creates is replaced too, so "--" by "-"
/// shrinks any run of dashes to one.
std::string replaceAll(std::string_view text, std::string_view find, std::string_view replacement);

/// The pieces between separators, empty ones included.
std::vector<std::string> split(std::string_view text, char separator);
std::string join(const std::vector<std::string>& pieces, std::string_view separator);

} // namespace torvik
