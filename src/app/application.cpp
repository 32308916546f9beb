#include "app/application.h"

#include "app/bend_blocks.h"

#include "cad/dxf/built_in_cad.h"
#include "cad/session/new_feature_notices.h"
#include "core/files/data_paths.h"
#include "core/files/last_used.h"
#include "core/install/load_shop.h"
#include "core/install/starter_installation.h"
#include "jobs/releases/deletes_without_rows.h"
#include "platform/qt_text.h"
#include "print/pictures/starter_sketches.h"
#include "screens/common/commands.h"
#include "screens/detailing/detailing_window.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace torvik {
namespace {

/// Shows the detailing screen as soon as the next window to come up has been painted, behind that one and without
/// taking the keyboard from it. The screen may be made only then, or fail to be.
class ShownBehind : public QObject {
public:
    explicit ShownBehind(std::function<QWidget*()> window) : window_(std::move(window)) {
        qApp->installEventFilter(this);
    }

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!front_) {
            // Only until that window is known: from then on only its own events are seen.
            auto* shown = event->type() == QEvent::Show ? qobject_cast<QWidget*>(watched) : nullptr;
            if (!shown || !shown->isWindow() || dynamic_cast<DetailingWindow*>(shown)) return false;
            qApp->removeEventFilter(this);
            (front_ = shown)->installEventFilter(this);
        } else if (event->type() == QEvent::Hide) {
            front_->removeEventFilter(this);
            front_ = nullptr;
            qApp->installEventFilter(this);
        } else if (event->type() == QEvent::Paint) {
            front_->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                QWidget* window = window_();
                if (window && window->isHidden()) showWithoutActivating(*window);
                deleteLater();
            });
        }
        return false;
    }

    void showWithoutActivating(QWidget& window) {
        window.setAttribute(Qt::WA_ShowWithoutActivating);
        window.show();
        // Only that first showing.
        window.setAttribute(Qt::WA_ShowWithoutActivating, false);
        window.windowHandle()->setProperty("_q_showWithoutActivating", false);
        // A window that was up before the screen was made stays in front of it.
        if (front_) front_->raise();
    }

    std::function<QWidget*()> window_;
    QPointer<QWidget> front_;
};

} // namespace

Application::Application(const QString& home) : disk_(home), instance_(home) {
    files_.signLocks(processes_);
    database_.signLocks(processes_);
}

Application::~Application() {
    delete shownBehind_;
}

void Application::endOnSignal(int signal) {
    bool saved = true;
    try {
        if (window_) window_->saveAsAutosave();
    } catch (const std::exception& failure) {
        saved = false;
        std::fprintf(stderr, "torvik: signal %d: the open list was not saved: %s\n", signal, failure.what());
    }
    // The run ends without destroying its windows, which would keep a place moved to a moment ago: it is kept here.
    try {
        if (window_) window_->handOnPendingPlaces();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "torvik: signal %d: the windows' places were not kept: %s\n", signal, failure.what());
    }
    // A list that could not be saved keeps its job locked, as a crash would leave it, for somebody to look into.
    if (saved) store_.giveUpEveryLock();
    std::fflush(stderr);
    std::_Exit(saved ? EXIT_SUCCESS : EXIT_FAILURE);
}

bool Application::start() {
    bool started = false;
    guarded(prompter_, [&] {
        if (!loadShopForFirstCopy()) return;
        offerReadOnlyMode();
        startJobTracker();
        started = true;
    });
    // Releases deleted while the database was not in use take their rows with them now. What cannot be settled is
    // told, and asked again at the next start or opening of their job's releases.
    if (started) guarded(prompter_, [this] { settleEveryDeleteWithoutRows(workstation_); });
    return started;
}

DetailingWindow& Application::window() {
    if (!makeWindow()) throw std::logic_error("the detailing screen could not be made");
    return *window_;
}

DetailingWindow* Application::makeWindow() {
    if (!window_ && !windowFailed_) {
        guarded(prompter_, [this] { window_ = std::make_unique<DetailingWindow>(workstation_, picker_); });
        windowFailed_ = !window_;
        if (window_) window_->onClosed(closed_);
    }
    return window_.get();
}

bool Application::close() {
    return !window_ || window_->close();
}

void Application::onClosed(std::function<void()> closed) {
    closed_ = std::move(closed);
    if (window_) window_->onClosed(closed_);
}

bool Application::loadShopForFirstCopy() {
    if (instance_.anotherIsRunning()) {
        prompter_.tell({"Torvik Startup", "Torvik Is Already Running", Icon::Error});
        return false;
    }
    const bool installed = installOnFirstStart(disk_);
    if (installed) layDownBendTypeBlocks(disk_);
    loadShop(workstation_);
    // What a killed write left in a folder that nothing reads, such as a job's releases of a cut-off import, would
    // stay there for ever.
    disk_.sweepDraftsUnder(dataFolderOn("C"));
    disk_.sweepDraftsUnder(dataFolder(shop_.settings));
    if (installed) layDownStarterSketches(shop_, disk_);
    newFeatureNotices(dxfExtension, workstation_);
    return true;
}

/// The tracker's login comes from the user's own configuration; with no address set, no service is ever asked.
void Application::startJobTracker() {
    if (!shop_.settings.jobTrackerInUse) return;
    const TrackerConfiguration configuration = readTrackerConfiguration();
    if (!configuration.refusal.isEmpty())
        prompter_.tell({"Job Tracker", fromQString(configuration.refusal), Icon::Warning});
    trackerTransport_ =
        std::make_unique<NetworkTrackerTransport>(configuration.timeoutSeconds, configuration.authoritiesFile);
    const JobTracker::Hooks hooks{localTimeZoneBiasMinutes, [this] {
                                      // The picker's own loop would open it again and again otherwise.
                                      picker_.endProgram();
                                      QApplication::closeAllWindows();
                                      QCoreApplication::exit(0);
                                  }};
    tracker_ = std::make_unique<JobTracker>(workstation_, *trackerTransport_, configuration.login, hooks);
    workstation_.tracker = tracker_.get();
    tracker_->syncAndSendPending();
}

void Application::offerReadOnlyMode() {
    const Question question{"Set Read Only Mode - No Changes?",
                            "Torvik: Do you want to Set Read Only Mode - No Changes allowed?",
                            Icon::None,
                            Buttons::YesNo,
                            {},
                            Asked::Always};
    if (!shop_.cad.askReadOnly || !prompter_.askYes(question)) return;
    prompter_.play(Sound::Beep);
    shop_.settings.holdReadOnly();
    const std::string notice = "Torvik Read Only Mode is now set for this session - No Changes allowed";
    prompter_.tell({notice, notice});
}

void Application::chooseFirstRelease() {
    if (!window_ || window_->isHidden()) shownBehind_ = new ShownBehind([this] { return makeWindow(); });
    // The screen's picker proposes the same release, and has the answer already.
    std::optional<std::string> proposal;
    if (!window_) {
        proposal = readLastUsed(LastUsed::DetailedRelease, shop_.settings, disk_, prompter_);
        picker_.pickAhead(*proposal);
    }
    if (DetailingWindow* screen = makeWindow()) return screen->chooseFirstRelease(std::move(proposal));
    QCoreApplication::exit(EXIT_FAILURE);
}

} // namespace torvik
