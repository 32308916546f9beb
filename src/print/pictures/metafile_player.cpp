/*
 * Draws a metafile's records onto a canvas, one after another, stretched into a box. A record
 * passes through three switches: one changes the drawing state, one the table of tools, and one
 * draws. Positions, pen widths and font heights stay in the picture's own units and are turned
 * into page units only when something is drawn, with the window origin and extent of that moment.
 * The order of records therefore matters: a tool must be created before it is selected, and a
 * selection holds until another replaces it or a saved state comes back.
 */
#include "core/numbers/rounding.h"
#include "print/page/text_metrics.h"
#include "print/pictures/metafile.h"
#include "print/pictures/metafile_commands.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <variant>

namespace torvik {
namespace {

constexpr double fullTurn = 2 * std::numbers::pi;
constexpr int segmentsPerTurn = 72;
constexpr int nullPenStyle = 5;
constexpr int hollowBrushStyle = 1;
constexpr int boldWeight = 600;
constexpr int textAtPenPosition = 0x01;
constexpr int textRight = 0x02;
// Contains the bit of textRight, as textBaseline contains that of textBottom. The masked value
// must be compared as a whole; testing single bits would take centred text for right-aligned text.
constexpr int textCentred = 0x06;
constexpr int textBottom = 0x08;
constexpr int textBaseline = 0x18;
// Two flags in one mask: either of them means that four words of a rectangle stand before the
// text.
constexpr int textHasRectangle = 0x06;

struct Pen {
    bool visible = true;
    int width = 0;
    Ink color = blackInk;
};

struct Brush {
    bool fills = true;
    Ink color = whiteInk;
};

struct Font {
    PageFont face{.name = "Arial"};
    int height = 0; ///< of the letters when negative, of the whole line when positive
};

/// Palettes, patterns and regions only take up a place in the table.
using Tool = std::variant<std::monostate, Pen, Brush, Font>;

// What SaveState and RestoreState keep and bring back as a whole. The tools in use are copies, so
// the table of tools is not part of it.
struct DrawingState {
    PagePoint origin;
    // Never 0 in either direction, because the scales divide by it. This start value holds until a
    // frame or an extent record replaces it.
    PagePoint extent{1, 1};
    PagePoint position;
    Pen pen;
    Brush brush;
    Font font;
    Ink textColor = blackInk;
    int textAlign = 0;
};

// The name starts at word 9 and takes up to 32 bytes. Only two faces come out: Courier for names
// that start so or for a fixed pitch in the low two bits of word 8's high byte, else Arial. A word
// 8 of 0x3100 gives 0x31 & 3 = 1, thus Courier.
Font fontOf(const MetafileRecord& record) {
    const std::string_view name = record.bytesFrom(9, 32);
    const bool fixedPitch = name.starts_with("Courier") || (record.word(8) >> 8 & 3) == 1;
    return {{.name = fixedPitch ? "Courier" : "Arial",
             .bold = record.word(4) >= boldWeight,
             .italic = (record.word(5) & 0xFF) != 0,
             .underline = record.word(5) >> 8 != 0,
             .angle = record.signedWord(2)},
            record.signedWord(0)};
}

/// A bitmap inside a metafile lacks only the first 14 bytes of a BMP file, which say where its dots begin.
std::string bitmapFileOf(std::string_view bitmap) {
    constexpr std::uint32_t fileHeadBytes = 14;
    constexpr std::uint32_t oldHeaderBytes = 12;
    constexpr std::uint32_t plainHeaderBytes = 40;
    constexpr std::uint32_t bitFields = 3;
    const MetafileRecord header(0, bitmap.substr(0, plainHeaderBytes));
    const std::uint32_t headerBytes = header.doubleWord(0);
    const bool old = headerBytes == oldHeaderBytes;
    // The old header has 16-bit sizes, so the depth stands two words earlier, and it has no count
    // of colours.
    const int depth = header.word(old ? 5 : 7);
    std::uint32_t colours = old ? 0 : header.doubleWord(16);
    // No stated count means a full table up to 8 bits a dot; deeper bitmaps have none.
    if (colours == 0 && depth <= 8) colours = 1U << depth;
    // Three colour masks of four bytes each follow the plain header and are counted like colours.
    if (headerBytes == plainHeaderBytes && header.doubleWord(8) == bitFields) colours += 3;

    std::string file = "BM";
    // The file's size, a reserved zero and the offset of the dots, lowest byte first. With a
    // 40-byte header and 1 bit a dot, two colours of four bytes put the dots at 14 + 40 + 8 = 62.
    for (const std::uint32_t field : {fileHeadBytes + static_cast<std::uint32_t>(bitmap.size()), 0U,
                                      fileHeadBytes + headerBytes + colours * (old ? 3 : 4)}) {
        for (const unsigned shift : {0U, 8U, 16U, 24U}) file += static_cast<char>(field >> shift & 0xFFU);
    }
    return file.append(bitmap);
}

// Plays one picture into one box. The state carries over from record to record, so each picture
// needs a player of its own.
class MetafilePlayer {
public:
    MetafilePlayer(Canvas& canvas, const PageBox& box, PictureInks inks, const std::optional<PageBox>& frame)
        : canvas_(canvas), box_(box), inks_(inks) {
        if (!frame) return;
        state_.origin = {frame->left, frame->top};
        state_.extent = {frame->width(), frame->height()};
    }

