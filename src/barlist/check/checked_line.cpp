/*
 * Gives the steps of a line check their shared tools: trial computations on copies of the line,
 * limits in the job's units, and message boxes that name the line. The checks decide what is
 * wrong, and these methods measure and report it.
 */
#include "barlist/check/checked_line.h"

#include "bends/catalogue/bend_types.h"
#include "bends/lengths/compute_line.h"
#include "core/doors/prompter.h"
#include "core/lengths/conversion.h"

#include <cmath>
#include <fmt/core.h>

namespace torvik {

bool CheckedLine::knownBendType() const {
    return bent() && isKnownBendType(type, shop);
}

bool CheckedLine::exceeds(double difference, double inches) const {
    // A difference that equals the limit does not exceed it.
    return std::abs(difference) > inches * (units.imperial() ? quartersPerInch : mmPerInch);
}

BarlineRecord CheckedLine::computed(const BarlineRecord& work) const {
    return computeBarLine(work, units, shop, prompter).line;
}

Dimensions CheckedLine::rederived(std::initializer_list<Dim> cleared) const {
    // The zeroes go into a copy, so the checked line keeps its own dimensions for comparison.
    BarlineRecord work = line;
    for (const Dim letter : cleared) work.dim[letter] = 0;
    return computed(work).dim;
}

std::string CheckedLine::caption() const {
    return fmt::format("Line {}", number);
}

void CheckedLine::warn(std::string text, std::string title) const {
    prompter.playErrorSound();
    prompter.tell({title.empty() ? caption() + " WARNING!" : std::move(title), std::move(text), Icon::Warning});
}

CheckFlow CheckedLine::fault(std::string text, std::string title) const {
    warn(std::move(text), std::move(title));
    // Returned so that a check can warn and stop in one statement.
    return CheckFlow::End;
}

bool CheckedLine::askToTurnOff(std::string title, std::string_view subject, std::string_view program) const {
    const std::string text = fmt::format(
        "For the duration of this {0} session (until you exit {0}):\n\nDo you want to Turn OFF checking of {1}?",
        program, subject);
    // No is the default answer, which leaves the checking on. This only asks; the caller has to
    // set the switch.
    return prompter.askYes({std::move(title), text, Icon::None, Buttons::YesNo, Answer::No});
}

} // namespace torvik
