#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// Runs the devserver executable with a pipe on its stdout and, on request, on its stdin.
class DevServerProcess {
  public:
    DevServerProcess() = default;
    ~DevServerProcess();
    DevServerProcess(const DevServerProcess&) = delete;
    DevServerProcess& operator=(const DevServerProcess&) = delete;

    // With pipeStdin false the program's stdin is /dev/null.
    bool Spawn(const std::vector<std::string>& args, bool pipeStdin);
    // The next stdout line, or nothing after the timeout or at end of output.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
    bool WriteStdin(const std::string& text);
    // Waits for the exit; its status code, or nothing if it is still running.
    std::optional<int> WaitExit(std::chrono::milliseconds timeout);
    void Signal(int signal);

  private:
    pid_t mPid = -1;
    int mStdout = -1;
    int mStdin = -1;
    std::string mPending;
};
