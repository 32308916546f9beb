/*
 * Types a seeded stream of keys and button presses at the detailing window and whatever dialogs
 * open over it, then saves the list and checks that loading the file gives an equal list. One
 * zero-delay timer drives the typist, and each turn sends at most one key or click to the window
 * in front. A key that opens a dialog may not return until the dialog closes, so turns nest inside
 * one another and share the plan, the counters and the note of where a key is in progress. Minimum
 * counts at the end keep a run that hardly reached the dialogs or commands from passing.
 */
#include "core/files/bar_list_files.h"
#include "core/lines/function_codes.h"
#include "core/text/text.h"
#include "platform/keyboard_focus.h"
#include "support/qt/running_program.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <random>

namespace torvik {
namespace {

using Words = std::vector<std::string>;

// The name is the button's object name, by which it is searched for; the kind is the heading under
// which its presses are counted.
struct Command {
    const char* name;
    const char* kind;
};

// The kinds must match the words that the test asks for, since an unknown kind simply counts as 0.
const Command commands[] = {
    {"cmdCadscr", "drawing"},
    {"cmdAutocadcall", "callout"},
    {"cmdInsertbendtypes", "drawing"},
    {"cmdCopycallouts", "callout"},
    {"cmdBendtypesprint", "printout"},
    {"cmdMiscmenu", "menu"},
    {"cmdPrintbarlist", "printout"},
    {"cmdPrintplacementlist", "printout"},
    {"cmdSetfcolfromcadscreen", "drawing"},
    {"cmdSelectonscreenshowcallslinesandfvals", "drawing"},
    {"cmdLibrary", "drawing"},
    {"cmdzBendingdetails", "printout"},
};

/// Presses keys at whatever window is in front: about half of them sensible entries, the rest anything at all.
/// Each key comes from the event loop, so the keys go on into the dialogs that they open.
class RandomTypist : public QObject {
public:
    RandomTypist(DetailingWindow& window, unsigned seed) : window_(window), random_(seed) {}

    /// Afterwards it cancels what is still open.
    void press(int keys) {
        // The budget covers keys in dialogs as well as in the grid. It can run below zero, because
        // the loop ends only once the grid is in front again.
        keysLeft_ = keys;
        pressSoon();
        loop_.exec();
    }

    // Marking the grid as busy keeps the typist from typing into it while the action runs. Only
    // dialogs get keys, and with the budget used up those are Esc or the entry 2.
    void cancelWhatIsAsked(const std::function<void()>& action) {
        typingAt_ = nullptr;
        pressSoon();
        action();
    }

    int dialogKeys() const { return dialogKeys_; }
    int commandsPressed() const { return commandsPressed_; }
    int pressedOfKind(std::string_view kind) const {
        const auto pressed = pressedOfKind_.find(kind);
        return pressed == pressedOfKind_.end() ? 0 : pressed->second;
    }

private:
    /// So many keys after a dialog opened, the typist is only trying to get back to the grid.
    static constexpr int patience = 150;
    // Has to stay well above the patience, so that the attempts to get back have time to work.
    static constexpr int hopeless = 2000;
    static constexpr int keysPerPainting = 25;
    /// Before the name of a button to press, among the planned keys: no key is written so.
    static constexpr std::string_view pressMark = "{press}";

    void pressSoon() { QTimer::singleShot(0, this, &RandomTypist::pressNext); }

