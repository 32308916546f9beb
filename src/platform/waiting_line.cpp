#include "platform/waiting_line.h"

#include "platform/qt_text.h"
#include "typing/waiting_text.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QPainter>
#include <QPointer>
#include <QProgressDialog>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

namespace torvik {
namespace {

constexpr QChar ellipsis(0x2026);

/// Where the count that ends `paragraph` begins (": 444 keys"), or -1.
qsizetype countBegins(const QString& paragraph) {
    const std::string written = fromQString(paragraph);
    const std::size_t at = typing::countBegins(written);
    // The count itself is plain ASCII: counted from the end, it stands where it does in the text as given.
    return at == std::string::npos ? -1 : paragraph.size() - static_cast<qsizetype>(written.size() - at);
}

/// Whether `line` is shown whole at `width`, as the painting finds: it cuts a little sooner than the width of the
/// characters adds up to.
bool fits(const QString& line, const QFontMetrics& metrics, int width) {
    return metrics.elidedText(line, Qt::ElideRight, width) == line;
}

/// Greedily, at the spaces: a word wider than the line is left to be cut. A count that ends the paragraph goes with
/// the word before it.
QStringList wrapped(const QString& paragraph, const QFontMetrics& metrics, int width) {
    const qsizetype count = countBegins(paragraph);
    QStringList words = paragraph.left(count < 0 ? paragraph.size() : count).split(' ');
    if (count >= 0) words.back() += paragraph.mid(count);
    QStringList lines;
    QString line;
    for (const QString& word : words) {
        const QString longer = line.isEmpty() ? word : line + ' ' + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    lines << line;
    return lines;
}

/// A key's name, Enter or Shift+Tab, goes whole: so does any word of letters.
bool isName(const QString& word) {
    return word.size() > 1 && std::ranges::all_of(word, [](QChar each) { return each.isLetter() || each == '+'; });
}

/// Takes the last character of `head`, or the last word where that is a name, with the spaces before it.
void takeFromEnd(QString& head) {
    const QString word = head.mid(head.lastIndexOf(' ') + 1);
    head.chop(isName(word) ? word.size() : 1);
    while (head.endsWith(' ')) head.chop(1);
}

/// Takes the first character of `tail`, or the first word where that is a name, with the spaces after it.
void takeFromStart(QString& tail) {
    const qsizetype space = tail.indexOf(' ');
    const QString word = tail.left(space < 0 ? tail.size() : space);
    tail.remove(0, isName(word) ? word.size() : 1);
    while (tail.startsWith(' ')) tail.remove(0, 1);
}

/// `paragraph`, which ends in the count at `count`, with as little taken out of its middle as lets it `fit`: around
/// the "…" between the two ends of what waits, or, where that is shown whole, three fifths of the way along it, and
/// three characters from before the cut for each two after it, as the two ends are long. The count stays whole.
QString cutFromMiddle(const QString& paragraph, qsizetype count, const std::function<bool(const QString&)>& fit) {
    if (fit(paragraph)) return paragraph;
    const QString before = paragraph.left(count);
    const QString counted = paragraph.mid(count);
    const qsizetype cut = before.lastIndexOf(QString(" ") + ellipsis + ' ');
    qsizetype at = before.size() * 3 / 5;
    // Not inside a name.
    const qsizetype wordBegins = before.lastIndexOf(' ', at - 1) + 1;
    const qsizetype wordEnds = before.indexOf(' ', at);
    if (isName(before.mid(wordBegins, wordEnds < 0 ? -1 : wordEnds - wordBegins))) at = wordBegins;
    QString head = cut < 0 ? before.left(at) : before.left(cut);
    QString tail = cut < 0 ? before.mid(at) : before.mid(cut + 3);
    while (head.endsWith(' ')) head.chop(1);
    while (tail.startsWith(' ')) tail.remove(0, 1);
    qsizetype fromHead = 0;
    qsizetype fromTail = 0;
    QString shown;
    do {
        const qsizetype headWas = head.size();
        const qsizetype tailWas = tail.size();
        if (!head.isEmpty() && (tail.isEmpty() || fromHead * 2 <= fromTail * 3))
            takeFromEnd(head);
        else
            takeFromStart(tail);
        fromHead += headWas - head.size();
        fromTail += tailWas - tail.size();
        shown =
            (head.isEmpty() ? QString() : head + ' ') + ellipsis + (tail.isEmpty() ? QString() : ' ' + tail) + counted;
    } while (!fit(shown) && !(head.isEmpty() && tail.isEmpty()));
    return shown;
}

/// `line` cut between words until it `fit`s, so that what it names in double quotes ("Mark does not match size")
/// shows whole as long as it can: first the words before the name go, from the start, then those after it, from the
/// end, and only then is the name cut from its middle (as `cutBetweenWords` cuts to `room`). A line that names
/// nothing is cut from its middle.
QString keepingWhatItNames(const QString& line, const std::function<bool(const QString&)>& fit,
                           const QFontMetrics& metrics, int room) {
    if (fit(line)) return line;
    const qsizetype open = line.indexOf('"');
    const qsizetype close = open < 0 ? -1 : line.indexOf('"', open + 1);
    if (close < 0) return cutBetweenWords(line, metrics, room);
    QStringList before = line.left(open).split(' ', Qt::SkipEmptyParts);
    QStringList after = line.mid(close + 1).split(' ', Qt::SkipEmptyParts);
    const QString named = line.mid(open, close + 1 - open);
    bool afterCut = false;
    const auto shown = [&] {
        QStringList words{QString(ellipsis)};
        words << before << named << after;
        if (afterCut) words << QString(ellipsis);
        return words.join(' ');
    };
    while (!before.isEmpty()) {
        before.removeFirst();
        if (fit(shown())) return shown();
    }
    while (!after.isEmpty()) {
        after.removeLast();
        afterCut = true;
        if (fit(shown())) return shown();
    }
    return cutBetweenWords(shown(), metrics, room);
}

/// `line` cut to `width`: where it ends in words in brackets, as the key that takes back what waits, they stay whole
/// and what comes before them is cut from its end at a space, as long as its first `kept` characters (how to answer)
/// stay; else it is cut from its end.
QString keepingItsBrackets(const QString& line, const QFontMetrics& metrics, int width, qsizetype kept = 0) {
    if (fits(line, metrics, width)) return line;
    const qsizetype bracket = line.lastIndexOf(" (");
    const QString brackets = bracket < 0 ? QString() : line.mid(bracket);
    // With nothing at its start to keep, it is cut between words, and what it names stays whole as long as it can.
    if (kept == 0 && bracket > 0 && brackets.contains(')')) {
        const QString head = keepingWhatItNames(
            line.left(bracket), [&](const QString& shown) { return fits(shown + brackets, metrics, width); }, metrics,
            width - metrics.horizontalAdvance(brackets));
        if (!head.isEmpty() && fits(head + brackets, metrics, width)) return head + brackets;
    }
    QString head = line.left(std::max<qsizetype>(bracket, 0));
    while (!head.isEmpty() && !fits(head + " " + ellipsis + brackets, metrics, width)) head.chop(1);
    // At a space, not inside a word, nor after an opening quote.
    if (head.size() < bracket && line[head.size()] != ' ') head.truncate(std::max<qsizetype>(head.lastIndexOf(' '), 0));
    while (head.endsWith(' ')) head.chop(1);
    if (bracket <= kept || !brackets.contains(')') || head.isEmpty() || head.size() < kept)
        return metrics.elidedText(line, Qt::ElideRight, width);
    return head + " " + ellipsis + brackets;
}

/// Where the line of what waits stands among `paragraphs`, the last that ends in a count, or -1.
qsizetype waitsAt(const QStringList& paragraphs) {
    qsizetype waits = -1;
    for (qsizetype each = 0; each < paragraphs.size(); ++each)
        if (countBegins(paragraphs[each]) >= 0) waits = each;
    return waits;
}

/// Keeps the line at the foot of the room of a progress box's text, and the text clear of it.
class UnderProgressText : public QObject {
public:
    UnderProgressText(QProgressDialog& box, QLabel& text, WaitingLine& line)
        : QObject(&line), box_(box), text_(text), line_(line) {
        text.installEventFilter(this);
        line.installEventFilter(this);
    }

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool moved = event->type() == QEvent::Resize || event->type() == QEvent::Move;
        const bool shown = event->type() == QEvent::Show || event->type() == QEvent::Hide;
        if ((watched == &text_ && moved) || (watched == &line_ && shown)) place();
        return false;
    }

    void place() {
        const bool shows = !line_.isHidden();
        const int height = shows ? line_.heightForWidth(std::max(text_.width(), line_.minimumSizeHint().width())) : 0;
        if (text_.contentsMargins().bottom() != height || (shows && text_.minimumWidth() == 0)) {
            text_.setMinimumWidth(shows ? line_.minimumSizeHint().width() : 0);
            text_.setContentsMargins(0, 0, 0, height);
            box_.resize(box_.size().expandedTo(box_.sizeHint()));
        }
        const QRect room = text_.geometry();
        line_.setGeometry(room.left(), room.bottom() + 1 - height, room.width(), height);
    }

    QProgressDialog& box_;
    QLabel& text_;
    WaitingLine& line_;
};

} // namespace

QString cutBetweenWords(const QString& line, const QFontMetrics& metrics, int room) {
    if (fits(line, metrics, room)) return line;
    const QStringList words = line.split(' ');
    QStringList head = words.mid(0, (words.size() + 1) / 2);
    QStringList tail = words.mid(head.size());
    const auto widthOf = [&](const QStringList& part) { return metrics.horizontalAdvance(part.join(' ')); };
    while (head.size() > 1 || tail.size() > 1) {
        // From the longer side, so that both ends keep about as much.
        if (tail.size() <= 1 || (head.size() > 1 && widthOf(head) >= widthOf(tail)))
            head.removeLast();
        else
            tail.removeFirst();
        const QString shown = (head + QStringList{QString(ellipsis)} + tail).join(' ');
        if (fits(shown, metrics, room)) return shown;
    }
    return metrics.elidedText(line, Qt::ElideMiddle, room);
}

WaitingLine::WaitingLine(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void WaitingLine::reserveFor(const QString& longest) {
    reserved_ = longest;
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    updateGeometry();
}

int WaitingLine::roomAround() const {
    const QMargins margins = contentsMargins();
    return std::max(margins.left() + margins.right(), margins.top() + margins.bottom()) + 2 * frameWidth();
}

QStringList WaitingLine::laidOut(const QStringList& paragraphs, bool first, int width) const {
    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        // What waits stays one line, cut to the width from its middle, on a line of its own under what it waits for,
        // or where no line runs on: a notice of keys runs on, to be cut from its middle to the room that it has.
        if (const qsizetype count = countBegins(paragraph); count >= 0 && (!first || !wordWrap())) {
            const QFontMetrics metrics = fontMetrics();
            lines << cutFromMiddle(paragraph, count, [&](const QString& shown) { return fits(shown, metrics, width); });
        } else {
            lines << (wordWrap() ? wrapped(paragraph, fontMetrics(), width) : QStringList{paragraph});
        }
        first = false;
    }
    return lines;
}

int WaitingLine::linesKept(const QString& text, int width) const {
    const QStringList paragraphs = text.split('\n');
    const qsizetype waits = waitsAt(paragraphs);
    if (waits <= 0) return static_cast<int>(laidOut(paragraphs, true, width).size());
    return static_cast<int>(laidOut(paragraphs.mid(0, 1), true, width).size() +
                            laidOut(paragraphs.mid(waits), false, width).size());
}

int WaitingLine::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    const int inner = width - margins.left() - margins.right() - 2 * frameWidth();
    const int lines = std::max(linesKept(reserved_, inner), linesKept(text(), inner));
    return lines * fontMetrics().lineSpacing() + margins.top() + margins.bottom() + 2 * frameWidth();
}

