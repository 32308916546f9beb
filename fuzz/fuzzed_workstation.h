#pragma once

#include "core/error.h"
#include "support/starter_shop.h"

#include <stdexcept>

namespace torvik {

struct JobRecord;

/// Something that must hold for every input.
inline void requireInvariant(bool holds, const char* what) {
    if (!holds) throw std::logic_error(std::string("it does not hold that ") + what);
}

/// Runs a command as a screen's guard does, except that a fault of the program gets through. False after an Error.
bool unlessRefused(const auto& command) {
    try {
        command();
        return true;
    } catch (const Error&) {
        return false;
    }
}

/// Takes the text up to the first `separator`, and the separator, off the front of `text`.
std::string_view takeUpTo(char separator, std::string_view& text);

/// A fuzz input read as lines, of which those that begin with ">" answer the program's questions: ">y", ">n", ">text".
/// Any other question is cancelled. A box that insists gets a menu choice, and if that is no way out, it counts as
/// hung.
class FuzzScript : public Prompter {
public:
    explicit FuzzScript(std::string_view input) : rest_(input) {}

    bool ended() const { return rest_.empty(); }
    std::string_view nextLine() { return takeUpTo('\n', rest_); }
    std::optional<std::string> nextAnswer();

    void tell(const Message&) override {}
    Answer ask(const Question& question) override;
    std::optional<std::string> input(const InputRequest& request) override;
    void showTimedMessage(std::string_view, double) override {}
    void play(Sound) override {}
    std::unique_ptr<Progress> startProgress(std::string_view title, int total) override;

private:
    std::string_view rest_;
    int cancelled_ = 0;
};

/// The shop of a new installation, whose user is a fuzz input. The disk starts with folders only: copying the files
/// would take longer than most inputs do.
struct FuzzedWorkstation {
    FuzzedWorkstation(std::string_view input, const TestWorkstation& starter);

    /// Obeys "!pref LINE VALUE" and "!cad LINE VALUE", which write a preference line. False for any other line.
    bool writesPreference(std::string_view line);
    /// The same, and the setting takes effect.
    bool takesPreference(std::string_view line);

    MemoryDisk disk;
    FixedClock clock;
    FuzzScript script;
    Shop shop;
    FileStore store{shop, disk, script, clock};
    Workstation workstation{shop, disk, store, script, clock};
};

/// A moment that a clock or a disk could give, of the first six numbers of `line`, each brought into its range.
DateTime momentOf(std::string_view line);

/// Job 1234 by three letters: its size mode, its length mode, and Y to show quarter-inches.
JobRecord jobInModes(std::string_view letters);

} // namespace torvik
