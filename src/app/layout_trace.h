#pragma once

#include <QObject>
#include <QString>

namespace torvik {

/// Keeps a file that tells where every shown window and its named widgets stand on the display, and where the
/// columns of its tables are, so that a test that drives the program through the window system can find them.
/// Rewritten whole, in one step, soon after anything is shown, hidden, moved or resized. Its lines:
///     window <name> <x> <y> <width> <height> <title>
///     widget <name> <x> <y> <width> <height>          (the part of it that shows)
///     column <table> <x> <y> <width> <height> <header text>   (whole, shown or scrolled away)
///     row <table> <x> <y> <width> <height> <the texts of its cells under those columns, each followed by "|">
///                                                              (the rows that show)
/// in the display's pixels. The first line counts the rewrites.
class LayoutTrace : public QObject {
public:
    explicit LayoutTrace(QString path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void write();

    QString path_;
    bool due_ = false;
    long long written_ = 0;
};

} // namespace torvik