    // No command has a case in more than one of the three switches, and each switch ignores what
    // it does not list.
    void play(const MetafileRecord& record) {
        const MetafileCommand command{record.function()};
        changeState(command, record);
        changeTools(command, record);
        draw(command, record);
    }

private:
    using enum MetafileCommand;

    /// Single points are stored y first; those in lists, x first.
    static PagePoint yx(const MetafileRecord& record, std::size_t at) {
        return {static_cast<double>(record.signedWord(at + 1)), static_cast<double>(record.signedWord(at))};
    }

    // Negative where the picture's axis runs against the page's, which flips the picture the right
    // way round.
    double scaleX() const { return box_.width() / state_.extent.x; }
    double scaleY() const { return box_.height() / state_.extent.y; }

    PagePoint onPage(PagePoint point) const {
        // Each coordinate is clamped on its own to the box. std::clamp needs a box with no
        // negative size, which playMetafile checks first. With origin y 1000 and extent y -1000, y
        // 1000 lands on the top edge and y 0 on the bottom.
        return {box_.left + std::clamp((point.x - state_.origin.x) * scaleX(), 0.0, box_.width()),
                box_.top + std::clamp((point.y - state_.origin.y) * scaleY(), 0.0, box_.height())};
    }

    Ink inkAt(const MetafileRecord& record, std::size_t at) const {
        const auto ink = static_cast<Ink>(record.doubleWord(at) & 0xFFFFFFU);
        // In black on white, every colour but pure white turns black, so pale lines stay visible.
        // This happens as the record is read, so tools and text colour already hold the final ink.
        return inks_ == PictureInks::BlackOnWhite && ink != whiteInk ? blackInk : ink;
    }

    void changeState(MetafileCommand command, const MetafileRecord& record) {
        switch (command) {
        case SetWindowOrigin: state_.origin = yx(record, 0); break;
        case SetWindowExtent:
            // A zero extent is passed over and the last one stays, as the scales could not divide
            // by it.
            if (record.word(0) != 0 && record.word(1) != 0) state_.extent = yx(record, 0);
            break;
        case MoveTo: state_.position = yx(record, 0); break;
        case SetTextColor: state_.textColor = inkAt(record, 0); break;
        case SetTextAlign: state_.textAlign = record.word(0); break;
        case SaveState: saved_.push_back(state_); break;
        case RestoreState: restore(record.signedWord(0)); break;
        default: break;
        }
    }

