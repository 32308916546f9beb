#pragma once

#include "print/detailing/detailing_request.h"

#include <functional>
#include <optional>
#include <string>

namespace torvik {

class Printer;
struct Workstation;

/// The open release as the detailing screen has it. The printout changes nothing of it.
struct DetailingRelease {
    const JobRecord& job;
    const ReleaseRecord& release;
    std::span<const BarlineRecord> lines;
    Units units;
};

/// What one placing list leaves to the next while the program runs.
struct DetailingMemory {
    /// The title typed in last: the next run proposes it in place of the shop's own.
    std::optional<std::string> placingTitle;
};

/// Shows the "Detailing Printout Choices" dialog with these choices, and returns them as the user left them.
using AskDetailingChoices = std::function<DetailingChoices(const DetailingChoices&)>;

/// "Print Placement List": asks what to print and how, lays the pages out and hands them to the printer. Without a
/// memory every run starts from the shop's title.
void printDetailingLists(const DetailingRelease& release, Workstation& workstation, Printer& printer,
                         const AskDetailingChoices& askChoices, DetailingMemory* memory = nullptr);

/// The "Bent" button: the bending details of every line, without the choices. The printer is asked only for bars
/// drawn large with their dimensions on the shape.
void printBendingDetails(const DetailingRelease& release, Workstation& workstation, Printer& printer);

} // namespace torvik
