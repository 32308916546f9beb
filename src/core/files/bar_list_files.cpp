/*
 * Reads, judges and rewrites bar-list files, which hold a fixed-size header with a job and a
 * release record, followed by lines of one fixed size. Loading goes through the DataStore and
 * turns a missing file into an empty list or a cleared header, so the small queries need no case
 * of their own for it. The damage check works on the raw bytes from the Disk instead: it settles
 * the length first, then decodes and judges the header, and then the lines. Its result is a text,
 * where an empty one means that nothing was found.
 */
#include "core/files/bar_list_files.h"

#include "core/doors/prompter.h"
#include "core/files/companion_files.h"
#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/lines/line_compare.h"
#include "core/lines/line_kinds.h"
#include "core/numbers/rounding.h"
#include "core/records/record_codec.h"
#include "core/records/record_fields.h"
#include "core/shop.h"
#include "core/workstation.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

namespace torvik {
namespace {

// A missing list gives default records here, so callers cannot tell it from a list whose fields
// are blank.
BarListHeader headerOrCleared(std::string_view path, DataStore& store) {
    return store.loadBarListHeader(path).value_or(BarListHeader{});
}

/// Whether every text of a record, but its reserved bytes, is one that a writer of text leaves.
class PrintableTexts {
public:
    explicit PrintableTexts(const void* reserved) : reserved_(reserved) {}

    // The reserved field is known by its address, not its name, so the visitor has to be run over
    // the very record whose field was given to the constructor.
    void operator()(std::string_view, const auto& field) {
        if (static_cast<const void*>(&field) != reserved_) look(field);
    }
    bool all() const { return all_; }

private:
    template <std::size_t N>
    void look(const FixedText<N>& text) {
        // One bad text settles the result for good; later fields cannot turn it back to true.
        all_ = all_ && isPrintableField(text.raw());
    }
    template <class Element, std::size_t N>
    void look(const std::array<Element, N>& elements) {
        // Elements go straight to look(), past the address test, so only a whole field of the
        // record can be left out. An array of arrays is followed down to its texts.
        for (const Element& element : elements) look(element);
    }
    // Takes whatever is neither a text nor an array, since overload resolution prefers the two
    // more specialized templates above.
    void look(const auto& /*number*/) {}

