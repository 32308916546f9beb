/*
 * Holds a dot sketch as the bytes of its file, changes single dots or areas in it, and turns it
 * into boxes to draw. Callers count rows, bytes and dots from 1, while the array counts from 0, so
 * each access takes one off. Drawing leaves out the padding at the end of a row, but bytes() gives
 * it back unchanged.
 */
#include "print/pictures/pcs_picture.h"

#include <algorithm>

namespace torvik {
namespace {

constexpr double columnPitch = 24;
constexpr double dotRowPitch = 20;
constexpr int dotsPerByte = 8;

/// Sketch files are padded like texts, so blanks at the end of a row are no dots.
int usedBytes(const std::array<unsigned char, PcsPicture::rowBytes>& row) {
    // Zeros go first, then blanks: a blank byte is 0x20 and would otherwise show as a dot. Blanks
    // before the last used byte still count as dots.
    int count = PcsPicture::rowBytes;
    while (count > 0 && row[count - 1] == 0) --count;
    while (count > 0 && row[count - 1] == ' ') --count;
    return count;
}

} // namespace

PcsPicture::PcsPicture(std::string_view file) {
    // Without this cut, a longer file would write past the last row.
    file = file.substr(0, std::size_t{rowCount} * rowBytes);
    for (std::size_t at = 0; at < file.size(); ++at) {
        rows_[at / rowBytes][at % rowBytes] = static_cast<unsigned char>(file[at]);
    }
}

void PcsPicture::clear(const PcsArea& area) {
    // The default area ends at row 0, so it clears nothing.
    for (int row = std::max(area.firstRow, 1); row <= std::min(area.lastRow, rowCount); ++row) {
        for (int byte = std::max(area.firstByte, 1); byte <= std::min(area.lastByte, rowBytes); ++byte) {
            rows_[row - 1][byte - 1] = 0;
        }
    }
}

void PcsPicture::setDot(int column, int dotRow) {
    if (column < 1 || column > rowBytes || dotRow < 1 || dotRow > dotRows) return;
    const int row = (dotRow - 1) / dotsPerByte;
    // Bit 7 is the top dot: dot row 11 lies in the second row of bytes, at bit 7 - 10 % 8 = 5.
    const int bit = dotsPerByte - 1 - (dotRow - 1) % dotsPerByte;
    rows_[row][column - 1] |= static_cast<unsigned char>(1U << bit);
}

std::string PcsPicture::bytes() const {
    std::string file;
    for (const auto& row : rows_) file.append(row.begin(), row.end());
    return file;
}

std::vector<PageBox> PcsPicture::dots(double scale, double halfSize) const {
    std::vector<PageBox> boxes;
    for (int row = 1; row <= rowCount; ++row) {
        const auto& bytes = rows_[row - 1];
        const int used = usedBytes(bytes);
        for (int bit = dotsPerByte - 1; bit >= 0; --bit) {
            // The top dot row lies 8 * 2 - 7 = 9 pitches down, or 180 twips at scale 1.
            const double y = dotRowPitch * scale * (dotsPerByte * (row + 1) - bit);
            const std::size_t firstOfDotRow = boxes.size();
            for (int byte = 1; byte <= used; ++byte) {
                if ((bytes[byte - 1] >> bit & 1) == 0) continue;
                const double x = byte * columnPitch * scale;
                // Only boxes of the same dot row may be joined, hence the count taken before it.
                // At scale 1 and a half size of 12, dots at 24 and 48 meet at 36 and become one
                // box.
                if (boxes.size() > firstOfDotRow && boxes.back().right >= x - halfSize) {
                    boxes.back().right = x + halfSize;
                } else {
                    boxes.push_back({x - halfSize, y - halfSize, x + halfSize, y + halfSize});
                }
            }
        }
    }
    return boxes;
}

} // namespace torvik
