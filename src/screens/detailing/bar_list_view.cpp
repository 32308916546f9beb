/*
 * Shows the model's page and turns keys, clicks and wheel turns into calls on the controller,
 * which decides where the cursor stands. Those calls go through commands_, and refresh() brings
 * the model, spans, current cell and material list into line with the controller afterwards.
 * setUp() does the same from the ground up for a new layout. Type, columns and rows are sized from
 * the viewport, so a resize works them out again. What is typed passes through withMaterialPick(),
 * which adds the choice standing in the list.
 */
#include "screens/detailing/bar_list_view.h"

#include "barlist/list/release_contents.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/text/digits.h"
#include "core/workstation.h"
#include "platform/qt_text.h"
#include "screens/common/cell_delegate.h"
#include "screens/common/theme.h"
#include "screens/detailing/bar_list_model.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

namespace torvik {
namespace {

constexpr int smallestFontPixels = 8;
// Qt reports 120 units for a usual wheel notch, which makes three lines.
constexpr int wheelUnitsPerLine = 40;

int widthOfCharacters(int count, const QFontMetrics& metrics) {
    return metrics.horizontalAdvance(QString(count, '0'));
}

} // namespace

BarListView::BarListView(EntryController& controller, GridClicks& clicks, const ReleaseContents& release,
                         Workstation& workstation, CommandRunner& commands, QWidget* parent)
    : KeyedTable(parent), controller_(controller), clicks_(clicks), release_(release), workstation_(workstation),
      commands_(commands), model_(new BarListModel(controller, release, workstation.shop, this)),
      materials_(new QListWidget(parent)) {
    setObjectName("zgrid");
    setModel(model_);
    verticalHeader()->hide();
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContextMenuPolicy(Qt::PreventContextMenu);

    materials_->setObjectName("lstMats");
    materials_->setFocusPolicy(Qt::NoFocus);
    materials_->hide();
    // The press is only noted here; withMaterialPick() uses it up with the next typing it is
    // given.
    connect(materials_, &QListWidget::pressed, this, [this] { materialClicked_ = true; });
    // textEdited comes from the user's own typing, not from text set by the program.
    connect(editor(), &QLineEdit::textEdited, this, [this](const QString& text) { offerMaterials(fromQString(text)); });
}

void BarListView::setUp() {
    // Spans and frozen columns belong to the old layout, so they go before the model changes its
    // columns; the new ones are set further down.
    clearSpans();
    setFrozenColumns(0);
    model_->reset();
    // Rules a shade off the ground, on whichever colour the shop has chosen.
    const QColor ground = toQColor(model_->colors().back);
    setRuleColor(ground == Qt::white   ? QColor(colors::gridLine)
                 : ground == Qt::black ? QColor(colors::quietText)
                                       : ground.darker(160));
    // Before its first size the view has nothing to fit the type to, and that first resize fits it.
    if (!testAttribute(Qt::WA_PendingResizeEvent)) fitFont();
    setRowsPerPage(controller_.page().rows);
    sizeRows();
    setFrozenColumns(controller_.layout().frozenCount());
    refresh();
}

void BarListView::refresh() {
    // Typing is given up when the cursor has left its cell. The test comes before the model
    // refreshes, while both indexes still count from the same top line.
    if (isEditing() && currentIndex() != model_->indexOf(controller_.cursor())) cancelEdit();
    model_->refresh();
    spanComments();

    const Cell cursor = controller_.cursor();
    const QModelIndex index = model_->indexOf(cursor);
    setTypingAppends(controller_.layout().column(cursor.field).appends);
    setCurrentIndex(index);
    scrollNoteInOrOut();
    // During typing the list follows the editor's text instead, and the stored size would put back
    // the wrong choices.
    if (!isEditing()) offerMaterials(cursor.field == Field::Size ? release_.list[cursor.line].szGr.raw() : "");
}

/// The note is in view whole, or not at all.
void BarListView::scrollNoteInOrOut() {
    QScrollBar& sideways = *horizontalScrollBar();
    const GridLayout& layout = controller_.layout();
    // The note is the first column after the frozen ones; only a cursor to the right of it lets
    // the grid stay scrolled. With a note 200 wide, a scroll of 60 becomes 200 and one of 260
    // stays.
    const bool scrolls = layout.indexOf(controller_.cursor().field).value_or(0) > layout.frozenCount();
    if (!scrolls) return sideways.setValue(0);
    const int noteWidth = columnWidth(layout.frozenCount());
    if (sideways.value() > 0) sideways.setValue(std::max(sideways.value(), noteWidth));
}

void BarListView::spanComments() {
    const int first = *controller_.layout().indexOf(Field::Comment);
    for (int row = 0; row < model_->rowCount(); ++row) {
        // With the comment in column 4 of 12 a comment row spans 8. Other rows go back to 1, since
        // a row may have held a comment before the page moved.
        const int span = model_->isCommentRow(row) ? model_->columnCount() - first : 1;
        if (columnSpan(row, first) != span) setSpan(row, first, 1, span);
    }
}

void BarListView::setFontFollowsSize(bool follows) {
    fontFollowsSize_ = follows;
    fitFont();
}

void BarListView::resizeEvent(QResizeEvent* event) {
    fitFont();
    KeyedTable::resizeEvent(event);
    sizeRows();
}

void BarListView::fitFont() {
    const GridLayout& layout = controller_.layout();
    // The frozen columns and the note must fit across; the columns after them may scroll out of
    // view.
    const int columnsInView = std::min(layout.frozenCount() + 1, countOf(layout.columns()));
    int characters = 0;
    for (int column = 0; column < columnsInView; ++column) characters += layout.columns()[column].width;

    QFont fitted = gridFont();
    const int usual = QFontInfo(fitted).pixelSize();
    const auto fits = [&](const QFont& font) {
        const QFontMetrics metrics(font);
        // The extra pixel is for the rule: 20 rows of type 17 high need 360.
        const bool tallEnough = (metrics.height() + 1) * controller_.page().rows <= viewport()->height();
        return (tallEnough || !fontFollowsSize_) &&
               widthOfCharacters(characters, metrics) + columnsInView <= viewport()->width();
    };
    // Tries sizes from large to small and keeps the first that fits. A usual 16 starts at 24 when
    // the type follows the size, otherwise at 16; if none fits, the smallest one tried stays.
    for (int pixels = fontFollowsSize_ ? usual * 3 / 2 : usual; pixels >= smallestFontPixels; --pixels) {
        fitted.setPixelSize(pixels);
        if (fits(fitted)) break;
    }
    if (fitted != font()) setFont(fitted);
    // The columns are sized even when the font stays the same, as the viewport may have changed
    // its width.
    sizeColumns();
}

/// The widths allow for the cells' margins already, so that the note stays in view on a small display. The columns
/// that scroll are fitted to the room beside the frozen ones, so that the edge of the grid cuts through none of them.
void BarListView::sizeColumns() {
    const std::vector<BarColumn>& columns = controller_.layout().columns();
    if (model_->columnCount() != countOf(columns)) return; // setUp() follows
    const auto naturalWidth = [&](int column) { return widthOfCharacters(columns[column].width, fontMetrics()) + 1; };

    const int last = countOf(columns) - 1;
    const int elastic = std::min(controller_.layout().frozenCount(), last);
    int room = viewport()->width();
    for (int column = 0; column < elastic; ++column) {
        setColumnWidth(column, naturalWidth(column));
        room -= naturalWidth(column);
    }
    room = std::max(room, naturalWidth(elastic));

    // Say 500 pixels are left, a dimension needs 60 and the note 200. Eight dimensions would fit,
    // each widened to 62, and the 4 pixels over go to the last frozen column. Four of them fit
    // beside the note, which takes the other four widths, 248. Were there only two dimension
    // columns, the note would take six widths, 372.
    const int dimensionsInRoom = room / naturalWidth(last);
    const int dimensionWidth = room / dimensionsInRoom;
    setColumnWidth(elastic - 1, naturalWidth(elastic - 1) + room % dimensionsInRoom);
    for (int column = elastic + 1; column <= last; ++column) setColumnWidth(column, dimensionWidth);
    const int dimensionsInView = std::min((room - naturalWidth(elastic)) / dimensionWidth, last - elastic);
    setColumnWidth(elastic, (dimensionsInRoom - dimensionsInView) * dimensionWidth);
}

/// Shares out the pixels that rows of one height would leave over under the page.
void BarListView::sizeRows() {
    const int rows = model_->rowCount();
    const int height = std::max(viewport()->height(), rows * verticalHeader()->defaultSectionSize());
    // Each height is the difference of two rounded-down edges, so the heights add up exactly: 410
    // pixels over 20 rows give 20, 21, 20, 21 and so on.
    for (int row = 0; row < rows; ++row) setRowHeight(row, (row + 1) * height / rows - row * height / rows);
}

std::optional<GridKey> BarListView::meaningOf(const QKeyEvent& key) const {
    const Field field = controller_.cursor().field;
    if (key.text() == "+" && plusIsNextLineKey(field, workstation_.shop)) return GridKey::Plus;
    if (key.key() == Qt::Key_F9 && key.modifiers() == Qt::NoModifier) return GridKey::F9;
    // Within a comment the right arrow is not a grid key.
    if (key.key() == Qt::Key_Right && field == Field::Comment) return std::nullopt;
    return KeyedTable::meaningOf(key);
}

bool BarListView::handleKey(const QKeyEvent& key) {
    const char typed = key.text().isEmpty() ? '\0' : key.text().front().toLatin1();
    // The beep is only a warning; the key is still handled as usual.
    if (controller_.cursor().field == Field::LineNumber && workstation_.shop.cad.lineNumberColour > 0 &&
        (isLetter(typed) || isDigit(typed)))
        workstation_.prompter.play(Sound::Beep);
    return KeyedTable::handleKey(key);
}

void BarListView::pressed(GridKey key, const Typed& typed) {
    // The pick is read before the command runs, because a refresh() would offer the choices of the
    // new cursor cell.
    const Typing typing = withMaterialPick(typed);
    commands_.run([&] { controller_.press(key, typing); });
}

void BarListView::typingEnded(const std::string& typed) {
    const Typing typing = withMaterialPick(typed);
    commands_.run([&] {
        if (!controller_.finishEntry(typing)) dropEndingKey();
    });
}

Typing BarListView::takeCellTyping() {
    return withMaterialPick(takeTyping());
}

void BarListView::mousePressEvent(QMouseEvent* event) {
    // The base class is not called, so a click moves the cursor only by way of the controller.
    runClick(*event, event->button() == Qt::RightButton ? &GridClicks::rightClick : &GridClicks::click);
}

void BarListView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) runClick(*event, &GridClicks::doubleClick);
}

