#include "screens/detailing/detailing_window.h"

#include "barlist/grid/screen_texts.h"
#include "core/doors/tracker_link.h"
#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/lines/line_kinds.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "platform/qt_text.h"
#include "screens/detailing/bar_list_model.h"
#include "screens/detailing/bar_list_view.h"
#include "screens/detailing/button_bars.h"
#include "screens/detailing/dimension_popup_view.h"
#include "screens/drawing/drawing_window.h"
#include "screens/pictures/bend_picture_view.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace torvik {
namespace {

constexpr int margin = 4;
/// The main layout is this wide, in characters of the grid, on a display that has the room.
constexpr int mainLayoutCharacters = 165;

} // namespace

DetailingWindow::DetailingWindow(Workstation& workstation, ReleasePicker& picker)
    : workstation_(workstation), commands_(release_, workstation, *this, picker),
      dialogs_(
          *this, workstation, [this](LineNo line) { return placeOfLine(line); },
          [this](const std::string& text) { bars_->showPrompt(toQString(text)); }),
      engine_(release_, workstation, dialogs_, commands_.drawingLink()),
      controller_(release_, workstation, engine_, commands_.drawingLink(), *this),
      clicks_(controller_, release_, workstation, commands_.drawingLink(),
              {[this] { refresh(); }, [this](std::string_view code) { dialogs_.showFunctionCodeGuide(code); },
               [this] { commands_.findTextInNotes(); }}),
      lengthMode_(controller_, commands_.drawingLink(), workstation),
      miscMenu_(*this, release_, workstation, commands_, engine_),
      grid_(new BarListView(controller_, clicks_, release_, workstation, *this, this)),
      dimensions_(new DimensionPopupView(controller_, release_, workstation, *this, this)),
      picture_(new BendPictureView(workstation, this)), scrollBar_(new QScrollBar(Qt::Vertical)),
      bars_(makeButtonBars()) {
    setObjectName("CADfrmBarlst");
    picture_->setObjectName("imgBendpic");
    picture_->hide();
    layOut();
    releaseChanged();
    placeMainLayout();
}

