#pragma once

#include <QLabel>

class QDialog;

namespace torvik {

/// The name of a screen's line of what waits, laid over the prompt under its grid.
inline constexpr auto keysWaitingName = "keysWaiting";

/// `line` with whole words taken from its middle, where "…" stands, until it fits `room`: how it begins and how it
/// ends both show, and no word is cut. Where not even its first and last words fit, it is cut as a label is.
QString cutBetweenWords(const QString& line, const QFontMetrics& metrics, int room);

/// A line that tells of the typing. Its height and its type stay as they are whatever it says, so that it neither
/// grows nor pushes what stands around it as keys arrive: it is as tall as it is made, or as its longest text, given
/// once, takes at its width. Each line of its text begins a line of its own; with word wrap on, a line runs on over
/// the lines below it, and what the room cannot hold is cut short with "…". What waits and how much ("24 Enter 6 … 9
/// Enter 4: 444 keys") keeps to one line, and its count shows whole: where the width is short, it is cut from its
/// middle, not its end. Of a text of several lines, the line of what waits and those after it, or else its last line,
/// stay whole, and what comes before them is cut to the room left; a notice that runs on and ends in a count is cut
/// from its middle to the room. Its text stays whole, as it was given.
///
/// Whatever of the text it cuts, its tooltip shows whole.
///
/// Made tall enough for a text (reserveFor), the room that it keeps is the text's first line and one line of what
/// waits: what tells of what waits runs on after the first line, and the line asks to be as wide as both take, up to
/// four fifths of the display. Narrower, what comes before what waits is cut short before the key that takes it back,
/// which stays. A text that tells more
/// after what waits, as of what was not taken, has the room for that as well once it is told, and the window around
/// grows for it then; it does not grow for the keys that come.
class WaitingLine : public QLabel {
    Q_OBJECT

public:
    explicit WaitingLine(QWidget* parent = nullptr);

    /// Keeps from now on the room that `longest` keeps at its width, whatever text it shows: the window that it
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
    /// Each line that `paragraphs` take at `width`, the `first` of them the first of the text.
    QStringList laidOut(const QStringList& paragraphs, bool first, int width) const;
    int roomAround() const;
    /// How many lines `text` keeps room for at `width`: its first line, and what waits and what comes after it, or
    /// each line where nothing waits.
    int linesKept(const QString& text, int width) const;

    QString reserved_;
};

/// A line named `name` at the foot of `box`, under what its layout holds, or, in a progress box, which lays out its
/// text, bar and button itself, at the foot of the room of the text, whose words keep clear of it once it shows. None
/// where the box has neither.
WaitingLine* addWaitingLine(QDialog& box, const char* name);

/// Lays `text` over `window` for a while: over the window's own line of what waits, where it has one, as the jobs and
/// releases screens do, in its type and colours; else along its foot, over what stands there, in red. The mouse passes
/// through it to what is under it. One such notice stands at a time, in the window of the latest.
void noticeOver(QWidget& window, const QString& text);

} // namespace torvik
