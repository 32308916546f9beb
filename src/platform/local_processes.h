/*
 * Names this computer and process, and tells whether another process runs; an id outside the
 * system's range counts as running.
 */
#pragma once

#include "core/doors/processes.h"

namespace torvik {

class LocalProcesses : public Processes {
public:
    std::string computerName() const override;
    std::int64_t ownId() const override;
    bool runs(std::int64_t id) const override;
};

} // namespace torvik