void DetailingWindow::layOut() {
    scrollBar_->setObjectName("vsbCurrenttopindex");
    connect(scrollBar_, &QScrollBar::valueChanged, this,
            [this](int top) { runAfterEntry([&] { controller_.scrollTo(top); }); });

    auto* gridRow = new QHBoxLayout;
    gridRow->setSpacing(0);
    gridRow->addWidget(grid_, 1);
    gridRow->addWidget(scrollBar_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(margin);
    column->addWidget(&bars_->top());
    column->addWidget(&bars_->recut());
    column->addLayout(gridRow, 1);
    column->addWidget(&bars_->bottom());
    grid_->setFocus();
}

/// In the bottom right corner, so that the drawing shows beside it; a small display it fills.
void DetailingWindow::placeMainLayout() {
    const CadSettings& cad = workstation_.shop.cad;
    const QFontMetrics metrics = fontMetrics();
    const QRect room = screen()->availableGeometry().adjusted(margin, 2 * metrics.height(), -margin, -margin);
    const int widened = room.width() - roundHalfUp((0.125 - cad.smallScreenMarginInches) * logicalDpiX());
    const int width = cad.smallScreenMargin ? widened : mainLayoutCharacters * metrics.horizontalAdvance('0');
    const int height = (cad.gridLines + 6) * metrics.height() * 8 / 5;

    QRect place(QPoint(), QSize(width, height).boundedTo(room.size()));
    place.moveBottomRight(room.bottomRight());
    const bool fills = width >= room.width() * 9 / 10 && !cad.smallScreenMargin;
    setGeometry(fills ? room : place);
    if (fills) setWindowState(Qt::WindowMaximized);
}

void DetailingWindow::chooseFirstRelease(std::optional<std::string> proposal) {
    run([this, &proposal] { commands_.newRelease(std::move(proposal)); });
}

void DetailingWindow::run(const std::function<void()>& command) {
    const std::uint64_t changesBefore = release_.list.changeCount();
    guarded(workstation_.prompter, command);
    if (ending_) return;
    // The weight box follows what a command did to the lines, as it follows a copy.
    if (release_.list.changeCount() != changesBefore) commands_.showWeight();
    commands_.commandEnded();
    refresh();
    focusEntry();
}

void DetailingWindow::runAfterEntry(const std::function<void()>& command) {
    run([&] {
        const Typing typing = controller_.popup() ? Typing{dimensions_->takeTyping()} : grid_->takeCellTyping();
        if (!controller_.finishEntry(typing)) return;
        refresh();
        command();
    });
}

void DetailingWindow::cellLeft() {
    commands_.autosaveMaybe();
    if (workstation_.tracker) workstation_.tracker->detailingCellLeft();
}

void DetailingWindow::findJobStockLap() {
    const std::string job = release_.job.jobNumber.trimmed();
    jobHasStockLap_ = !job.empty() && fileExists(stockLapFilePath(job, workstation_.shop.settings), workstation_.disk);
}

void DetailingWindow::releaseChanged() {
    findJobStockLap();
    controller_.setUnitView({});
    controller_.startRelease();
    bars_->showRelease(toQString(commands_.jobRelInfoLine()));
    GridMode mode = controller_.layout().mode();
    // Another job may have no rule to recut by.
    mode.recutting = mode.recutting && !release_.job.fabRule.blank();
    setUpGrid(mode);
}

void DetailingWindow::releaseNamed() {
    bars_->showRelease(toQString(commands_.jobRelInfoLine()));
}

void DetailingWindow::listReloaded() {
    const Cell cursor = controller_.cursor();
    releaseChanged();
    goToLine(cursor.line);
}

void DetailingWindow::setUpGrid(GridMode mode) {
    const CadSettings& cad = workstation_.shop.cad;
    controller_.setUpGrid(mode, smallScreen_ ? cad.fewLinesModeLines : cad.gridLines);
    grid_->setUp();
    bars_->recut().setVisible(mode.recutting && !smallScreen_);
    bars_->recut().raise();
    showCaption();
    refresh();
}

void DetailingWindow::showCaption() {
    const std::string ownStockLap = jobHasStockLap_ ? release_.job.jobNumber.trimmed() : "";
    setWindowTitle(toQString(lengthMode_.on()
                                 ? LengthMode::caption
                                 : screenCaption(release_.units(), ownStockLap, smallScreen_, workstation_.shop)));
}

void DetailingWindow::goToLine(LineNo line) {
    controller_.keepInList();
    controller_.moveTo({std::min(line, release_.list.size()), controller_.layout().entryField()});
    refresh();
}

void DetailingWindow::goToLineNumber(LineNo line) {
    controller_.keepInList();
    controller_.moveTo({std::min(line, release_.list.size()), Field::LineNumber});
    refresh();
}

KeptInSight DetailingWindow::keptClearOfDrawing() const {
    if (!isVisible()) return {};
    KeptInSight kept;
    const GridLayout& layout = controller_.layout();
    const std::optional<int> first = layout.indexOf(layout.shown(Field::Code));
    const std::optional<int> last = layout.indexOf(layout.shown(Field::Type));
    const QWidget& cells = *grid_->viewport();
    const int left = first ? std::max(0, grid_->columnViewportPosition(*first)) : 0;
    const int right =
        last ? std::min(cells.width(), grid_->columnViewportPosition(*last) + grid_->columnWidth(*last)) : 0;
    const QRect frame = frameGeometry();
    const auto keepColumns = [&](int from, int to) {
        if (to > from) {
            kept.columns.emplace_back(QPoint(cells.mapToGlobal(QPoint(from, 0)).x(), frame.top()),
                                      QPoint(cells.mapToGlobal(QPoint(to - 1, 0)).x(), frame.bottom()));
        }
    };
    keepColumns(left, right);
    // The cell being typed, such as a note, is seen as it is typed wherever its column stands.
    if (const std::optional<int> typed = layout.indexOf(layout.shown(controller_.cursor().field))) {
        const int from = std::max(0, grid_->columnViewportPosition(*typed));
        const int to = std::min(cells.width(), grid_->columnViewportPosition(*typed) + grid_->columnWidth(*typed));
        if (from < left || to > right) keepColumns(from, to);
    }
    for (const QWidget* controls :
         {&bars_->top(), &bars_->recut(), &bars_->bottom(), static_cast<QWidget*>(scrollBar_)}) {
        if (controls->isVisible()) kept.columns.emplace_back(controls->mapToGlobal(QPoint()), controls->size());
    }
    kept.typed = typedPlaces();
    return kept;
}

/// The cell being typed and the pop-ups that stand beside it, on the display.
std::vector<QRect> DetailingWindow::typedPlaces() const {
    std::vector<QRect> typed;
    if (!isVisible()) return typed;
    if (const QRect cell = grid_->visualRect(grid_->currentIndex()); !cell.isEmpty())
        typed.emplace_back(grid_->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    for (const QWidget* popup : {static_cast<const QWidget*>(dimensions_), static_cast<const QWidget*>(picture_),
                                 findChild<const QWidget*>("lstMats", Qt::FindDirectChildrenOnly)}) {
        if (popup && popup->isVisible()) typed.emplace_back(popup->mapToGlobal(QPoint()), popup->size());
    }
    return typed;
}

void DetailingWindow::showWeight(std::string_view text) {
    bars_->showWeight(toQString(text));
}

void DetailingWindow::refresh() {
    controller_.keepInList();
    grid_->refresh();
    showPopup();

    const QSignalBlocker quiet(scrollBar_);
    scrollBar_->setRange(1, release_.list.size());
    scrollBar_->setPageStep(controller_.page().rows);
    scrollBar_->setValue(controller_.page().top);

    const Shop& shop = workstation_.shop;
    bars_->showPrompt(toQString(controller_.currentColumn().prompt));
    bars_->showLineCount(toQString(lineCountText(release_.list.size())));
    bars_->showState({.readOnly = shop.settings.readOnlyMode || shop.settings.edbInUse(),
                      .lengthMode = lengthMode_.on(),
                      .offersLengthMode = !shop.settings.recutMode,
                      .accessoriesMode = controller_.layout().mode().accessories,
                      .hasAccLines = controller_.hasAccLines(),
                      .matListOn = shop.settings.materialsList,
                      .reqInCallouts = shop.cad.calloutShowReq,
                      .threeD = commands_.threeDMode()});
    keepTypingInSight();
}

/// The drawing window gives way to a cell or pop-up that it would hide, for as long as that is typed.
void DetailingWindow::keepTypingInSight() {
    std::vector<QRect> typed = typedPlaces();
    const Field field = controller_.cursor().field;
    if (typed == typedPlaces_ && field == typedField_) return;
    typedPlaces_ = std::move(typed);
    typedField_ = field;
    commands_.keptClearOfDrawingChanged();
}

void DetailingWindow::showPopup() {
    if (!controller_.popup()) {
        if (dimensions_->isHidden()) return;
        grid_->setFocus();
        dimensions_->hide();
        picture_->hide();
        return fitSmallScreen();
    }
    if (dimensions_->isEditing()) return;
    dimensions_->showDimensions(grid_->page().colors(), grid_->font(), grid_->rowHeight(0));

    // Under the line, ending where the Note begins: the drawing window keeps clear of the typing columns only, and
    // stands over the Note wherever the display is not wide enough for both.
    const QRect note = grid_->visualRect(grid_->currentIndex());
    const QPoint corner = grid_->viewport()->mapTo(this, note.bottomLeft());
    if (smallScreen_) resize(width(), std::max(height(), corner.y() + dimensions_->height() + margin));
    const int lowest = smallScreen_ ? corner.y() : grid_->geometry().bottom() - dimensions_->height();
    dimensions_->move(std::clamp(corner.x() - dimensions_->width(), 0, std::max(0, width() - dimensions_->width())),
                      std::min(corner.y(), lowest));
    showBendPicture(note.translated(grid_->viewport()->mapTo(this, QPoint())));
}

/// Beside the pop-up, on its roomier side; under the line, or over it where the window ends too soon.
void DetailingWindow::showBendPicture(const QRect& row) {
    const DimensionPopup& popup = *controller_.popup();
    picture_->showLine(release_.list[controller_.cursor().line], popup.dims[popup.row], release_.units());

    const QSize wanted = picture_->sizeHint();
    if (smallScreen_) resize(width(), std::max(height(), row.bottom() + wanted.height() + 2 * margin));
    const QRect beside = dimensions_->geometry().adjusted(-margin, 0, margin, 0);
    const int roomLeft = beside.left();
    const int roomRight = width() - beside.right() - 1;
    const int roomAbove = row.top() - margin;
    const int roomBelow = height() - row.bottom() - margin;
    const bool left = roomLeft >= std::min(wanted.width(), roomRight);
    const bool below = roomBelow >= std::min(wanted.height(), roomAbove);
    const QSize size = wanted.boundedTo({left ? roomLeft : roomRight, below ? roomBelow : roomAbove});
    picture_->setGeometry({{left ? roomLeft - size.width() : beside.right() + 1,
                            below ? row.bottom() + margin : roomAbove - size.height()},
                           size});
    picture_->show();
    picture_->raise();
}

void DetailingWindow::focusEntry() {
    KeyedTable& table = controller_.popup() ? static_cast<KeyedTable&>(*dimensions_) : *grid_;
    if (table.isEditing()) return;
    table.setFocus();
    if (controller_.cursor().field == Field::Comment) table.beginEdit();
}

QRect DetailingWindow::placeOfLine(LineNo line) {
    refresh();
    const QModelIndex code = grid_->page().indexOf({line, controller_.layout().shown(Field::Code)});
    const QRect cell = grid_->visualRect(code);
    const int rowsLeftInView = workstation_.shop.settings.functionPopupLower ? 3 : 0;
    return cell.adjusted(0, 0, 0, rowsLeftInView * cell.height()).translated(grid_->viewport()->mapToGlobal(QPoint()));
}

void DetailingWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!smallScreen_) showPopup();
}

void DetailingWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_F12 || event->modifiers() != Qt::NoModifier) return QWidget::keyPressEvent(event);
    runAfterEntry([this] { f12WasPressed(); });
}

/// The small screen is the grid alone, as a strip across the top of the display, for typing beside the drawing.
void DetailingWindow::f12WasPressed() {
    smallScreen_ = !smallScreen_;
    if (smallScreen_) mainGeometry_ = saveGeometry();
    bars_->top().setVisible(!smallScreen_);
    bars_->bottom().setVisible(!smallScreen_);
    scrollBar_->setVisible(!smallScreen_);
    grid_->setFontFollowsSize(!smallScreen_);
    layout()->setAlignment(smallScreen_ ? Qt::AlignTop : Qt::Alignment());
    setUpGrid(controller_.layout().mode());

    if (smallScreen_) {
        showNormal();
        grid_->setFixedHeight(grid_->sizeHint().height());
        move(screen()->availableGeometry().topLeft());
        fitSmallScreen();
    } else {
        grid_->setMinimumHeight(0);
        grid_->setMaximumHeight(QWIDGETSIZE_MAX);
        restoreGeometry(mainGeometry_);
    }
}

void DetailingWindow::fitSmallScreen() {
    if (!smallScreen_) return;
    layout()->activate();
    resize(screen()->availableGeometry().width(), grid_->maximumHeight() + 2 * margin);
}

void DetailingWindow::endProgram() {
    ending_ = true;
    close();
}

void DetailingWindow::closeEvent(QCloseEvent* event) {
    if (!ending_) runAfterEntry([this] { ending_ = mayClose(); });
    event->setAccepted(ending_);
    if (ending_ && closed_) closed_();
}

bool DetailingWindow::mayClose() {
    if (!commands_.mayLeave()) return false;
    if (smallScreen_) {
        f12WasPressed();
        return false;
    }
    engine_.redoChangedCallouts();
    if (lengthMode_.on()) toggleLengthMode();
    return commands_.closeRelease();
}

} // namespace torvik
