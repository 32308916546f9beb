#pragma once

#include <string>
#include <string_view>

namespace torvik {

std::string trimTrailingUnderscores(std::string_view text);

/// The digits that end just before a note's first dash: "12" of "T 12-3". The first two characters do not count.
std::string digitsBeforeDash(std::string_view note);

} // namespace torvik