QSize WaitingLine::sizeHint() const {
    return minimumSizeHint();
}

/// As narrow as its widest word, as a label that wraps is; but made tall enough for what waits under a question, as
/// wide as what comes before what waits takes, run on as one line ("Answer with …, or click. Your typing waits
/// (Alt+Backspace takes it back):"), so that nothing of it is cut, and as the longest wait takes on its own line, up
/// to four fifths of the display.
QSize WaitingLine::minimumSizeHint() const {
    int widest = 0;
    const QStringList paragraphs = reserved_.split('\n');
    for (const QString& paragraph : paragraphs)
        for (const QString& word : paragraph.split(' '))
            widest = std::max(widest, fontMetrics().horizontalAdvance(word));
    if (const qsizetype waits = waitsAt(paragraphs); waits > 0 && wordWrap()) {
        const int runOn = std::max(fontMetrics().horizontalAdvance(paragraphs.mid(0, waits).join(' ')),
                                   fontMetrics().horizontalAdvance(paragraphs[waits])) +
                          1;
        widest = std::max(widest, screen() ? std::min(runOn, screen()->availableGeometry().width() * 4 / 5) : runOn);
    }
    const QMargins margins = contentsMargins();
    const int width = widest + margins.left() + margins.right() + 2 * frameWidth();
    return {width, reserved_.isEmpty() ? fontMetrics().lineSpacing() + roomAround() : heightForWidth(width)};
}

