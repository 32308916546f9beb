/*
 * Shows lines of text in a read-only dialog that does not wrap them and is sized to fit. Both ways
 * of viewing build the same TextViewer on the stack and run it until it is closed; they differ in
 * title and place.
 */
#include "screens/preview/text_viewer.h"

#include "barlist/grid/entry_tips.h"
#include "core/text/text.h"
#include "platform/dialog_runner.h"
#include "platform/qt_text.h"
#include "screens/common/theme.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

namespace torvik {
namespace {

class TextViewer : public QDialog {
public:
    TextViewer(const std::string& title, const std::vector<std::string>& lines, QWidget* parent) : QDialog(parent) {
        setObjectName("frmViewfile");
        setWindowTitle(toQString(title));

        const QString text = toQString(join(lines, "\n"));
        auto* box = new QPlainTextEdit(text);
        box->setObjectName("Text1");
        box->setFont(gridFont());
        box->setReadOnly(true);
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
        (new QVBoxLayout(this))->addWidget(box);

        const QFontMetrics metrics = box->fontMetrics();
        // Measures the longest line and the number of lines, then adds four line heights each way
        // for the frame and scroll bars.
        fitToScreen(*this, metrics.size(0, text) + QSize(4, 4) * metrics.height());
    }
};

} // namespace

void viewText(const std::vector<std::string>& lines, QWidget* parent) {
    TextViewer viewer("View File - Click on X to Exit", lines, parent);
    runDialog(viewer, Asked::ByCommand);
}

void viewTextAtRightEdge(const std::string& title, const std::vector<std::string>& lines, QWidget* parent) {
    constexpr int margin = 24;
    TextViewer viewer(title, lines, parent);
    const QRect desktop = viewer.screen()->availableGeometry();
    // With the desktop's right edge at 1919 and a viewer 800 wide, the left edge goes to 1095. A
    // viewer too wide for that starts at the desktop's left edge. It is moved up if need be, but
    // never down.
    viewer.move(qMax(desktop.left(), desktop.right() - viewer.width() - margin),
                qMin(viewer.y(), desktop.top() + 2 * margin));
    runDialog(viewer, Asked::ByCommand);
}

void showEntryTips(QWidget* parent) {
    viewText(entryTips(), parent);
}

} // namespace torvik
