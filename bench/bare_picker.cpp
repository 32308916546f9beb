// The release picker's widgets and texts in a plain dialog, with nothing of Torvik behind it: what the start of Torvik
// is held against, beside the empty window.
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

namespace {

// The width of a list row in characters: the row's text, the list's minimum width and the dialog's
// width are all derived from it.
constexpr int listCharacters = 93;

QString instructions() {
    const QString rule(50, '_');
    return "Enter Job-Release Number above.\nExample job-release number: 1234-1\n\n" + rule +
           "\n\nIf this file is New, you can Copy this\nfile from an existing Torvik file by\n"
           "entering, for example, the following:\n\nT678-55,COPY T678-1\n\n"
           "In the above example, T678-1 is the OLD file;\nT678-55 is the NEW file to be created\n\n"
           "ALL files will be copied: dwg, detailing list, etc.\n\n" +
           rule;
}

// Fills row by row: with 4 columns, places 0 to 3 share row 0; with 1 column, place 2 lands in row
// 2. `columns` must not be 0, as it divides. The buttons get their parent once the grid is added
// to a layout that belongs to the dialog.
QGridLayout* buttonGrid(const QStringList& captions, int columns) {
    auto* grid = new QGridLayout;
    for (int place = 0; place < captions.size(); ++place)
        grid->addWidget(new QPushButton(captions[place]), place / columns, place % columns);
    return grid;
}

} // namespace

int main(int argc, char** argv) {
    // Must exist before the first widget. The dialog is declared after it, so it is destroyed
    // first and takes its child widgets with it.
    const QApplication qt(argc, argv);
    QDialog dialog;
    dialog.setObjectName("barePicker");
    dialog.setWindowTitle("Enter Release Number");
    auto* layout = new QGridLayout(&dialog);
    // The font's height is the unit for spacing and window size, so both grow with the font. At a
    // height of 15 the spacing is 10.
    const int line = dialog.fontMetrics().height();
    layout->setSpacing(line * 2 / 3);

    QFont large = dialog.font();
    large.setPointSizeF(large.pointSizeF() * 1.3);
    large.setBold(true);
    auto* label = new QLabel("Enter Release>>>");
    label->setFont(large);
    auto* release = new QLineEdit("1234-1 ");
    release->setFont(large);
    auto* entry = new QHBoxLayout;
    entry->addWidget(label);
    entry->addWidget(release, 1);
    entry->addWidget(new QPushButton("Okay"));
    entry->addStretch(1);
    entry->addWidget(new QPushButton("Cancel, Exit Torvik"));
    layout->addLayout(entry, 0, 0, 1, 2);

    auto* list = new QListWidget;
    QFont fixed(QStringList{"Liberation Mono", "Courier New"});
    fixed.setStyleHint(QFont::TypeWriter);
    // The floor also holds when the application's font is sized in pixels, where `pointSizeF`
    // gives -1.
    fixed.setPointSizeF(std::max(9.75, QApplication::font().pointSizeF()));
    list->setFont(fixed);
    // Padded to 88 characters, so the five of the time end at column 93.
    list->addItem(QString("1234-1").leftJustified(listCharacters - 5, ' ') + "12:00");
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(new QLabel("If you see your Release below, you can choose it by Clicking on it."));
    listColumn->addLayout(buttonGrid({"Release Sort ", "Job Name Sort", "Mat For Sort", "Date Time Sort"}, 4));
    listColumn->addWidget(list);
    layout->addLayout(listColumn, 1, 0);

    auto* frame = new QGroupBox;
    auto* text = new QLabel(instructions());
    text->setWordWrap(true);
    // With its width hint ignored, the label's long underscore rule does not widen the column; the
    // minimum width set next keeps it from being squeezed.
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    text->setMinimumWidth(text->fontMetrics().horizontalAdvance("file from an existing Torvik file by"));
    (new QVBoxLayout(frame))->addWidget(text, 0, Qt::AlignTop);
    auto* side = new QVBoxLayout;
    side->addWidget(frame, 1);
    side->addLayout(
        buttonGrid({"Job and Releases Screens", "Print Torvik Releases Report", "<<< Erase some Release Line(s)"}, 1));
    layout->addLayout(side, 1, 1);
    layout->setColumnStretch(1, 1);

    release->selectAll();
    release->setFocus();
    const int listWidth = list->fontMetrics().horizontalAdvance(QString(listCharacters, '0'));
    // Five characters less than a full row, plus the frame and the scroll bar.
    list->setMinimumWidth(list->fontMetrics().horizontalAdvance(QString(listCharacters - 5, '0')) +
                          2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width());
    const QRect room = dialog.screen()->availableGeometry();
    // At a line height of 15 this asks for 390 pixels beside the list's width and 540 in height,
    // cut to what the screen has available.
    const QSize size = QSize(listWidth + 26 * line, 36 * line).boundedTo(room.size());
    dialog.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, room));
    dialog.show();
    return QApplication::exec();
}