    const void* reserved_;
    bool all_ = true;
};

template <class Record>
bool hasPrintableTexts(const Record& record) {
    PrintableTexts texts(&record.reserved);
    forEachField(record, texts);
    return texts.all();
}

// Takes 64 bits so that a product such as tons times 2000 can be tested before anything narrows
// it. Both limits themselves pass.
bool withinReach(std::int64_t weight) {
    return weight >= -heaviestWeightLbs && weight <= heaviestWeightLbs;
}

bool hasWeightsWithinReach(const WeightTotals& weights) {
    return std::ranges::all_of(weights.cells, [](std::int32_t cell) { return withinReach(cell); });
}

std::string lengthDamage(std::size_t length) {
    constexpr auto header = static_cast<std::size_t>(barListHeaderSize);
    constexpr std::size_t lineSize = recordSize<BarlineRecord>;
    // This test has to come before the subtraction below: the sizes are unsigned, and 2,999 -
    // 3,000 would wrap round to a huge number.
    if (length < header)
        return fmt::format("the file ends after {} bytes, inside the {}-byte header of a bar list", length, header);
    // The division drops a part of a line at the end, so 32,767 whole lines and a piece of another
    // still pass.
    if ((length - header) / lineSize > INT16_MAX) return "a list cannot hold more than 32,767 lines";
    return "";
}

} // namespace

std::vector<BarlineRecord> loadBarLines(std::string_view path, DataStore& store) {
    return store.loadBarList(path).value_or(StoredBarList{}).lines;
}

// Lines come in the order of the names and then of each file. A name given twice adds its lines
// twice, and a list that is missing adds none.
std::vector<BarlineRecord> gatherLinesFromFiles(const std::vector<std::string>& names, Workstation& station) {
    std::vector<BarlineRecord> gathered;
    for (const std::string& name : names) {
        const std::string path = barListFilePath(fileNamePart(trimmedView(name)), station.shop.settings);
        for (const BarlineRecord& line : loadBarLines(path, station.store))
            if (!lineIsEmpty(line, Units{})) gathered.push_back(line);
    }
    return gathered;
}

bool isSoundBarLine(const BarlineRecord& line) {
    // A call number of 0 or less stands for no call, so only the texts and the handle tell junk from a line.
    return (line.cadEntityHandle.blank() || isHandleField(line.cadEntityHandle.raw())) &&
           std::ranges::all_of(std::array{line.szGr.raw(), line.mark.raw(), line.typ.raw(), line.comment.raw(),
                                          line.code.raw(), line.structure.raw()},
                               isPrintableField);
}

bool isSoundBarListHeader(const BarListHeader& header) {
    const JobRecord& job = header.job;
    const ReleaseRecord& release = header.release;
    // Contract tons are compared as pounds: 500,000 tons make exactly 1,000,000,000 and pass,
    // 500,001 do not. The 64-bit factor keeps the product from overflowing an int.
    return hasPrintableTexts(job) && hasPrintableTexts(release) && hasWeightsWithinReach(job.weightTotals) &&
           hasWeightsWithinReach(release.weightTotals) && withinReach(job.contractTons * std::int64_t{2000}) &&
           std::ranges::all_of(std::array{release.lightBentTotalLbs, release.epoxyTotalLbs, release.epoxyTotalLbsShipp},
                               [](std::int32_t weight) { return withinReach(weight); }) &&
           release.lastTagNumber >= 0;
}

// The checks run from the cheapest to the dearest and stop at the first damage, and each relies on
// those before it. A length that passed is what lets the header be decoded at its fixed offsets
// and the rest be cut off after it.
std::string barListFileDamage(std::string_view path, const Disk& disk, LinesRequired required) {
    // An empty file gets past this line only when a line is required; it is then reported as
    // ending after 0 bytes.
    const std::optional<std::string> bytes = readFileBytes(path, disk);
    // A file that was made and never written holds nothing to be judged.
    if (!bytes || (bytes->empty() && required == LinesRequired::AnyNumber)) return "";
    if (std::string damage = lengthDamage(bytes->size()); !damage.empty()) return damage;
    const BarListHeader header{decodeRecord<JobRecord>(*bytes, barListJobOffset),
                               decodeRecord<ReleaseRecord>(*bytes, barListReleaseOffset)};
    if (!isSoundBarListHeader(header)) return "its header holds what no bar list holds: the file is damaged";
    constexpr std::size_t lineSize = recordSize<BarlineRecord>;
    const std::string_view lineBytes = std::string_view(*bytes).substr(static_cast<std::size_t>(barListHeaderSize));
    if (required == LinesRequired::AtLeastOne && lineBytes.size() < lineSize)
        return fmt::format("the file holds no whole line after its header ({} of a line's {} bytes)", lineBytes.size(),
                           lineSize);
    // Only whole lines are decoded: bytes for two and a half lines give two, and the half is not
    // counted as damage here.
    const std::vector<BarlineRecord> lines =
        decodeRecords<BarlineRecord>(lineBytes.substr(0, lineBytes.size() / lineSize * lineSize));
    if (const auto damaged = std::ranges::count_if(lines, std::not_fn(isSoundBarLine)); damaged > 0)
        return fmt::format("{} of its lines hold what no bar list holds: the file is damaged", damaged);
    return "";
}

void tellIfCutOff(std::string_view path, const StoredBarList& list, Prompter& prompter) {
    // The count of cut-off bytes comes from the load, so the list has to be the one that was read
    // from this path.
    if (list.cutOffBytes == 0) return;
    prompter.tell(
        {"Detailing File Cut Off",
         fmt::format("{} ends in the middle of a line: the file was cut off.\n\n{} whole lines were read. The part of "
                     "the line after them is not kept when the list is saved.",
                     path, list.wholeLines),
         Icon::Warning});
}

int barListFileLineCount(std::string_view path, const Disk& disk) {
    constexpr auto lineSize = static_cast<std::int64_t>(recordSize<BarlineRecord>);
    // A file shorter than its header would give a negative count, so 2,999 bytes are taken as 0
    // lines. The result comes from the length alone, without looking at what the lines hold.
    return narrowToInt32(std::max<std::int64_t>(fileLength(path, disk) - barListHeaderSize, 0) / lineSize);
}

std::string barListJobNumber(std::string_view path, DataStore& store) {
    return headerOrCleared(path, store).job.jobNumber.trimmed();
}

std::string barListJobName(std::string_view path, DataStore& store) {
    return headerOrCleared(path, store).job.jobName.trimmed();
}

std::string barListDescription(std::string_view path, DataStore& store) {
    return headerOrCleared(path, store).release.materialUsage.trimmed();
}

bool barListHasTaggedLines(std::string_view path, DataStore& store) {
    // No line of an empty list matches, so a missing file answers false.
    return std::ranges::any_of(loadBarLines(path, store), lineIsFabT);
}

bool barListHasRecutLines(std::string_view path, DataStore& store) {
    return std::ranges::any_of(loadBarLines(path, store), lineHasRecut);
}

// The release number in the header picks the files, so the header has to carry the number of the
// release whose lists are meant. A blank number, one that is not plain, or one that cleans to
// nothing writes neither file.
void writeReleaseHeaders(const BarListHeader& header, Workstation& station, ProgramMode mode) {
    // Cleaning would turn a name that is not plain into the name of another release.
    if (header.release.releaseNumber.blank() || !isPlainNameOrTell(header.release.releaseNumber, station.prompter))
        return;
    const std::string name = cleanFileName(header.release.releaseNumber.trimmed(), station.prompter);
    if (name.empty()) return;
    // The mode goes into the path as well as the write, so both have to be given the same one.
    for (const char* extension : {".DET", ".DAT"})
        station.store.writeBarListHeader(barListFilePath(name + extension, station.shop.settings, mode), header, mode);
}

} // namespace torvik
