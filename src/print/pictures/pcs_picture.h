#pragma once

#include "print/page/document.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

/// Rows from 1 to 10 and bytes from 1 to 160, both ends included.
struct PcsArea {
    int firstRow = 1;
    int lastRow = 0;
    int firstByte = 1;
    int lastByte = 0;
};

/// A dot sketch of a bend type: ten rows of 160 bytes, each byte a column of eight dots with bit 7 on top.
class PcsPicture {
public:
    static constexpr int rowCount = 10;
    static constexpr int rowBytes = 160;

    /// What a short file lacks is white.
    explicit PcsPicture(std::string_view file = {});

    /// 160 dots across and 80 down.
    static constexpr int dotRows = 8 * rowCount;

    /// As far as the area lies on the picture.
    void clear(const PcsArea& area);
    /// Blackens the dot in `column` from 1 and `dotRow` from 1 at the top; one off the picture is left out.
    void setDot(int column, int dotRow);
    /// The picture as its file holds it.
    std::string bytes() const;

    /// The black dots in twips from the picture's corner, each a square that reaches `halfSize` around its place.
    /// Neighbours in a row that touch make one box.
    std::vector<PageBox> dots(double scale, double halfSize) const;

    bool operator==(const PcsPicture&) const = default;

private:
    std::array<std::array<unsigned char, rowBytes>, rowCount> rows_{};
};

} // namespace torvik
