#pragma once

#include "core/error.h"
#include "core/files/file_store.h"
#include "core/workstation.h"
#include "support/starter_shop.h"

#include <string_view>

namespace torvik {

/// The store of a database whose wait the user leaves with Esc: once `leaving` is set, each read of a bar list's
/// header or of a job's releases and each write of a bar list or its header fails as the left wait does, and is
/// counted.
class LeavingStore : public FileStore {
public:
    using FileStore::FileStore;

    std::optional<BarListHeader> loadBarListHeader(std::string_view path) override {
        leaveIfAsked();
        return FileStore::loadBarListHeader(path);
    }
    std::vector<ReleaseRecord> loadReleases(std::string_view jobNumber) override {
        leaveIfAsked();
        return FileStore::loadReleases(jobNumber);
    }
    void saveBarList(std::string_view path, const BarListHeader& header, std::span<const BarlineRecord> lines,
                     ProgramMode mode = ProgramMode::Detailing) override {
        leaveIfAsked();
        FileStore::saveBarList(path, header, lines, mode);
    }
    void saveBarLines(std::string_view path, std::span<const BarlineRecord> lines) override {
        leaveIfAsked();
        FileStore::saveBarLines(path, lines);
    }
    void writeBarListHeader(std::string_view path, const BarListHeader& header,
                            ProgramMode mode = ProgramMode::Detailing) override {
        leaveIfAsked();
        FileStore::writeBarListHeader(path, header, mode);
    }

    bool leaving = false;
    int waitsLeft = 0; ///< The waits that were left: one is all a user should have to leave.

private:
    void leaveIfAsked() {
        if (!leaving) return;
        ++waitsLeft;
        throw WaitLeft("The database did not answer", "the wait was cancelled after 3 seconds");
    }
};

/// A test computer whose store is the leaving one.
struct LeavingWorkstation {
    explicit LeavingWorkstation(TestWorkstation& base) : base_(base) {}
    operator Workstation&() { return workstation; }

    TestWorkstation& base_;
    LeavingStore store{base_.shop, base_.disk, base_.prompter, base_.clock};
    Workstation workstation{base_.shop, base_.disk, store, base_.prompter, base_.clock};
};

} // namespace torvik
