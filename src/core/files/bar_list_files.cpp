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
#include "core/shop.h"
#include "core/workstation.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

namespace torvik {
namespace {

BarListHeader headerOrCleared(std::string_view path, DataStore& store) {
    return store.loadBarListHeader(path).value_or(BarListHeader{});
}

} // namespace

std::vector<BarlineRecord> loadBarLines(std::string_view path, DataStore& store) {
    return store.loadBarList(path).value_or(StoredBarList{}).lines;
}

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

void tellIfCutOff(std::string_view path, const StoredBarList& list, Prompter& prompter) {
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
    return std::ranges::any_of(loadBarLines(path, store), lineIsFabT);
}

bool barListHasRecutLines(std::string_view path, DataStore& store) {
    return std::ranges::any_of(loadBarLines(path, store), lineHasRecut);
}

void writeReleaseHeaders(const BarListHeader& header, Workstation& station, ProgramMode mode) {
    // Cleaning would turn a name that is not plain into the name of another release.
    if (header.release.releaseNumber.blank() || !isPlainNameOrTell(header.release.releaseNumber, station.prompter))
        return;
    const std::string name = cleanFileName(header.release.releaseNumber.trimmed(), station.prompter);
    if (name.empty()) return;
    for (const char* extension : {".DET", ".DAT"})
        station.store.writeBarListHeader(barListFilePath(name + extension, station.shop.settings, mode), header, mode);
}

} // namespace torvik
