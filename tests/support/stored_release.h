#pragma once

#include "core/files/data_paths.h"
#include "core/files/data_store.h"
#include "core/shop.h"
#include "core/workstation.h"

namespace torvik {

/// `qty` straight #5 bars of 10 feet, which weigh 10.43 pounds each.
inline BarlineRecord tenFootBars(int qty, std::string_view mark = {}, std::string_view fValue = {}) {
    BarlineRecord line;
    line.qty = qty;
    line.szGr = "5";
    line.tagLen = 10 * quartersPerFoot;
    if (!mark.empty()) line.mark = mark;
    if (!fValue.empty()) line.fab = fValue;
    return line;
}

/// Lines with the quantities 1 to `count`.
inline std::vector<BarlineRecord> countingLines(int count) {
    std::vector<BarlineRecord> lines;
    for (int qty = 1; qty <= count; ++qty) lines.push_back(tenFootBars(qty));
    return lines;
}

inline std::vector<int> quantitiesOf(std::span<const BarlineRecord> lines) {
    std::vector<int> quantities;
    for (const BarlineRecord& line : lines) quantities.push_back(line.qty);
    return quantities;
}

/// Of a release of the imperial job 1234.
inline BarListHeader headerOfRelease(std::string_view release, std::string_view usage = "FOOTINGS") {
    BarListHeader header;
    header.job.jobNumber = "1234";
    header.job.jobName = "HARBOR SCHOOL";
    header.job.customer = "ACME";
    header.job.szIsh = "I";
    header.job.lenIm = "I";
    header.release.releaseNumber = release;
    header.release.materialUsage = usage;
    return header;
}

/// Returns the file's path. `name` is a release, or a file name with its extension.
inline std::string storeRelease(std::string_view name, const std::vector<BarlineRecord>& lines,
                                Workstation& workstation, std::string_view usage = "FOOTINGS") {
    const std::string path = barListFilePath(name, workstation.shop.settings);
    workstation.store.saveBarList(path, headerOfRelease(name.substr(0, name.find('.')), usage), lines);
    return path;
}

} // namespace torvik
