#pragma once

#include <QWidget>

#include "cad/drawing/drawing_view.h"

class QEventLoop;
class QLabel;
class QLineEdit;
class QToolButton;

namespace torvik {

class DrawingCanvas;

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
};

} // namespace torvik
