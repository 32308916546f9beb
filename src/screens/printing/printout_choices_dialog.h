#pragma once

#include "print/barlist/printout_choices.h"

#include <QDialog>

#include <vector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;

namespace torvik {

class Prompter;

/// "Barlist Printout Choices". Closing it by its close box goes on with the printout, as "Okay" does.
class PrintoutChoicesDialog : public QDialog {
public:
    PrintoutChoicesDialog(const PrintoutChoices& preset, Prompter& prompter, QWidget* parent = nullptr);

    /// As the controls stand, also after "Cancel".
    PrintoutChoices choices() const;
    bool leftByOkay() const { return leftByOkay_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Option {
        const char* objectName;
        const char* caption;
    };

    /// The options are numbered from 0 in the order given.
    QGroupBox* makeOptions(const QString& title, const std::vector<Option>& options, int selected,
                           QButtonGroup*& group);
    QGroupBox* makeKinds();
    QGroupBox* makeSwitches();
    QLayout* makeNumbers();

    PrintoutChoices preset_;
    QButtonGroup* kind_ = nullptr;
    QButtonGroup* lengths_ = nullptr;
    QButtonGroup* weights_ = nullptr;
    QButtonGroup* lengthKind_ = nullptr;
    QButtonGroup* coating_ = nullptr;
    std::vector<std::pair<QCheckBox*, bool PrintoutChoices::*>> switches_;
    QLineEdit* style_ = nullptr;
    QLineEdit* pageLength_ = nullptr;
    QLineEdit* barListNumber_ = nullptr;
    bool leftByOkay_ = false;
};

} // namespace torvik
