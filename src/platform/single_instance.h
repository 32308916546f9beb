#pragma once

#include "platform/drive_map.h"

namespace torvik {

/// Held for the whole run, so that one user runs one copy on one home folder. The lock of a copy that crashed is
/// taken over.
class SingleInstance {
public:
    explicit SingleInstance(const QString& home = torvikHome());
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    bool anotherIsRunning() const { return anotherIsRunning_; }

private:
    int lock_ = -1;
    bool anotherIsRunning_ = false;
};

} // namespace torvik
