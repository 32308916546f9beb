#pragma once

#include <string>
#include <string_view>

// The first column of a bar list is the F column, two free characters. A shop can have it hold the line's release
// instead, up to four characters, which a line stores in a field of its own.
namespace torvik {

struct BarlineRecord;
struct Shop;

bool lineRelOrFIsEmpty(const BarlineRecord& line, const Shop& shop);
/// An F value is both characters as they are stored.
std::string lineRelOrFText(const BarlineRecord& line, const Shop& shop);
void setLineRelOrF(BarlineRecord& line, std::string_view text, const Shop& shop);
/// Empties the column in both its forms.
void clearLineRelOrF(BarlineRecord& line);

/// A text that speaks of the "F Col" or the "F Field", in the words that suit the shop.
std::string relColumnPrompt(std::string_view text, const Shop& shop);
std::string relFieldPrompt(std::string_view text, const Shop& shop);

} // namespace torvik
