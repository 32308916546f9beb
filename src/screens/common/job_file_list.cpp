/*
 * Lists the file names that `editing_` supplies and hands a click back to it. A click stores open
 * edits, asks for the file inside the guard, and then calls filesChanged whether or not the file
 * was taken up.
 */
#include "screens/common/job_file_list.h"

#include "core/text/text.h"
#include "jobs/job_file_editing.h"
#include "platform/qt_text.h"
#include "screens/common/commands.h"
#include "screens/common/table_view.h"

#include <QLabel>

namespace torvik {

JobFileList::JobFileList(JobFileEditing& editing, Prompter& prompter) : editing_(editing), prompter_(prompter) {
    setObjectName("File1");
    setFocusPolicy(Qt::TabFocus);
    // Ignored lets the layout give the list whatever height is there, regardless of its size hint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    setFixedWidth(fontMetrics().horizontalAdvance(QString(20, '0')));
    connect(this, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { chooseFile(trimNulls(fromQString(item->text()))); });
}

void JobFileList::showFiles() {
    clear();
    for (const std::string& name : editing_.fileNames()) {
        addItem(toQString(name));
        // The item just added is the last one, hence count() - 1.
        if (sameText(name, editing_.currentFile())) setCurrentRow(count() - 1);
    }
}

QLabel* JobFileList::makeHint() {
    auto* hint =
        new QLabel("<<<  Click on a file name to the left, or create a new  file by clicking to the right >>>");
    hint->setObjectName("Label1");
    hint->setTextFormat(Qt::PlainText);
    hint->setAlignment(Qt::AlignCenter);
    return hint;
}

void JobFileList::chooseFile(const std::string& name) {
    // An entry still being typed belongs to the file in hand, so it is stored before another is
    // chosen.
    commitOpenEdits(*window());
    guarded(prompter_, [&] { editing_.chooseFile(name); });
    // When the file was refused, the mark must go back to the one in hand.
    editing_.filesChanged();
}

} // namespace torvik
