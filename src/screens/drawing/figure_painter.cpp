/*
 * Draws figures through a Viewport onto a QPainter in screen pixels. A figure out of view is
 * dropped and a tiny one becomes a dot; otherwise its strokes are drawn before its texts, each in
 * its own colour. useColour skips a colour that is already set, so whatever changes the pen or
 * brush in between has to put them back. Strokes and light bars refill the same pixel buffer.
 */
#include "screens/drawing/figure_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

#include "core/numbers/rounding.h"
#include "platform/qt_text.h"

namespace torvik {
namespace {

constexpr double smallestFigurePixels = 2;
/// Of a capital letter's height.
constexpr double smallestLegiblePixels = 7;
/// Of a line too small to read, over the ground.
constexpr float lightBarOpacity = 0.35F;
constexpr float highlightedBarOpacity = 0.6F;

/// The height of a capital on the screen.
double capitalPixels(const Lettering& lettering, const Viewport& viewport) {
    // A capital is one unit high in the line's own coordinates. Taking the origin away leaves only
    // turn and scale, so the length holds for slanted lines too.
    const QPointF up = viewport.toScreen(lettering.placement({0, 1})) - viewport.toScreen(lettering.placement({0, 0}));
    return std::hypot(up.x(), up.y());
}

} // namespace

QColor indexedColour(int index) {
    constexpr std::array<QRgb, 10> standard{0xFFFFFF, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                            0x4060FF, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
    constexpr int firstGrey = 250;
    // An index out of range takes the colour of 0, white.
    if (index < 0 || index > 255) index = 0;
    if (index < countOf(standard)) return standard[static_cast<std::size_t>(index)];
    // Six greys, from 80 at index 250 in steps of 35 up to 255 at index 255.
    if (index >= firstGrey) return QColor::fromHsv(0, 0, 80 + 35 * (index - firstGrey));
    // Each ten is one of 24 hues, in five brightnesses, full and pale by turns.
    constexpr std::array brightness{255, 204, 153, 127, 96};
    // Index 35 gives hue (3 - 1) * 15 = 30, saturation 128 as it is odd, and brightness 153 from
    // place 5 / 2 = 2.
    return QColor::fromHsv((index / 10 - 1) * 15, index % 2 == 0 ? 255 : 128,
                           brightness[static_cast<std::size_t>(index % 10 / 2)]);
}

FigurePainter::FigurePainter(QPainter& painter, const Viewport& viewport, std::optional<QColor> highlight)
    : painter_(painter), viewport_(viewport), visible_(viewport.visibleBox()), highlight_(highlight) {
    QFont font("Liberation Mono");
    font.setStyleHint(QFont::Monospace);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(100);
    painter_.setFont(font);
    // Whatever font is found is stretched to the metrics by which texts are measured.
    const QFontMetricsF metrics(font);
    // An M now advances characterWidth and a capital is 1 high. The height is negative because a
    // font's y runs down and the line's runs up.
    fontToLine_.scale(characterWidth / metrics.horizontalAdvance('M'), -1 / metrics.capHeight());
}

void FigurePainter::paint(const Figure& figure) {
    if (!visible_.touches(figure.inked)) return;
    if (std::max(figure.inked.width(), figure.inked.height()) * viewport_.pixelsPerUnit < smallestFigurePixels) {
        useColour(figure.strokes.empty() ? figure.texts.front().colour : figure.strokes.front().colour);
        painter_.drawPoint(viewport_.toScreen(figure.inked.centre()));
        return;
    }
    for (const Stroke& stroke : figure.strokes) {
        useColour(stroke.colour);
        paint(stroke);
    }
    for (const FigureText& text : figure.texts) {
        useColour(text.colour);
        paint(text.lettering);
    }
}

void FigurePainter::paint(const Stroke& stroke) {
    pixels_.clear();
    for (const Point& point : stroke.points) {
        const QPointF pixel = viewport_.toScreen(point);
        // The first and last points are kept however close, so that a stroke ends where it should.
        // With pixels at 0, 1, 1.5 and 3 along a line, 0 and 3 remain. The last is known by its
        // address, so the loop has to go by reference.
        const bool isEnd = pixels_.empty() || &point == &stroke.points.back();
        if (isEnd || (pixel - pixels_.back()).manhattanLength() >= smallestFigurePixels) pixels_.push_back(pixel);
    }
    if (stroke.filled)
        painter_.drawPolygon(pixels_, Qt::WindingFill);
    else
        painter_.drawPolyline(pixels_);
}

void FigurePainter::paint(const Lettering& lettering) {
    // Letters too small to read are a light bar over the line's letters, at their real size: zooming in reads them.
    if (const double height = capitalPixels(lettering, viewport_); height < smallestLegiblePixels) {
        const std::vector<Point> frame = lettering.inkedFrame();
        pixels_.clear();
        for (const Point& corner : frame) pixels_.push_back(viewport_.toScreen(corner));
        // Kept to restore pen and brush below, or the next stroke of the same colour would be
        // drawn without a pen.
        const QPen pen = painter_.pen();
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(lightBar_);
        painter_.drawPolygon(pixels_);
        painter_.setBrush(pen.color());
        painter_.setPen(pen);
        return;
    }
    const auto pixelOf = [&](Point inLine) { return viewport_.toScreen(lettering.placement(inLine)); };
    const QPointF origin = pixelOf({0, 0});
    const QPointF along = pixelOf({1, 0}) - origin;
    const QPointF up = pixelOf({0, 1}) - origin;
    // Qt applies the left factor first: glyphs go from font pixels to line units, then to the
    // screen.
    painter_.setTransform(fontToLine_ * QTransform(along.x(), along.y(), up.x(), up.y(), origin.x(), origin.y()));
    painter_.drawText(QPointF(), toQString(lettering.text));
    // Strokes and bars are already in pixels, so the transform must not outlast the text.
    painter_.resetTransform();
}

void FigurePainter::useColour(int colour) {
    if (colour_ == colour) return;
    colour_ = colour;
    const QColor ink = highlight_.value_or(indexedColour(colour));
    painter_.setPen(QPen(ink, highlight_ ? 2 : 0));
    painter_.setBrush(ink);
    lightBar_ = ink;
    lightBar_.setAlphaF(highlight_ ? highlightedBarOpacity : lightBarOpacity);
}

} // namespace torvik
