#pragma once

#include "barlist/grid/entry_navigator.h"
#include "screens/common/table_view.h"

namespace torvik {

/// A grid whose cursor is moved by rules outside it. It hands on each key together with the typing that the key ends,
/// so that the two are dealt with in one step.
class KeyedTable : public TableView {
public:
    using Typed = std::optional<std::string>;

    using TableView::TableView;

    /// Closes the editor and gives what was typed, for a caller that commits it itself.
    Typed takeTyping();

protected:
    /// The key's meaning in this grid; nothing for a key that it leaves to the editor or the window.
    virtual std::optional<GridKey> meaningOf(const QKeyEvent& key) const;
    virtual void pressed(GridKey key, const Typed& typed) = 0;
    /// The typing was ended by something other than a key of the grid.
    virtual void typingEnded(const std::string& typed) = 0;

    bool handleKey(const QKeyEvent& key) override;
    void cellEdited(const QModelIndex& index, const QString& text) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool endsTyping(const QKeyEvent& key) const;

    Typed* taker_ = nullptr; ///< Set while takeTyping() closes the editor.
};

} // namespace torvik
