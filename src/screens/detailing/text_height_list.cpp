/*
 * Pops up a list of text heights with a field for typing another, and hands the chosen number to a
 * callback. It returns while the list is still open, so what the callback refers to must outlive
 * the call.
 */
#include "screens/detailing/text_height_list.h"

#include "cad/callout/callout_choices.h"
#include "core/numbers/number_text.h"
#include "platform/keyboard_focus.h"
#include "platform/qt_text.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>

namespace torvik {

void showTextHeightList(QWidget& anchor, bool imperial, double current, std::function<void(double)> chosen) {
    const std::vector<std::string> entries = textHeightEntries(imperial);
    auto* list = new QDialog(&anchor, Qt::Popup);
    list->setObjectName("ComboTextht");
    // Nothing else deletes the dialog, which closes on a choice or a click outside it.
    list->setAttribute(Qt::WA_DeleteOnClose);
    auto* column = new QVBoxLayout(list);
    auto* typed = new QLineEdit;
    auto* heights = new QListWidget;
    for (const std::string& entry : entries) heights->addItem(toQString(entry));
    column->addWidget(typed);
    column->addWidget(heights);
    if (const auto found = textHeightEntryOf(entries, current)) {
        heights->setCurrentRow(static_cast<int>(*found));
        typed->setText(heights->currentItem()->text());
    }
    // Blank text closes the list without calling back.
    const auto choose = [chosen = std::move(chosen), list](const QString& text) {
        if (!text.trimmed().isEmpty()) chosen(leadingNumber(fromQString(text)));
        list->close();
    };
    QObject::connect(heights, &QListWidget::itemClicked, list,
                     [choose](QListWidgetItem* item) { choose(item->text()); });
    QObject::connect(typed, &QLineEdit::returnPressed, list, [choose, typed] { choose(typed->text()); });
    list->resize(list->sizeHint().width(), 7038 / 15);
    // With the anchor at y 30 in its parent the list starts 61 pixels below the anchor's top; from
    // y 91 on, level with it.
    list->move(anchor.mapToGlobal(QPoint(0, std::max(0, 1368 / 15 - anchor.y()))));
    // Titled as the box that asks the same setting, where it comes up as a window of its own.
    showPopUpKeepingTheKeyboard(*list, "Drawing Settings - Text Height", [list] { list->show(); });
    // Lets the arrow keys move through the heights at once.
    heights->setFocus();
}

} // namespace torvik
