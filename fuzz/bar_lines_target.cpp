// The lines of a bar list as another program may have left them. The first line of the input gives the job's modes and
// the printout's style ("IIY2"), and the rest is the file behind its header.
#include "barlist/functions/popup/function_popup.h"
#include "bends/geometry/geometry.h"
#include "core/lengths/conversion.h"
#include "core/records/record_codec.h"
#include "fuzz/fuzzed_workstation.h"
#include "fuzz/list_uses.h"
#include "fuzz/targets.h"
#include "support/function_lines.h"

namespace torvik {
namespace {

// Inputs count from 1, so the last one asked for is inputCount() itself. The texts are dropped:
// what matters is that each can be made from whatever the line holds.
void showInputs(const BarlineRecord& line, Units units, const Shop& shop) {
    const FunctionPopup popup(line, {}, units, shop);
    for (int input = 1; input <= popup.inputCount(); ++input) popup.text(input);
}

void run(std::string_view input, const TestWorkstation& starter) {
    const std::string_view head = takeUpTo('\n', input);
    const std::vector<BarlineRecord> lines = decodeRecords<BarlineRecord>(input);
    // Only the start of the input has to match, as it may go on behind the last line that was
    // decoded.
    requireInvariant(input.starts_with(encodeRecords<BarlineRecord>(lines)), "a line is written back byte for byte");
    if (lines.empty()) return;

    FuzzedWorkstation station("", starter);
    const JobRecord job = jobInModes(head);
    for (const BarlineRecord& line : lines)
        if (lineHasFcnCode(line)) showInputs(line, unitsFromHeader(job), station.shop);
    useList({job, {}}, lines, station, styleInHead(head));
}

std::vector<std::string> seeds(const TestWorkstation&) {
    std::vector<BarlineRecord> lines = mixedSampleLines();
    std::vector<std::string> inputs;
    // Each line goes in twice, so that even the smallest of these lists holds two equal lines.
    for (const char* head : {"IIY1\n", "IIN2\n", "SMN3\n", "IIY4\n", "HMN5\n"})
        for (const BarlineRecord& line : lines) inputs.push_back(head + encodeRecord(line) + encodeRecord(line));

    // Only the type changes from one seed to the next; every dimension stays at one foot. The
    // sample lines must number at least two for this.
    BarlineRecord bent = lines[1];
    bent.dim.slots.fill(feet(1));
    for (const char* type : {"3", "9", "10", "19", "25", "S11", "T3", "T7", "SP", "SPS", "X"}) {
        bent.typ = type;
        inputs.push_back("IIY1\n" + encodeRecord(bent));
    }
    for (const FunctionCodeEntry& entry : functionCodeTable()) {
        BarlineRecord line = functionLine(functionCodeText(entry.code), "5");
        // The fill comes first, or it would overwrite the second input, which alone is a foot
        // while the others are 5.
        line.dfInputs.fill(5);
        line.dfInputs[1] = feet(1);
        inputs.push_back("IIY1\n" + encodeRecord(line));
    }
    return inputs;
}

} // namespace

FuzzTarget barLinesTarget() {
    return {"bar_lines", run, seeds};
}

} // namespace torvik