    // One turn of the typist. The next turn is booked before the key is sent: if the key opens a
    // dialog with its own event loop, that booked turn is what types into it. Booked afterwards,
    // it would never come and the dialog would wait forever.
    void pressNext() {
        // For a pick in the drawing, the detailing screen stands aside.
        QWidget* dialog = window_.isVisible() ? QApplication::activeModalWidget() : frontWindow();
        if (typingAt_ == dialog) return pressSoon(); // the last key is still on its way
        if (!dialog && keysLeft_ <= 0) return loop_.quit();
        pressSoon();
        if (dialog && (dialog->windowType() == Qt::ToolTip || dialog->inherits("QProgressDialog"))) return;

        // Counts turns in a row with a dialog in front; a single turn at the grid resets it.
        keysAway_ = dialog ? keysAway_ + 1 : 0;
        if (dialog) watch(*dialog);
        // The rest of an entry is dropped when another window comes to the front, as it was chosen
        // for the earlier one.
        if (dialog != plannedFor_) planned_.clear();
        plannedFor_ = dialog;
        if (planned_.empty()) plan(dialog);

        const std::string key = planned_.front();
        planned_.pop_front();
        if (key.starts_with(pressMark)) {
            --keysLeft_;
            const auto outer = std::exchange(typingAt_, dialog);
            ++commandsPressed_;
            for (const Command& command : commands)
                if (key.substr(pressMark.size()) == command.name) ++pressedOfKind_[command.kind];
            press(dialog ? *dialog : static_cast<QWidget&>(window_),
                  QString::fromStdString(key.substr(pressMark.size())));
            typingAt_ = outer;
            return;
        }
        // A fast typist is ahead of the screen too, and painting after every key would take most of the run.
        window_.setUpdatesEnabled(--keysLeft_ % keysPerPainting == 0);
        const auto outer = std::exchange(typingAt_, dialog);
        typeKeys(key);
        typingAt_ = outer;
    }

    // A fault message fails the test but lets the run go on. A dialog that cannot be left ends the
    // whole process, because the nested calls beneath it would never return.
    void watch(const QWidget& dialog) {
        ++dialogKeys_;
        const std::string text = shownText(dialog);
        EXPECT_FALSE(contains(text, "fault in Torvik")) << text << "\nwith " << keysLeft_ << " keys to go";
        if (keysAway_ > hopeless) qFatal("there is no way out of %s", text.c_str());
    }

    // Every path queues at least one key, which the caller relies on when it takes the first. Even
    // an empty entry queues Enter, and a command that finds no visible button falls through to the
    // choices below it.
    void plan(const QWidget* dialog) {
        if (!dialog) return planForGrid();
        if (keysAway_ > patience || keysLeft_ <= 0) return oneIn(4) ? planEntry("2") : planKey("Esc");
        if (dialog->objectName() == "messageBox") return planKey(oneOf({"Y", "N", "Enter", "Esc"}));
        if (oneIn(20) && plansCommandIn(*dialog)) return;
        if (oneIn(12)) return planKey(oneOf({"Esc", "PgDown", "PgDown", "Up", "Tab", "Down"}));
        planEntry(oneIn(4) ? junk() : oneOf({"", "1", "2", "4", "5", "12", "-6", "1-6", "20", "Y", "N"}));
    }

    void planForGrid() {
        if (oneIn(4))
            return planKey(oneOf({"Enter", "Tab", "Shift+Tab", "Left", "Left", "Right", "Up", "Down", "Down", "PgUp",
                                  "PgDown", "Home", "End", "Ins", "Del", "Backspace", "Esc", "F2", "F9"}));
        if (oneIn(500)) return planKey("F12");
        if (oneIn(100) && plansCommandIn(window_)) return;
        planEntry(oneIn(4) ? junk() : sensibleEntry(window_.cursorCell().field));
    }

    std::string sensibleEntry(Field field) {
        switch (field) {
        case Field::Code:
            return oneIn(6) ? functionCodeText(functionCodeTable()[below(functionCodeTable().size())].code) : "";
        case Field::Qty: return oneIn(8) ? oneOf({"QS", "MA", "--", "3X4", "20,12", "0"}) : oneOf({"1", "4", "36"});
        case Field::Size: return oneOf({"", "4", "5", "8", "11", "ACC"});
        case Field::Mark: return oneIn(3) ? "" : "A" + std::to_string(below(300));
        case Field::Type: return oneOf({"", "1", "2", "3", "9", "17", "19", "S3", "T1", "T2", "T3", "SP"});
        default: return oneOf({"", "", "1", "2-6", "-9", "10.06", "20", "75", "S90", "12D", "3,9"});
        }
    }

    // Up to 14 characters in one case out of five, otherwise up to 3. The range from space ends at
    // 32 + 90 = 122, the letter z, just short of the opening brace that begins a key name.
    std::string junk() {
        std::string text(1 + below(oneIn(5) ? 14 : 3), ' ');
        for (char& typed : text) typed = oneIn(2) ? "0123456789-.,X"[below(14)] : static_cast<char>(' ' + below(91));
        return oneIn(20) ? text + "\xBD" : text;
    }

