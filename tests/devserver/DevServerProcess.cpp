/*
 * Starts a program with posix_spawn, reads its stdout line by line through a pipe and collects its
 * exit status. Spawn has to come first: it sets the pid and the pipe ends that the other methods
 * work on, where -1 means there is none. ReadLine keeps bytes past the returned line in mPending
 * for the next call. WaitExit resets mPid once the child is reaped, so that Signal and the
 * destructor leave that pid alone.
 */
#include "devserver/DevServerProcess.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

DevServerProcess::~DevServerProcess() {
    if (mPid > 0) {
        ::kill(mPid, SIGKILL);
        ::waitpid(mPid, nullptr, 0);
    }
    if (mStdout >= 0) ::close(mStdout);
    if (mStdin >= 0) ::close(mStdin);
}

bool DevServerProcess::Spawn(const std::vector<std::string>& args, bool pipeStdin) {
    int out[2];
    int in[2] = {-1, -1};
    // Without O_CLOEXEC the child would inherit the write end of its own stdin and never see end
    // of input. The copies made by dup2 do not carry the flag, so they survive the exec.
    if (::pipe2(out, O_CLOEXEC) != 0) return false;
    if (pipeStdin && ::pipe2(in, O_CLOEXEC) != 0) return false;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    if (pipeStdin) {
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    std::vector<char*> argv;
    for (const auto& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // posix_spawn does not search PATH, so the first argument has to be a path.
    const int rc = ::posix_spawn(&mPid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);

    ::close(out[1]);
    mStdout = out[0];
    if (pipeStdin) {
        ::close(in[0]);
        mStdin = in[1];
    }
    // After a failed spawn the pid is unspecified and must not reach kill.
    if (rc != 0) mPid = -1;
    return rc == 0;
}

std::optional<std::string> DevServerProcess::ReadLine(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        const auto newline = mPending.find('\n');
        if (newline != std::string::npos) {
            std::string line = mPending.substr(0, newline);
            mPending.erase(0, newline + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd fd{mStdout, POLLIN, 0};
        if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
        char buffer[512];
        const ssize_t n = ::read(mStdout, buffer, sizeof buffer);
        // Zero is end of output. It can arrive only because Spawn closed the parent's copy of the
        // write end.
        if (n <= 0) return std::nullopt;
        mPending.append(buffer, static_cast<std::size_t>(n));
    }
}

bool DevServerProcess::WriteStdin(const std::string& text) {
    return mStdin >= 0 && ::write(mStdin, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

std::optional<int> DevServerProcess::WaitExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (mPid > 0) {
        int status = 0;
        if (::waitpid(mPid, &status, WNOHANG) == mPid) {
            mPid = -1;
            // A death by signal is reported the way a shell does it: SIGTERM, 15, gives 143.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

void DevServerProcess::Signal(int signal) {
    if (mPid > 0) ::kill(mPid, signal);
}
