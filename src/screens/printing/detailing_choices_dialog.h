#pragma once

#include "print/detailing/detailing_request.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLineEdit;

namespace torvik {

class Prompter;

/// "Detailing Printout Choices". Its close box goes on with the printout, as "Okay" does; no way out is taken while
/// the line numbers do not name lines of the list.
class DetailingChoicesDialog : public QDialog {
public:
    DetailingChoicesDialog(const DetailingChoices& preset, Prompter& prompter, QWidget* parent = nullptr);

    /// As the controls stand.
    DetailingChoices choices() const;
    bool leftByOkay() const { return result() == Accepted && !cancelled_; }

    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    /// False, after telling the user and putting the number right, when a line number is out of range.
    bool rangeIsValid();

    DetailingChoices preset_;
    Prompter& prompter_;
    QButtonGroup* lengths_ = nullptr;
    QButtonGroup* sizes_ = nullptr;
    QButtonGroup* weights_ = nullptr;
    QButtonGroup* layouts_ = nullptr;
    QCheckBox* totalsPage_ = nullptr;
    QCheckBox* onlyTotalsPage_ = nullptr;
    QCheckBox* hideWeights_ = nullptr;
    QCheckBox* noPageNumbers_ = nullptr;
    QCheckBox* bendTypes_ = nullptr;
    QLineEdit* firstLine_ = nullptr;
    QLineEdit* lastLine_ = nullptr;
    bool cancelled_ = false;
};

} // namespace torvik