    /// A negative level counts back from the last one saved.
    void restore(int level) {
        // With three states saved, -1 brings back the third and 1 the first. Level 0 gives index
        // -1 and changes nothing.
        const int index = level < 0 ? countOf(saved_) + level : level - 1;
        if (index < 0 || index >= countOf(saved_)) return;
        state_ = saved_[index];
        // The state brought back leaves the list together with those saved after it.
        saved_.resize(index);
    }

    void changeTools(MetafileCommand command, const MetafileRecord& record) {
        // Only selecting and deleting read the first word as a place in the table; for the create
        // commands it means something else.
        const auto slot = static_cast<std::size_t>(record.word(0));
        switch (command) {
        case CreatePen: return keep(Pen{(record.word(0) & 0xF) != nullPenStyle, record.word(1), inkAt(record, 3)});
        case CreateBrush: return keep(Brush{record.word(0) != hollowBrushStyle, inkAt(record, 1)});
        case CreateFont: return keep(fontOf(record));
        case CreatePalette:
        case CreateDibBrush:
        case CreatePatternBrush:
        // An empty tool still fills a place. Without it, the numbers of later tools would be off
        // by one.
        case CreateRegion: return keep({});
        case SelectObject:
            if (slot < tools_.size()) select(tools_[slot]);
            break;
        case DeleteObject:
            // The place is only marked as free. A selected tool stays in use, because the state
            // holds its own copy, and deleting twice counts once.
            if (slot < tools_.size()) freeSlots_.insert(slot);
            break;
        default: break;
        }
    }

    /// A new tool takes the lowest free place.
    void keep(Tool tool) {
        if (freeSlots_.empty()) return tools_.push_back(std::move(tool));
        // The set is sorted, so its first entry is the lowest. With places 0 to 2 taken and 1
        // deleted, the next tool goes to 1 and the one after to 3.
        tools_[*freeSlots_.begin()] = std::move(tool);
        freeSlots_.erase(freeSlots_.begin());
    }

    // An empty tool matches none of the three and leaves the current pen, brush and font as they
    // are.
    void select(const Tool& tool) {
        if (const auto* pen = std::get_if<Pen>(&tool)) state_.pen = *pen;
        if (const auto* brush = std::get_if<Brush>(&tool)) state_.brush = *brush;
        if (const auto* font = std::get_if<Font>(&tool)) state_.font = *font;
    }

    void draw(MetafileCommand command, const MetafileRecord& record) {
        switch (command) {
        case LineTo:
            drawOpen({onPage(state_.position), onPage(yx(record, 0))});
            // The position moves on even when the pen is invisible, since the next line starts
            // from there.
            state_.position = yx(record, 0);
            break;
        case Polyline: return drawOpen(pointList(record, 1, record.word(0)));
        case Polygon: return drawClosed({pointList(record, 1, record.word(0))});
        case PolyPolygon: return drawClosed(outlinesOf(record));
        case Rectangle: return drawBoxed(&Canvas::drawRectangle, record, 0);
        // The first two words, the size of the rounding, are skipped, so the corners are drawn
        // square.
        case RoundRectangle: return drawBoxed(&Canvas::drawRectangle, record, 2);
        case Ellipse: return drawBoxed(&Canvas::drawEllipse, record, 0);
        case Arc: return drawOpen(arcOf(record, false));
        case Chord: return drawClosed({arcOf(record, false)});
        case Pie: return drawClosed({arcOf(record, true)});
        // The text is padded to whole words and its place follows: 5 letters fill words 1 to 3,
        // and the place starts at word 4.
        case TextOut: return drawText(record.bytesFrom(1, record.word(0)), yx(record, 1 + (record.word(0) + 1) / 2));
        case ExtTextOut:
            return drawText(record.bytesFrom((record.word(3) & textHasRectangle) != 0 ? 8 : 4, record.word(2)),
                            yx(record, 0));
        // The number is the word where the target's height stands. The bitmap follows four words
        // later, at word 8, 10 or 11 for the three commands.
        case CopyBitmap: return drawBitmap(record, 4);
        case StretchBitmap: return drawBitmap(record, 6);
        case StretchDib: return drawBitmap(record, 7);
        default: break;
        }
    }

