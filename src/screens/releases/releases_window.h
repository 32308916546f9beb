#pragma once

#include "jobs/releases/release_list.h"
#include "screens/releases/release_table.h"

#include <QDialog>

namespace torvik {

/// The releases of one job with their commands. However it is closed, it saves.
class ReleasesWindow : public QDialog {
public:
    ReleasesWindow(const JobRecord& job, int jobLine, Workstation& workstation, QWidget* parent);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* key) override;

private:
    QLayout* makeTopBar();
    QLayout* makeInformationRow();
    QLayout* makeCommandButtons();

    void goToRelease();
    void showReleaseWeight();
    void runReport(bool byShipper);
    void showTips();
    void printAllBarLists();
    void openJobNotes();
    /// True when the list and the headers of its bar lists are stored. A failure is shown, but a refusal, as another
    /// workstation has changed the releases since, goes into `refused` when it is given.
    bool save(std::string* refused = nullptr);

    Workstation& workstation_;
    ReleaseList list_;
    QLabel* countLabel_;
    ReleaseTable table_;
};

} // namespace torvik
