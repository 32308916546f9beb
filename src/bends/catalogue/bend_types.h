#pragma once

#include "bends/catalogue/bend_code.h"
#include "core/records/dimensions.h"

#include <string>
#include <string_view>

namespace torvik {

struct CustomBendTypeRecord;
struct Shop;

/// The fabricator's own type of that code, in any case; null when there is none.
/// A custom type takes the place of a built-in one of the same code in every table.
const CustomBendTypeRecord* findCustomType(const BendCode& code, const Shop& shop);

/// Whether the code is a custom or a built-in type.
bool isKnownBendType(const BendCode& code, const Shop& shop);

/// The code that this shop gives an arc of half a circle or more: "37" or "9A".
std::string_view arcTypeName(const Shop& shop);

/// Whether a line's code column holds no function code.
bool isNoneOrBlank(std::string_view text);

/// The print text of one dimension. A bar of unknown type with nothing but an A gets a pointer to its sketch.
std::string specialBendTypeNote(std::string_view text, const Dimensions& dims, const BendCode& code, Dim printed,
                                const Shop& shop);

} // namespace torvik
