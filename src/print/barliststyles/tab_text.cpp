/*
 * Collects text in line_ and moves it to lines_ when the line ends; a last line not ended stays
 * out of lines().
 */
#include "print/barliststyles/tab_text.h"

#include <algorithm>

namespace torvik {

TabText& TabText::put(std::string_view text) {
    line_ += text;
    return *this;
}

TabText& TabText::tab(int column) {
    const auto at = static_cast<std::size_t>(std::max(column, 1) - 1);
    // For column 5, four characters still fit; a fifth starts a new line.
    if (line_.size() > at) endLine();
    line_.resize(std::max(line_.size(), at), ' ');
    return *this;
}

TabText& TabText::endLine() {
    lines_.push_back(std::move(line_));
    line_.clear();
    return *this;
}

} // namespace torvik