    /// Empty when the record does not hold as many points as it claims.
    std::vector<PagePoint> pointList(const MetafileRecord& record, std::size_t at, std::size_t count) const {
        std::vector<PagePoint> points;
        // Checked before any point is read, since words past the end would come back as 0 and draw
        // lines to a false point.
        if (at + 2 * count > record.wordCount()) return points;
        for (std::size_t index = 0; index < count; ++index) {
            // yx takes the first word for y, but here it is x, so the two are exchanged again.
            const PagePoint swapped = yx(record, at + 2 * index);
            points.push_back(onPage({swapped.y, swapped.x}));
        }
        return points;
    }

    std::vector<std::vector<PagePoint>> outlinesOf(const MetafileRecord& record) const {
        std::vector<std::vector<PagePoint>> outlines;
        const auto count = static_cast<std::size_t>(record.word(0));
        // All the counts come first, then all the points. For outlines of 4 and 3 points, the
        // counts are words 1 and 2, and the points start at words 3 and 11.
        for (std::size_t index = 0, at = 1 + count; index < count && at < record.wordCount(); ++index) {
            const auto points = static_cast<std::size_t>(record.word(1 + index));
            outlines.push_back(pointList(record, at, points));
            at += 2 * points;
        }
        return outlines;
    }

    /// Along the ellipse in a box, between the rays to two points: counterclockwise as it is seen on the page, also
    /// where the picture's own y runs upward.
    std::vector<PagePoint> arcOf(const MetafileRecord& record, bool throughCentre) const {
        const PagePoint corner = yx(record, 4);
        const PagePoint opposite = yx(record, 6);
        const PagePoint centre{(corner.x + opposite.x) / 2, (corner.y + opposite.y) / 2};
        const double radiusX = std::abs(corner.x - centre.x);
        const double radiusY = std::abs(corner.y - centre.y);
        const auto angleTo = [&](PagePoint point) {
            // Gives the angle that the cosine and sine below need, not the one seen on the page:
            // each distance is weighed with the other radius. With radii 200 and 100, a point 200
            // right and 100 up gives 45 degrees. As nothing is divided, a flat box does no harm.
            return std::atan2((centre.y - point.y) * radiusX, (point.x - centre.x) * radiusY);
        };
        // When one axis is flipped, growing angles run clockwise on the page. Exchanging the two
        // ends then walks the same arc backwards.
        const bool mirrored = scaleX() * scaleY() < 0;
        const double start = angleTo(yx(record, mirrored ? 0 : 2));
        double sweep = angleTo(yx(record, mirrored ? 2 : 0)) - start;
        // From 90 to -90 degrees the difference is -180, which becomes 180. Two equal angles give
        // the whole ellipse.
        if (sweep <= 0) sweep += fullTurn;

        std::vector<PagePoint> points;
        // One segment for every 5 degrees, so a quarter turn has 18 segments and 19 points. At
        // least one keeps the division by the count valid.
        const int segments = std::max(1, ceilToInt(sweep / fullTurn * segmentsPerTurn));
        for (int step = 0; step <= segments; ++step) {
            const double angle = start + sweep * step / segments;
            points.push_back(onPage({centre.x + radiusX * std::cos(angle), centre.y - radiusY * std::sin(angle)}));
        }
        // Closing the outline then runs through the centre and makes a slice; without it, a
        // straight line joins the ends.
        if (throughCentre) points.push_back(onPage(centre));
        return points;
    }

    void takePen(bool filling) {
        // Widths follow the horizontal scale only. The cap of a quarter of the box's height keeps
        // an oversized pen from covering the picture.
        const double width = std::min(state_.pen.width * std::abs(scaleX()), box_.height() / 4);
        canvas_.pen = {width, state_.pen.color, state_.pen.visible, filling && state_.brush.fills, state_.brush.color};
    }

    void drawOpen(std::vector<PagePoint> points) {
        takePen(false);
        if (points.size() > 1 && state_.pen.visible) canvas_.drawPolyline(std::move(points));
    }

