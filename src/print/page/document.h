#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace torvik {

/// Pages are measured in twips, from the top left corner of the printable area; x runs right, y down.
inline constexpr double twipsPerInch = 1440;
inline constexpr double twipsPerPoint = 20;
inline constexpr double twipsPerTenth = 144;
inline constexpr double twipsPerEighth = 180;
/// Text files print six rows to the inch.
inline constexpr double twipsPerTextRow = 240;
/// The printable area lies this far inside every edge of the paper.
inline constexpr double paperMargin = 360;
/// How far a text keeps inside the rules of its cell or the sides of its box, so that no letter touches one on paper
/// or on the screen.
inline constexpr double cellMargin = 45;

struct PagePoint {
    double x = 0;
    double y = 0;
    bool operator==(const PagePoint&) const = default;
};

struct PageBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    static PageBox sized(double left, double top, double width, double height) {
        return {left, top, left + width, top + height};
    }
    double width() const { return right - left; }
    double height() const { return bottom - top; }
    bool operator==(const PageBox&) const = default;
};

/// Red in the lowest byte, then green, then blue, as job colours are valued.
using Ink = std::int32_t;
inline constexpr Ink blackInk = 0;
inline constexpr Ink whiteInk = 0xFFFFFF;

/// One of the sixteen colours that the preferences count from 0 (0 black, 1 dark blue ... 15 white); black for any
/// other number.
constexpr Ink numberedInk(int number) {
    constexpr Ink inks[] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                            0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    return number >= 0 && number < 16 ? inks[number] : blackInk;
}

struct PageFont {
    std::string name = "Courier";
    double size = 12; ///< points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeThrough = false;
    Ink color = blackInk;
    int angle = 0; ///< tenths of a degree; 900 reads upward, turned about the text's top left corner
    bool operator==(const PageFont&) const = default;
};

/// How lines and shapes are drawn.
struct PagePen {
    double width = 0; ///< twips; 0 is a hairline
    Ink color = blackInk;
    bool outlined = true; ///< off: shapes are only filled
    bool filled = false;
    Ink fillColor = blackInk;
    bool operator==(const PagePen&) const = default;
};

/// One line of text with its top left corner at `at`.
struct TextOp {
    PagePoint at;
    std::string text;
    PageFont font;
    /// Where each character starts, from `at`. Empty when the font's own widths place them.
    std::vector<double> offsets;
};

struct LineOp {
    PagePoint from;
    PagePoint to;
    PagePen pen;
};

struct RectangleOp {
    PageBox box;
    PagePen pen;
};

struct EllipseOp {
    PageBox box;
    PagePen pen;
};

/// Runs of joined points. Closed runs are filled together, so that one can be a hole in another.
struct PathOp {
    std::vector<std::vector<PagePoint>> runs;
    bool closed = false;
    PagePen pen;
};

/// A black-and-white bitmap as its runs of black dots, placed from `at`.
struct DotsOp {
    PagePoint at;
    std::shared_ptr<const std::vector<PageBox>> dots;
};

/// The bytes of a BMP, PNG, JPEG or GIF file, stretched into a box.
struct ImageOp {
    PageBox box;
    std::shared_ptr<const std::string> bytes;
};

struct Page;

/// A picture copied in black dots: one every `step` twips, across and down, wherever it differs from the colour in its
/// top left corner. The picture is drawn from 0,0 and has the size of the box.
struct DotCopyOp {
    PageBox box;
    int step = 1;
    std::shared_ptr<const Page> picture;
};

using PageOp = std::variant<TextOp, LineOp, RectangleOp, EllipseOp, PathOp, DotsOp, ImageOp, DotCopyOp>;

enum class PaperSize { Letter, Tabloid, Legal };
enum class Orientation { Portrait, Landscape };

struct Paper {
    PaperSize size = PaperSize::Letter;
    Orientation orientation = Orientation::Portrait;

    /// The whole sheet, as it is read.
    double width() const;
    double height() const;
    PageBox printableArea() const { return {0, 0, width() - 2 * paperMargin, height() - 2 * paperMargin}; }
    bool operator==(const Paper&) const = default;
};

struct Page {
    Paper paper;
    std::vector<PageOp> ops;

    /// The operations of one kind, in the order drawn: `page.all<TextOp>()`.
    template <class Op>
    std::vector<Op> all() const {
        std::vector<Op> found;
        for (const PageOp& op : ops)
            if (const Op* wanted = std::get_if<Op>(&op)) found.push_back(*wanted);
        return found;
    }
};

/// A finished printout. The same pages go to the screen, to paper and to PDF.
struct Document {
    std::vector<Page> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
};

} // namespace torvik
