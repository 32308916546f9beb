/*
 * Draws a bend type's picture into a widget, and offers the painting of a page to other code as
 * well. Loading and drawing are separate: showType keeps a metafile, a sketch and a style,
 * showLine adds a line's values to that style, and each paint builds a new page from them at the
 * widget's present size. Resizing therefore needs no new load.
 */
#include "screens/pictures/bend_picture_view.h"

#include "bends/letters/count_text.h"
#include "core/records/barline_record.h"
#include "core/shop.h"
#include "core/text/colors.h"
#include "core/workstation.h"
#include "platform/page_painter.h"
#include "print/pictures/picture_library.h"
#include "screens/common/theme.h"

#include <QPainter>

namespace torvik {
namespace {

constexpr int padding = 6;
// The least point size for a sketch: a 9 point widget font gives 10, a 12 point one stays 12.
constexpr double smallestLetters = 10;

} // namespace

void paintPicture(QPainter& painter, const Page& page, double pixelsPerInch) {
    painter.save();
    // Scaling comes first, so that the shift by the paper margin is counted in twips and not in
    // pixels.
    painter.scale(pixelsPerInch / twipsPerInch, pixelsPerInch / twipsPerInch);
    painter.translate(-paperMargin, -paperMargin);
    PagePainter().paint(painter, page);
    painter.restore();
}

BendPictureView::BendPictureView(Workstation& workstation, QWidget* parent)
    : QWidget(parent), workstation_(workstation) {}

QSize BendPictureView::sizeHint() const {
    return QSize(32, 14) * fontMetrics().height();
}

void BendPictureView::showType(const BendCode& code, std::string_view laborCode) {
    // Made anew even when the type is already loaded; otherwise the values and the highlight of an
    // earlier showLine would stay.
    style_ = {.fontSize = std::max(font().pointSizeF(), smallestLetters)};
    update();
    const std::string wanted = code.text() + '-' + std::string(laborCode);
    if (wanted == loadedFor_) return;
    loadedFor_ = wanted;
    PictureLibrary library(workstation_.shop.settings, workstation_.disk);
    const Metafile* file = library.screenPicture(code, laborCode);
    // A copy is kept, because the library is local to this call.
    file_ = file ? std::optional(*file) : std::nullopt;
    sketch_ = builtInSketch(code, workstation_.shop);
}

void BendPictureView::showLine(const BarlineRecord& line, Dim current, Units units) {
    const Shop& shop = workstation_.shop;
    const BendCode code = line.typ;
    // Has to come before the style is filled in, since it resets the style.
    showType(code, line.lab);
    style_.lettering = SketchLettering::Entry;
    style_.current = letterOf(current);
    style_.currentInk = colorValue(qRed(colors::alarm), qGreen(colors::alarm), qBlue(colors::alarm));
    for (const Dim dim : allDims) {
        // A dimension of zero counts as not entered and gets no value in the sketch.
        if (line.dim[dim] == 0) continue;
        style_.values[dim] =
            shapeDimText(bendDimDrawText(line.dim[dim], code, units, shop), line.dim, dim, code, units, shop);
    }
}

Page BendPictureView::picture() const {
    // At 96 dots per inch a pixel is 15 twips, so the padding of 6 pixels becomes 90.
    const double twipsPerPixel = twipsPerInch / logicalDpiX();
    const PageBox box{padding * twipsPerPixel, padding * twipsPerPixel, (width() - padding) * twipsPerPixel,
                      (height() - padding) * twipsPerPixel};
    Canvas canvas;
    if (file_) {
        playMetafile(canvas, *file_, box);
    } else if (sketch_) {
        drawSketch(canvas, *sketch_, box, style_);
    }
    return canvas.pageCount() > 0 ? canvas.document().pages.front() : Page{};
}

void BendPictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QColor(colors::border));
    painter.setBrush(QColor(colors::cell));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    paintPicture(painter, picture(), logicalDpiX());
}

/// Files and preferences may change before it is shown again.
void BendPictureView::hideEvent(QHideEvent*) {
    // The key built in showType holds at least a hyphen, so it never equals an empty one and the
    // next call loads again, even for the same type.
    loadedFor_.clear();
}

} // namespace torvik
