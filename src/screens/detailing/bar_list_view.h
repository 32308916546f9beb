#pragma once

#include "barlist/grid/grid_clicks.h"
#include "barlist/grid/screen_texts.h"
#include "screens/detailing/command_runner.h"
#include "screens/detailing/keyed_table.h"

class QListWidget;

namespace torvik {

class BarListModel;

/// The bar-list grid: one page of lines, whose keys and clicks go to the controller.
class BarListView : public KeyedTable {
public:
    BarListView(EntryController& controller, GridClicks& clicks, const ReleaseContents& release,
                Workstation& workstation, CommandRunner& commands, QWidget* parent);

    /// After the controller has been laid out anew.
    void setUp();
    void refresh();
    /// What has been typed into the cursor's cell, with the entry of the pick list that went with it.
    Typing takeCellTyping();

    const BarListModel& page() const { return *model_; }
    /// Whether the type is sized so that the page and the note column fill the grid, or left as the desktop has it.
    void setFontFollowsSize(bool follows);

protected:
    std::optional<GridKey> meaningOf(const QKeyEvent& key) const override;
    bool handleKey(const QKeyEvent& key) override;
    void pressed(GridKey key, const Typed& typed) override;
    void typingEnded(const std::string& typed) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent*) override {}
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void runClick(const QMouseEvent& event, void (GridClicks::*click)(Cell));
    void fitFont();
    void sizeColumns();
    void sizeRows();
    void scrollNoteInOrOut();
    void spanComments();
    void offerMaterials(std::string_view typed);
    Typing withMaterialPick(const Typed& typed);

    EntryController& controller_;
    GridClicks& clicks_;
    const ReleaseContents& release_;
    Workstation& workstation_;
    CommandRunner& commands_;
    BarListModel* model_;
    QListWidget* materials_;
    std::vector<MaterialChoice> choices_;
    bool materialClicked_ = false;
    bool fontFollowsSize_ = true;
    int wheelTurn_ = 0;
};

} // namespace torvik
