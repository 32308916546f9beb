#pragma once

#include "print/page/canvas.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

/// One command of a Windows metafile. Whatever is read past its end is 0 or empty.
class MetafileRecord {
public:
    MetafileRecord(int function, std::string_view parameters) : function_(function), bytes_(parameters) {}

    int function() const { return function_; }
    /// Parameters are counted in 16-bit words, from 0.
    std::size_t wordCount() const { return bytes_.size() / 2; }
    int word(std::size_t index) const;
    int signedWord(std::size_t index) const;
    std::uint32_t doubleWord(std::size_t index) const;
    std::string_view bytesFrom(std::size_t index, std::size_t count = std::string_view::npos) const;

private:
    int function_;
    std::string bytes_;
};

struct Metafile {
    /// The picture's edges in its own units, where the file's header gives them.
    std::optional<PageBox> frame;
    std::vector<MetafileRecord> records;
};

/// Nothing when the bytes are no metafile, are cut short, or never say how large the picture is.
std::optional<Metafile> readMetafile(std::string_view bytes);

/// The size in twips at which bend pictures are copied, onto a sheet or into a bitmap.
inline constexpr double pictureBoxWidth = 3615;
inline constexpr double pictureBoxHeight = 1815;

enum class PictureInks { Own, BlackOnWhite };

/// Stretches the picture into the box. Commands that it does not know are passed over; nothing is drawn outside the
/// box.
void playMetafile(Canvas& canvas, const Metafile& picture, const PageBox& box, PictureInks inks = PictureInks::Own);

} // namespace torvik
