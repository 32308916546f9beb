#include "screens/preview/text_viewer.h"

#include "barlist/grid/entry_tips.h"
#include "core/text/text.h"
#include "platform/dialog_runner.h"
#include "platform/qt_text.h"
#include "screens/common/theme.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace torvik {

void viewText(const std::vector<std::string>& lines, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName("frmViewfile");
    dialog.setWindowTitle("View File - Click on X to Exit");

    const QString text = toQString(join(lines, "\n"));
    auto* box = new QPlainTextEdit(text);
    box->setObjectName("Text1");
    box->setFont(gridFont());
    box->setReadOnly(true);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    (new QVBoxLayout(&dialog))->addWidget(box);

    const QFontMetrics metrics = box->fontMetrics();
    fitToScreen(dialog, metrics.size(0, text) + QSize(4, 4) * metrics.height());
    runDialog(dialog);
}

void showEntryTips(QWidget* parent) {
    viewText(entryTips(), parent);
}

} // namespace torvik
