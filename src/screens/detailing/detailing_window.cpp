#include "screens/detailing/detailing_window.h"

#include "barlist/grid/screen_texts.h"
#include "core/doors/tracker_link.h"
#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/lines/line_kinds.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "platform/qt_text.h"
#include "screens/common/users_place.h"
#include "screens/common/window_places.h"
#include "screens/detailing/bar_list_model.h"
#include "screens/detailing/bar_list_view.h"
#include "screens/detailing/button_bars.h"
#include "screens/detailing/dimension_popup_view.h"
#include "screens/pictures/bend_picture_view.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace torvik {
namespace {

constexpr int margin = 4;

} // namespace

DetailingWindow::DetailingWindow(Workstation& workstation, ReleasePicker& picker)
    : workstation_(workstation), commands_(release_, workstation, *this, picker),
      dialogs_(
          *this, workstation, [this](LineNo line) { return placeOfLine(line); },
          [this](const std::string& text) { bars_->showPrompt(toQString(text)); },
          [this](const std::string& text) { bars_->showNotice(toQString(text)); }),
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

QWidget& DetailingWindow::lowerControls() {
    return bars_->bottom();
}

/// Where the user last left it, where the user has given both it and the drawing window places that lie whole on the
/// display; else in the bottom right corner, so that the drawing shows beside it, or filling a small display.
void DetailingWindow::placeMainLayout() {
    const QRect room = screen()->availableGeometry();
    if (const std::optional<QRect> users = commands_.screenPlace().within(room)) return setFrame(*this, *users);
    const MainScreenPlace place = mainScreenPlace(room, logicalDpiX(), workstation_.shop.cad);
    setFrame(*this, place.frame);
    if (place.fills) setWindowState(Qt::WindowMaximized);
}

void DetailingWindow::chooseFirstRelease(std::optional<std::string> proposal) {
    run([this, &proposal] { commands_.newRelease(std::move(proposal)); });
}

void DetailingWindow::run(const std::function<void()>& command) {
    const std::uint64_t changesBefore = release_.list.changeCount();
    {
        const QScopedValueRollback running(commandsRunning_, commandsRunning_ + 1);
        guarded(workstation_.prompter, command);
    }
    if (ending_) return;
    // The weight box follows what a command did to the lines, as it follows a copy.
    if (release_.list.changeCount() != changesBefore) commands_.showWeight();
    commands_.commandEnded();
    refresh();
    focusEntry();
    if (commandsRunning_ == 0) commands_.commandsOver();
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

void DetailingWindow::setUpGrid(GridMode mode, std::optional<LineNo> top) {
    const CadSettings& cad = workstation_.shop.cad;
    controller_.setUpGrid(mode, smallScreen_ ? cad.fewLinesModeLines : cad.gridLines, top);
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

    // Under the line, ending where the Note begins.
    const QRect note = grid_->visualRect(grid_->currentIndex());
    const QPoint corner = grid_->viewport()->mapTo(this, note.bottomLeft());
    if (smallScreen_) growStrip(corner.y() + dimensions_->height() + margin);
    const int lowest = smallScreen_ ? corner.y() : grid_->geometry().bottom() - dimensions_->height();
    dimensions_->move(std::clamp(corner.x() - dimensions_->width(), 0, std::max(0, width() - dimensions_->width())),
                      std::min(corner.y(), lowest));
    showBendPicture(note.translated(grid_->viewport()->mapTo(this, QPoint())));
}

/// Beside the pop-up, on its roomier side; under the line, or over it where the grid ends too soon. It stays on the
/// grid: the box under it that tells what the dimension takes and the buttons beside that box stay in view.
void DetailingWindow::showBendPicture(const QRect& row) {
    const DimensionPopup& popup = *controller_.popup();
    picture_->showLine(release_.list[controller_.cursor().line], popup.dims[popup.row], release_.units());

    const QSize wanted = picture_->sizeHint();
    if (smallScreen_) growStrip(row.bottom() + wanted.height() + 2 * margin);
    // The strip is the grid alone, grown to hold the picture.
    const QRect area =
        smallScreen_ ? rect() : QRect(grid_->viewport()->mapTo(this, QPoint()), grid_->viewport()->size());
    const QRect beside = dimensions_->geometry().adjusted(-margin, 0, margin, 0);
    const int roomLeft = beside.left();
    const int roomRight = width() - beside.right() - 1;
    const int roomAbove = row.top() - area.top() - margin;
    const int roomBelow = area.bottom() - row.bottom() - margin;
    const bool left = roomLeft >= std::min(wanted.width(), roomRight);
    const bool below = roomBelow >= std::min(wanted.height(), roomAbove);
    const QSize size = wanted.boundedTo({left ? roomLeft : roomRight, below ? roomBelow : roomAbove});
    picture_->setGeometry({{left ? roomLeft - size.width() : beside.right() + 1,
                            below ? row.bottom() + margin : row.top() - margin - size.height()},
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
    // A place that the user has just given either window, not yet left there a moment, is kept before the strip comes
    // or goes: the drag just before F12 is the user's, and the frames that F12 sets are not.
    commands_.handOnPendingPlaces();
    smallScreen_ = !smallScreen_;
    if (smallScreen_) {
        // The strip is not a place that the user gives the screen.
        commands_.screenPlace().setWatching(false);
        mainMaximized_ = (windowState() & Qt::WindowMaximized) != 0;
        mainFrame_ = mainMaximized_ ? normalGeometry() + frameEdges(*this) : shownFrame(*this);
        mainPageTop_ = controller_.page().top;
    }
    bars_->top().setVisible(!smallScreen_);
    bars_->bottom().setVisible(!smallScreen_);
    scrollBar_->setVisible(!smallScreen_);
    grid_->setFontFollowsSize(!smallScreen_);
    layout()->setAlignment(smallScreen_ ? Qt::AlignTop : Qt::Alignment());
    // Back from the strip, the grid shows again the lines that it showed, where the cursor's line is among them: the
    // strip's page would leave those above it out of sight, with rows to spare below.
    setUpGrid(controller_.layout().mode(), smallScreen_ ? std::nullopt : std::optional(mainPageTop_));

    if (smallScreen_) {
        showNormal();
        grid_->setFixedHeight(grid_->sizeHint().height());
        fitSmallScreen();
        commands_.windowTurns().stripOn(*frameAsked(*this));
    } else {
        grid_->setMinimumHeight(0);
        grid_->setMaximumHeight(QWIDGETSIZE_MAX);
        // Where it stood is where it is put, not a place of the user's.
        setFrame(*this, mainFrame_);
        if (mainMaximized_) setWindowState(windowState() | Qt::WindowMaximized);
        commands_.screenPlace().setWatching(true);
        commands_.windowTurns().stripOff();
    }
}

/// Across the top of the display, as high as the grid with its frame.
void DetailingWindow::fitSmallScreen() {
    if (!smallScreen_) return;
    layout()->activate();
    const QMargins edges = frameEdges(*this);
    setFrame(*this, stripPlace(screen()->availableGeometry(),
                               grid_->maximumHeight() + 2 * margin + edges.top() + edges.bottom()));
}

/// The strip at least `height` high inside its frame, to hold the pop-up or the picture below the line.
void DetailingWindow::growStrip(int height) {
    if (height <= this->height()) return;
    const QMargins edges = frameEdges(*this);
    QRect frame = frameAsked(*this).value_or(shownFrame(*this));
    frame.setHeight(height + edges.top() + edges.bottom());
    setFrame(*this, frame);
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
