/*
 * Runs the development server as a child process and talks to it over its standard streams. The
 * constructor reads lines until "ready" and keeps the earlier ones, which Port searches later. A
 * failed start is kept in mError and may leave mProcess null, so the control, log and quit calls
 * check it first.
 */
#include "support/DevServerChild.h"

#include <algorithm>
#include <filesystem>

namespace TestSupport {

namespace {
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds QuitBound{5000};
} // namespace

DevServerChild::DevServerChild(const std::vector<std::string>& options, milliseconds readyBound) {
    if (!std::filesystem::exists(HP_DEVSERVER_BIN)) {
        mError = std::string("the development server is not built: ") + HP_DEVSERVER_BIN;
        return;
    }
    // Free ports unless the test names the first server's own.
    std::vector<std::string> argv = {HP_DEVSERVER_BIN};
    // Port 0 lets the system choose. The option is found only as an element of its own, exactly
    // "--port".
    if (std::find(options.begin(), options.end(), "--port") == options.end())
        argv.insert(argv.end(), {"--port", "0"});
    argv.insert(argv.end(), options.begin(), options.end());
    Process::Options streams;
    // Control writes to this stream, "quit" included.
    streams.KeepStdinOpen = true;
    mProcess = Process::Spawn(argv, streams);
    if (!mProcess) {
        mError = std::string("cannot start ") + HP_DEVSERVER_BIN;
        return;
    }
    // One deadline covers all the lines: if the first takes 12 s of 20, 8 s are left for the rest.
    const auto deadline = Clock::now() + readyBound;
    while (true) {
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
        const auto line = mProcess->ReadLine(std::max(left, milliseconds(0)));
        if (!line) {
            mError = "no \"ready\" line within " + std::to_string(readyBound.count()) + " ms" +
                     (mProcess->Running() ? "" : " (the server has ended)") + "; its log:\n" +
                     mProcess->Stderr();
            return;
        }
        if (*line == "ready") break;
        mLines.push_back(*line);
    }
    // Address is built from this port, so "ready" without it is still a failure.
    if (Port("first") == 0) mError = "no port for the first server among the port lines";
}

DevServerChild::~DevServerChild() {
    if (mProcess && mProcess->Running()) Quit(QuitBound);
}

int DevServerChild::Port(const std::string& name) const {
    for (const auto& line : mLines) {
        // The space keeps "game1" from matching the line of "game11".
        if (line.rfind(name + " ", 0) == 0) return std::stoi(line.substr(name.size() + 1));
    }
    return 0;
}

std::string DevServerChild::Address() const {
    return "127.0.0.1:" + std::to_string(Port("first"));
}

bool DevServerChild::Control(const std::string& line) {
    return mProcess && mProcess->Write(line + "\n");
}

std::string DevServerChild::Log() const {
    return mProcess ? mProcess->Stderr() : std::string();
}

bool DevServerChild::WaitForLog(const std::string& text, milliseconds bound) {
    return mProcess && mProcess->WaitForStderr(text, bound);
}

std::optional<int> DevServerChild::Quit(milliseconds bound) {
    if (!mProcess) return std::nullopt;
    Control("quit");
    return mProcess->WaitOrKill(bound);
}

} // namespace TestSupport
