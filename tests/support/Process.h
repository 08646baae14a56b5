#pragma once
#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

// A child program for a test: started in its own process group with its standard
// streams on pipes, its output collected by a thread of its own (so it never
// blocks on a full pipe), waited for only with a bound, and killed together with
// whatever it started when the test is done with it.
class Process {
  public:
    struct Options {
        std::string Stdin;          // written to its standard input first
        bool KeepStdinOpen = false; // leave standard input open (Write, CloseStdin); else it ends
        bool Capture = true;        // collect stdout and stderr; otherwise they are discarded
        std::string StderrFile;     // when set, stderr goes to this file instead
    };

    // nullptr when the program could not be started.
    static std::unique_ptr<Process> Spawn(const std::vector<std::string>& argv, const Options& options);
    static std::unique_ptr<Process> Spawn(const std::vector<std::string>& argv) {
        return Spawn(argv, Options{});
    }
    ~Process(); // kills a child still running

    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // The exit status (128 + signal for a signal), or nullopt when it is still
    // running after the timeout. Once it has exited, what it wrote is collected.
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    // Waits and kills on timeout; returns the status, or nullopt after a kill.
    std::optional<int> WaitOrKill(std::chrono::milliseconds timeout);
    // Kills its whole process group and collects it.
    void Kill();
    void Signal(int signal);
    bool Running();

    // False when standard input is closed or the child is gone.
    bool Write(const std::string& text);
    void CloseStdin();

    // The next whole stdout line not yet taken, without its newline; nullopt after
    // the timeout or at the end of its output.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
    // Waits until `done` holds for the output so far (stdout, stderr); false after
    // the timeout or when the output has ended without it.
    bool WaitForOutput(const std::function<bool(const std::string& out, const std::string& err)>& done,
                       std::chrono::milliseconds timeout);
    // Waits until stderr contains `text`.
    bool WaitForStderr(const std::string& text, std::chrono::milliseconds timeout);

    // Everything written so far.
    std::string Stdout() const;
    std::string Stderr() const;
    pid_t Pid() const { return mPid; }

  private:
    Process() = default;
    void Collect();
    bool OutputEnded() const { return mOutFd < 0 && mErrFd < 0; }

    pid_t mPid = -1;
    int mIn = -1;
    std::optional<int> mStatus;
    std::thread mReader;
    mutable std::mutex mLock;
    std::condition_variable mChanged;
    // Guarded by mLock: the collected output, how much of stdout ReadLine has
    // taken, and which pipes the reader still reads (-1 once ended).
    std::string mOut, mErr;
    std::size_t mOutTaken = 0;
    int mOutFd = -1, mErrFd = -1;
    bool mStopReading = false;
};

} // namespace TestSupport
