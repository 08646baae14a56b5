/*
 * Runs a child program for a test and gathers its output without letting either side block for
 * ever. Spawn builds the pipes, starts the child and hands the parent's ends to a Process, whose
 * reader thread runs Collect and appends to the two output buffers under mLock, signalling
 * mChanged after each change. The waiting calls sleep on that condition, while Running polls the
 * child without blocking and stores its exit status once. Destruction kills the group first, then
 * stops and joins the reader.
 */
#include "support/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

extern char** environ;

namespace TestSupport {

namespace {
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long a write to a child's standard input may wait for room in the pipe.
constexpr milliseconds WriteBound{10000};
// How long, after the child has exited, its output may take to end (a process it
// started may still hold the pipes).
constexpr milliseconds OutputAfterExitBound{2000};

// A normal exit keeps its code, so exit(3) gives 3; death by signal follows the shell convention,
// so SIGKILL (9) gives 128 + 9 = 137.
int StatusOf(int raw) {
    if (WIFEXITED(raw)) return WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
    return -1;
}

// Never negative, because poll takes a negative timeout as "wait for ever"; a deadline already
// past gives 0. The upper limit keeps the value within int.
int MillisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 1000000));
}

// The write ends of the pipes to one child; closed on every way out of Spawn.
struct Pipes {
    int In[2] = {-1, -1}, Out[2] = {-1, -1}, Err[2] = {-1, -1};
    ~Pipes() {
        for (int fd : {In[0], In[1], Out[0], Out[1], Err[0], Err[1]})
            if (fd >= 0) close(fd);
    }
    // Moves a descriptor out of the struct: the -1 left behind makes the destructor skip it, so it
    // has one owner at a time.
    static int Take(int& fd) {
        const int taken = fd;
        fd = -1;
        return taken;
    }
};
} // namespace

