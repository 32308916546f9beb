#pragma once

#include <QObject>

#include <deque>
#include <functional>
#include <string>

class QDialog;

namespace torvik {

/// Says beforehand what the user does in each modal dialog, in the order in which they open:
///
///     DialogScript dialogs;
///     dialogs.type("Are you SURE", "y").expect("frmRelmaster", [](QDialog& releases) { ... });
///     clickButton(window, "cmdDelete");
///
/// A step must close its dialog; dialogs that open meanwhile take the next steps. The test fails, and never hangs, on
/// a dialog that was not expected, one that its step left open, and a step that was never reached.
class DialogScript : public QObject {
public:
    DialogScript();
    ~DialogScript() override;

    /// The next dialog must have `part` in its objectName, its title or one of its labels.
    DialogScript& expect(std::string part, std::function<void(QDialog&)> step);
    /// As `expect`, with `typeKeys` as the step.
    DialogScript& type(std::string part, std::string keys);

private:
    struct Step {
        std::string part;
        std::function<void(QDialog&)> run;
    };

    bool eventFilter(QObject* watched, QEvent* event) override;
    void serve(QDialog& dialog);
    void runNextStep(QDialog& dialog);

    std::deque<Step> steps_;
};

} // namespace torvik
