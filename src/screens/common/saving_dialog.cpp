/*
 * Saves before the dialog closes, however it is closed, and if that fails leaves the decision to
 * `confirmLeavingUnsaved`.
 */
#include "screens/common/saving_dialog.h"

#include "screens/common/commands.h"
#include "screens/common/table_view.h"

#include <QKeyEvent>

namespace torvik {

SavingDialog::SavingDialog(const char* what, Prompter& prompter, QWidget* parent)
    : QDialog(parent), prompter_(prompter), what_(what) {}

void SavingDialog::done(int result) {
    // Comes first, so that `save` also gets the cell still being typed in.
    commitOpenEdits(*this);
    if (guarded(prompter_, [this] { save(); }) || confirmLeavingUnsaved(*this, what_, prompter_)) QDialog::done(result);
}

void SavingDialog::keyPressEvent(QKeyEvent* key) {
    if (escapeCloses_ || key->key() != Qt::Key_Escape) QDialog::keyPressEvent(key);
}

} // namespace torvik
