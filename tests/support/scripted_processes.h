#pragma once

#include "core/doors/processes.h"

#include <set>
#include <string>
#include <utility>

namespace torvik {

/// Runs of one computer or another, and which of them still go.
class ScriptedProcesses : public Processes {
public:
    ScriptedProcesses(std::string computer, std::int64_t id) : computer_(std::move(computer)), id_(id) {}
    std::string computerName() const override { return computer_; }
    std::int64_t ownId() const override { return id_; }
    bool runs(std::int64_t id) const override { return running.contains(id); }

    std::set<std::int64_t> running;

private:
    std::string computer_;
    std::int64_t id_;
};

} // namespace torvik
