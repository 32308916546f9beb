#pragma once

#include <QLabel>

namespace torvik {

/// A line that tells of the typing. Its height and its type stay as they are whatever it says, so that it neither
/// grows nor pushes what stands around it as keys arrive: it is as tall as it is made, or as its longest text, given
/// once, takes at its width. Each line of its text begins a line of its own; with word wrap on, a line runs on over
/// the lines below it, and what the room cannot hold is cut short with "…": of a text of several lines, its last line,
/// what waits and how much, stays whole, and what comes before it is cut to the room left. Its text stays whole, as
/// it was given.
class WaitingLine : public QLabel {
    Q_OBJECT

public:
    explicit WaitingLine(QWidget* parent = nullptr);

    /// Takes from now on the height that `longest` takes at its width, whatever text it shows: the window that it
    /// stands in is made that tall once, before anything waits, and not again as keys arrive.
    void reserveFor(const QString& longest);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return !reserved_.isEmpty(); }
    int heightForWidth(int width) const override;

    /// The lines as they are shown at `width`, each cut to fit.
    QStringList shownLines(int width) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList laidOut(const QString& text, int width) const;
    int roomAround() const;

    QString reserved_;
};

} // namespace torvik
