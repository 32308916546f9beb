#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace torvik {

/// One bit of 64 for a code, so that a list can tell at once most of the codes that it does not hold.
constexpr std::uint64_t codeBit(std::string_view code) {
    std::uint32_t hash = 0;
    for (const char c : code) hash = hash * 31 + static_cast<unsigned char>(c);
    return std::uint64_t{1} << (hash % 64);
}

/// Blank-separated codes ("T43 T45"). The lists that the program spells out carry the bits of their codes
/// (`codeBit`), worked out as it is built; a list made of text read at run time holds every bit, and is searched.
class CodeList {
public:
    constexpr CodeList() = default;

    /// A list spelled out in the code has its bits worked out while the program is built.
    template <std::size_t size>
    consteval CodeList(const char (&codes)[size]) // NOLINT(google-explicit-constructor)
        : CodeList(std::string_view(codes, size - 1)) {}

    constexpr CodeList(std::string_view codes) // NOLINT(google-explicit-constructor)
        : codes_(codes), bits_(std::is_constant_evaluated() ? bitsOf(codes) : ~std::uint64_t{0}) {}

    template <std::convertible_to<std::string_view> Text>
    requires(!std::is_array_v<Text>) constexpr CodeList(const Text& codes) // NOLINT(google-explicit-constructor)
        : CodeList(std::string_view(codes)) {}

    constexpr std::string_view text() const { return codes_; }
    constexpr operator std::string_view() const { return codes_; } // NOLINT(google-explicit-constructor)

    /// False only where none of the codes has the bit.
    constexpr bool mayHold(std::uint64_t bit) const { return (bits_ & bit) != 0; }

private:
    static constexpr std::uint64_t bitsOf(std::string_view codes) {
        std::uint64_t bits = 0;
        for (std::size_t start = 0; start < codes.size();) {
            const std::size_t end = std::min(codes.find(' ', start), codes.size());
            if (end > start) bits |= codeBit(codes.substr(start, end - start));
            start = end + 1;
        }
        return bits;
    }

    std::string_view codes_{};
    std::uint64_t bits_ = 0;
};

/// A bend-type code such as "17", "T1" or "9FX": trimmed of blanks and NULs, in the case it was typed in.
/// A blank code is a straight bar.
class BendCode {
public:
    BendCode() = default;

    /// From any text, so that a line's `typ` can be passed wherever a code is asked for.
    template <std::convertible_to<std::string_view> Text>
    BendCode(const Text& typ) { // NOLINT(google-explicit-constructor)
        assign(typ);
    }

    const std::string& text() const { return text_; }
    bool blank() const { return text_.empty(); }
    BendCode upper() const;

    /// The number that the code starts with: 36 for "36B", 0 for "S1".
    int number() const;

    /// The number after the code's first character when that is `series`: 9 for "S9A" and 'S'. Otherwise 0.
    int numberInSeries(char series) const;

    /// Whether the code is one of the blank-separated `codes` ("T43 T45"), exactly as written.
    bool is(const CodeList& codes) const;

    /// As `is`, whatever case the code was typed in; `codes` are upper case.
    bool isAnyCase(const CodeList& codes) const;

    /// Whether `number()` is one of the blank-separated `numbers` ("3 4 22").
    bool numberIs(const CodeList& numbers) const;

    bool operator==(const BendCode&) const = default;

private:
    void assign(std::string_view typ);

    std::string text_;
    std::uint64_t bit_ = codeBit("");
};

/// The first row of a table whose `codes` name `code`, or null.
template <class Table>
auto findRow(const Table& table, const BendCode& code) -> decltype(&*std::begin(table)) {
    for (const auto& row : table) {
        if (code.is(row.codes)) return &row;
    }
    return nullptr;
}

/// Threads, terminators, couplers and other end treatments. Compared exactly.
bool isSpecialTypeCode(const BendCode& code);

/// What a bend picture prints for an end treatment ("THREADED"); empty for most codes.
std::string_view specialTypeLabel(const BendCode& code);

/// 3A, 3B, 3C, 3F, 15 and 3D: truss bars that repeat at the pitch J.
bool isThreeSeriesType(const BendCode& code);

/// S4A, S4B and S4C: cranked stirrups that repeat at the pitch J.
bool isS4abcType(const BendCode& code);

/// 37A, 37B and 37C: arcs with hooks.
bool is37abcType(const BendCode& code);

/// 37 and 9A: two names of the arc of half a circle or more.
bool isArc37Type(const BendCode& code);

/// SP, SPS and T99: round spirals, whose D counts turns.
bool isRoundSpiralType(const BendCode& code);

/// Types with a sloped leg that may be entered as an angle ("30<").
bool bendTypeGroupOne(const BendCode& code);

/// Further types that take an angle, and for which "=" stands for 45 degrees.
bool bendTypeGroupTwo(const BendCode& code);

/// Whether the program itself knows the code; `isKnownBendType` adds the fabricator's own types.
bool isBuiltInBendType(const BendCode& code);

} // namespace torvik
