#pragma once

#include "screens/common/commands.h"

#include <QObject>
#include <QString>
#include <QTimer>

class QLabel;

namespace torvik {

class WaitingLine;

/// What the buttons and boxes around the bar-list grid show.
struct BarsState {
    bool readOnly = false;
    bool lengthMode = false;
    bool offersLengthMode = true;
    bool accessoriesMode = false;
    bool hasAccLines = false;
    bool matListOn = false;
    bool reqInCallouts = false;
    bool threeD = false;

    bool operator==(const BarsState&) const = default;
};

/// The row of buttons above the bar-list grid, and the two rows of buttons and boxes below it.
class ButtonBars : public QObject {
public:
    struct Rows {
        std::vector<Command> top;
        std::vector<Command> besidePrompt;
        std::vector<Command> beforeWeight;
        std::vector<Command> beforeLineCount;
        std::vector<Command> last;
        std::vector<Command> recut; ///< Above the grid, in recutting mode only.
    };

    ButtonBars(Rows rows, Prompter& prompter, QWidget& window);

    QWidget& top() const { return *top_; }
    QWidget& bottom() const { return *bottom_; }
    QWidget& recut() const { return *recut_; }

    void showState(const BarsState& state);
    ~ButtonBars() override;
    ButtonBars(const ButtonBars&) = delete;
    ButtonBars& operator=(const ButtonBars&) = delete;

    /// What the current field takes; the words of the keys typed ahead stand in its place while there are any.
    void showPrompt(const QString& text);
    /// What waits behind a question, while it waits; empty once nothing does.
    void showKeysWaiting(const QString& text);
    /// What was not taken, or another word that needs no answer, such as why a pick gave no length: shown a while.
    void showNotice(const QString& text);
    void showRelease(const QString& text);
    void showWeight(const QString& text);
    void showLineCount(const QString& text);

protected:
    bool eventFilter(QObject* box, QEvent* event) override;

private:
    QPushButton& button(const QString& name) const;
    void showInPromptPlace();
    void showSwitch(const QString& name, const QString& caption, bool on);

    QWidget* top_;
    QWidget* bottom_;
    QWidget* recut_;
    QLabel* prompt_;
    QLabel* release_;
    QLabel* weight_;
    QLabel* lineCount_;
    WaitingLine* noticeLine_ = nullptr;
    std::optional<BarsState> shown_;
    QString fieldPrompt_;
    QString keysWaiting_;
    QString notice_;
    QTimer droppedShown_;
    static constexpr int droppedShownMs = 15000;
};

} // namespace torvik
