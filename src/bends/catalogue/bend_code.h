#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace torvik {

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
    bool is(std::string_view codes) const;

    /// As `is`, whatever case the code was typed in; `codes` are upper case.
    bool isAnyCase(std::string_view codes) const { return upper().is(codes); }

    /// Whether `number()` is one of the blank-separated `numbers` ("3 4 22").
    bool numberIs(std::string_view numbers) const;

    bool operator==(const BendCode&) const = default;

private:
    void assign(std::string_view typ);

    std::string text_;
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
