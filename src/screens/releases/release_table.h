#pragma once

#include "screens/common/record_table.h"

class QLabel;
class QWidget;

namespace torvik {

class RecordGrid;
class ReleaseList;
struct Workstation;

/// Shows a job's releases in a record grid, and hands what the user does there to their rules.
/// A property of the releases screen: its next activation follows the closing of a window of its own.
inline constexpr const char* quietActivation = "quietActivation";

class ReleaseTable : public RecordTable {
public:
    ReleaseTable(ReleaseList& list, Workstation& workstation, QLabel& countLabel, QWidget& window);

    RecordGrid& grid() { return *grid_; }
    /// Puts the cursor on a line's number. On the empty last line that starts a new release.
    void goToLine(int line);
    /// Shows the list from its top after it has been sorted or made anew.
    void showFromTop();

private:
    int lineCount() const override;
    std::string cellText(GridCell cell) const override;
    bool isLocked(GridCell) const override { return isReadOnly(); }
    void editCell(GridCell cell, const std::string& typed) override;
    void passedLastLine() override;
    void insertPressed(int line) override;
    void deletePressed(int line) override;
    void leavingPage(GridCell cell) override;
    bool mayMove(const CursorMove& move) override;
    void cursorMoved(const CursorMove& move) override;
    bool doubleClicked(int line) override;
    void rightClicked(int line) override;
    void gridChanged() override;

    bool isReadOnly() const;
    void startReleaseMaybe();
    /// To the job tracker, when there is one.
    void sendRelease(int line);

    ReleaseList& list_;
    Workstation& workstation_;
    QLabel& countLabel_;
    RecordGrid* grid_ = nullptr;
    bool hasCustomLayout_ = false;
    /// The last line shows the release prefix, which is stored only with what is typed behind it.
    bool showsPrefix_ = false;
};

} // namespace torvik
