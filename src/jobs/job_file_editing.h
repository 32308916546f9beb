#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

class Prompter;
struct InputRequest;
struct Workstation;

/// Asks for a job number that is to name a file. Empty when none was given.
std::string askJobFileName(const InputRequest& request, Prompter& prompter);

/// Where a kind of file lies, and what the user is told that it is.
struct JobFileKind {
    std::string dataSubFolder;
    std::string name; ///< "Unit Pricing"
    std::string nameInCopyQuestion;
    std::string notFoundTitle;
};

/// An editor of a table of which there is a default file and any job may have its own. The file in hand is saved
/// whenever another takes its place.
class JobFileEditing {
public:
    virtual ~JobFileEditing() = default;

    /// Called when another file is in hand or the folder has changed, before the user is told so.
    std::function<void()> filesChanged = [] {};

    const std::string& currentFile() const { return currentFile_; }
    std::vector<std::string> fileNames() const;
    void chooseFile(const std::string& name);
    void createFile(const std::string& proposedJob = {});
    void deleteFile();
    virtual void save() = 0;

protected:
    static constexpr const char* defaultFile = "default";

    JobFileEditing(JobFileKind kind, Workstation& station) : station_(station), kind_(std::move(kind)) {}

    void open(const std::string& name);
    std::string pathOf(std::string_view name) const;

    virtual void load(const std::string& name) = 0;
    virtual void createEmpty(const std::string& name) = 0;
    /// The name that an answer to "Copy from" stands for.
    virtual std::string nameToCopy(const std::string& typed) const { return typed; }

    Workstation& station_;

private:
    bool exists(std::string_view name) const;
    void tell(const std::string& text) const;
    bool refusedAsCurrent(const std::string& name) const;
    std::optional<std::string> askFileToCopy(const std::string& title) const;

    JobFileKind kind_;
    std::string currentFile_;
};

} // namespace torvik
