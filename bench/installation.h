#pragma once

#include "core/doors/prompter.h"
#include "core/files/file_store.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "platform/local_disk.h"
#include "platform/system_clock.h"

#include <QTemporaryDir>

namespace torvik {

/// Takes what is proposed, and reads no message.
class AgreeablePrompter : public Prompter {
public:
    void tell(const Message&) override {}
    Answer ask(const Question& question) override;
    std::optional<std::string> input(const InputRequest& request) override { return request.proposal; }
    void showTimedMessage(std::string_view, double) override {}
    void play(Sound) override {}
    std::unique_ptr<Progress> startProgress(std::string_view title, int total) override;
};

/// A new installation on the real disk, under the working folder, whose last release holds a mixed list.
struct Installation {
    explicit Installation(LineNo lineCount);

    QTemporaryDir home{"home"};
    Shop shop;
    LocalDisk disk{home.path()};
    SystemClock clock;
    AgreeablePrompter prompter;
    FileStore store{shop, disk, prompter, clock};
    Workstation workstation{shop, disk, store, prompter, clock};

    BarListHeader header;
    std::vector<BarlineRecord> lines;
    std::string listPath;
};

} // namespace torvik
