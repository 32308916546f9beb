#pragma once

#include <QDialog>

namespace torvik {

class Prompter;

/// The window of an editor that saves however it is closed. When that fails, the entries are not thrown away unasked.
class SavingDialog : public QDialog {
public:
    void done(int result) override;

protected:
    /// `what` names the entries to the user: "materials".
    SavingDialog(const char* what, Prompter& prompter, QWidget* parent);

    virtual void save() = 0;
    /// Only a window with an exit button is left by Esc.
    void setEscapeCloses(bool closes) { escapeCloses_ = closes; }
    void keyPressEvent(QKeyEvent* key) override;

    Prompter& prompter_;

private:
    const char* what_;
    bool escapeCloses_ = false;
};

} // namespace torvik
