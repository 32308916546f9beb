#pragma once

#include <QLabel>

namespace torvik {

/// A line that tells of the typing. Its height and its type stay as they are whatever it says, so that it neither
/// grows nor pushes what stands around it as keys arrive: each line of its text stands on a line of its own, and what
/// its width cannot hold is cut short with "…". With word wrap on, a text runs on over the lines that it has, and only
/// what is left over is cut. Its text stays whole, as it was given.
class WaitingLine : public QLabel {
    Q_OBJECT

public:
    /// `lines` tall; with none, as tall as it is made, showing the lines that fit.
    explicit WaitingLine(int lines, QWidget* parent = nullptr);

    /// Takes at least the width that the widest line of `widest` takes, as far as two thirds of its screen allow: the
    /// window that it stands in is made as wide once, before anything waits, and not again as keys arrive.
    void reserveWidthFor(const QString& widest);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

    /// The lines as they are shown at `width`, each cut to fit.
    QStringList shownLines(int width) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fixHeight();

    int lines_;
    QString reserved_;
};

} // namespace torvik
