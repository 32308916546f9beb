/*
 * Runs a dialog of two panels: one browses drives, folders and matching files, the other lists
 * what a search below the open folder finds. Changes of folder go through openFolder, which sets
 * folder_ and refreshes the drive, folder and file lists from it. A search works in small steps on
 * a zero-delay timer, so the window keeps answering; endSearch stops it and resetSearch returns to
 * browsing. While search_ has a value a search is running, and both buttons act differently.
 */
#include "screens/picker/file_search_dialog.h"

#include "core/doors/disk.h"
#include "core/doors/folder_browser.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/text/text.h"
#include "platform/qt_text.h"
#include "screens/common/commands.h"
#include "screens/common/named_widget.h"
#include "screens/common/theme.h"

#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>

namespace torvik {
namespace {

// The values are page numbers of panels_, so they must follow the order in which the constructor
// adds the pages.
enum Panel { BrowsingPanel, ResultsPanel };
constexpr int pathRole = Qt::UserRole;

std::vector<std::string> rootFolders(const Disk& disk) {
    std::vector<std::string> roots;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        if (disk.driveExists(letter)) roots.push_back(std::string{letter, ':', '\\'});
#ifndef Q_OS_WIN
    // Here a flash drive is a folder of the computer, and has no letter.
    if (folderExists("/", disk)) roots.emplace_back("/");
#endif
    return roots;
}

// A folder with a colon or a leading slash stands alone; otherwise the drive goes in front: drive
// 'C:' and folder '\JOBS' give 'C:\JOBS'.
std::string startingFolder(const FolderSearch& search) {
    const bool isWhole = contains(search.folder, ':') || search.folder.starts_with('/');
    return isWhole ? search.folder : search.drive + search.folder;
}

} // namespace

FileSearchDialog::FileSearchDialog(const FolderSearch& search, const Disk& disk, Prompter& prompter, QWidget* parent)
    : QDialog(parent), disk_(disk), prompter_(prompter) {
    setObjectName("winseek");
    setWindowTitle(toQString(search.caption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    panels_ = new QStackedWidget;
    panels_->addWidget(makeBrowsingPanel(search.pattern));
    panels_->addWidget(makeResultsPanel());
    searchButton_ = makeButton({"cmdSearch", "&Search", [this] { searchPressed(); }}, prompter);
    searchButton_->setDefault(true);
    okayButton_ = makeButton({"cmdExit", "O&kay", [this] { okayPressed(); }}, prompter);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(searchButton_);
    buttons->addWidget(okayButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panels_);
    layout->addLayout(buttons);

    // Falls back from the requested folder to its drive, then to C:. The panels must exist by now,
    // as openFolder reads the pattern and fills the lists. The signals are connected afterwards,
    // so this filling sets off no handler.
    if (!openFolder(startingFolder(search)) && !openFolder(search.drive)) openFolder("C:");
    connectControls();
    pattern_->setFocus();
    fitToScreen(*this, QSize(42, 26) * fontMetrics().height());
}

QWidget* FileSearchDialog::makeBrowsingPanel(const std::string& pattern) {
    pattern_ = named(new QLineEdit, "txtSearchSpec");
    pattern_->setText(toQString(pattern));
    files_ = named(new QListWidget, "filList");
    drives_ = named(new QComboBox, "drvList");
    for (const std::string& root : rootFolders(disk_))
        drives_->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), toQString(safeLeft(root, 2)), toQString(root));
    folders_ = named(new QListWidget, "dirList");
    auto* criteria = new QLabel("Search &Criteria:");
    criteria->setBuddy(pattern_);

    auto* panel = named(new QWidget, "Picture1");
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins({});
    grid->addWidget(criteria, 0, 0);
    grid->addWidget(pattern_, 0, 1);
    grid->addWidget(files_, 1, 0, 1, 2);
    grid->addWidget(drives_, 0, 2);
    grid->addWidget(folders_, 1, 2);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 3);
    return panel;
}