QStringList WaitingLine::shownLines(int width) const {
    const QFontMetrics metrics = fontMetrics();
    const int room = std::max(1, contentsRect().height() / metrics.lineSpacing());
    const QStringList paragraphs = text().split('\n');
    // What stays whole: from what waits, the line that ends in its count, on; or else the last line.
    auto kept = static_cast<int>(paragraphs.size()) - 1;
    for (int each = 0; each < paragraphs.size(); ++each)
        if (countBegins(paragraphs[each]) >= 0) kept = each;
    const QStringList whole = laidOut(paragraphs.mid(kept), kept == 0, width);
    QStringList before = laidOut(paragraphs.mid(0, kept), true, width);
    QStringList lines = before + whole;
    // What is left over runs on from the last line shown, so that its cut says that there was more.
    const auto cutTo = [&](QStringList& cut, int shown) {
        const QString last = cut.mid(shown - 1).join(' ');
        cut = cut.mid(0, shown - 1);
        cut << metrics.elidedText(last + ellipsis, Qt::ElideRight, width);
    };
    if (lines.size() > room && whole.size() <= room) {
        // What waits and how much stays whole; what it waits for is cut to the room left, or runs into its first
        // line.
        const auto left = static_cast<int>(room - whole.size());
        if (left > 0 && countBegins(paragraphs[kept]) >= 0) {
            // It ends in how to take back what waits: it runs on in the last line left, and keeps that end.
            const QString last = before.mid(left - 1).join(' ');
            before = before.mid(0, left - 1);
            before << keepingItsBrackets(last, metrics, width, left == 1 ? paragraphs.front().size() : 0);
            lines = before + whole;
        } else if (left > 0) {
            cutTo(before, left);
            lines = before + whole;
        } else {
            lines = whole;
            const int besides = width - metrics.horizontalAdvance(' ' + whole.front());
            const QString cut = metrics.elidedText(before.join(' '), Qt::ElideRight, besides);
            if (besides > 0 && !cut.isEmpty()) lines.front() = cut + ' ' + whole.front();
        }
    } else if (const qsizetype count = countBegins(paragraphs.front());
               lines.size() > room && kept == 0 && count >= 0 && wordWrap()) {
        // A notice of keys that runs on over the room: cut from its middle, it keeps both what it tells of and the
        // count.
        const auto inRoom = [&](const QString& shown) {
            const QStringList wrappedLines = wrapped(shown, metrics, width);
            return wrappedLines.size() <= room &&
                   std::ranges::all_of(wrappedLines, [&](const QString& line) { return fits(line, metrics, width); });
        };
        lines = wrapped(cutFromMiddle(paragraphs.front(), count, inRoom), metrics, width);
    } else if (lines.size() > room) {
        cutTo(lines, room);
    }
    // What stands before what waits on lines of its own ends in how to take it back, which stays.
    const qsizetype waits = waitsAt(paragraphs);
    const qsizetype waitedFor = waits > 0 && lines.size() > whole.size() ? lines.size() - whole.size() : 0;
    for (qsizetype each = 0; each < lines.size(); ++each)
        lines[each] = each < waitedFor ? keepingItsBrackets(lines[each], metrics, width)
                                       : metrics.elidedText(lines[each], Qt::ElideRight, width);
    return lines;
}

