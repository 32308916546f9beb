#pragma once

#include <functional>

namespace torvik {

/// The one way in which the detailing screen does anything: inside the guard, and with the screen brought up to date
/// afterwards, whether or not the command failed.
class CommandRunner {
public:
    virtual ~CommandRunner() = default;

    virtual void run(const std::function<void()>& command) = 0;
    /// First commits what is being typed and closes the dimension pop-up. A refused entry stops the command.
    virtual void runAfterEntry(const std::function<void()>& command) = 0;
};

} // namespace torvik
