#pragma once

#include <QObject>

#include <csignal>
#include <functional>

class QSocketNotifier;

namespace torvik {

/// Turns SIGTERM and SIGHUP (a log-out, a shut-down, a closed terminal) into a call on the event loop, where the run
/// can save and give back what it holds. The handler itself only writes the signal's number to a socket.
/// One at a time; the signals' former handlers are back once it is destroyed.
class EndSignals : public QObject {
public:
    explicit EndSignals(std::function<void(int signal)> ending);
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

private:
    void readSignal();

    std::function<void(int)> ending_;
    int sockets_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    struct sigaction formerActions_[2] = {};
};

} // namespace torvik
