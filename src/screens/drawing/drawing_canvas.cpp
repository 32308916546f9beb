#include "screens/drawing/drawing_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "screens/common/theme.h"
#include "screens/drawing/figure_painter.h"

namespace torvik {
namespace {

constexpr int restMilliseconds = 90;
constexpr double deltaPerWheelStep = 120;
constexpr double zoomPerWheelStep = 1.25;
constexpr double snapMarkPixels = 6;
/// Above this many figures in view, smooth edges cost more than they give.
constexpr int mostFiguresSmoothed = 5000;
/// How far the strokes of a figure, the highlight's and smoothing's included, can reach beyond its box.
constexpr double strokeReachPixels = 4;
/// What spans less of the view than this, either way, shows as no more than a speck.
constexpr double mostSpeck = 1.0 / 20;

} // namespace

DrawingCanvas::DrawingCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName("drawingCanvas");
    setMinimumSize(240, 160);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setContextMenuPolicy(Qt::PreventContextMenu);
    restTimer_.setSingleShot(true);
    restTimer_.setInterval(restMilliseconds);
    connect(&restTimer_, &QTimer::timeout, this, &DrawingCanvas::repaintAll);
    showCursor();
}

void DrawingCanvas::setScene(const Scene* scene) {
    scene_ = scene;
    if (scene_) scene_->takeChangedArea();
    unpainted_ = Box{};
    changedSinceLook_ = {};
    zoomExtents();
}

void DrawingCanvas::takeChanges() {
    if (!scene_) return;
    const std::optional<Box> changed = scene_->takeChangedArea();
    if (!changed) {
        unpainted_.reset();
        changedSinceLook_ = extentsOf(*scene_);
        return;
    }
    if (unpainted_) unpainted_->add(*changed);
    changedSinceLook_.add(*changed);
}

void DrawingCanvas::keepInView() {
    takeChanges();
    const Box changed = std::exchange(changedSinceLook_, {});
    if (!scene_ || viewport_.size.isEmpty()) return;
    const Box visible = viewport_.visibleBox();
    const Box extents = extentsOf(*scene_);
    const bool allNew = !extents.empty() && changed.contains(extents);
    if (!allNew && !extents.empty() && !visible.touches(extents)) {
        zoomExtents();
        return;
    }
    if (changed.empty()) return;
    const double share = std::max(changed.width() / visible.width(), changed.height() / visible.height());
    // On a drawing that held nothing before, or where it stands no larger than a speck, what was just drawn could
    // not be made out: it is brought to half the view's width or height, about its middle, with room to pick around.
    if (allNew || (share > 0 && share < mostSpeck)) {
        const Point middle = changed.centre();
        zoomWindow({middle.x - changed.width(), middle.y - changed.height(), middle.x + changed.width(),
                    middle.y + changed.height()});
    } else if (!visible.contains(changed)) {
        Box both = visible;
        both.add(changed);
        zoomWindow(both.grown(std::max(both.width(), both.height()) / 25));
    }
}

void DrawingCanvas::sceneChanged() {
    sceneMayHaveChanged_ = true;
    update();
}

void DrawingCanvas::repaintAll() {
    pictureIsStale_ = true;
    update();
}

void DrawingCanvas::zoomWindow(const Box& window) {
    fitted_ = window;
    viewport_.fit(window);
    repaintAll();
}

void DrawingCanvas::zoomExtents() {
    const Box extents = scene_ ? extentsOf(*scene_) : Box{};
    const Box blankSheet{0, 0, 1200, 900};
    const Box box = extents.empty() ? blankSheet : extents;
    zoomWindow(box.grown(std::max(box.width(), box.height()) / 25));
}

void DrawingCanvas::setPicking(bool picking) {
    picking_ = picking;
    setMarks({});
    showCursor();
}

void DrawingCanvas::setMarks(PickMarks marks) {
    marks_ = std::move(marks);
    update();
}

void DrawingCanvas::setHighlighted(std::unordered_set<Handle> handles) {
    if (handles == highlighted_) return;
    highlighted_ = std::move(handles);
    repaintAll();
}

void DrawingCanvas::paintEvent(QPaintEvent*) {
    if (std::exchange(sceneMayHaveChanged_, false) && !pictureIsStale_ && scene_) {
        takeChanges();
        pictureIsStale_ = !unpainted_ || !repaintArea(*unpainted_);
        unpainted_ = Box{};
    }
    if (pictureIsStale_) paintPicture();
    QPainter painter(this);
    painter.fillRect(rect(), colors::drawingGround);
    painter.setTransform(pictured_.to(viewport_));
    painter.drawPixmap(0, 0, picture_);
    painter.resetTransform();
    paintMarks(painter);
}

void DrawingCanvas::resizeEvent(QResizeEvent*) {
    viewport_.size = size();
    if (fitted_) viewport_.fit(*fitted_);
    restTimer_.start();
}

void DrawingCanvas::wheelEvent(QWheelEvent* event) {
    const double steps = event->angleDelta().y() / deltaPerWheelStep;
    viewport_.zoom(std::pow(zoomPerWheelStep, steps), event->position());
    viewMoved();
}

void DrawingCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        onRightClick();
    } else if (event->button() == Qt::LeftButton && picking_) {
        onPress(viewport_.toDrawing(event->position()));
    } else {
        grabbedAt_ = event->position();
        showCursor();
    }
}

void DrawingCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (grabbedAt_ && event->buttons() != Qt::NoButton) {
        viewport_.pan(event->position() - *grabbedAt_);
        grabbedAt_ = event->position();
        viewMoved();
    }
    onHover(viewport_.toDrawing(event->position()));
}

void DrawingCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (!grabbedAt_ && event->button() == Qt::LeftButton) onRelease(viewport_.toDrawing(event->position()));
    grabbedAt_.reset();
    showCursor();
}

void DrawingCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton)
        zoomExtents();
    else
        mousePressEvent(event);
}

void DrawingCanvas::viewMoved() {
    fitted_.reset();
    restTimer_.start();
    update();
}

void DrawingCanvas::paintPicture() {
    pictureIsStale_ = false;
    sceneMayHaveChanged_ = false;
    pictured_ = viewport_;
    picture_ = QPixmap(size() * devicePixelRatio());
    picture_.setDevicePixelRatio(devicePixelRatio());
    picture_.fill(colors::drawingGround);
    QPainter painter(&picture_);
    if (!scene_) {
        painter.setPen(colors::disabledText);
        painter.drawText(rect(), Qt::AlignCenter, "No drawing is open");
        return;
    }
    takeChanges();
    unpainted_ = Box{};
    const std::vector<const Figure*> figures = figuresInView(pictureSmoothed_);
    lettersReach_ = lettersReachOf(figures);
    painter.setRenderHint(QPainter::Antialiasing, pictureSmoothed_);
    paintFigures(painter, figures);
}

// Within the part painted again, the figures that reach into it are painted in the same order, and smoothed or not,
// as when the whole is painted: so the picture is the same as one painted whole.
bool DrawingCanvas::repaintArea(const Box& area) {
    if (area.empty()) return true;
    if (pictured_ != viewport_ || picture_.size() != size() * devicePixelRatio()) return false;
    bool smoothed = false;
    std::vector<const Figure*> figures = figuresInView(smoothed);
    if (smoothed != pictureSmoothed_) return false;
    // Letters drawn larger than they are reach past the area that the scene says changed: both those painted before,
    // which may be gone from the scene now, and those to be painted.
    lettersReach_ = std::max(lettersReach_, lettersReachOf(figures));
    const double grow = strokeReachPixels + lettersReach_;

    const double ratio = picture_.devicePixelRatio();
    const QRectF pixels =
        QRectF(viewport_.toScreen({area.left, area.top}), viewport_.toScreen({area.right, area.bottom}))
            .adjusted(-grow, -grow, grow, grow);
    // Whole pixels of the picture, so that nothing is painted half over the old.
    const QRect devicePixels =
        QRectF(pixels.topLeft() * ratio, pixels.bottomRight() * ratio).toAlignedRect() & picture_.rect();
    if (devicePixels.isEmpty()) return true;
    const QRectF repainted(QPointF(devicePixels.topLeft()) / ratio, QSizeF(devicePixels.size()) / ratio);
    const Box reach =
        Box::around(viewport_.toDrawing(repainted.topLeft()), viewport_.toDrawing(repainted.bottomRight()))
            .grown(grow / viewport_.pixelsPerUnit);
    std::erase_if(figures, [&reach](const Figure* figure) { return !reach.touches(inkedBox(*figure)); });

    QPainter painter(&picture_);
    painter.setClipRect(repainted);
    painter.fillRect(repainted, colors::drawingGround);
    painter.setRenderHint(QPainter::Antialiasing, smoothed);
    paintFigures(painter, figures);
    return true;
}

double DrawingCanvas::lettersReachOf(std::span<const Figure* const> figures) const {
    double reach = 0;
    for (const Figure* figure : figures) reach = std::max(reach, enlargedLettersReach(*figure, viewport_));
    return reach;
}

std::vector<const Figure*> DrawingCanvas::figuresInView(bool& smoothed) const {
    std::vector<const Figure*> figures = scene_->figures();
    std::erase_if(figures,
                  [visible = viewport_.visibleBox()](const Figure* figure) { return !visible.touches(figure->box); });
    std::stable_partition(figures.begin(), figures.end(), std::mem_fn(&Figure::backdrop));
    smoothed = std::ssize(figures) <= mostFiguresSmoothed;
    return figures;
}

void DrawingCanvas::paintFigures(QPainter& painter, std::span<const Figure* const> figures) const {
    FigurePainter plain(painter, viewport_);
    for (const Figure* figure : figures) plain.paint(*figure);
    FigurePainter highlighting(painter, viewport_, colors::rust);
    for (const Figure* figure : figures)
        if (highlighted_.contains(figure->handle)) highlighting.paint(*figure);
}

void DrawingCanvas::paintMarks(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    if (!marks_.ghost.empty()) {
        FigurePainter ghost(painter, viewport_, QColor(colors::ghost));
        for (const Figure& figure : marks_.ghost) ghost.paint(figure);
    }
    painter.setPen(QPen(QColor(colors::rust), 0));
    if (marks_.rubberBand)
        painter.drawLine(viewport_.toScreen(marks_.rubberBand->start), viewport_.toScreen(marks_.rubberBand->end));
    if (const auto& window = marks_.window)
        painter.drawRect(QRectF(viewport_.toScreen({window->left, window->top}),
                                viewport_.toScreen({window->right, window->bottom})));
    if (marks_.snappedEnd) {
        const QPointF end = viewport_.toScreen(*marks_.snappedEnd);
        const QPointF half(snapMarkPixels, snapMarkPixels);
        painter.setPen(QPen(QColor(colors::rust), 2));
        painter.drawRect(QRectF(end - half, end + half));
    }
}

void DrawingCanvas::showCursor() {
    setCursor(grabbedAt_ ? Qt::ClosedHandCursor : picking_ ? Qt::CrossCursor : Qt::OpenHandCursor);
}

} // namespace torvik
