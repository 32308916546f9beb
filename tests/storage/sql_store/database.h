#pragma once

#include "core/error.h"
#include "core/files/storage_mode_store.h"
#include "core/settings/settings.h"
#include "core/workstation.h"
#include "storage/sql_store.h"
#include "support/fixed_clock.h"
#include "support/memory_disk.h"
#include "support/postgres_server.h"
#include "support/scripted_prompter.h"
#include "support/starter_shop.h"

#include <gtest/gtest.h>

#include <memory>

namespace torvik {

/// One server for the whole program, with the shop's tables made from the schema.
class DatabaseEnvironment : public testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

    static PostgresServer* server();
};

/// A computer of the shop in database mode, with a store of its own.
struct Station {
    explicit Station(const std::string& connectionText);

    Settings settings;
    MemoryDisk disk;
    ScriptedPrompter prompter;
    FixedClock clock;
    SqlStore store{settings, disk, prompter, clock};
};

/// A workstation whose preferences have switched the database on, with the files behind it in a data folder of its
/// own.
struct DatabaseShop {
    explicit DatabaseShop(const std::string& connectionText);

    TestWorkstation computer;
    SqlStore database{computer.shop.settings, computer.disk, computer.prompter, computer.clock};
    StorageModeStore store{computer.shop.settings, computer.store, database, computer.disk};
    Workstation workstation{computer.shop, computer.disk, store, computer.prompter, computer.clock};
};

/// Empties the tables before each test, and skips the test when no server can be had.
class DatabaseTest : public testing::Test {
protected:
    void SetUp() override;

    PostgresServer& server() { return *DatabaseEnvironment::server(); }
    std::unique_ptr<Station> station();
    /// One value that a query gives.
    std::string value(std::string_view query) const;
};

} // namespace torvik