void WaitingLine::paintEvent(QPaintEvent* event) {
    // The label's own painting would draw its text once more, whole: only the frame is drawn from it.
    // NOLINTNEXTLINE(bugprone-parent-virtual-call)
    QFrame::paintEvent(event);
    const QRect room = contentsRect();
    const QStringList lines = shownLines(room.width());
    // Cut, it is told whole when the pointer rests on it.
    const QStringList given = text().split('\n');
    const bool cut = lines.join(' ').count(ellipsis) > given.join(' ').count(ellipsis);
    if (toolTip() != (cut ? text() : QString())) setToolTip(cut ? text() : QString());
    // It tells most while a box stands in front, which leaves its window inactive.
    if (cut) window()->setAttribute(Qt::WA_AlwaysShowToolTips);
    const int spacing = fontMetrics().lineSpacing();
    const int height = static_cast<int>(lines.size()) * spacing;
    int top = room.top();
    if (alignment() & Qt::AlignVCenter) top += std::max(0, (room.height() - height) / 2);
    if (alignment() & Qt::AlignBottom) top += std::max(0, room.height() - height);
    QPainter painter(this);
    for (const QString& line : lines) {
        const QRect place(room.left(), top, room.width(), spacing);
        style()->drawItemText(&painter, place, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), line,
                              foregroundRole());
        top += spacing;
    }
}

