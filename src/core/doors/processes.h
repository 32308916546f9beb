#pragma once

#include <cstdint>
#include <string>

namespace torvik {

/// This run among the others of its computer: what it writes into the locks it takes, and whether the run that wrote
/// a lock is still going.
class Processes {
public:
    virtual ~Processes() = default;

    virtual std::string computerName() const = 0;
    virtual std::int64_t ownId() const = 0;
    /// False only when no process of that number runs on this computer.
    virtual bool runs(std::int64_t id) const = 0;
};

} // namespace torvik
