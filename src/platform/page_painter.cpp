/*
 * Draws one page's operations, in their order, with a painter that counts in twips. paint shifts
 * the origin by the paper margin and passes each operation to the draw overload for its type.
 * Decoded images and dot patterns are kept by the address of their source, so repeated ones are
 * worked out once. A dot copy goes through paint a second time, into a small image whose inked
 * pixels become dots.
 */
#include "platform/page_painter.h"

#include "core/numbers/rounding.h"
#include "platform/qt_text.h"
#include "print/page/text_metrics.h"

#include <QPainter>

#include <algorithm>

namespace torvik {
namespace {

/// Text is set at this size and scaled down, which keeps it free of the screen's hinting.
constexpr int designPixels = 1000;
/// Half a point: on a fine printer a line one dot wide would hardly show.
constexpr double hairline = 10;
/// In twips: how finely a picture is read for a dot copy, and how large the dots come out.
constexpr int copyGrain = 5;
constexpr int copyDotRadius = 5;

QPointF toPoint(PagePoint point) {
    return {point.x, point.y};
}

QRectF toRect(const PageBox& box) {
    return {box.left, box.top, box.width(), box.height()};
}

// Red is in the lowest byte: 0xFF8000 gives red 0, green 128, blue 255.
QColor toColor(Ink ink) {
    return {ink & 0xFF, (ink >> 8) & 0xFF, (ink >> 16) & 0xFF};
}

QFont designFont(const PageFont& wanted, Typeface typeface) {
    const bool mono = typeface == Typeface::Mono;
    QFont font(mono ? QStringList{"Liberation Mono", "Courier New"} : QStringList{"Liberation Sans", "Arial"});
    font.setStyleHint(mono ? QFont::TypeWriter : QFont::SansSerif, QFont::PreferNoShaping);
    // With hinting, kerning and shaping off, a letter keeps its own advance whatever its size on
    // the screen or its neighbours.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    font.setPixelSize(designPixels);
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    font.setUnderline(wanted.underline);
    font.setStrikeOut(wanted.strikeThrough);
    return font;
}

void takePen(QPainter& painter, const PagePen& pen, Qt::PenJoinStyle join) {
    const Qt::PenCapStyle cap = join == Qt::RoundJoin ? Qt::RoundCap : Qt::SquareCap;
    // A pen 4 twips wide is drawn 10 wide, one of 30 stays 30.
    const QPen outline(toColor(pen.color), std::max(pen.width, hairline), Qt::SolidLine, cap, join);
    painter.setPen(pen.outlined ? outline : QPen(Qt::NoPen));
    painter.setBrush(pen.filled ? QBrush(toColor(pen.fillColor)) : QBrush());
}

/// Dots in a row that touch are joined, which keeps a filled area to one shape for each row.
QPainterPath dotsOf(const QImage& image, int step) {
    // The top left pixel is taken as the background, and whatever differs from it as ink. The
    // image must have at least one pixel.
    const QRgb ground = image.pixel(0, 0);
    const auto inked = [&](int x, int y) {
        return image.valid(x / copyGrain, y / copyGrain) && image.pixel(x / copyGrain, y / copyGrain) != ground;
    };
    QPainterPath dots;
    dots.setFillRule(Qt::WindingFill);
    for (int y = 1; y < image.height() * copyGrain; y += step) {
        for (int x = 1; x < image.width() * copyGrain; x += step) {
            if (!inked(x, y)) continue;
            // Dots are 10 twips across, so they touch up to a step of 10. At step 8, ink at 1, 9
            // and 17 gives a run from 1 to 17, drawn from -4 to 22. A lone dot has a run of no
            // width, which the margins turn into a circle.
            const int first = x;
            while (step <= 2 * copyDotRadius && inked(x + step, y)) x += step;
            const QRectF run(first, y, x - first, 0);
            dots.addRoundedRect(run + (QMarginsF() + copyDotRadius), copyDotRadius, copyDotRadius);
        }
    }
    return dots;
}

} // namespace

void PagePainter::paint(QPainter& painter, const Page& page) {
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.translate(paperMargin, paperMargin);
    for (const PageOp& op : page.ops) std::visit([&](const auto& each) { draw(painter, each); }, op);
    painter.restore();
}

void PagePainter::draw(QPainter& painter, const TextOp& op) {
    // A size of 0 would also make the scale 0, by which the offsets are divided below.
    if (op.font.size <= 0) return;
    const TextMetrics metrics(op.font);
    // For 12 points this is 12 * 20 / 1000 = 0.24 twips for each design pixel.
    const double scale = op.font.size * twipsPerPoint / designPixels;
    const QTransform before = painter.transform();
    // The order matters: the text turns about its top left corner, and the step down to the
    // baseline, where drawText starts, follows the turned direction. The angle is in tenths of a
    // degree, counter-clockwise, while Qt turns clockwise: 900 becomes -90, and the text reads
    // upwards.
    painter.translate(toPoint(op.at));
    painter.rotate(-op.font.angle / 10.0);
    painter.translate(0, metrics.ascent());
    painter.scale(scale, scale);
    painter.setFont(designFont(op.font, metrics.typeface()));
    painter.setPen(toColor(op.font.color));

    const QString text = toQString(op.text);
    if (op.offsets.empty()) painter.drawText(QPointF(), text);
    // Offsets are in twips and are divided by the scale to give design pixels: 240 / 0.24 = 1000.
    // The same index serves the offsets, op.text and the converted text, so these must match
    // character for character.
    for (std::size_t i = 0; i < op.offsets.size(); ++i)
        if (op.text[i] != ' ') painter.drawText(QPointF(op.offsets[i] / scale, 0), text.at(static_cast<qsizetype>(i)));
    painter.setTransform(before);
}

void PagePainter::draw(QPainter& painter, const LineOp& op) {
    takePen(painter, op.pen, Qt::RoundJoin);
    painter.drawLine(toPoint(op.from), toPoint(op.to));
}

void PagePainter::draw(QPainter& painter, const RectangleOp& op) {
    takePen(painter, op.pen, Qt::MiterJoin);
    painter.drawRect(toRect(op.box));
}

void PagePainter::draw(QPainter& painter, const EllipseOp& op) {
    takePen(painter, op.pen, Qt::RoundJoin);
    painter.drawEllipse(toRect(op.box));
}

void PagePainter::draw(QPainter& painter, const PathOp& op) {
    QPainterPath path;
    for (const std::vector<PagePoint>& run : op.runs) {
        QPolygonF points;
        for (const PagePoint point : run) points << toPoint(point);
        path.addPolygon(points);
        if (op.closed) path.closeSubpath();
    }
    takePen(painter, op.pen, Qt::RoundJoin);
    // Qt would fill an open path as if it were closed, so the brush that takePen may have set is
    // dropped.
    if (!op.closed) painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

void PagePainter::draw(QPainter& painter, const DotsOp& op) {
    if (!op.dots) return;
    QPainterPath path;
    path.setFillRule(Qt::WindingFill); // neighbouring dots overlap
    for (const PageBox& dot : *op.dots) path.addRect(toRect(dot).translated(toPoint(op.at)));
    painter.fillPath(path, Qt::black);
}

void PagePainter::draw(QPainter& painter, const ImageOp& op) {
    if (!op.bytes) return;
    // Bytes that cannot be decoded are kept as a null image, so they are neither tried again nor
    // drawn.
    if (!images_.contains(op.bytes.get())) images_[op.bytes.get()] = QImage::fromData(QByteArrayView(*op.bytes));
    const QImage& image = images_[op.bytes.get()];
    if (!image.isNull()) painter.drawImage(toRect(op.box), image);
}

QImage PagePainter::imageToCopy(const DotCopyOp& op) {
    // Rounded up, so a box 1442 twips wide gets 289 pixels, and even the narrowest gets one.
    QImage image(ceilToInt(op.box.width() / copyGrain), ceilToInt(op.box.height() / copyGrain), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(1.0 / copyGrain, 1.0 / copyGrain);
    // Cancels the margin that paint adds, so that the picture starts at the corner of the image.
    painter.translate(-paperMargin, -paperMargin);
    paint(painter, *op.picture);
    painter.end();
    return image;
}

void PagePainter::draw(QPainter& painter, const DotCopyOp& op) {
    // A step below 1 would keep the loops in dotsOf from ending, and an empty box would leave it
    // no pixel to read.
    if (!op.picture || op.step < 1 || op.box.width() <= 0 || op.box.height() <= 0) return;
    // The dots are kept relative to the corner of the box, so drawing them elsewhere takes only a
    // shift.
    if (!dotCopies_.contains(op.picture.get())) dotCopies_.insert(op.picture.get(), dotsOf(imageToCopy(op), op.step));
    painter.fillPath(dotCopies_.value(op.picture.get()).translated(op.box.left, op.box.top), Qt::black);
}

} // namespace torvik
