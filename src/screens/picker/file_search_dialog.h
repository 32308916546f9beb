/*
 * Declares a dialog whose answer is read through folder() and fileName() once it has run. folder_
 * is the centre from which the drive, folder and file lists are built, while search_ and
 * searchTurn_ together carry a running search.
 */
#pragma once

#include "jobs/picker/folder_tree.h"

#include <QDialog>
#include <QTimer>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;

namespace torvik {

class Prompter;
struct FolderSearch;

/// Drives, folders and the files that match a pattern, with a search of the whole tree below the open folder.
class FileSearchDialog : public QDialog {
public:
    FileSearchDialog(const FolderSearch& search, const Disk& disk, Prompter& prompter, QWidget* parent);

    const std::string& folder() const { return folder_; }
    /// Empty while no file is selected.
    std::string fileName() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeBrowsingPanel(const std::string& pattern);
    QWidget* makeResultsPanel();
    void connectControls();

    bool openFolder(const std::string& folder);
    bool openHighlighted();
    void showFolders(const std::vector<std::string>& subfolders);
    void showFiles(const std::vector<std::string>& names);
    void showDrive();
    std::string pattern() const;

    void searchPressed();
    void okayPressed();
    void continueSearch();
    void endSearch();
    void resetSearch();

    // Held by reference, as is the prompter, so both must outlive the dialog.
    const Disk& disk_;
    Prompter& prompter_;
    std::string folder_;
    // Has a value just while a search runs; the button handlers test it to choose what they do.
    std::optional<FolderTreeSearch> search_;
    // Triggers the next step of the search, and is stopped when the dialog finishes.
    QTimer searchTurn_;

    // Qt's parent widgets own these; the pointers are set while the constructor builds the panels
    // and buttons.
    QStackedWidget* panels_ = nullptr;
    QLineEdit* pattern_ = nullptr;
    QComboBox* drives_ = nullptr;
    QListWidget* folders_ = nullptr;
    QListWidget* files_ = nullptr;
    QListWidget* found_ = nullptr;
    QLabel* foundCount_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QPushButton* okayButton_ = nullptr;
};

} // namespace torvik
