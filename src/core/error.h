#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace torvik {

/// The one failure that travels: a file, drawing or database operation that did not happen.
/// The guard around each command of a screen shows it to the user.
class Error : public std::runtime_error {
public:
    /// `thing` is what the user knows it by (a path, a release); `cause` says what went wrong with it.
    Error(std::string_view thing, std::string_view cause)
        : std::runtime_error(std::string(thing) + ": " + std::string(cause)), thing_(thing), cause_(cause) {}

    const std::string& thing() const { return thing_; }
    const std::string& cause() const { return cause_; }

private:
    std::string thing_;
    std::string cause_;
};

/// A wait for something outside the program that the user left, with its Cancel or Esc: the whole piece of work that
/// waited is given up, so what passes over a failure of its own and goes on must let this one through.
class WaitLeft : public Error {
public:
    using Error::Error;
};

} // namespace torvik
