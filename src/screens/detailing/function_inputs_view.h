#pragma once

#include "screens/detailing/keyed_table.h"

#include <functional>

class QDialog;
class QStandardItemModel;

namespace torvik {

class FunctionPopup;
class Prompter;

/// The prompts of a function line and their answers: one row under headings or, for an element, columns of 25.
/// Leaving it past the last answer accepts the dialog that it stands in, and Esc rejects it.
class FunctionInputsView : public KeyedTable {
public:
    /// `showHint` is told what the current answer takes whenever the cursor moves.
    using ShowHint = std::function<void(const std::string&)>;
    FunctionInputsView(FunctionPopup& popup, Prompter& prompter, QDialog& dialog, ShowHint showHint);

protected:
    std::optional<GridKey> meaningOf(const QKeyEvent& key) const override;
    void pressed(GridKey key, const Typed& typed) override;
    void typingEnded(const std::string& typed) override;
    bool handleKey(const QKeyEvent& key) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent*) override {}

private:
    QModelIndex cellOf(int input) const;
    void showInputs();
    bool enter(const std::string& typed);
    std::optional<int> previousInput() const;
    std::optional<int> besideInput(int direction) const;
    void goTo(std::optional<int> input);

    FunctionPopup& popup_;
    Prompter& prompter_;
    QDialog& dialog_;
    ShowHint showHint_;
    QStandardItemModel* model_;
    int input_ = 1;
};

} // namespace torvik
