#pragma once
#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

// A child program for end-to-end tests: started with pipes for its standard
// streams, waited for with a bound, killed when the test is done with it.
class Process {
  public:
    struct Options {
        std::string Stdin;          // written to its standard input, which is then closed
        bool KeepStdinOpen = false; // leave standard input open (Write/CloseStdin)
        bool Capture = true;        // collect stdout and stderr; otherwise they are discarded
    };

    // nullptr when the program could not be started.
    static std::unique_ptr<Process> Spawn(const std::vector<std::string>& argv, const Options& options);
    static std::unique_ptr<Process> Spawn(const std::vector<std::string>& argv) {
        return Spawn(argv, Options{});
    }
    ~Process(); // kills a child still running

    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // The exit status (128 + signal for a signal), or nullopt when it is
    // still running after the timeout.
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    // Waits and kills on timeout; returns the status, or nullopt after a kill.
    std::optional<int> WaitOrKill(std::chrono::milliseconds timeout);
    void Kill();
    bool Running();

    void Write(const std::string& text);
    void CloseStdin();

    const std::string& Stdout() const { return mOut; }
    const std::string& Stderr() const { return mErr; }
    pid_t Pid() const { return mPid; }

  private:
    Process() = default;
    void Drain(int timeoutMs);

    pid_t mPid = -1;
    int mIn = -1, mOutFd = -1, mErrFd = -1;
    std::optional<int> mStatus;
    std::string mOut, mErr;
};

// Waits until the file exists and has a line starting with `prefix`; returns
// the rest of that line.
std::optional<std::string> WaitForLine(const std::string& path, const std::string& prefix,
                                       std::chrono::milliseconds timeout);

} // namespace TestSupport
