#pragma once

#include <QFile>
#include <QString>
#include <QTextStream>

#include <array>
#include <concepts>

class QKeyEvent;
class QObject;

namespace torvik::typing {

/// Writes what became of every key, when TORVIK_KEY_TRACE names a file. Each event is added to it as one line, the
/// time first, in milliseconds on one monotonic clock, then the event and its fields:
///
///     <ms> open step=<n> by=key|click|other kind=prompt|always|on-data window="<title>"
///                                                         a dialog or pick shown, after a key, a click or otherwise
///     <ms> prompt step=<n>                                a window already open is a command's prompt from now on
///     <ms> seen step=<n>                                  first shown on the display
///     <ms> mapped step=<n> at=<ms>                        when the window system mapped the question on data
///     <ms> active|inactive at=<ms>                        Torvik became the active application, or stopped being it
///     <ms> early step=<n> by=click|alt at=<ms>            a click or an Alt letter given then at the question on data
///                                                         before it could be read: dropped, and named in its line
///     <ms> taken step=<n> by=click|alt at=<ms>            a question on data given the keyboard, by what was given
///     then <ms> end step=<n> by=key|click|left|other handed=<n>|-
///                                                         ended; the keys typed after it go to step <handed>; left:
///                                                         by the user from elsewhere
///     <ms> key id=<k> key=<name> press|release typed=<ms> arrived=<where> step=<n>[ during-wait]
///     <ms> wait-begin | wait-end                          a wait for something outside the program
///     <ms> wait id=<k> front=<n>                          the key waits for the steps up to <n> to end
///     <ms> deliver id=<k> to=<where>                      given to that widget
///     <ms> untaken id=<k> step=<n>                        the dialog had no use for it: it belongs to step <n>
///     <ms> drop id=<k> step=<n>[ given-up| no-window| repeat| taken-back]
///                                                         dropped: its step is over, or its command given up; a
///                                                         repeat of a key held down is let go, and what waited is
///                                                         taken back by the key that does so (releases drop
///                                                         silently)
///     <ms> popup-kept-back key=<k>                        a pop-up that key <k>, or a click (0), asked for while the
///                                                         user was in another program: not shown, and named
///     <ms> given-up from=<k> to=<k>                       the keys after <from> up to <to> are for a command given up
///     <ms> takeback keys=<n> clicks=<n>                   what waited, taken back
///     <ms> notice waiting|dropped text="<words>"          what the screen tells of the keys
///     <ms> hold click after=<k> at=<where>                a click that waits for the keys typed before it, or behind
///                                                         a question on data
///     <ms> deliver click after=<k> to=<where> | drop click after=<k>
///                                                         a click that waited, given or dropped
///
/// `<where>` is the class, `#` and object name when it has one, then `@` and the title of its window in quotes; a
/// key's `typed` is the moment it was pressed, on the same clock, and `step` the one it belongs to (0 the screen).
class KeyTrace {
public:
    KeyTrace();

    bool on() const { return stream_.device() != nullptr; }

    void line(double moment, const QString& what);
    /// Adds a line with each field in its place, a moment to a tenth of a millisecond.
    template <typename... Fields>
    requires(sizeof...(Fields) > 0) void line(double moment, const char* format, const Fields&... fields) {
        line(moment, QString(format).arg(traced(fields)...));
    }

private:
    static QString traced(std::integral auto number) { return QString::number(number); }
    static QString traced(double moment) { return QString::number(moment, 'f', 1); }
    static QString traced(const QString& text) { return text; }

    QFile file_;
    QTextStream stream_;
};

/// What the trace calls what opened or ended a step, and its kind, by the order of each.
inline constexpr std::array openedWords{"other", "key", "click", "other"};
inline constexpr std::array endedWords{"other", "key", "click", "left", "other"};
inline constexpr std::array askedWords{"on-data", "always", "prompt"};

QString quoted(QString text);

QString keyName(const QKeyEvent& key);

QString describe(const QObject* target);

} // namespace torvik::typing