std::unique_ptr<Process> Process::Spawn(const std::vector<std::string>& argv, const Options& options) {
    if (argv.empty()) return nullptr;
    // A child that has gone must show up as a failed write, not end the test program.
    static const bool ignoreSigpipe = [] { return signal(SIGPIPE, SIG_IGN) != SIG_ERR; }();
    static_cast<void>(ignoreSigpipe);

    // Close-on-exec, so that no other child started meanwhile holds these pipes open.
    Pipes pipes;
    // A stderr file takes the place of the pipe, and it is honoured even when Capture is off.
    const bool captureErr = options.Capture && options.StderrFile.empty();
    if (pipe2(pipes.In, O_CLOEXEC) != 0) return nullptr;
    if (options.Capture && pipe2(pipes.Out, O_CLOEXEC) != 0) return nullptr;
    if (captureErr && pipe2(pipes.Err, O_CLOEXEC) != 0) return nullptr;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy that dup2 makes does not carry close-on-exec, so the child keeps its standard
    // streams while the original pipe descriptors close at exec.
    posix_spawn_file_actions_adddup2(&actions, pipes.In[0], STDIN_FILENO);
    if (options.Capture) {
        posix_spawn_file_actions_adddup2(&actions, pipes.Out[1], STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    if (!options.StderrFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, options.StderrFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    } else if (captureErr) {
        posix_spawn_file_actions_adddup2(&actions, pipes.Err[1], STDERR_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }

    // Its own process group (so Kill reaches what it starts), no blocked signals
    // and the usual dispositions, whatever this test program has set for itself.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // Group 0 means "a new group with the child's own pid as its id", which is why kill(-mPid,
    // ...) addresses the group later.
    posix_spawnattr_setpgroup(&attr, 0);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    sigset_t usual;
    sigemptyset(&usual);
    // Ignored signals stay ignored across exec, and SIGPIPE is ignored in this program, so the
    // child would inherit that without this reset.
    for (int sig : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGCHLD})
        sigaddset(&usual, sig);
    posix_spawnattr_setsigdefault(&attr, &usual);

    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    // args[0] is used as a path as it stands; posix_spawn does not search PATH.
    const int rc = posix_spawn(&pid, args[0], &actions, &attr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) return nullptr;

    std::unique_ptr<Process> p(new Process);
    p->mPid = pid;
    // Only the parent's ends are taken. The child's ends close with `pipes` on return; while the
    // parent held a write end of an output pipe, the reader could not see that pipe end. Without
    // Capture both output descriptors are -1, so the output counts as ended from the start.
    p->mIn = Pipes::Take(pipes.In[1]);
    fcntl(p->mIn, F_SETFL, fcntl(p->mIn, F_GETFL) | O_NONBLOCK);
    p->mOutFd = Pipes::Take(pipes.Out[0]);
    p->mErrFd = Pipes::Take(pipes.Err[0]);
    // The reader starts before the first Write, so a child that prints while it is being fed a
    // long input does not stall on a full output pipe.
    p->mReader = std::thread([raw = p.get()] { raw->Collect(); });
    if (!options.Stdin.empty()) p->Write(options.Stdin);
    if (!options.KeepStdinOpen) p->CloseStdin();
    return p;
}

Process::~Process() {
    // The whole group, even when the program itself has ended already.
    if (mPid > 0) kill(-mPid, SIGKILL);
    Kill();
    CloseStdin();
    {
        std::lock_guard lock(mLock);
        mStopReading = true;
    }
    // The reader uses this object's members, so it must finish before they go. It checks the stop
    // flag between polls, at most about 50 ms apart when the pipes are quiet.
    if (mReader.joinable()) mReader.join();
}

// Body of the reader thread. It works on its own copies of the descriptors and is the only code
// that closes them; mOutFd and mErrFd tell the waiting calls which streams are still open.
void Process::Collect() {
    int out = -1, err = -1;
    {
        std::lock_guard lock(mLock);
        out = mOutFd;
        err = mErrFd;
    }
    while (out >= 0 || err >= 0) {
        {
            std::lock_guard lock(mLock);
            if (mStopReading) break;
        }
        pollfd fds[2];
        int n = 0;
        if (out >= 0) fds[n++] = {out, POLLIN, 0};
        if (err >= 0) fds[n++] = {err, POLLIN, 0};
        // A short timeout, so that a stop request is seen soon.
        if (poll(fds, static_cast<nfds_t>(n), 50) <= 0) continue;
        for (int i = 0; i < n; ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[16384];
            const ssize_t got = read(fds[i].fd, buf, sizeof buf);
            if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            const bool isOut = fds[i].fd == out;
            // Taken only after poll and read, so callers can look at the output while the reader
            // waits for more.
            std::lock_guard lock(mLock);
            if (got > 0) {
                (isOut ? mOut : mErr).append(buf, static_cast<size_t>(got));
            } else {
                // A read of 0 is end of file. Closing and marking the descriptor under one lock
                // means OutputEnded turns true only after the stream's last bytes have been
                // stored.
                close(fds[i].fd);
                (isOut ? out : err) = -1;
                (isOut ? mOutFd : mErrFd) = -1;
            }
            mChanged.notify_all();
        }
    }
    std::lock_guard lock(mLock);
    for (int fd : {out, err})
        if (fd >= 0) close(fd);
    // Reached after a stop request too; marking both streams ended releases a caller still waiting
    // for output.
    mOutFd = mErrFd = -1;
    mChanged.notify_all();
}

// The pipe is non-blocking, so a long text may go out in pieces: `done` counts the bytes accepted,
// and a full pipe is polled until the common deadline. After false, part of the text may already
// have been sent.
bool Process::Write(const std::string& text) {
    const auto deadline = Clock::now() + WriteBound;
    size_t done = 0;
    while (mIn >= 0 && done < text.size()) {
        const ssize_t n = write(mIn, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            pollfd fd{mIn, POLLOUT, 0};
            if (poll(&fd, 1, MillisecondsLeft(deadline)) > 0) continue;
        }
        return false;
    }
    return mIn >= 0;
}

void Process::CloseStdin() {
    if (mIn >= 0) close(mIn);
    mIn = -1;
}

// waitpid with WNOHANG returns 0 while the child runs. Once it returns the pid the child is reaped
// and cannot be waited for again, so the status is kept in mStatus.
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

std::optional<int> Process::Wait(milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Running()) {
        if (Clock::now() >= deadline) return std::nullopt;
        std::unique_lock lock(mLock);
        // The exit of the child does not signal mChanged, so the wait is cut into steps of at most
        // 5 ms and Running is asked again.
        mChanged.wait_for(lock,
                          std::min<milliseconds>(milliseconds(MillisecondsLeft(deadline)), milliseconds(5)));
    }
    std::unique_lock lock(mLock);
    // This comes on top of the timeout, so a call can last up to OutputAfterExitBound longer than
    // asked.
    mChanged.wait_for(lock, OutputAfterExitBound, [&] { return OutputEnded(); });
    return mStatus;
}

std::optional<int> Process::WaitOrKill(milliseconds timeout) {
    auto status = Wait(timeout);
    if (!status) Kill();
    return status;
}

void Process::Kill() {
    if (!Running()) return;
    kill(-mPid, SIGKILL);
    // Reaches the child directly as well, should it have moved to another process group.
    kill(mPid, SIGKILL);
    int raw = 0;
    if (waitpid(mPid, &raw, 0) == mPid) mStatus = StatusOf(raw);
}

// Goes to the child alone, unlike Kill, which addresses the group.
void Process::Signal(int signal) {
    if (Running()) kill(mPid, signal);
}

// Nothing is erased from mOut; mOutTaken just moves past each newline. With "a\nbc" collected, the
// first call returns "a" and sets mOutTaken to 2; the next waits for a newline after "bc" and
// gives nullopt if the output ends without one.
std::optional<std::string> Process::ReadLine(milliseconds timeout) {
    std::unique_lock lock(mLock);
    const auto newline = [&] { return mOut.find('\n', mOutTaken); };
    mChanged.wait_for(lock, timeout, [&] { return newline() != std::string::npos || mOutFd < 0; });
    const auto end = newline();
    if (end == std::string::npos) return std::nullopt;
    std::string line = mOut.substr(mOutTaken, end - mOutTaken);
    mOutTaken = end + 1;
    return line;
}

// `done` runs with mLock held, so it must not call Stdout, Stderr or ReadLine on this object,
// which would lock it again.
bool Process::WaitForOutput(const std::function<bool(const std::string& out, const std::string& err)>& done,
                            milliseconds timeout) {
    std::unique_lock lock(mLock);
    mChanged.wait_for(lock, timeout, [&] { return done(mOut, mErr) || OutputEnded(); });
    return done(mOut, mErr);
}

bool Process::WaitForStderr(const std::string& text, milliseconds timeout) {
    return WaitForOutput(
        [&](const std::string&, const std::string& err) { return err.find(text) != std::string::npos; },
        timeout);
}

std::string Process::Stdout() const {
    std::lock_guard lock(mLock);
    return mOut;
}

std::string Process::Stderr() const {
    std::lock_guard lock(mLock);
    return mErr;
}

} // namespace TestSupport
