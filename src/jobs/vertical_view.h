#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// One row of the jobs or releases grid turned on its side: a line for each column.
namespace torvik {

enum class VerticalViewOf : std::uint8_t { Job, Release };

/// The title, a leader of dots and the value, in capitals and 75 characters.
std::string verticalViewLine(VerticalViewOf kind, std::string_view title, std::string_view value);

std::string verticalViewCaption(VerticalViewOf kind, std::string_view number);

} // namespace torvik
