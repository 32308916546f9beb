#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torvik {

struct TestWorkstation;

/// One kind of input that Torvik must survive, whatever it holds.
struct FuzzTarget {
    std::string_view name;
    /// Works on a copy of `starter`. It throws only for a fault: an Error is an ordinary refusal, and is caught.
    void (*run)(std::string_view input, const TestWorkstation& starter);
    /// Sound inputs for the fuzzer to start from.
    std::vector<std::string> (*seeds)(const TestWorkstation& starter);
};

FuzzTarget entryTarget();
FuzzTarget functionsTarget();
FuzzTarget lengthsTarget();
FuzzTarget barLinesTarget();
FuzzTarget dataFilesTarget();
FuzzTarget preferencesTarget();
FuzzTarget dxfTarget();
FuzzTarget picturesTarget();
FuzzTarget calloutTarget();
FuzzTarget asaTarget();
FuzzTarget trackerTarget();
FuzzTarget databaseRowsTarget();
FuzzTarget rangeTarget();
FuzzTarget saveRecordTarget();
FuzzTarget rowTextTarget();
FuzzTarget libraryTarget();
FuzzTarget importFolderTarget();
FuzzTarget trackerFilesTarget();
FuzzTarget odbcTarget();
FuzzTarget databaseTarget();
FuzzTarget logoTarget();

inline std::vector<FuzzTarget> fuzzTargets() {
    return {entryTarget(),       functionsTarget(),    lengthsTarget(),      barLinesTarget(),   dataFilesTarget(),
            preferencesTarget(), dxfTarget(),          picturesTarget(),     calloutTarget(),    asaTarget(),
            trackerTarget(),     databaseRowsTarget(), rangeTarget(),        saveRecordTarget(), rowTextTarget(),
            libraryTarget(),     importFolderTarget(), trackerFilesTarget(), odbcTarget(),       databaseTarget(),
            logoTarget()};
}

} // namespace torvik