void BarListView::runClick(const QMouseEvent& event, void (GridClicks::*click)(Cell)) {
    const QModelIndex index = indexAt(event.pos());
    if (!index.isValid()) return;
    // The cell is settled before the entry is finished, since that may move the page under the
    // pointer.
    const Cell cell = model_->cellAt(index);
    commands_.runAfterEntry([&] { (clicks_.*click)(cell); });
}

void BarListView::wheelEvent(QWheelEvent* event) {
    wheelTurn_ += event->angleDelta().y();
    const int lines = wheelTurn_ / wheelUnitsPerLine;
    // The remainder is kept for finely stepped wheels and touchpads: 50 units scroll one line and
    // leave 10, and two turns of 30 scroll one and leave 20.
    wheelTurn_ %= wheelUnitsPerLine;
    if (lines == 0) return;
    commands_.runAfterEntry([&] { controller_.scrollTo(controller_.page().top - lines); });
}

/// The list stands beside a size that is being typed or is still blank.
void BarListView::offerMaterials(std::string_view typed) {
    const Cell cursor = controller_.cursor();
    const bool wanted = workstation_.shop.settings.materialsList && cursor.field == Field::Size &&
                        !controller_.locked() && (isBlank(typed) || !sameText(typed, release_.list[cursor.line].szGr));
    // Hiding the list leaves its old items in place, so it is the emptied choices_ that tells
    // withMaterialPick() there is nothing to pick.
    choices_ = wanted ? materialChoices(typed, release_.units(), workstation_.shop) : std::vector<MaterialChoice>();
    materials_->setVisible(!choices_.empty());
    if (choices_.empty()) return;

    materials_->clear();
    materials_->setFont(font());
    for (const MaterialChoice& choice : choices_) materials_->addItem(toQString(choice.row));
    materials_->setCurrentRow(0);

    QWidget* host = materials_->parentWidget();
    const QRect cell = visualRect(currentIndex()).translated(viewport()->mapTo(host, QPoint()));
    const int rowHeight = materials_->sizeHintForRow(0);
    // A list too long for the host is cut to its height, and one too low is moved up: 202 high in
    // a host of 600, beside a cell at 500, it starts at 398.
    const int height = std::min(countOf(choices_) * rowHeight + 2 * materials_->frameWidth(), host->height());
    materials_->setGeometry(cell.right() + 1, std::min(cell.top(), host->height() - height),
                            materials_->sizeHintForColumn(0) + 2 * rowHeight, height);
    materials_->raise();
}

Typing BarListView::withMaterialPick(const Typed& typed) {
    // Read and cleared in one step, before any return, so that a click counts for one entry only.
    const bool clicked = std::exchange(materialClicked_, false);
    const int row = materials_->currentRow();
    // Without typing or a click the highlighted row is no choice, so merely passing through a
    // blank size picks nothing. A click alone counts as empty typing with a pick.
    if (choices_.empty() || row < 0 || (!typed && !clicked)) return {typed};
    return {typed.value_or(""), {choices_[row].name, clicked}};
}

} // namespace torvik
