/*
 * Joins a PageView to a tool bar and leaves the printing itself to the callbacks in Output. The
 * buttons and the view's page keys lead to the same turnPage(), and each change of page or mode
 * ends in showPosition(), which keeps the label and the button's text in step with the view.
 * Printing asks for a range first, then for what the output needs, and only then may hide the
 * pages.
 */
#include "screens/preview/preview_window.h"

#include "core/doors/prompter.h"
#include "core/settings/settings.h"
#include "screens/common/commands.h"
#include "screens/common/theme.h"
#include "screens/preview/page_view.h"

#include <QBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>

#include <utility>

namespace torvik {

PreviewWindow::PreviewWindow(const Document& document, int copies, Output output, const Settings& settings,
                             Prompter& prompter, QWidget* parent)
    : QDialog(parent), pageCount_(document.pageCount()), output_(std::move(output)), settings_(settings),
      prompter_(prompter), pages_(new PageView(document)) {
    setObjectName("FVSP");
    setWindowTitle("Quenra Print Preview");
    pages_->setObjectName("VSPrinter");
    pages_->onPageKey = [this](int direction) { turnPage(direction); };
    QSizePolicy keepsItsPlace = pages_->sizePolicy();
    // Hidden pages keep their space, so the tool bar stays put while printing hides them.
    keepsItsPlace.setRetainSizeWhenHidden(true);
    pages_->setSizePolicy(keepsItsPlace);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(makeToolBar(copies));
    layout->addWidget(pages_);
    showPosition();
    // The page keys reach the view's handler only while it has the focus.
    pages_->setFocus();
    fitToScreen(*this, screen()->size());
}

QLayout* PreviewWindow::makeToolBar(int copies) {
    auto* hint = new QLabel("Double LEFT Click Below to Zoom IN\nDouble RIGHT Click Below to Zoom OUT");
    hint->setObjectName("Label1");
    showAll_ = makeButton({"cmdShowallonoroff", "Show All is OFF", [this] { toggleShowAll(); }}, prompter_);
    // Fixed at the longer of its two texts, so switching to ON does not shift the bar.
    showAll_->setMinimumWidth(showAll_->sizeHint().width());
    position_ = new QLabel;
    position_->setObjectName("Label2");
    position_->setMinimumWidth(fontMetrics().horizontalAdvance("Page 888 of 888"));
    copies_ = new QLineEdit(QString::number(copies));
    copies_->setObjectName("txtCopies");
    copies_->setMaxLength(1);
    copies_->setValidator(new QIntValidator(0, 9, copies_));
    copies_->setAlignment(Qt::AlignCenter);
    copies_->setFixedWidth(fontMetrics().horizontalAdvance("0000"));
    QPushButton* print = makeButton({"cmdPrint", "Print Page(s)", [this] { printPages(); }}, prompter_);
    print->setEnabled(!settings_.edbInUse());

    auto* bar = new QHBoxLayout;
    bar->addWidget(hint);
    bar->addStretch();
    bar->addWidget(showAll_);
    bar->addLayout(makeButtonBar(
        {{"cmdPageup", "Page UP", [this] { turnPage(-1); }}, {"cmdPagedn", "Page DOWN", [this] { turnPage(+1); }}},
        prompter_));
    bar->addSpacing(12);
    bar->addWidget(position_);
    bar->addStretch();
    auto* copiesLabel = new QLabel("Copies =");
    copiesLabel->setObjectName("Label3");
    bar->addWidget(copiesLabel);
    bar->addWidget(copies_);
    bar->addWidget(print);
    return bar;
}

void PreviewWindow::showPosition() {
    // The view says page 1 even without pages; the minimum makes that "Page 0 of 0".
    const int shown = std::min(pages_->shownPage(), pageCount_);
    position_->setText(pages_->showsAll() ? QString(" %1 Pages").arg(pageCount_)
                                          : QString("Page %1 of %2").arg(shown).arg(pageCount_));
    showAll_->setText(pages_->showsAll() ? "Show All is ON" : "Show All is OFF");
}

void PreviewWindow::turnPage(int direction) {
    const int wanted = pages_->shownPage() + direction;
    const bool exists = wanted >= 1 && wanted <= pageCount_;
    // Called even when there is no such page, since it also leaves "Show All" and scrolls to the
    // top. From "Show All" the shown page is 1, so Page DOWN goes to page 2, while Page UP wants 0
    // and lands on page 1.
    pages_->showPage(exists ? wanted : pages_->shownPage());
    // The exchange uses up the excuse, so a second Page UP on page 1 sounds the error.
    const bool excused = pageCount_ == 0 || (wanted < 1 && std::exchange(showedAll_, false));
    if (!exists && !excused) prompter_.playErrorSound();
    showPosition();
}

void PreviewWindow::toggleShowAll() {
    if (pages_->showsAll()) {
        pages_->showPage(1);
    } else {
        showedAll_ = true;
        pages_->showAll();
    }
    showPosition();
}

void PreviewWindow::printPages() {
    output_.prepare();
    const std::string reply = prompter_.inputOrEmpty(
        {"Print Page(s)", "Enter Starting page number, Ending page number to print (separate with comma)",
         "1, " + std::to_string(pageCount_), Asked::ByCommand});
    const std::optional<PageRange> range = parsePageRange(reply, pageCount_);
    if (!range) return;
    if (range->last < range->first) return prompter_.playErrorSound();
    // Comes before the guard and the hiding below, so calling it off leaves the preview as it was.
    if (output_.ask && !output_.ask()) return;

    // Brings the pages back on every way out from here, also when the printing was called off.
    const auto showAgain = qScopeGuard([this] {
        pages_->show();
        pages_->setFocus();
    });
    pages_->setVisible(!settings_.hidePreviewWhilePrinting);
    const int copies = copies_->text().isEmpty() ? 1 : copies_->text().toInt();
    // An empty box means one copy. Zero sends nothing but counts as printed, so it can still close
    // the window; an output that returns false keeps it open.
    const bool printed = copies == 0 || output_.print(*range, copies);
    if (printed && settings_.closePreviewAfterPrint) accept();
}

} // namespace torvik
