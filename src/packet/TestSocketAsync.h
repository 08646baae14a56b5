#pragma once

#include "packet/NetClient.h"
#include "packet/NetPacket.h"

#include <functional>
#include <memory>
#include <string>

namespace Brindle {

// Diagnostic client: connects a NetClient to a test server, answers opcode 1 with opcode 2 ("1")
// and logs what opcodes 1, 2 and 3 carry.
class TestSocketAsync {
  public:
    static constexpr int PORT = 5529;
    using LogSink = std::function<void(const std::string&)>;

    // The sink is called from the client's I/O thread too; it defaults to standard output.
    explicit TestSocketAsync(std::string host = "127.0.0.1", int port = PORT, LogSink log = {});
    ~TestSocketAsync();

    TestSocketAsync(const TestSocketAsync&) = delete;
    TestSocketAsync& operator=(const TestSocketAsync&) = delete;

    bool Start();
    // The Escape key and the application's exit both end the connection.
    void OnEscape();
    void OnApplicationQuit();

    NetClient& Client() { return *mClient; }
    const std::string& Host() const { return mHost; }
    int Port() const { return mPort; }

  private:
    void Process(const std::shared_ptr<NetPacket>& pkg);
    void Log(const std::string& line) const;

    std::string mHost;
    int mPort;
    LogSink mLog;
    std::unique_ptr<NetClient> mClient;
};

} // namespace Brindle
