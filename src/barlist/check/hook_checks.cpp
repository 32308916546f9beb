/*
 * Holds a bent bar's hooks against the standard hook for its size and, on some types, against its
 * own J height. checkHookLengths finds the type's row in hookTable, lets hookComplaint put a fault
 * into words, and warns without touching the dimensions. checkHookHeight can change them: offerFor
 * works out a length, askHookLength puts the choice to the detailer, and an accepted length goes
 * into the line before the line is computed again. Both read switches that the detailer's answers
 * set, so an answer on one line also holds for later lines checked with the same switches.
 */
#include "barlist/check/hook_checks.h"

#include "bends/catalogue/standard_hooks.h"
#include "core/doors/prompter.h"
#include "core/lengths/conversion.h"
#include "core/lengths/length_entry.h"
#include "core/lengths/length_text.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/settings/titles.h"
#include "core/sizes/bar_size.h"

#include <algorithm>
#include <fmt/core.h>
#include <vector>

namespace torvik {
namespace {

using enum Dim;

// How many of a row's two hooks the bar must have. None still leaves a hook that is given open to
// the length test.
enum class HooksNeeded { None, One, Both };
using enum HooksNeeded;

/// A type with one hook names its letter twice.
struct HookLetters {
    std::string_view codes;
    Dim first;
    Dim second;
    HooksNeeded needed;
};

// A type without a row gets no hook warning. Where a row names one letter twice, hookComplaint
// counts that hook twice, so the count is 0 or 2 and the message for a single missing hook cannot
// arise.
constexpr HookLetters hookTable[] = {
    {"B17", A, J, Both},
    {"T1 T1A T1B T2 T3A T3B T3C T3E T3F T3K T3L T3P T3G T3H T3J T4 T4A T6 T7B T7G T8 T12 T13 T14 T18 T26 T28 T35 T36 "
     "T59 T60 T47 B4 B5 B5A B13 B14 T91 T57 T56 T67 T66 B19",
     A, G, Both},
    {"S1 S2 S2A S2B S2C S3 S3B S4 S5 S6 S7 S7A S7B S8 S9 S9A S9B S9D S12 S20 S21 S9K S9L S9M", A, G, One},
    {"T38 T39 T40 T43 T45 T46 T52 T50 T87 T88 T89 T92 B7 B8 B9 B10 G N 111 112 DTH GT GP S16", A, A, Both},
    {"P AA AP", B, B, Both},
    {"W", C, C, Both},
    {"B11 B16", A, H, Both},
    {"B12", A, K, Both},
    {"44", A, A, None},
    {"S9E", A, R, None},
    {"S4A S4B S4C S9F S9G S9R S9J T37 S9P S9S S9Q", A, G, None},
    {"3 3A 3B 3C 3F 3D 4 4A 4B 5 5A 5B 6 6A 6F 7 7A 7B 7C 7D 14X 15 23 23A 24A 27 39 41 4C", A, G, None},
    {"1 1A 1B 2 2A 2B 6B 6C 8 9B 9E 9G 9H 9C 9D 9L 10A 24 37A 37B 37C 80 80A", A, G, One},
    {"2D 2E 18", A, C, One},
    {"6D 6E 11 12 12A 12B 12C 16 20A 32 35 35A 35B 40 47 49 72B 72C H12 H16 H13 H14", A, A, None},
    {"13 13A", G, G, None},
    {"20", B, D, One},
    {"48A 48B", A, D, None},
    {"74B", B, E, None},
    {"82 82A", B, F, One},
    {"B1 B2 B3 B6", A, J, None},
    {"B2A", A, O, Both},
};

// The type is passed apart from the bar because offerFor asks for the hook of type 1, while
// hookComplaint asks for that of the bar's own type.
Length standardHook(const CheckedLine& bar, Dim letter, const BendCode& type) {
    return standardHookDim(letter, type, barSizeNumber(bar.line.szGr), false, bar.units, bar.shop);
}

/// Empty when the hooks are in order.
std::string hookComplaint(const CheckedLine& bar, const HookLetters& hooks) {
    const char first = letterOf(hooks.first);
    const char second = letterOf(hooks.second);
    const int present = (bar[hooks.first] != 0 ? 1 : 0) + (bar[hooks.second] != 0 ? 1 : 0);
    if (present == 0 && hooks.needed != None)
        return fmt::format("Missing Hook Dimensions. {} and {} are missing!", first, second);
    if (present == 1 && hooks.needed == Both)
        return fmt::format("Missing Hook Dimension. {} or {} is missing!", first, second);

    // A hook that is not given is not called short, so a type that needs one hook or none can
    // leave the other empty.
    const auto isShort = [&](Dim hook) { return bar.given(hook) && bar[hook] < standardHook(bar, hook, bar.type); };
    const bool firstShort = isShort(hooks.first);
    // Without the test for different letters, a type with one hook would be told of the same short
    // hook twice.
    const bool secondShort = first != second && isShort(hooks.second);
    if (firstShort && secondShort)
        return fmt::format("Hook Dimensions {} and {} are\nless than the standard hook length!", first, second);
    if (firstShort || secondShort)
        return fmt::format("Hook Dimension {} is\nless than the standard hook length!", firstShort ? first : second);
    return {};
}

/// The hooks that are too short for their height, and the length that would suit.
struct HookOffer {
    std::vector<Dim> hooks;
    Length length = 0;
};

HookOffer offerFor(const CheckedLine& bar) {
    constexpr double barPerHeight = 1.57; // half a circle on the extra diameter
    // The excess is measured from type 1's standard J, whichever type the bar has. With a standard
    // hook of 24, a J that is 4 too tall gives 24 + 4 x 1.57 = 30.28, offered as 30. A hook of 28
    // is then listed and one of 30 is not.
    const double excess = bar[J] - standardHook(bar, J, "1");
    if (excess <= 0) return {};
    HookOffer offer{{}, roundHalfUp(standardHook(bar, A, "1") + excess * barPerHeight)};
    for (const Dim hook : {A, G}) {
        if (bar.given(hook) && bar[hook] < offer.length) offer.hooks.push_back(hook);
    }
    return offer;
}

std::string offerText(const CheckedLine& bar, const HookOffer& offer) {
    const auto text = [&](Length length) { return trimNulls(lenTextShortInches(length, bar.units, bar.shop)); };
    std::string increases;
    std::vector<std::string> names;
    for (const Dim hook : offer.hooks) {
        increases += fmt::format("The {} hook should be increased by {} to {}\n\n", letterOf(hook),
                                 text(offer.length - bar.line.dim[hook]), text(offer.length));
        names.emplace_back(hook == A ? "A hook" : "G hook ");
    }
    return fmt::format("{} WARNING!\n\n\nThe J hook height is longer than standard. Therefore:\n\n{}\n"
                       "1 = Increase hook length for the: {}\n\n"
                       "2 = Take no action. I'll handle this myself.\n\n"
                       "3 = No action AND Quit showing this message.\n\n"
                       "Enter the hook length you want below,\n<OR>\nEnter your choice 1-3 below.\n\n",
                       bar.caption(), increases, join(names, " and "));
}

// A closing inch mark makes the number inches under either system of units, so 10" becomes 40
// quarter inches or 254 mm. Other text is read in the bar's own units.
Length typedHookLength(const CheckedLine& bar, std::string_view typed) {
    if (!typed.ends_with('"')) return lengthOfText(typed, bar.units, bar.shop);
    return nearestOrZero(leadingNumber(typed) * (bar.units.imperial() ? quartersPerInch : mmPerInch));
}

/// Asks until it has an answer that it can take. Nothing when the hooks are to stay: Cancel leaves them, as 2 does.
std::optional<Length> askHookLength(CheckedLine& bar, const HookOffer& offer) {
    const InputRequest request{"Increase Hook length choice.", offerText(bar, offer), ""};
    // The error sound sits in the loop's step, so it follows a refused answer and does not sound
    // before the first question.
    for (;; bar.prompter.playErrorSound()) {
        const std::optional<std::string> given = bar.prompter.input(request);
        if (!given) return std::nullopt;
        const std::string answer = trimNulls(*given);
        if (answer == "1") return offer.length;
        // A 3 sets the switch and then falls through to the next test, which leaves this bar's
        // hooks alone.
        if (answer == "3") bar.switches.noJHookCheck = true;
        if (answer == "2" || answer == "3") return std::nullopt;
        // Empty and other one-character answers are asked again, so a stray 5 is not taken as a
        // length.
        if (answer.size() < 2) continue;
        const Length typed = typedHookLength(bar, answer);
        // A typed length may be less than the offer but not less than a hook it would replace.
        // With A at 20 and G at 24, 22 is refused and 26 is taken, even if 30 was offered.
        if (std::ranges::all_of(offer.hooks, [&](Dim hook) { return typed >= bar[hook]; })) return typed;
    }
}

} // namespace

// A straight bar or a switched-off check leaves hooks null, which gives an empty complaint and no
// message. The result is GoOn in all cases, so a short hook does not hide later faults.
CheckFlow checkHookLengths(CheckedLine& bar) {
    const HookLetters* hooks = bar.bent() && !bar.switches.noShortHookCheck ? findRow(hookTable, bar.type) : nullptr;
    const std::string complaint = hooks ? hookComplaint(bar, *hooks) : "";
    if (!complaint.empty()) {
        bar.warn(fmt::format("Warning: Type {}, {}", bar.type.text(), complaint));
        bar.switches.noShortHookCheck =
            bar.askToTurnOff("Short Hook Length", "lines with a Short Hook Length", productTitle);
    }
    return CheckFlow::GoOn;
}

// A line that gets past the first test ends the run whatever the detailer answers, even when there
// was nothing to offer. The steps that follow this one in line_check.cpp then do not see it.
CheckFlow checkHookHeight(CheckedLine& bar) {
    if (!bar.given(J) || !(bar.given(A) || bar.given(G)) || !bar.type.is("1 3 5 5A 11 12 12A")) return CheckFlow::GoOn;
    const HookOffer offer = offerFor(bar);
    if (offer.hooks.empty() || bar.switches.noJHookCheck) return CheckFlow::End;
    if (const std::optional<Length> length = askHookLength(bar, offer)) {
        bar.prompter.play(Sound::Beep);
        // The listed hooks all get the same length, and they must be in the line before it is
        // computed so that the results follow the new dimensions. The changed mark is what
        // checkBarLine returns to its caller.
        for (const Dim hook : offer.hooks) bar.line.dim[hook] = *length;
        bar.line = bar.computed(bar.line);
        bar.changed = true;
    }
    return CheckFlow::End;
}

} // namespace torvik
