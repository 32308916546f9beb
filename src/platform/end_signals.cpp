#include "platform/end_signals.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace torvik {
namespace {

constexpr int endingSignals[] = {SIGTERM, SIGHUP};

// A signal handler is handed nothing but the signal, so the socket it writes to has to be where it can find it.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::atomic<int> signalSocket{-1};

extern "C" void writeSignal(int signal) {
    const int socket = signalSocket.load();
    if (socket < 0) return;
    const int saved = errno;
    const auto number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(socket, &number, 1);
    errno = saved;
}

} // namespace

EndSignals::EndSignals(std::function<void(int)> ending) : ending_(std::move(ending)) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, sockets_) != 0) return;
    signalSocket.store(sockets_[0]);
    notifier_ = new QSocketNotifier(sockets_[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &EndSignals::readSignal);
    struct sigaction action = {};
    action.sa_handler = writeSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t at = 0; at < std::size(endingSignals); ++at)
        ::sigaction(endingSignals[at], &action, &formerActions_[at]);
}

EndSignals::~EndSignals() {
    if (notifier_) {
        for (std::size_t at = 0; at < std::size(endingSignals); ++at)
            ::sigaction(endingSignals[at], &formerActions_[at], nullptr);
    }
    signalSocket.store(-1);
    for (const int socket : sockets_)
        if (socket >= 0) ::close(socket);
}

void EndSignals::readSignal() {
    unsigned char number = 0;
    if (::read(sockets_[1], &number, 1) != 1) return;
    // The first is enough: a second one while the run is ending waits for nothing.
    notifier_->setEnabled(false);
    ending_(number);
}

} // namespace torvik
