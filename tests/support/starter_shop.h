#pragma once

#include "core/files/file_store.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "support/fixed_clock.h"
#include "support/memory_disk.h"
#include "support/scripted_prompter.h"

namespace torvik {

/// A computer just after its first start: the starter installation on a disk in memory, loaded into the shop.
struct TestWorkstation {
    TestWorkstation();
    TestWorkstation(const TestWorkstation&) = delete;
    TestWorkstation& operator=(const TestWorkstation&) = delete;

    operator Workstation&() { return workstation; }

    MemoryDisk disk;
    FixedClock clock;
    ScriptedPrompter prompter;
    Shop shop;
    FileStore store{shop, disk, prompter, clock};
    Workstation workstation{shop, disk, store, prompter, clock};
};

/// The shop of a new installation, as start-up loads it.
Shop starterShop();

} // namespace torvik
