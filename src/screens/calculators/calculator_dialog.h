#pragma once

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;

namespace torvik {

/// A column of boxes, each with its label at the right, that Enter and the arrow keys step through.
class CalculatorDialog : public QDialog {
protected:
    CalculatorDialog(const QString& objectName, const QString& title, QWidget* parent);

    /// `left` runs whenever the cursor leaves the box.
    QLineEdit* addBox(const QString& objectName, const QString& label, std::function<void(QLineEdit&)> left = {});
    /// The answer's box above the others, and under them "Close" and the instructions.
    QLineEdit* addTotalAndClose(const QString& objectName, const QString& label, const QString& instructions);
    /// Makes a widget the next stop of Tab and the arrow keys.
    void addStop(QWidget* widget);
    /// Where Enter goes from the stop at this place; by default to the next one.
    virtual int stopAfterEnter(int stop) const { return stop + 1; }

    /// Says over the instructions why `box` did not take what was typed at it; an empty `why` takes back what was
    /// said of that box.
    void sayWhy(const QLineEdit& box, const QString& why);

    QGridLayout& grid() const { return *grid_; }
    static std::string textOf(const QLineEdit* box);

    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    /// Runs the dialog, and then lets the box that the cursor stood in take effect.
    void run();

private:
    struct Stop {
        QWidget* widget;
        std::function<void(QLineEdit&)> left;
    };

    bool step(int stop, int key);
    void leave(int stop);

    QGridLayout* grid_;
    QLabel* notes_ = nullptr;
    QString instructions_;
    const QLineEdit* toldOf_ = nullptr;
    std::vector<Stop> stops_;
    int current_ = 0;
};

} // namespace torvik
