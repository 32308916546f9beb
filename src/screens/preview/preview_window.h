#pragma once

#include "print/page/printer.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace torvik {

class PageView;
class Prompter;
struct Settings;

/// The print preview: turns pages, zooms, and prints a range of pages in a number of copies.
class PreviewWindow : public QDialog {
public:
    struct Output {
        /// Runs before the pages are asked for.
        std::function<void()> prepare;
        /// False when the user called it off.
        std::function<bool(PageRange range, int copies)> print;
        /// Asks what the output needs of the user, such as the name of a file, while the pages stay in sight; false
        /// when the user called it off. None asks nothing.
        std::function<bool()> ask{};
    };

    PreviewWindow(const Document& document, int copies, Output output, const Settings& settings, Prompter& prompter,
                  QWidget* parent);

private:
    QLayout* makeToolBar(int copies);
    void turnPage(int direction);
    void toggleShowAll();
    void printPages();
    void showPosition();

    int pageCount_;
    Output output_;
    const Settings& settings_;
    Prompter& prompter_;
    PageView* pages_;
    QPushButton* showAll_ = nullptr;
    QLabel* position_ = nullptr;
    QLineEdit* copies_ = nullptr;
    /// The first Page UP after "Show All" only returns to page 1, which is no mistake.
    bool showedAll_ = false;
};

} // namespace torvik
