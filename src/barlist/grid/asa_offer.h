#pragma once

#include <functional>
#include <optional>
#include <string>

namespace torvik {

struct ReleaseContents;
struct Workstation;

struct AsaFileRequest {
    std::string controlCode;
    std::string fileName;
    std::string jobNumber;
    std::string releaseNumber;
};

/// The questions that follow a printed bar list, about writing the release as an ASA exchange file.
class AsaOffer {
public:
    struct Steps {
        std::function<void()> scanForErrors;
        /// False when no file was written.
        std::function<bool(const AsaFileRequest&)> createFile;
    };

    explicit AsaOffer(Workstation& workstation) : workstation_(workstation) {}

    void run(const ReleaseContents& release, std::string_view detailingFile, const Steps& steps);

private:
    std::optional<AsaFileRequest> askRequest(const ReleaseContents& release);
    std::string askControlCode();
    std::string askFileName(const std::string& controlCode);
    std::string ask(const std::string& text, const std::string& proposal = "");

    Workstation& workstation_;
    std::string asaLocationCode_ = ".XXX"; ///< How the last file name ended.
};

} // namespace torvik
