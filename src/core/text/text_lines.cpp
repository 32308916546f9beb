#include "core/text/text_lines.h"

namespace torvik {

std::vector<std::string> textLines(std::string_view contents) {
    std::string_view rest = contents.substr(0, contents.find('\x1A'));
    std::vector<std::string> lines;
    while (!rest.empty()) {
        // Walked by hand: find_first_of makes a call for every character, and the preferences are read at each start.
        std::size_t length = 0;
        while (length < rest.size() && rest[length] != '\r' && rest[length] != '\n') ++length;
        lines.emplace_back(rest.substr(0, length));
        rest.remove_prefix(length);
        if (rest.starts_with('\r')) rest.remove_prefix(1);
        if (rest.starts_with('\n')) rest.remove_prefix(1);
    }
    return lines;
}

std::string textFromLines(const std::vector<std::string>& lines) {
    std::string contents;
    for (const std::string& line : lines) contents.append(line).append("\r\n");
    return contents;
}

} // namespace torvik
