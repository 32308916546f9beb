// The inputs of a function line. The first line is "MODES CODE SIZE TYPE"; each further one is "INPUT=TEXT".
#include "barlist/functions/compute.h"
#include "barlist/functions/function_group.h"
#include "barlist/functions/listing.h"
#include "barlist/functions/popup/function_popup.h"
#include "barlist/list/bar_list.h"
#include "core/lengths/conversion.h"
#include "core/numbers/whole_numbers.h"
#include "core/text/text.h"
#include "fuzz/fuzzed_workstation.h"
#include "fuzz/targets.h"
#include "support/function_lines.h"

#include <cmath>

namespace torvik {
namespace {

/// Beyond this, more of the same would only slow the fuzzer down.
constexpr std::size_t mostLinesListed = 200;

// Enters the lines in whatever order they come, so an input can be answered twice. The script is
// used up here, which means that questions asked later in the run are cancelled.
void answerPrompts(FunctionPopup& popup, FuzzedWorkstation& station) {
    while (!station.script.ended()) {
        std::string_view line = station.script.nextLine();
        if (station.takesPreference(line)) continue;
        const int input = leadingWholeNumber(takeUpTo('=', line));
        // The range is tested before asks(), so "0=5" or a number past the last input is skipped.
        // A line without "=" enters an empty text.
        if (input < 1 || input > popup.inputCount() || !popup.asks(input)) continue;
        popup.enter(input, line, station.script);
        popup.label(input);
        popup.text(input);
    }
}

void requireSoundBars(const GeneratedLines& generated) {
    requireInvariant(generated.refusal.empty() || generated.lines.empty(), "refused inputs make no bars");
    requireInvariant(generated.lines.size() <= maxBarLines, "the bars fit into a list");
    requireInvariant(std::isfinite(generated.weight), "the bars have a weight");
    for (const BarlineRecord& bar : generated.lines) {
        requireInvariant(bar.qty >= 0, "no quantity is negative");
        // A bar of quantity 0 may have a negative length; from one bar up it may not.
        requireInvariant(bar.qty == 0 || bar.tagLen >= 0, "no length is negative");
    }
}

void run(std::string_view input, const TestWorkstation& starter) {
    FuzzedWorkstation station(input, starter);
    const Shop& shop = station.shop;
    std::string_view head = station.script.nextLine();
    // This statement and the next two take one word each off `head`, so their order is the format.
    // What is left after them is the type, spaces included.
    const Units units = unitsFromHeader(jobInModes(takeUpTo(' ', head)));
    const std::string code = functionCodeText(fcnCodeIndex(takeUpTo(' ', head)));
    BarlineRecord line = functionLine(code, takeUpTo(' ', head));
    line.typ = head;
    if (!lineHasFcnCode(line)) return;

    const ReleaseRecord release;
    FunctionPopup popup(line, release, units, shop);
    answerPrompts(popup, station);

    const GeneratedLines generated = fcnLineCompute(popup.line(), release, units, shop);
    requireSoundBars(generated);
    // The bars have been checked by now, however many there are; a long list skips only the
    // listing and the regenerating.
    if (generated.lines.size() > mostLinesListed) return;
    writeEstimateFunctionQuantities(generated.functionLine, generated.lines, ListingUse::Viewer, units, shop);

    BarList list({line});
    // Kept because functionLineRegenerate() works on `list` itself, and a refusal must leave no
    // trace there.
    const BarList before = list;
    const auto group = functionLineRegenerate(list, 1, popup.line(), release, units, shop, station.script);
    requireInvariant(group || list == before, "a refusal leaves the list as it was");
    // The list began with the function line alone, so a group that ends before the list does would
    // leave a generated line outside it.
    requireInvariant(!group || group->last == list.size(), "the group holds all that was generated");
}

/// Each code with the first of a few ordinary answers that each of its prompts takes.
std::vector<std::string> seeds(const TestWorkstation& starter) {
    using Candidates = std::array<const char*, 4>;
    constexpr Candidates answerSets[] = {{"5", "2", "1", "Y"}, {"30", "4", "0", "N"}, {"1", "4", "T2", "Y"}};
    // The script is empty, so questions raised while answers are tried out are cancelled, and all
    // of them count against one limit.
    FuzzedWorkstation station("", starter);
    std::vector<std::string> scripts;
    for (const FunctionCodeEntry& entry : functionCodeTable()) {
        const std::string code = functionCodeText(entry.code);
        for (const Candidates& candidates : answerSets) {
            FunctionPopup popup(functionLine(code, "5"), {}, imperialUnits, station.shop);
            std::string answers;
            // Tries the answers on a real popup, in order, until one is taken; a prompt that takes
            // none gets no line. If input 3 takes "5", the script gains "3=5".
            for (auto input = popup.nextInput(0); input; input = popup.nextInput(*input)) {
                const std::string label = upperCase(popup.label(*input));
                const bool isSmall = contains(label, "SPAC") || contains(label, "CLEAR") || contains(label, "COVER");
                for (const char* answer : isSmall ? Candidates{"-6", "1", "0", "N"} : candidates) {
                    if (!popup.enter(*input, answer, station.script)) continue;
                    answers += std::to_string(*input) + '=' + answer + '\n';
                    break;
                }
            }
            scripts.push_back("IIY " + code + " 5\n" + answers);
        }
        // One more with fixed answers that are not tried out first, which makes four scripts for
        // each code.
        scripts.push_back("SM " + code + " 16\n1=9000\n2=300\n3=4000\n4=200\n");
    }
    return scripts;
}

} // namespace

FuzzTarget functionsTarget() {
    return {"functions", run, seeds};
}

} // namespace torvik
