#pragma once

#include "platform/drive_map.h"

#include <QLockFile>

namespace torvik {

/// Held for the whole run, so that one user runs one copy on one home folder. The lock of a copy that crashed is
/// taken over.
class SingleInstance {
public:
    explicit SingleInstance(const QString& home = torvikHome());

    bool anotherIsRunning() const { return anotherIsRunning_; }

private:
    QLockFile lock_;
    bool anotherIsRunning_ = false;
};

} // namespace torvik
