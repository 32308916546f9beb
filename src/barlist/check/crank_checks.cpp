/*
 * Checks bars with repeated cranks in two steps. One judges the R value that marks a partial last
 * crank, and the other steps in when such a bar has come out with no tag length. It then asks for
 * the number of C legs, works out O from that and computes the line again. Both steps tell the
 * caller through CheckFlow whether later checks should still run.
 */
#include "barlist/check/crank_checks.h"

#include "bends/catalogue/repeating_runs.h"
#include "bends/catalogue/working_dims.h"
#include "core/doors/prompter.h"
#include "core/numbers/number_text.h"

#include <algorithm>
#include <fmt/core.h>

namespace torvik {
namespace {

using enum CheckFlow;
using enum Dim;

// The codes are parted by spaces, and one advice serves them all.
struct CrankAdvice {
    std::string_view codes;
    std::string_view text;
};

// The types listed here are the ones that get as far as overallLength(). A type added here needs a
// formula there too, or it falls through to the one for the 3 series.
constexpr CrankAdvice crankAdvice[] = {
    {"S4A", "For S4A, the O dimension minus the Sum of (B+F+D) MUST be EVENLY Divisible by J\n\n\n"
            "Example: O=6-1, B=1-1, F=1-4, D=0-8, J=1-6 is OKAY Because\n\n"
            "73 inches minus (13+16+8) = 73-37 = 36,  which is an EVEN multiple of 18 inches\n\n\n"
            "Example: O=2-2, B=0, F=0, D=0-8, J=1-6 is Okay\n\n"
            "Example: O=6-0, B=1-1, F=1-4, D=0-8, J=1-6 FAILS"},
    {"S4B", "For S4B, the O dimension minus the Sum of (D+E) MUST be EVENLY Divisible by J\n\n\n"
            "Example: O=6-6, D=0-10, E=1-4, J=2-2 is OKAY Because\n\n"
            "78 inches minus (10+16) = 78-26 = 52,  which is an EVEN multiple of 26 inches\n\n"
            "Example: O=6-8, D=0-10, E=1-4, J=2-2 FAILS"},
    {"S4C", "For S4C, the O dimension minus the D dimension MUST be EVENLY Divisible by J\n\n\n"
            "Example: O=5-2, D=0-10, E=1-4, J=2-2 is OKAY Because\n\n"
            "62 inches minus 10 = 62-10 = 52,  which is an EVEN multiple of 26 inches\n\n"
            "Example: O=5-4, D=0-10, E=1-4, J=2-2 FAILS"},
    {"3A 3B 3C 3F 15", "For types 3A, 3B, 3C, 3F, and 15, (O-B-F-K-D-K) MUST be EVENLY Divisible by J\n\n"
                       "Example: O=6-11, B=1-1, F=1-4, D=0-8, K=0-5, J=1-6 is Okay\n\n"
                       "Example: O=4-6, B=0, F=0, D=0-8, K=0-5, J=1-6 is Okay\n\n"
                       "Example: O=7-0, B=1-1, F=1-4, D=0-8, K=0-5, J=1-6 FAILS"},
    {"3D", "For type 3D, (O-B-F-K) MUST be EVENLY Divisible by J\n\n"
           "Example: O=5-10, B=1-1, F=1-4, K=0-5, J=1-6 is Okay\n\n"
           "Example: O=3-5, B=0, F=0, K=0-5, J=1-6 is Okay\n\n"
           "Example: O=5-11, B=1-1, F=1-4, K=0-5, J=1-6 FAILS"},
};

bool markedPartial(const CheckedLine& bar) {
    // R is a mark here and not a length: a count of two, typed as 2-0 in an imperial job and as 2
    // in a metric one.
    return bar[R] == 2 * countUnit(bar.units);
}

std::string partialCrankLead(const CheckedLine& bar) {
    return fmt::format("For a Partial last crank (ends with {}),", bar.type.is("S4C") ? 'E' : 'D');
}

std::string partialCrankHint(const CheckedLine& bar) {
    return fmt::format("{} enter {} for R", partialCrankLead(bar), bar.units.imperial() ? "2-0" : "2");
}

/// The types that end on an odd leg are counted as if they did not.
std::int64_t evenedLegCount(const CheckedLine& bar, std::int64_t legs) {
    if (legs % 2 == 0) return legs;
    // S4B rounds down and is settled before the partial mark is looked at: 7 becomes 6, while 3
    // stays odd and is refused later.
    if (bar.type.is("S4B")) return legs >= 5 ? legs - 1 : legs;
    // Here the count goes up: 5 becomes 6 for a marked bar or for 3D. An unmarked 3A keeps its 5
    // and is asked again.
    return markedPartial(bar) || (bar.type.is("3D") && legs >= 3) ? legs + 1 : legs;
}

/// An even count of at least 4, or nothing when the detailer gives none.
std::optional<std::int64_t> askLegCount(const CheckedLine& bar, std::string_view advice) {
    const InputRequest request{
        fmt::format("{} Type {} WARNING!", bar.caption(), bar.type.text()),
        fmt::format("Warning: Type {}, Inconsistent bend dimensions - Tag Length can Not be Computed!\n\n\n{}{}\n\n\n"
                    "For automatic computation of O, Enter the total number of C legs below",
                    bar.type.text(), advice, bar.type.is("3D") ? "" : "\n\n" + partialCrankHint(bar)),
        ""};
    while (true) {
        bar.prompter.playErrorSound();
        // A fraction is dropped before the count is evened, so 6.5 counts as 6.
        const std::int64_t legs = evenedLegCount(bar, floorToInt(leadingNumber(bar.prompter.inputOrEmpty(request))));
        // Zero or less is the way out of the loop; any other unusable count brings the question
        // back.
        if (legs <= 0) return std::nullopt;
        if (legs % 2 == 0 && legs >= 4) return legs;
        bar.prompter.playErrorSound();
        bar.prompter.tell(
            {"", "The total number of C legs must be an EVEN number, and at least 4\n\nPlease try again"});
    }
}

double overallLength(const CheckedLine& bar, std::int64_t legs) {
    // Two C legs make one pitch, and the last pair is left to the end terms below, so 6 legs give
    // 2 pitches. The count is at least 4, so there is at least one.
    const double pitches = static_cast<double>(legs) / 2 - 1;
    const auto savedByPartial = [&](Dim run) { return markedPartial(bar) ? bar[run] : 0; };
    const double flats = bar[D] + bar[E];
    // With D=8, E=10, B=13, F=16 and 6 legs this is 18 * 2 + 37 = 73, the 6-1 of the advice.
    if (bar.type.is("S4A")) return flats * pitches + bar[B] + bar[D] + bar[F];
    // With D=10, E=16 and 4 legs this is 26 * 3 = 78, and a partial last crank takes off E,
    // leaving 62.
    if (bar.type.is("S4B")) return flats * (pitches + 2) - savedByPartial(E);
    if (bar.type.is("S4C")) return flats * (pitches + 1) + bar[D] - savedByPartial(D);
    // With D=8, E=4, K=3, B=13, F=16 and 4 legs this is 18 + 32 = 50. 3D ends there; the others
    // add D and K for 61, or 58 when the last crank is partial.
    const double upToLastCrank = (flats + 2 * bar[K]) * pitches + bar[B] + bar[F] + bar[K];
    return bar.type.is("3D") ? upToLastCrank : upToLastCrank + bar[D] + bar[K] - savedByPartial(K);
}

} // namespace

CheckFlow checkPartialCrank(CheckedLine& bar) {
    // Without an R, or on a type outside these two families, there is nothing to judge.
    if (!bar.given(R) || !(isThreeSeriesType(bar.type) || isS4abcType(bar.type))) return GoOn;
    const std::string lead = fmt::format("Warning: Galloping Type {}, ", bar.type.text());
    if (!markedPartial(bar)) return bar.fault(lead + "the R value is not correct!\n\n\n\n" + partialCrankHint(bar));
    // The mark is right, but it goes only with a bar that has neither F nor G.
    if (bar[F] == 0 && bar[G] == 0) return GoOn;
    bar.prompter.tell({bar.caption() + " WARNING!",
                       lead + partialCrankLead(bar) + "\nthese dimensions must be zero: F,G", Icon::Warning});
    return End;
}

CheckFlow checkCrankRuns(CheckedLine& bar) {
    // A tag length of zero on a bent bar is the sign that it could not be computed; a line that
    // has one is left alone.
    if (!bar.bent() || bar.line.tagLen != 0) return GoOn;
    const CrankAdvice* advice = findRow(crankAdvice, bar.type);
    // O must have been given as well, though it is about to be replaced. A missing leg is left to
    // the other checks, since no count of legs could make up for it.
    const bool incomplete = std::ranges::any_of(std::array{C, D, E, J, O}, [&](Dim leg) { return bar[leg] == 0; });
    if (!advice || incomplete || (bar.type.is("3A") && bar[K] == 0)) return GoOn;

    const std::optional<std::int64_t> legs = askLegCount(bar, advice->text);
    // An overall length can also come back as nothing, and the check then ends with the line as it
    // was.
    const std::optional<Length> overall = legs ? nearestLength(overallLength(bar, *legs)) : std::nullopt;
    if (!overall) return End;
    bar.line.dim[O] = *overall;
    // O has to be set first, since the tag length follows from it. The line is a reference, so the
    // caller's own record is replaced.
    bar.line = bar.computed(bar.line);
    bar.changed = true;
    return End;
}

} // namespace torvik
