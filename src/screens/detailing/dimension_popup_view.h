#pragma once

#include "barlist/grid/entry_controller.h"
#include "barlist/grid/grid_colors.h"
#include "screens/detailing/command_runner.h"
#include "screens/detailing/keyed_table.h"

class QStandardItemModel;

namespace torvik {

/// The small grid beside a bent line, in which its dimensions are typed one under the other.
class DimensionPopupView : public KeyedTable {
public:
    DimensionPopupView(EntryController& controller, const ReleaseContents& release, Workstation& workstation,
                       CommandRunner& commands, QWidget* parent);

    /// Shows the controller's pop-up in the font and row height of the bar list.
    void showDimensions(const GridColors& colors, const QFont& font, int rowHeight);

protected:
    void pressed(GridKey key, const Typed& typed) override;
    void typingEnded(const std::string& typed) override;
    std::optional<GridKey> meaningOf(const QKeyEvent& key) const override;
    bool handleKey(const QKeyEvent& key) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent*) override {}
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    EntryController& controller_;
    const ReleaseContents& release_;
    Workstation& workstation_;
    CommandRunner& commands_;
    QStandardItemModel* model_;
};

} // namespace torvik
