#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <span>
#include <unordered_set>

#include "cad/drawing/figure.h"
#include "screens/drawing/viewport.h"

namespace torvik {

/// What a pick shows on top of the drawing.
struct PickMarks {
    std::optional<Segment> rubberBand;
    std::optional<Box> window;
    std::optional<Point> snappedEnd;
    /// What the pick will place, where it places it with the cursor where it is.
    std::vector<Figure> ghost{};
};

/// Shows a scene, and pans and zooms it by mouse. What a click means is its owner's affair.
///
/// The scene is painted into a picture, which is only shifted and stretched while the view moves and painted afresh
/// when it comes to rest. So the mouse is followed at once however many entities there are. When the scene changes
/// under a view at rest, only where it changed is painted again, and only that part of the window is shown again.
class DrawingCanvas : public QWidget {
public:
    explicit DrawingCanvas(QWidget* parent = nullptr);

    std::function<void(Point)> onHover;
    std::function<void(Point)> onPress;
    std::function<void(Point)> onRelease;
    std::function<void()> onRightClick;

    void setScene(const Scene* scene);
    void sceneChanged();
    /// The whole picture is painted again, as when the view comes to rest.
    void repaintAll();
    void zoomWindow(const Box& window);
    /// Zooms to the window as it is to be seen once the detailing screen stands in front again: fitted to the part of
    /// the canvas that the screen leaves in sight (see partInSight), and kept so as the canvas is sized.
    void showInSight(const Box& window);
    void zoomExtents();
    /// The part of the canvas, in its own pixels, that the detailing screen leaves in sight where it stands in front
    /// of the drawing. Without it, or where it gives nothing, the whole canvas.
    std::function<QRect()> partInSight;
    /// From now on, where the drawing changes is gathered, for showGathered.
    void gatherChanges();
    /// Fits the view to where the drawing changed since gatherChanges, with room about it; a speck in the view, or in
    /// the view that showed `seen`, is brought to half its width or height. Without gatherChanges, to where it changed
    /// since the last look. False when nothing changed.
    bool showGathered(bool stopGathering, const std::optional<Box>& seen = std::nullopt);
    /// How often the user has panned or zoomed, and the view has been brought to a point.
    int viewMoves() const { return viewMoves_; }
    /// How many of those moves brought the view to a point.
    int movesIntoSight() const { return movesIntoSight_; }
    void stopGathering() { gathered_.reset(); }
    /// What has changed so far is not to be shown by showGathered, and nothing is gathered any more.
    void forgetChanges();
    /// The next resize keeps the view's middle and scale, rather than what was last zoomed to.
    void keepScale();
    /// The program is to size the window, not the user: until the user pans, zooms or sizes the window, or the view
    /// is zoomed to something, each size keeps what is seen now in view about the same middle, zoomed out as far as a
    /// smaller size needs and never in. A view already held stays the one held, so that sizes and sizes back show it
    /// again as it was.
    void holdView();
    /// Asked at each size while a view is held: whether the user sized the window, which lets go of the view.
    std::function<bool()> sizedByUser;
    /// Brings a point out of view into it, at the same scale where it can, together with `from`, where the pick runs
    /// from, with `placed`, what the pick places there, and with what has been drawn or changed since gatherChanges,
    /// as it stands now.
    void bringIntoSight(Point point, std::optional<Point> from, const Box& placed);
    /// What a pick will place, in a drawing with nothing else to see by, is shown about `about` at a scale where it
    /// can be made out.
    void showPlaced(const Box& placed, Point about);
    const Viewport& viewport() const { return viewport_; }

    /// While it is off, the left button pans as the middle one does.
    void setPicking(bool picking);
    /// The marks are painted over the picture of the scene, which stays as it is.
    void setMarks(PickMarks marks);
    const PickMarks& marks() const { return marks_; }
    void setHighlighted(std::unordered_set<Handle> handles);
    const std::unordered_set<Handle>& highlighted() const { return highlighted_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void viewMoved();
    void zoomTo(const Box& window, bool inSight);
    /// The view fitted again to what was last zoomed to.
    void fitView();
    /// All of what is drawn, with room about it, or a blank sheet about the origin.
    Box extentsWindow() const;
    /// When the view has stopped moving, its picture is painted afresh where it is only shifted or stretched.
    void comeToRest();
    /// Takes from the scene where it changed, for the picture and for showGathered.
    void takeChanges();
    void paintPicture();
    /// Paints again the part of the picture where the figures in `area` stand, and gives that part of the window.
    /// Null when the whole is to be painted again.
    std::optional<QRect> repaintArea(const Box& area);
    /// Paints again where the scene changed, and shows that part of the window alone.
    void showChanges();
    /// The figures in view, and whether they are too many to be smoothed.
    std::vector<const Figure*> figuresInView(bool& smoothed) const;
    void paintFigures(QPainter& painter, std::span<const Figure* const> figures) const;
    void paintMarks(QPainter& painter) const;
    void showCursor();

    const Scene* scene_ = nullptr;
    Viewport viewport_;
    /// Until the user moves the view, it keeps to this part of the drawing when the window is resized.
    std::optional<Box> fitted_;
    /// What was zoomed to is fitted to the part in sight, rather than to the whole canvas.
    bool fittedInSight_ = false;
    /// The view that the program's sizes of the window keep in sight; see holdView().
    std::optional<Viewport> held_;
    QPixmap picture_;
    Viewport pictured_;
    bool pictureIsStale_ = true;
    bool sceneMayHaveChanged_ = false;
    /// A look at where the scene changed is on its way.
    bool changesPosted_ = false;
    /// Where the scene changed since the picture was painted; null when all of it is to be painted again.
    std::optional<Box> unpainted_ = Box{};
    /// Where the scene changed since it was last looked at.
    Box changedSinceLook_;
    /// Where the scene changed since gatherChanges; none while nothing is gathered.
    std::optional<Box> gathered_;
    /// Of what was gathered, what is drawn now: not what went or moved away.
    Box drawnSinceGathering_;
    int viewMoves_ = 0;
    int movesIntoSight_ = 0;
    bool pictureSmoothed_ = false;
    QTimer restTimer_;
    std::optional<QPointF> grabbedAt_;
    bool picking_ = false;
    PickMarks marks_;
    std::unordered_set<Handle> highlighted_;
};

} // namespace torvik
