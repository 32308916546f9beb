#include "program_on_desktop.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

// A wait for something outside the program, in front of the screen that it holds, as the window manager shows it.
namespace torvik {
namespace {

/// A job tracker that takes each connection and never answers: the kernel takes the connections, and nobody reads.
class SilentService {
public:
    SilentService() : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(socket_, 16) ||
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("cannot listen on the loopback address");
        port_ = ntohs(address.sin_port);
    }
    ~SilentService() { ::close(socket_); }
    SilentService(const SilentService&) = delete;
    SilentService& operator=(const SilentService&) = delete;

    int port() const { return port_; }

private:
    int socket_;
    int port_ = 0;
};

class WaitBoxes : public ProgramOnDesktop {
protected:
    void SetUp() override {
        startAt(1024, 768);
        if (IsSkipped()) return;
        makeJobAndOpenRelease();
    }
};

// The new release of a job is sent to a job tracker that never answers: the box of the wait shows in front of the
// releases screen. A click on that screen beside the box, which the screen does not take while the wait stands,
// leaves the box in front, as a message box stays; Esc then leaves the wait.
TEST_F(WaitBoxes, AClickOnTheScreenBesideTheBoxOfAWaitLeavesTheBoxInFront) {
    if (IsSkipped()) return;
    const SilentService tracker;
    program_->stop(Millis(10000));
    setPreference(480, "JTMUSING");
    setPreference(481, "https://127.0.0.1:" + std::to_string(tracker.port()) + "/");
    restartWith(
        {{"TORVIK_TRACKER_USER", "ann"}, {"TORVIK_TRACKER_PASSWORD", "s3cret"}, {"TORVIK_TRACKER_TIMEOUT", "3000000"}});
    Desktop& desktop = *desktop_;
    awaitSeen("Enter Release Number");
    desktop.press("shift+Tab");
    desktop.press("Return");
    ASSERT_TRUE(answer("Job and Releases Screens", "\n"));
    awaitSeen("RIVAVIVIR Screen");
    desktop.press("F1");
    const ShownWindow releases = awaitSeen("RELEASES Screen");
    desktop.press("Down");
    desktop.type("1234-2\nRelease 2\n", Millis(5));
    std::this_thread::sleep_for(look);
    desktop.press("Escape");

    const ShownWindow box = awaitSeen("Job Tracker");
    ASSERT_TRUE(desktop.covering(box).empty()) << "the box came up behind a window";
    // Well clear of the box, on the grid of the screen.
    desktop.click(releases.inside.x + releases.inside.width / 8, releases.inside.bottom() - 180);
    std::this_thread::sleep_for(look);
    std::vector<ShownWindow> over;
    EXPECT_TRUE(Desktop::within(Millis(3000), [&] { return (over = desktop.covering(box)).empty(); }))
        << over.size() << " window(s) over the box, the first " << (over.empty() ? "" : over.front().title);
    ASSERT_TRUE(desktop.window("Job Tracker").has_value()) << "the wait ended by itself";
    desktop.press("Escape");
    EXPECT_TRUE(desktop.awaitGone("Job Tracker")) << "Esc did not leave the wait\n" << traces();
}

} // namespace
} // namespace torvik
