/*
 * Shows the controller's pop-up as a table of letters and values, and hands what is typed or
 * clicked there back to the controller. showDimensions builds the rows anew from the pop-up and
 * from the bar list line under the cursor, so the view holds no dimension of its own that could
 * fall behind. Keys, ended typing and clicks reach the controller from inside commands_.run. The
 * table starts hidden and comes up with showDimensions.
 */
#include "screens/detailing/dimension_popup_view.h"

#include "barlist/grid/grid_clicks.h"
#include "barlist/list/release_contents.h"
#include "core/doors/prompter.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "platform/qt_text.h"
#include "screens/common/cell_delegate.h"
#include "screens/common/theme.h"
#include "screens/detailing/bar_list_model.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>

namespace torvik {
namespace {

enum Column { LetterColumn, ValueColumn };

constexpr int valueLimit = 7;

} // namespace

DimensionPopupView::DimensionPopupView(EntryController& controller, const ReleaseContents& release,
                                       Workstation& workstation, CommandRunner& commands, QWidget* parent)
    : KeyedTable(parent), controller_(controller), release_(release), workstation_(workstation), commands_(commands),
      model_(new QStandardItemModel(0, 2, this)) {
    setObjectName("Zgriddims");
    setModel(model_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hide();
}

// Call this only while the controller has a pop-up open: the dimensions, the row to stand on and
// the line they belong to are all taken from the controller here.
void DimensionPopupView::showDimensions(const GridColors& colors, const QFont& font, int rowHeight) {
    const DimensionPopup& popup = *controller_.popup();
    const BarlineRecord& line = release_.list[controller_.cursor().line];
    QFont bold = font;
    bold.setBold(true);

    model_->setRowCount(0);
    for (const Dim dim : popup.dims) {
        auto* letter = new QStandardItem(QString(QChar(letterOf(dim))));
        letter->setEditable(false);
        letter->setFont(bold);
        letter->setBackground(QColor(colors::heading));
        auto* value = new QStandardItem(toQString(cellText(line, fieldOf(dim), release_.units(), workstation_.shop)));
        value->setForeground(toQColor(popupDimensionColor(line, dim, colors)));
        value->setData(valueLimit, MaxLengthRole);
        model_->appendRow({letter, value});
    }

    setFont(font);
    setColumnCharacters(LetterColumn, 2);
    setColumnCharacters(ValueColumn, 9);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    const int frame = 2 * frameWidth();
    // The height must hold every row, since both scroll bars are off: five dimensions at 20 pixels
    // with a frame width of 1 take 5 * 20 + 2 = 102. Column widths and row height have to be set
    // before this.
    resize(horizontalHeader()->length() + frame, countOf(popup.dims) * rowHeight + frame);
    setCurrentIndex(model_->index(popup.row, ValueColumn));
    show();
    raise();
}

std::optional<GridKey> DimensionPopupView::meaningOf(const QKeyEvent& key) const {
    const Shop& shop = workstation_.shop;
    // With either setting on, "+" may belong to the dimension being typed, so it goes the ordinary
    // way; with both off it becomes Plus, which handleKey turns away.
    if (key.text() == "+" && !shop.settings.plusAsDecimalPoint && !shop.cad.plusInDims) return GridKey::Plus;
    return KeyedTable::meaningOf(key);
}

bool DimensionPopupView::handleKey(const QKeyEvent& key) {
    if (meaningOf(key) != GridKey::Plus) return KeyedTable::handleKey(key);
    // Out of habit "+" would mean the next line here; it is turned away, and the typing goes on.
    workstation_.prompter.play(Sound::Beep);
    return true;
}

void DimensionPopupView::pressed(GridKey key, const Typed& typed) {
    commands_.run([&] { controller_.press(key, {typed}); });
}

void DimensionPopupView::typingEnded(const std::string& typed) {
    commands_.run([&] { controller_.choosePopupRow(currentIndex().row(), {typed}); });
}

void DimensionPopupView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->pos());
    // The row number is copied before the command starts, because a rebuilt table would leave the
    // index stale. Text still being typed goes along with the click.
    if (index.isValid()) commands_.run([&, row = index.row()] { controller_.choosePopupRow(row, {takeTyping()}); });
}

void DimensionPopupView::mouseDoubleClickEvent(QMouseEvent*) {
    const std::string shown = fromQString(currentIndex().data().toString());
    commands_.run([&] { showLengthConversion(shown, release_.units(), workstation_.shop, workstation_.prompter); });
}

} // namespace torvik