QWidget* FileSearchDialog::makeResultsPanel() {
    found_ = named(new QListWidget, "lstFoundFiles");
    found_->setUniformItemSizes(true);
    foundCount_ = named(new QLabel, "lblCount");
    foundCount_->setNum(0);
    auto* heading = new QLabel("&Files Found:");
    heading->setBuddy(found_);

    auto* panel = named(new QWidget, "Picture2");
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins({});
    grid->addWidget(heading, 0, 0);
    grid->addWidget(foundCount_, 0, 1);
    grid->addWidget(found_, 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    return panel;
}

void FileSearchDialog::connectControls() {
    connect(drives_, &QComboBox::currentIndexChanged, this, [this] {
        // A drive that cannot be opened leaves folder_ as it was, and the box is set back to match
        // it.
        if (!openFolder(fromQString(drives_->currentData().toString()))) showDrive();
    });
    // Queued, because opening a folder clears the list and deletes the very item whose double
    // click is still being handled.
    connect(folders_, &QListWidget::itemDoubleClicked, this, &FileSearchDialog::openHighlighted, Qt::QueuedConnection);
    connect(pattern_, &QLineEdit::textChanged, this,
            [this] { guarded(prompter_, [this] { showFiles(folderContents(folder_, pattern(), disk_).files); }); });
    connect(&searchTurn_, &QTimer::timeout, this, &FileSearchDialog::continueSearch);
    connect(this, &QDialog::finished, &searchTurn_, &QTimer::stop);
    folders_->installEventFilter(this);
    pattern_->installEventFilter(this);
}

bool FileSearchDialog::eventFilter(QObject* watched, QEvent* event) {
    // Selects after the event is done, or a mouse press that brought the focus would clear the
    // selection again.
    if (watched == pattern_ && event->type() == QEvent::FocusIn) QTimer::singleShot(0, pattern_, &QLineEdit::selectAll);
    // Leaving the folder list opens the highlighted folder, but not when the whole window loses
    // the focus to another one.
    if (watched == folders_ && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason)
        openHighlighted();
    return QDialog::eventFilter(watched, event);
}

std::string FileSearchDialog::fileName() const {
    const QList<QListWidgetItem*> selected = files_->selectedItems();
    return selected.empty() ? "" : fromQString(selected.front()->text());
}

std::string FileSearchDialog::pattern() const {
    return fromQString(pattern_->text());
}

/// False, and the open folder stays, when this one is missing or cannot be read.
bool FileSearchDialog::openFolder(const std::string& folder) {
    if (isBlank(folder)) return false;
    const std::string path = foldersDownTo(trimNulls(folder)).back();
    return folderExists(path, disk_) && guarded(prompter_, [&] {
               // The contents are read before folder_ changes, so a failed read leaves the path
               // and the lists as they were. folder_ must be set before showFolders and showDrive,
               // which build on it.
               const FolderContents contents = folderContents(path, pattern(), disk_);
               folder_ = path;
               showFolders(contents.subfolders);
               showFiles(contents.files);
               showDrive();
           });
}

/// False when the highlighted folder is the open one.
bool FileSearchDialog::openHighlighted() {
    const QListWidgetItem* item = folders_->currentItem();
    const std::string highlighted = item ? fromQString(item->data(pathRole).toString()) : folder_;
    if (highlighted == folder_) return false;
    // Puts the highlight back on the open folder first, so a failed opening does not leave it on
    // the other one. With C:\, C:\A and C:\A\B as the path, the open folder is row 3 - 1 = 2.
    folders_->setCurrentRow(static_cast<int>(foldersDownTo(folder_).size()) - 1);
    openFolder(highlighted);
    return true;
}

void FileSearchDialog::showFolders(const std::vector<std::string>& subfolders) {
    const auto add = [this](const std::string& path, int depth, const char* mark) {
        auto* item = new QListWidgetItem(QString(4 * depth, ' ') + mark + toQString(fileNamePart(path)), folders_);
        item->setData(pathRole, toQString(path));
    };
    folders_->clear();
    int depth = 0;
    // The path down to the open folder comes first, one level deeper per row, and the subfolders
    // share the next level. For C:\A that gives depths 0 and 1, then 2 for the subfolders, with
    // row 1 current.
    for (const std::string& path : foldersDownTo(folder_)) add(path, depth++, "\u25BE ");
    for (const std::string& path : subfolders) add(path, depth, "\u25B8 ");
    folders_->setCurrentRow(depth - 1);
}

void FileSearchDialog::showFiles(const std::vector<std::string>& names) {
    files_->clear();
    for (const std::string& name : names) files_->addItem(toQString(name));
}

void FileSearchDialog::showDrive() {
    // Without the blocker the new index would run the drive handler and open the root of the drive
    // in place of folder_.
    const QSignalBlocker quiet(drives_);
    drives_->setCurrentIndex(drives_->findData(toQString(foldersDownTo(folder_).front())));
}

void FileSearchDialog::searchPressed() {
    if (search_) return;
    if (panels_->currentIndex() == ResultsPanel) return resetSearch();
    // A press with another folder highlighted just opens that one; the search needs a second
    // press.
    if (openHighlighted()) return;

    search_.emplace(folder_, pattern(), disk_);
    panels_->setCurrentIndex(ResultsPanel);
    okayButton_->setText("Cancel");
    searchTurn_.start(0);
}

void FileSearchDialog::okayPressed() {
    if (search_) return endSearch();
    openHighlighted();
    accept();
}

void FileSearchDialog::continueSearch() {
    // Stopped for the length of the step, so that a message shown by guarded cannot let the timer
    // start a second step inside this one.
    searchTurn_.stop();
    const bool went = guarded(prompter_, [this] {
        for (const std::string& path : search_->step()) found_->addItem(toQString(path));
    });
    foundCount_->setNum(found_->count());
    if (!went || search_->finished()) return endSearch();
    searchTurn_.start(0);
}

void FileSearchDialog::endSearch() {
    searchTurn_.stop();
    search_.reset();
    // fileName() reads this list and not the found one, so after a search there is no file name
    // until one is selected here again.
    files_->clearSelection();
    searchButton_->setText("&Reset");
    searchButton_->setFocus();
    okayButton_->setText("O&kay");
}

void FileSearchDialog::resetSearch() {
    found_->clear();
    foundCount_->setNum(0);
    searchButton_->setText("&Search");
    panels_->setCurrentIndex(BrowsingPanel);
    // Browsing resumes in the program's current directory if that can be opened, not in the folder
    // last searched from.
    openFolder(fromQString(QDir::toNativeSeparators(QDir::currentPath())));
    pattern_->setFocus();
}

} // namespace torvik
