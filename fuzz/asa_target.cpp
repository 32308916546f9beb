// The lines of a release as the exchange file's writer takes them. The first line of the input gives the job's modes
// ("IIY"), the second the file's job number, release number, control code and reference, parted by "|", and the rest
// is the bar list's lines as its file holds them. Every record is one line of the file, and the file is its records.
#include "core/records/record_codec.h"
#include "core/records/release_record.h"
#include "core/text/text.h"
#include "exchange/asa/asa_records.h"
#include "fuzz/fuzzed_workstation.h"
#include "fuzz/list_uses.h"
#include "fuzz/targets.h"

namespace torvik {
namespace {

void run(std::string_view input, const TestWorkstation& starter) {
    const std::string_view modes = takeUpTo('\n', input);
    std::string_view given = takeUpTo('\n', input);
    AsaOptions options;
    options.jobNumber = takeUpTo('|', given);
    options.releaseNumber = takeUpTo('|', given);
    options.controlCode = takeUpTo('|', given);
    options.reference = takeUpTo('|', given);
    while (!given.empty() && options.comments.size() < 20) options.comments.emplace_back(takeUpTo('|', given));
    const std::vector<BarlineRecord> lines = decodeRecords<BarlineRecord>(input);

    FuzzedWorkstation station("", starter);
    const JobRecord job = jobInModes(modes);
    ReleaseRecord release;
    release.releaseNumber = "1234-1";
    std::vector<std::string> records;
    if (!unlessRefused([&] { records = asaRecords(job, release, lines, options, station.shop); })) return;
    std::string joined;
    for (const std::string& record : records) {
        requireInvariant(record.find_first_of("\r\n") == std::string::npos, "a record is one line");
        joined += record + "\r\n";
    }
    requireInvariant(asaFileBytes(records) == joined, "the file is its records, each ended by CR LF");
}

std::vector<std::string> seeds(const TestWorkstation&) {
    std::vector<BarlineRecord> lines = mixedSampleLines();
    std::vector<std::string> inputs;
    for (const char* head : {"IIY\n1234|1234-1|C|REF|ONE|TWO\n", "SMN\n77|77-A|||\n", "HMN\n|||\n"}) {
        std::string all = head;
        for (const BarlineRecord& line : lines) {
            inputs.push_back(head + encodeRecord(line));
            all += encodeRecord(line);
        }
        inputs.push_back(all);
    }
    return inputs;
}

} // namespace

FuzzTarget asaTarget() {
    return {"asa", run, seeds};
}

} // namespace torvik
