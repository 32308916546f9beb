#pragma once

#include <QWidget>
#include <functional>

#include "cad/drawing/drawing_view.h"

class QEventLoop;
class QLabel;
class QLineEdit;
class QToolButton;

namespace torvik {

class DrawingCanvas;

/// Where the drawing window goes within `room`, the display less its task bars: at the top left, `width` wide (or
/// the room's width) and the whole height. Where that would hide `keptClear`, the grid columns that the detailer
/// types into, it goes beside, above or below them instead, wherever the most of it shows. Frames, title bars included.
QRect drawingWindowPlace(const QRect& room, const QRect& keptClear, int width);

/// The window in which the built-in drawing is seen and picked from. It has no drawing tools.
class DrawingWindow : public QWidget, public DrawingView {
public:
    DrawingWindow();

    void showScene(const Scene* scene, std::string_view title) override;
    void sceneChanged() override;
    void zoomWindow(const Box& window) override;

    void setShown(bool shown) override { setVisible(shown); }
    bool bringToFront() override;
    void place(int width) override;
    /// Where the grid's typing columns are on the display, for place() to keep clear of; empty while none are shown.
    void keepClearOf(std::function<QRect()> typingColumns) { typingColumns_ = std::move(typingColumns); }

    void prompt(std::string_view text) override;
    std::optional<Point> pickPoint(const PointRequest& request) override;
    std::optional<PickedEntity> pickEntity(std::string_view text) override;
    std::vector<Handle> select() override;
    void cancelPick() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Asking { Nothing, Point, Entity, Selection };

    /// The pick in progress, and what the user has given so far.
    struct Pick {
        Asking asking = Asking::Nothing;
        std::optional<Point> base{}; ///< Of the rubber band, or the first corner of a selection window.
        std::optional<Point> point{};
        std::vector<Handle> entities{};
    };

    void layOut();
    Pick waitFor(Pick pick, std::string_view text);
    void setModal(bool modal);
    void finishPick();

    void hover(Point at);
    void press(Point at);
    void release(Point at);
    void enter();
    void addToSelection(const std::vector<Handle>& handles);
    void closeSelectionWindow(Point corner);

    double reach() const;
    std::optional<Point> snappedEnd(Point at) const;
    Point aimedAt(Point at) const;

    const Scene* scene_ = nullptr;
    Pick pick_;
    QEventLoop* waiting_ = nullptr;
    DrawingCanvas* canvas_;
    QLabel* promptLine_;
    QLineEdit* entry_;
    QLabel* position_;
    QToolButton* ortho_;
    QToolButton* snap_;
    std::function<QRect()> typingColumns_;
};

} // namespace torvik
