#include "screens/drawing/drawing_window.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QToolButton>

#include "platform/keyboard_focus.h"
#include "platform/qt_text.h"
#include "screens/common/window_places.h"
#include "screens/drawing/drawing_canvas.h"
#include "screens/drawing/hint_line.h"

namespace torvik {
namespace {

QToolButton* makeTool(const char* objectName, const QString& caption, Qt::Key key, bool isSwitch) {
    auto* tool = new QToolButton;
    tool->setObjectName(objectName);
    tool->setText(caption + " (" + QKeySequence(key).toString() + ")");
    tool->setShortcut(key);
    tool->setCheckable(isSwitch);
    tool->setFocusPolicy(Qt::NoFocus);
    return tool;
}

} // namespace

DrawingWindow::DrawingWindow()
    : canvas_(new DrawingCanvas), promptLine_(new HintLine("drawingPrompt", 2)), entry_(new QLineEdit),
      position_(new QLabel), ortho_(makeTool("drawingOrtho", "Ortho", Qt::Key_F8, true)),
      snap_(makeTool("drawingSnap", "Snap to Ends", Qt::Key_F3, true)) {
    setObjectName("drawingWindow");
    // Each press is seen, to tell the clicks that came before a pick from those that came while it waited.
    qApp->installEventFilter(this);
    // A window of its own, as a CAD program's is: the desktop stands it in front of the detailing screen or behind it,
    // as either is used.
    setWindowFlags(Qt::Window);
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_ShowWithoutActivating);
    markNotForTyping(*this);
    layOut();
    canvas_->onHover = [this](Point at) { hover(at); };
    canvas_->onPress = [this](Point at) { press(at); };
    canvas_->onRelease = [this](Point at) { release(at); };
    canvas_->onRightClick = [this] { cancelPick(); };
    canvas_->sizedByUser = [this] { return !standsWherePut(*this); };
    canvas_->partInSight = [this] { return partInSight(); };
    DrawingWindow::showScene(nullptr, "");
}

DrawingWindow::~DrawingWindow() = default;

void DrawingWindow::layOut() {
    entry_->setObjectName("drawingEntry");
    entry_->setPlaceholderText("x,y  or  @dx,dy");
    entry_->setEnabled(false);
    position_->setObjectName("drawingPosition");
    position_->setAlignment(Qt::AlignCenter);
    position_->setMinimumWidth(fontMetrics().horizontalAdvance(positionText({-88888, -88888})));
    snap_->setChecked(true);
    QToolButton* extents = makeTool("drawingExtents", "Show All", Qt::Key_F5, false);
    connect(extents, &QToolButton::clicked, canvas_, &DrawingCanvas::zoomExtents);

    tools_ = new QWidget;
    auto* toolRow = new QHBoxLayout(tools_);
    toolRow->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : std::initializer_list<QWidget*>{ortho_, snap_, extents}) toolRow->addWidget(widget);
    toolRow->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->addWidget(canvas_, 1);
    for (QHBoxLayout*& row : rows_) column->addLayout(row = new QHBoxLayout);
    // The window may be as narrow as the room beside the detailing screen, where the lines under the drawing take
    // three rows: as narrow, it is no narrower.
    column->setSizeConstraint(QLayout::SetNoConstraint);
    arrangeLines(true);
    setMinimumSize(column->minimumSize());
    resize(750, 560);
}

/// Wide, the position stands beside the prompt and the typed point beside the tools; narrow, the prompt has a row of
/// its own, the position goes beside the typed point, and the tools go under them.
void DrawingWindow::arrangeLines(bool narrow) {
    if (narrow == narrow_ && rows_[0]->count() > 0) return;
    narrow_ = narrow;
    for (QHBoxLayout* row : rows_) {
        while (row->count() > 0) delete row->takeAt(0);
    }
    rows_[0]->addWidget(promptLine_, 1);
    rows_[1]->addWidget(entry_, 1);
    rows_[narrow ? 1 : 0]->addWidget(position_);
    rows_[narrow ? 2 : 1]->addWidget(tools_);
}

bool DrawingWindow::fitsOneLineOfTools(int width) const {
    const QMargins margins = layout()->contentsMargins();
    const QFontMetrics metrics = entry_->fontMetrics();
    const int entryWanted = metrics.horizontalAdvance(entry_->placeholderText()) + 4 * metrics.averageCharWidth();
    const int wanted = entryWanted + rows_[1]->spacing() + tools_->sizeHint().width();
    return width >= margins.left() + wanted + margins.right();
}

void DrawingWindow::resizeEvent(QResizeEvent* event) {
    arrangeLines(!fitsOneLineOfTools(event->size().width()));
    QWidget::resizeEvent(event);
}

void DrawingWindow::showScene(const Scene* scene, std::string_view title) {
    cancelPick();
    scene_ = scene;
    heldSomething_ = scene && !scene->figures().empty();
    canvas_->setScene(scene);
    setWindowTitle(scene ? toQString(title) + " - Torvik Drawing" : "Torvik Drawing");
    prompt(idlePrompt);
}

void DrawingWindow::setShown(bool shown) {
    if (shown)
        showKeepingTheKeyboard(*this);
    else
        hide();
}

bool DrawingWindow::bringToFront() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    showKeepingTheKeyboard(*this);
    if (userIsInAnotherProgram()) return true;
    raise();
    // A window that waits for the desktop to show it before it becomes modal is given the keyboard as it is shown
    // again.
    if (windowModality() == modalityWanted_ || modalityWanted_ == Qt::NonModal) activateWindow();
    return true;
}

void DrawingWindow::holdView() {
    canvas_->holdView();
}

void DrawingWindow::prompt(std::string_view text) {
    promptLine_->setHint(toQString(text));
}

void DrawingWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        cancelPick();
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        enter();
    else
        QWidget::keyPressEvent(event);
}

void DrawingWindow::closeEvent(QCloseEvent*) {
    cancelPick();
}

} // namespace torvik
