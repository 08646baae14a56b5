#include "support/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <thread>

namespace TestSupport {

namespace {
using Clock = std::chrono::steady_clock;

int StatusOf(int raw) {
    if (WIFEXITED(raw)) return WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
    return -1;
}
} // namespace

std::unique_ptr<Process> Process::Spawn(const std::vector<std::string>& argv, const Options& options) {
    if (argv.empty()) return nullptr;
    int in[2], out[2], err[2];
    if (pipe(in) != 0) return nullptr;
    if (pipe(out) != 0 || pipe(err) != 0) return nullptr;
    std::vector<char*> args;
    for (auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return nullptr;
    if (pid == 0) {
        dup2(in[0], 0);
        if (options.Capture) {
            dup2(out[1], 1);
            dup2(err[1], 2);
        } else {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
        }
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
            close(fd);
        setpgid(0, 0);
        execv(args[0], args.data());
        _exit(127);
    }
    std::unique_ptr<Process> p(new Process);
    p->mPid = pid;
    close(in[0]);
    close(out[1]);
    close(err[1]);
    p->mIn = in[1];
    p->mOutFd = out[0];
    p->mErrFd = err[0];
    signal(SIGPIPE, SIG_IGN);
    if (!options.Stdin.empty()) p->Write(options.Stdin);
    if (!options.KeepStdinOpen) p->CloseStdin();
    return p;
}

Process::~Process() {
    Kill();
    CloseStdin();
    for (int fd : {mOutFd, mErrFd})
        if (fd >= 0) close(fd);
}

void Process::Write(const std::string& text) {
    size_t done = 0;
    while (mIn >= 0 && done < text.size()) {
        const ssize_t n = write(mIn, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
}

void Process::CloseStdin() {
    if (mIn >= 0) close(mIn);
    mIn = -1;
}

void Process::Drain(int timeoutMs) {
    pollfd fds[2];
    int n = 0;
    if (mOutFd >= 0) fds[n++] = {mOutFd, POLLIN, 0};
    if (mErrFd >= 0) fds[n++] = {mErrFd, POLLIN, 0};
    if (n == 0) {
        if (timeoutMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
        return;
    }
    if (poll(fds, static_cast<nfds_t>(n), timeoutMs) <= 0) return;
    for (int i = 0; i < n; ++i) {
        if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
        char buf[8192];
        const ssize_t got = read(fds[i].fd, buf, sizeof buf);
        int& fd = fds[i].fd == mOutFd ? mOutFd : mErrFd;
        std::string& sink = fds[i].fd == mOutFd ? mOut : mErr;
        if (got > 0) {
            sink.append(buf, static_cast<size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            close(fd);
            fd = -1;
        }
    }
}

bool Process::Running() {
    if (mStatus || mPid < 0) return false;
    int raw = 0;
    const pid_t r = waitpid(mPid, &raw, WNOHANG);
    if (r == mPid) {
        mStatus = StatusOf(raw);
        return false;
    }
    return r == 0;
}

std::optional<int> Process::Wait(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Running()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return std::nullopt;
        Drain(static_cast<int>(std::min<long long>(left, 20)));
    }
    // Collect what is still in the pipes.
    while (mOutFd >= 0 || mErrFd >= 0)
        Drain(100);
    return mStatus;
}

std::optional<int> Process::WaitOrKill(std::chrono::milliseconds timeout) {
    auto status = Wait(timeout);
    if (!status) Kill();
    return status;
}

void Process::Kill() {
    if (!Running()) return;
    kill(-mPid, SIGKILL);
    kill(mPid, SIGKILL);
    int raw = 0;
    if (waitpid(mPid, &raw, 0) == mPid) mStatus = StatusOf(raw);
}

std::optional<std::string> WaitForLine(const std::string& path, const std::string& prefix,
                                       std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    do {
        std::ifstream f(path);
        std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        // Only whole lines: the writer may be half way through one.
        size_t start = 0;
        for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
            const std::string line = text.substr(start, nl - start);
            if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (Clock::now() < deadline);
    return std::nullopt;
}

} // namespace TestSupport
