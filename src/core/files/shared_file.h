#pragma once

#include "core/error.h"

#include <optional>

namespace torvik {

class Disk;
class Prompter;
struct Settings;

/// The user has answered that the program is to end, because its data cannot be reached.
class QuitRequested : public Error {
public:
    explicit QuitRequested(std::string_view thing) : Error(thing, "the program ends, as you asked") {}
};

/// Suggests quitting, and throws QuitRequested when the user agrees.
void quitOnFileError(std::string_view title, std::string_view trouble, Prompter& prompter);

/// A file that several workstations share. Under the zip speed-up the much-read ones live in an archive beside the
/// plain file. Either way it crosses the network whole, in one read or one write.
class SharedFile {
public:
    SharedFile(std::string path, const Settings& settings, Disk& disk, Prompter& prompter);

    const std::string& path() const { return path_; }
    bool zipped() const { return zipped_; }
    std::string archivePath() const { return path_ + ".zip"; }

    /// Nothing when the file is missing. The first reader makes a missing archive from the plain file.
    std::optional<std::string> read() const;
    /// As read(), but a missing file is looked for again, up to `looks` looks in all, in case its drive is away for a
    /// moment.
    std::optional<std::string> readOnceThere(int looks) const;
    /// Replaces it in one step.
    void write(std::string_view bytes) const;

private:
    std::string pack(std::string_view bytes) const;
    std::string unpack(std::string_view archive) const;

    std::string path_;
    bool zipped_;
    bool readOnly_;
    Disk& disk_;
    Prompter& prompter_;
};

} // namespace torvik
