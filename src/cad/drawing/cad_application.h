#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "cad/drawing/drawing.h"

namespace torvik {

/// A back end: the program that holds drawings and shows them. What fails throws `Error`.
class CadApplication {
public:
    virtual ~CadApplication() = default;

    /// What follows "Starting " while it is connected.
    virtual std::string_view name() const = 0;
    /// The extension of its drawings, with the dot, for every name, search pattern, copy and rename.
    virtual std::string_view extension() const = 0;

    /// Attaches to the running program, or starts it.
    virtual void connect() = 0;
    virtual void quit() = 0;

    virtual void setVisible(bool visible) = 0;
    /// Brings its window to the front. False when it could not.
    virtual bool activate() = 0;
    /// Puts its window in the screen's top left corner.
    virtual void placeWindow(int width) = 0;

    virtual std::unique_ptr<Drawing> open(const std::string& path, bool readOnly) = 0;
    /// Writes an empty drawing.
    virtual void create(const std::string& path) = 0;
};

} // namespace torvik
