#pragma once

#include "screens/common/record_table.h"

#include <functional>

namespace torvik {

class JobMasterEditing;
class RecordGrid;
struct Workstation;

/// The job list as its grid sees it.
class JobsTable : public RecordTable {
public:
    /// What the grid asks of its window.
    struct Window {
        std::function<void()> openReleases;
        std::function<void()> listChanged;
    };

    JobsTable(JobMasterEditing& editing, Window window, Workstation& workstation);

    /// With the shop's columns, page size and shading. Call it once.
    RecordGrid* makeGrid();

    int lineCount() const override;
    std::string cellText(GridCell cell) const override;
    bool isLocked(GridCell cell) const override;
    bool isAlarming(GridCell cell) const override;
    void editCell(GridCell cell, const std::string& typed) override;
    void passedLastLine() override;
    void insertPressed(int line) override;
    void deletePressed(int line) override;
    bool mayMove(const CursorMove& move) override;
    void cursorMoved(const CursorMove& move) override;
    bool doubleClicked(int line) override;
    void rightClicked(int line) override;
    void gridChanged() override;

private:
    JobMasterEditing& editing_;
    Window window_;
    Workstation& workstation_;
    RecordGrid* grid_ = nullptr;
    bool hasCustomLayout_ = false;
};

} // namespace torvik
