/*
 * Watches the events of the whole application and, when one of them may have changed the layout,
 * rewrites a text file that describes the visible windows. The event filter only marks a rewrite
 * as due and leaves it to the event loop, and write() then walks the widgets and tables. Places
 * are given in the display's coordinates.
 */
#include "app/layout_trace.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QSaveFile>
#include <QTableView>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

namespace torvik {
namespace {

QString placeOf(const QRect& rect) {
    return QString("%1 %2 %3 %4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

/// The part of `widget` that its window shows, on the display: what lies outside a widget that holds it is cut off.
/// A dialog belongs to the window that opened it, but stands on the display by itself.
QRect shownPart(const QWidget& widget) {
    // A child 100 wide that starts at x 250 of a window 300 wide comes out 50 wide. The walk takes
    // in the window itself and stops there.
    QRect shown(widget.mapToGlobal(QPoint(0, 0)), widget.size());
    for (const QWidget* holder = widget.isWindow() ? nullptr : widget.parentWidget(); holder;
         holder = holder->isWindow() ? nullptr : holder->parentWidget())
        shown &= QRect(holder->mapToGlobal(QPoint(0, 0)), holder->size());
    return shown;
}

void writeColumns(QTextStream& out, const QTableView& table) {
    const QHeaderView& header = *table.horizontalHeader();
    // A table whose header does not show gets no row lines either.
    if (shownPart(*header.viewport()).isEmpty() || !table.model()) return;
    // Sections are counted in the model's order, not as they stand on the screen. The cells of a
    // row are written in the same order, so the two can be matched.
    for (int section = 0; section < header.count(); ++section) {
        if (header.isSectionHidden(section)) continue;
        const QPoint left = header.viewport()->mapToGlobal(QPoint(header.sectionViewportPosition(section), 0));
        const QRect column(left, QSize(header.sectionSize(section), header.viewport()->height()));
        const QString text = table.model()->headerData(section, Qt::Horizontal).toString().simplified();
        out << "column " << table.objectName() << ' ' << placeOf(column) << ' ' << text << '\n';
    }
    const QRect shown = shownPart(*table.viewport());
    for (int row = 0; row < table.model()->rowCount(); ++row) {
        const QRect place(table.viewport()->mapToGlobal(QPoint(0, table.rowViewportPosition(row))),
                          QSize(table.viewport()->width(), table.rowHeight(row)));
        // A row that shows only in part is written with its whole height.
        if (table.isRowHidden(row) || !shown.intersects(place)) continue;
        out << "row " << table.objectName() << ' ' << placeOf(place) << ' ';
        for (int section = 0; section < header.count(); ++section)
            if (!header.isSectionHidden(section))
                out << table.model()->index(row, section).data().toString().simplified() << '|';
        out << '\n';
    }
}

} // namespace

LayoutTrace::LayoutTrace(QString path) : path_(std::move(path)) {
    // A filter on the application object sees the events of its widgets too, so the QApplication
    // must exist before a trace is made.
    qApp->installEventFilter(this);
}

bool LayoutTrace::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowTitleChange:
    case QEvent::LayoutRequest: break;
    case QEvent::Paint:
        // A column can change its width without a widget's moving.
        if (watched->parent() && qobject_cast<QHeaderView*>(watched->parent())) break;
        return false;
    default: return false;
    }
    // While a rewrite is due, further events add no other, so a burst of them costs one rewrite.
    if (!due_ && watched->isWidgetType()) {
        due_ = true;
        QTimer::singleShot(0, this, [this] { write(); });
    }
    return false;
}

void LayoutTrace::write() {
    // Cleared before the file is opened, so that after a failure the next event tries again.
    due_ = false;
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) return;
    QTextStream out(&file);
    out << "rewrite " << ++written_ << '\n';
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) continue;
        out << "window " << window->objectName() << ' ' << placeOf(window->geometry()) << ' '
            << window->windowTitle().simplified() << '\n';
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (widget->objectName().isEmpty() || !widget->isVisible()) continue;
            const QRect shown = shownPart(*widget);
            if (!shown.isEmpty()) out << "widget " << widget->objectName() << ' ' << placeOf(shown) << '\n';
        }
        for (const QTableView* table : window->findChildren<QTableView*>())
            if (table->isVisible() && !table->objectName().isEmpty()) writeColumns(out, *table);
    }
    // The stream holds text back in its own buffer, which must reach the file before the commit
    // puts it in place.
    out.flush();
    file.commit();
}

} // namespace torvik