    /// The drawing, callout and printout commands have buttons and no keys: now and then the typist presses one.
    bool plansCommandIn(const QWidget& window) {
        std::vector<const Command*> shown;
        for (const Command& command : commands)
            if (const auto* button = window.findChild<QAbstractButton*>(command.name); button && button->isVisible())
                shown.push_back(&command);
        if (shown.empty()) return false;
        planned_.push_back(std::string(pressMark) + shown[below(shown.size())]->name);
        return true;
    }

    // Looks the button up again, since it was chosen in an earlier step and may have gone or been
    // disabled since.
    static void press(QWidget& window, const QString& name) {
        auto* button = window.findChild<QAbstractButton*>(name);
        if (button && button->isVisible() && button->isEnabled()) button->click();
    }

    void planKey(const std::string& name) { planned_.push_back('{' + name + '}'); }
    void planEntry(const std::string& text) {
        for (const char typed : text) planned_.emplace_back(1, typed);
        planKey("Enter");
    }

    /// Not the standard's distributions, whose numbers differ from one library to the next.
    std::size_t below(std::size_t limit) { return random_() % limit; }
    bool oneIn(std::size_t cases) { return below(cases) == 0; }
    std::string oneOf(const Words& words) { return words[below(words.size())]; }

    DetailingWindow& window_;
    std::mt19937 random_;
    QEventLoop loop_;
    std::deque<std::string> planned_;
    // Empty while no key is in progress. Each key saves the old value and puts it back: a grid key
    // sets null, a key in the dialog it opened sets that dialog, and as the calls return the value
    // goes back to null and then to empty.
    std::optional<QWidget*> typingAt_; ///< Null for the grid.
    const QWidget* plannedFor_ = nullptr;
    int keysLeft_ = 0;
    int keysAway_ = 0;
    int dialogKeys_ = 0;
    int commandsPressed_ = 0;
    // The transparent comparison allows a lookup by string view without building a string.
    std::map<std::string, int, std::less<>> pressedOfKind_;
};

// A variable that is set but is not a number gives 0, not the default.
int fromEnvironment(const char* name, int otherwise) {
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : otherwise;
}

class RandomKeys : public RunningProgram {};

TEST_F(RandomKeys, LeaveAListThatReloadsTheSame) {
    const std::string path = openRelease(countingLines(3));
    qApp->removeEventFilter(&dialogs); // from here on, no dialog is foreseen

    const int keys = fromEnvironment("TORVIK_RANDOM_KEYS", 100'000);
    RandomTypist typist(window(), fromEnvironment("TORVIK_RANDOM_SEED", 1));
    typist.press(keys);
    RecordProperty("dialogKeys", typist.dialogKeys());
    RecordProperty("lines", list().size());
    RecordProperty("commands", typist.commandsPressed());
    // The minimums grow with the run: 100,000 keys need more than 20 commands and at least 5 of
    // each kind. Under 20,000 keys the minimum for a kind is 0.
    EXPECT_GT(typist.commandsPressed(), keys / 5000) << "the keys hardly reached the drawing and printout commands";
    for (const std::string_view kind : {"drawing", "callout", "printout"}) {
        RecordProperty(std::string(kind) + "Commands", typist.pressedOfKind(kind));
        EXPECT_GE(typist.pressedOfKind(kind), keys / 20'000) << "the keys hardly reached the " << kind << " commands";
    }
    EXPECT_GT(typist.dialogKeys(), keys / 50) << "the keys hardly reached a dialog";
    EXPECT_GT(list().size(), keys / 1000) << "the keys hardly made a line";

    // The typist stays on to answer whatever the Esc keys or the save may ask, as nobody else
    // would close those dialogs. The save has to come before the file is loaded for comparison.
    typist.cancelWhatIsAsked([&] {
        typeKeys("{Esc}{Esc}");
        widgetNamed<QAbstractButton>(window(), "cmdSavefile").click();
    });
    EXPECT_TRUE(BarList(loadBarLines(path, application->workstation().store)) == list());
}

} // namespace
} // namespace torvik
