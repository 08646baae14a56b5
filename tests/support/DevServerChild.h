#pragma once
#include "support/Process.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

// The development server program for one test, on free ports: its port lines
// read from its stdout, its log (stderr) collected, its control words written to
// its standard input.
class DevServerChild {
  public:
    static constexpr std::chrono::milliseconds DefaultReadyBound{20000};

    // Starts it with these options (after "--port 0" unless they give a --port) and waits at most
    // `readyBound` for its "ready" line.
    explicit DevServerChild(const std::vector<std::string>& options = {},
                            std::chrono::milliseconds readyBound = DefaultReadyBound);
    // Asks it to quit; kills it when it has not ended within a few seconds.
    ~DevServerChild();
    DevServerChild(const DevServerChild&) = delete;
    DevServerChild& operator=(const DevServerChild&) = delete;

    // Whether it is up and has reported its ports; if not, Error says why.
    bool Ready() const { return mError.empty(); }
    const std::string& Error() const { return mError; }

    // The port of a listener by its name in the port lines ("first", "game1" ...
    // "game11", "http"); 0 when it reported none.
    int Port(const std::string& name) const;
    // "127.0.0.1:" and the first server's port: the client's --server.
    std::string Address() const;
    const std::vector<std::string>& PortLines() const { return mLines; }

    // One control word line (the newline is added).
    bool Control(const std::string& line);
    std::string Log() const;
    bool WaitForLog(const std::string& text, std::chrono::milliseconds bound);
    // Sends "quit" and waits at most `bound` for the exit; its status, or nullopt.
    std::optional<int> Quit(std::chrono::milliseconds bound);
    Process& Child() { return *mProcess; }

  private:
    std::unique_ptr<Process> mProcess;
    std::vector<std::string> mLines;
    std::string mError;
};

} // namespace TestSupport
