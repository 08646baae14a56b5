#pragma once
#include <memory>
#include <string>

namespace CLI {
class App;
}

// The command-line options of the diagnostic programs. CLI11 is compiled once,
// here, instead of once in every program.
//
//   ToolOptions options{"Simple TCP client diagnostic"};
//   options.Add("--port", client.Port, "Server port");
//   if (int status = 0; !options.Parse(argc, argv, &status)) return status;
class ToolOptions {
  public:
    explicit ToolOptions(const std::string& description);
    ~ToolOptions();
    ToolOptions(const ToolOptions&) = delete;
    ToolOptions& operator=(const ToolOptions&) = delete;

    void Add(const std::string& name, std::string& value, const std::string& help);
    void Add(const std::string& name, int& value, const std::string& help);

    // False after --help (status 0) or a bad argument (status non-zero), once
    // the help or the error is printed; the program then exits with *status.
    bool Parse(int argc, char** argv, int* status);

  private:
    std::unique_ptr<CLI::App> mApp;
};
