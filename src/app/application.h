#pragma once

#include "core/files/file_store.h"
#include "core/files/storage_mode_store.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "platform/end_signals.h"
#include "platform/local_disk.h"
#include "platform/local_processes.h"
#include "platform/qt_prompter.h"
#include "platform/single_instance.h"
#include "platform/system_clock.h"
#include "platform/tracker_network.h"
#include "screens/picker/file_search.h"
#include "screens/picker/release_picker.h"
#include "storage/database_store.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace torvik {

class DetailingWindow;

/// One run of Torvik: it owns the shop, the real doors and the detailing screen.
class Application {
public:
    explicit Application(const QString& home = torvikHome());
    ~Application();

    /// Loads the shop. False, after a message, when Torvik cannot run.
    bool start();
    /// Brings up the release picker. The detailing screen, if not yet made or shown, comes up behind the picker once
    /// the picker has been painted, since the picker is what the user needs first.
    void chooseFirstRelease();

    /// The detailing screen, made now if it has not been: with no release yet, and not shown.
    DetailingWindow& window();
    /// Closes the detailing screen, if it has been made. False when the user stays in it.
    bool close();
    /// What the detailing screen does when it closes.
    void onClosed(std::function<void()> closed);
    Workstation& workstation() { return workstation_; }

private:
    /// Null, after a message, when the screen cannot be made; that is tried once.
    DetailingWindow* makeWindow();
    bool loadShopForFirstCopy();
    void offerReadOnlyMode();
    void startJobTracker();
    /// A log-out or a shut-down: the open list is saved as its autosave saves it, the places just given to the
    /// windows are kept, the locks go back, and the run ends at once, with no question asked.
    [[noreturn]] void endOnSignal(int signal);

    Shop shop_;
    LocalDisk disk_;
    SingleInstance instance_;
    SystemClock clock_;
    LocalProcesses processes_;
    QtPrompter prompter_{shop_.settings, disk_};
    FileStore files_{shop_, disk_, prompter_, clock_};
    DatabaseStore database_{shop_.settings, disk_, prompter_, clock_};
    StorageModeStore store_{shop_.settings, files_, database_, disk_};
    FileSearch fileSearch_{disk_, prompter_};
    Workstation workstation_{shop_, disk_, store_, prompter_, clock_, &fileSearch_};
    ReleasePicker picker_{workstation_};
    std::unique_ptr<NetworkTrackerTransport> trackerTransport_;
    std::unique_ptr<JobTracker> tracker_;
    std::function<void()> closed_;
    std::unique_ptr<DetailingWindow> window_;
    bool windowFailed_ = false;
    QPointer<QObject> shownBehind_;
    EndSignals endSignals_{[this](int signal) { endOnSignal(signal); }};
};

} // namespace torvik
