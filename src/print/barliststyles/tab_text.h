#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torvik {

/// Lines of fixed-pitch text written left to right, with tab stops counted from column 1.
class TabText {
public:
    TabText& put(std::string_view text);
    /// Pads with blanks up to `column`; a line already past it goes on at `column` of a new line.
    TabText& tab(int column);
    TabText& endLine();

    /// The lines ended so far.
    const std::vector<std::string>& lines() const { return lines_; }
    /// How far the line in hand reaches.
    int column() const { return static_cast<int>(line_.size()) + 1; }

private:
    std::vector<std::string> lines_;
    std::string line_;
};

} // namespace torvik
