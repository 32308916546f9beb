#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torvik {

/// The lines of a text file, ended by CR LF or by either alone. Ctrl-Z ends the file.
std::vector<std::string> textLines(std::string_view contents);

/// The contents of a text file: every line followed by CR LF.
std::string textFromLines(const std::vector<std::string>& lines);

} // namespace torvik
