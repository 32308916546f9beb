#include "app/application.h"

#include "cad/dxf/built_in_cad.h"
#include "cad/session/new_feature_notices.h"
#include "core/install/load_shop.h"
#include "core/install/starter_installation.h"
#include "screens/common/commands.h"
#include "screens/detailing/detailing_window.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace torvik {
namespace {

/// Shows a window as soon as the next window to come up has been painted, behind that one and without taking the
/// keyboard from it.
class ShownBehind : public QObject {
public:
    explicit ShownBehind(QWidget& window) : QObject(&window), window_(window) { qApp->installEventFilter(this); }

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!front_) {
            // Only until that window is known: from then on only its own events are seen.
            auto* shown = event->type() == QEvent::Show ? qobject_cast<QWidget*>(watched) : nullptr;
            if (!shown || !shown->isWindow() || shown == &window_) return false;
            qApp->removeEventFilter(this);
            (front_ = shown)->installEventFilter(this);
        } else if (event->type() == QEvent::Hide) {
            front_->removeEventFilter(this);
            front_ = nullptr;
            qApp->installEventFilter(this);
        } else if (event->type() == QEvent::Paint) {
            front_->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                if (window_.isHidden()) showWithoutActivating();
                deleteLater();
            });
        }
        return false;
    }

    void showWithoutActivating() {
        window_.setAttribute(Qt::WA_ShowWithoutActivating);
        window_.show();
        // Only that first showing: the attribute also marks a window in which nobody types.
        window_.setAttribute(Qt::WA_ShowWithoutActivating, false);
        window_.windowHandle()->setProperty("_q_showWithoutActivating", false);
    }

    QWidget& window_;
    QPointer<QWidget> front_;
};

} // namespace

Application::Application(const QString& home) : disk_(home), instance_(home) {}

Application::~Application() = default;

bool Application::start() {
    guarded(prompter_, [this] {
        if (!loadShopForFirstCopy()) return;
        warnOfMissingServices();
        offerReadOnlyMode();
        window_ = std::make_unique<DetailingWindow>(workstation_);
    });
    return window_ != nullptr;
}

bool Application::loadShopForFirstCopy() {
    if (instance_.anotherIsRunning()) {
        prompter_.tell({"Torvik Startup", "Torvik Is Already Running", Icon::Error});
        return false;
    }
    installOnFirstStart(disk_);
    loadShop(workstation_);
    newFeatureNotices(dxfExtension, workstation_);
    return true;
}

/// A shop that is set up for these must not believe that its work reaches them.
void Application::warnOfMissingServices() {
    if (shop_.settings.edbInUse()) notAvailableYet(prompter_, "Database storage (EDBUSING)");
    if (shop_.settings.jobTrackerInUse) notAvailableYet(prompter_, "The job tracker (JTMUSING)");
}

void Application::offerReadOnlyMode() {
    const Question question{"Set Read Only Mode - No Changes?",
                            "Torvik: Do you want to Set Read Only Mode - No Changes allowed?", Icon::None};
    if (!shop_.cad.askReadOnly || !prompter_.askYes(question)) return;
    prompter_.play(Sound::Beep);
    shop_.settings.holdReadOnly();
    const std::string notice = "Torvik Read Only Mode is now set for this session - No Changes allowed";
    prompter_.tell({notice, notice});
}

void Application::chooseFirstRelease() {
    if (window_->isHidden()) new ShownBehind(*window_);
    window_->chooseFirstRelease();
}

} // namespace torvik