    void drawClosed(std::vector<std::vector<PagePoint>> outlines) {
        takePen(true);
        // Drops outlines that pointList left empty as well as single points.
        std::erase_if(outlines, [](const auto& outline) { return outline.size() < 2; });
        if (!outlines.empty()) canvas_.drawPolygons(std::move(outlines));
    }

    void drawBoxed(void (Canvas::*shape)(double, double, double, double), const MetafileRecord& record,
                   std::size_t at) {
        takePen(true);
        // These records store the lower right corner before the upper left one.
        const PagePoint to = onPage(yx(record, at));
        const PagePoint from = onPage(yx(record, at + 2));
        (canvas_.*shape)(from.x, from.y, to.x, to.y);
    }

    void drawText(std::string_view text, PagePoint at) {
        constexpr double lettersOfLine = 0.87;
        const Font& font = state_.font;
        // A positive height includes the space around the letters, so it is cut to 0.87. At a
        // vertical scale of 1.5, a height of -160 gives 240 twips or 12 points, and 160 gives
        // 10.44 points.
        const double stated = std::abs(font.height * scaleY()) * (font.height > 0 ? lettersOfLine : 1);
        // Replaces the whole font, so size and colour must be set after it, and the metrics taken
        // after those.
        canvas_.font = font.face;
        canvas_.font.size = (font.height == 0 ? box_.height() / 8 : std::min(stated, box_.height())) / twipsPerPoint;
        canvas_.font.color = state_.textColor;

        const TextMetrics metrics(canvas_.font);
        const int across = state_.textAlign & textCentred;
        const int upright = state_.textAlign & textBaseline;
        const double back = metrics.width(text) * (across == textCentred ? 0.5 : across == textRight ? 1 : 0);
        const double up = upright == textBaseline ? metrics.ascent() : upright == textBottom ? metrics.lineHeight() : 0;
        const double angle = font.face.angle * fullTurn / 3600;
        // With this flag the place in the record is ignored and the current position counts.
        const PagePoint anchor = onPage((state_.textAlign & textAtPenPosition) != 0 ? state_.position : at);
        // Steps from the anchor back along the text and up across it, both turned with the text.
        // At 90 degrees the text runs up the page, so the step back goes down and the step up goes
        // left.
        canvas_.printAt(anchor.x - back * std::cos(angle) - up * std::sin(angle),
                        anchor.y + back * std::sin(angle) - up * std::cos(angle), text.substr(0, text.find('\0')));
    }

    /// The size and the place of the target stand just before the bitmap.
    void drawBitmap(const MetafileRecord& record, std::size_t at) {
        constexpr std::size_t smallestBitmap = 12;
        const std::string_view bitmap = record.bytesFrom(at + 4);
        // Too short even for the smallest header, so there is nothing to draw.
        if (bitmap.size() < smallestBitmap) return;
        const PagePoint size = yx(record, at);
        const PagePoint corner = yx(record, at + 2);
        const PagePoint from = onPage(corner);
        const PagePoint to = onPage({corner.x + size.x, corner.y + size.y});
        canvas_.drawImage(
            {std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y)},
            std::make_shared<const std::string>(bitmapFileOf(bitmap)));
    }

    Canvas& canvas_;
    PageBox box_;
    PictureInks inks_;
    DrawingState state_;
    std::vector<DrawingState> saved_;
    // Records name tools by their index here, so entries are never removed or moved.
    std::vector<Tool> tools_;
    std::set<std::size_t> freeSlots_;
};

} // namespace

void playMetafile(Canvas& canvas, const Metafile& picture, const PageBox& box, PictureInks inks) {
    // An empty or inverted box would break the clamping in onPage.
    if (box.width() <= 0 || box.height() <= 0) return;
    const KeptStyle kept(canvas);
    const PagePoint position = canvas.position;
    MetafilePlayer player(canvas, box, inks, picture.frame);
    for (const MetafileRecord& record : picture.records) player.play(record);
    // The caller finds the position where it was, whatever the records did.
    canvas.position = position;
}

} // namespace torvik