WaitingLine* addWaitingLine(QDialog& box, const char* name) {
    auto* progress = qobject_cast<QProgressDialog*>(&box);
    QLabel* progressText = progress ? progress->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    auto* line = new WaitingLine(&box);
    line->setObjectName(name);
    line->setWordWrap(true);
    line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addWidget(line, grid->rowCount(), 0, 1, std::max(grid->columnCount(), 1));
    else if (box.layout())
        box.layout()->addWidget(line);
    else if (progressText)
        new UnderProgressText(*progress, *progressText, *line);
    else
        delete std::exchange(line, nullptr);
    return line;
}

void noticeOver(QWidget& window, const QString& text) {
    constexpr auto noticeName = "keysNotTaken";
    const WaitingLine* ownLine = window.findChild<WaitingLine*>(keysWaitingName);
    QWidget* over = ownLine ? ownLine->parentWidget() : &window;
    // One notice at a time: the one over another window goes.
    WaitingLine* shown = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        for (WaitingLine* notice : top->findChildren<WaitingLine*>(noticeName))
            if (notice->parentWidget() == over)
                shown = notice;
            else
                delete notice;
    if (!shown) {
        shown = new WaitingLine(over);
        shown->setObjectName(noticeName);
        shown->setWordWrap(true);
        shown->setAttribute(Qt::WA_TransparentForMouseEvents);
        shown->setAutoFillBackground(!ownLine);
        QPalette palette = ownLine ? ownLine->palette() : shown->palette();
        if (!ownLine) palette.setColor(QPalette::WindowText, Qt::red);
        shown->setPalette(palette);
        if (ownLine) shown->setAlignment(ownLine->alignment());
        auto* hiding = new QTimer(shown);
        hiding->setSingleShot(true);
        QObject::connect(hiding, &QTimer::timeout, shown, &QWidget::hide);
    }
    shown->setText(text);
    // In the window's type; what waits, told in its own line later, stands over it.
    shown->setFont(window.font());
    const int height = shown->heightForWidth(window.width());
    shown->setGeometry(ownLine ? ownLine->geometry() : QRect(0, window.height() - height, window.width(), height));
    shown->show();
    shown->raise();
    constexpr int shownMs = 15000;
    shown->findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly)->start(shownMs);
}

} // namespace torvik
