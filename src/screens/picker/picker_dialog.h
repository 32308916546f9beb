#pragma once

#include "jobs/picker/recent_releases.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QTimer;

namespace torvik {

struct JobsScreenMemory;

/// The window of the release picker.
class PickerDialog : public QDialog {
public:
    PickerDialog(std::string_view proposal, RecentReleases& recent, JobsScreenMemory& jobsScreen,
                 Workstation& workstation, QWidget* parent);

    std::string typedRelease() const;
    bool exitChosen() const { return exitChosen_; }
    /// The line beside the box, which says how to choose, says why the picker is asked again instead.
    void sayWhy(const QString& why);

protected:
    void keyPressEvent(QKeyEvent* key) override;

private:
    QLayout* makeEntryRow();
    QLayout* makeListColumn();
    QLayout* makeSideColumn();
    void setTabPositions();
    void takeRelease();

    void reloadList();
    void showList();
    void takeCurrentLine();
    void sortList(RecentReleaseOrder order);
    void printReport();
    void openJobsScreen();

    void beginErasing();
    void countDown();
    void eraseSelected();
    void setErasing(bool erasing);

    RecentReleases& recent_;
    JobsScreenMemory& jobsScreen_;
    Workstation& workstation_;
    /// The proposal, or the line clicked last: what an erase leaves on top of the list's file.
    std::string chosen_;
    bool exitChosen_ = false;
    bool erasing_ = false;
    int secondsLeft_ = 0;

    QTimer* countdown_;
    QLineEdit* release_ = nullptr;
    QListWidget* list_ = nullptr;
};

} // namespace torvik
