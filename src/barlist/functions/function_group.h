#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/records/barline_record.h"

namespace torvik {

class BarList;
class Prompter;
struct ReleaseRecord;
struct Shop;

/// A function line and the lines generated from it, which follow it and share its group number.
struct FunctionGroup {
    LineNo first = 0;
    LineNo last = 0;

    bool operator==(const FunctionGroup&) const = default;
};

/// Whether `list` can take `added` lines more.
bool hasRoomForMoreLines(const BarList& list, std::int64_t added);

/// Tells, with the error sound, why function `code` makes no lines, such as noRoomForMoreLines.
void refuseFunctionLines(std::string_view code, std::string_view refusal, Prompter& prompter);
inline constexpr std::string_view noRoomForMoreLines = "The bar list has no room for so many more lines.";

/// The group that a line belongs to, if any.
std::optional<FunctionGroup> functionGroupPtrsIdentify(std::span<const BarlineRecord> lines, LineNo line);

/// Puts `answered` in the place of the function line at `line` and replaces the lines generated from it, keeping their
/// marks where the bars are the same. The line gets a call number if it has none.
/// Nothing, after a message and with the list as it was, when the inputs are refused or the list would overflow.
std::optional<FunctionGroup> functionLineRegenerate(BarList& list, LineNo line, const BarlineRecord& answered,
                                                    const ReleaseRecord& release, Units units, const Shop& shop,
                                                    Prompter& prompter);

} // namespace torvik
