#pragma once

#include <string>
#include <string_view>

class DevServer;

// Control words read from the devserver's standard input:
//   "silent on|off", "drop", "close <code> [reason]", "send <text>",
//   "serverfull on|off", "activating on|off", "chips <id> <amount>",
//   "level <id> <level>", "hand <class> <room> on|off", "quit".
// devserver/README.md describes each.
class DevControl {
  public:
    enum class Result { Done, Quit, Rejected };

    explicit DevControl(DevServer& server) : mServer(server) {}

    // Applies one line; blank lines are Done and change nothing.
    Result Apply(std::string_view line);
    // Why the last line was rejected.
    const std::string& Error() const { return mError; }

  private:
    DevServer& mServer;
    std::string mError;
};
