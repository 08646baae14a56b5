#include "app/shell/SignalStop.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace App {

namespace {
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
std::atomic<int> gReceived{0};
int gPipe[2] = {-1, -1};

void OnSignal(int signal) {
    // Only what is safe in a handler: an atomic store and a write.
    gReceived.store(signal);
    const char b = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t n = write(gPipe[1], &b, 1);
}
} // namespace

SignalStop::SignalStop(std::function<void()> onSignal) : mOnSignal(std::move(onSignal)) {
    if (gPipe[0] >= 0 || pipe2(gPipe, O_CLOEXEC) != 0) return;
    mWatcher = std::thread([this] {
        char b = 0;
        // A zero byte is the destructor's: stop watching.
        while (true) {
            const ssize_t n = read(gPipe[0], &b, 1);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0 || b == 0) return;
            if (mOnSignal) mOnSignal();
        }
    });
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND | SA_RESTART; // a second signal takes its default course
    for (int s : kSignals)
        sigaction(s, &sa, nullptr);
}

SignalStop::~SignalStop() {
    if (!mWatcher.joinable()) return;
    for (int s : kSignals)
        std::signal(s, SIG_DFL);
    const char stop = 0;
    [[maybe_unused]] const ssize_t n = write(gPipe[1], &stop, 1);
    mWatcher.join();
    for (int& fd : gPipe) {
        close(fd);
        fd = -1;
    }
}

int SignalStop::Received() {
    return gReceived.load();
}

} // namespace App
