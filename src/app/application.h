#pragma once

#include "core/files/file_store.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "platform/local_disk.h"
#include "platform/qt_prompter.h"
#include "platform/single_instance.h"
#include "platform/system_clock.h"
#include "screens/picker/file_search.h"

#include <memory>

namespace torvik {

class DetailingWindow;

/// One run of Torvik: it owns the shop, the real doors and the detailing screen.
class Application {
public:
    explicit Application(const QString& home = torvikHome());
    ~Application();

    /// Loads the shop and makes the detailing screen, with no release yet and not shown. False, after a message, when
    /// Torvik cannot run.
    bool start();
    /// Brings up the release picker. A detailing screen not yet shown comes up behind the picker once the picker has
    /// been painted, since the picker is what the user needs first.
    void chooseFirstRelease();

    DetailingWindow& window() { return *window_; }
    Workstation& workstation() { return workstation_; }

private:
    bool loadShopForFirstCopy();
    void warnOfMissingServices();
    void offerReadOnlyMode();

    Shop shop_;
    LocalDisk disk_;
    SingleInstance instance_;
    SystemClock clock_;
    QtPrompter prompter_{shop_.settings, disk_};
    FileStore store_{shop_, disk_, prompter_, clock_};
    FileSearch fileSearch_{disk_, prompter_};
    Workstation workstation_{shop_, disk_, store_, prompter_, clock_, &fileSearch_};
    std::unique_ptr<DetailingWindow> window_;
};

} // namespace torvik
