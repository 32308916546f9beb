#pragma once

#include "support/starter_shop.h"

#include <functional>
#include <map>

namespace torvik {

/// Gives the same answer whenever a box comes, since a failure changes which boxes come. Other questions get No.
class StandingAnswers : public ScriptedPrompter {
public:
    std::vector<std::string> agreesTo;
    std::map<std::string, std::string> types; ///< By a part of the box's title or text.

    Answer ask(const Question& question) override;
    std::optional<std::string> input(const InputRequest& request) override;
};

/// A workstation with a copy of another's disk and shop.
struct FaultBench {
    FaultBench(const MemoryDisk& diskToCopy, const Shop& shopToCopy) : disk(diskToCopy), shop(shopToCopy) {}

    MemoryDisk disk;
    Shop shop;
    FixedClock clock;
    StandingAnswers prompter;
    FileStore store{shop, disk, prompter, clock};
    Workstation workstation{shop, disk, store, prompter, clock};
};

/// What the user does. Done a second time, it finishes what is left.
using UserAction = std::function<void()>;
/// Brings the bench up to the moment of the action.
using FaultScenario = std::function<UserAction(FaultBench&)>;

enum class SecondTry : bool { MayBeRefused, Succeeds };

/// Runs the action with a disk that fails at its first, second, ... last operation: once only, and from then on.
/// Each time the user must be told unless all was done, every file must be one that a sound run also has, and every
/// record must be found as it was or as it was to become. Then the disk recovers, and the user tries again.
void expectToSurviveEveryFault(const TestWorkstation& start, const FaultScenario& scenario,
                               SecondTry secondTry = SecondTry::Succeeds);

} // namespace torvik
