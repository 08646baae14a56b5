/*
 * Drives two small client classes against a DiagnosticPeer in the same process and checks what
 * they log, send and read back. A peer is constructed with 0, started, and only then asked for
 * Port(), which the client needs before it connects. Replies take time to arrive, so the tests
 * wait on named peer events or poll until a five-second deadline, and the assertions after a loop
 * decide the outcome.
 */
#include "devserver/peer/DiagnosticPeer.h"

#include "packet/SimpleTCPClient.h"
#include "packet/TestSocketAsync.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Callable log sink with a lock, so lines may be added on one thread while the test polls on
// another. Lines() hands out a copy, which the caller can compare without holding the lock.
class LogLines {
  public:
    void operator()(const std::string& line) {
        std::lock_guard lock(mLock);
        mLines.push_back(line);
    }
    std::vector<std::string> Lines() {
        std::lock_guard lock(mLock);
        return mLines;
    }

  private:
    std::mutex mLock;
    std::vector<std::string> mLines;
};

} // namespace

TEST(DiagnosticProgramsTest, TestSocketAsyncAnswersTheGreetingAndLogsTheReply) {
    DiagnosticPeer peer(0, true);
    ASSERT_TRUE(peer.Start());
    LogLines log;
    Brindle::TestSocketAsync test("127.0.0.1", peer.Port(), [&log](const std::string& line) { log(line); });
    ASSERT_TRUE(test.Start());
    ASSERT_TRUE(peer.WaitForEvent("opcode2:1", 5s));

    const std::vector<std::string> expected = {
        "Start.", "Process new packet.", "hello", "Process new packet.", "echo", "1", "1", "3"};
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // The loop waits only for the number of lines; the comparison below checks their text and
    // order. After a timeout it shows the lines that did arrive.
    while (log.Lines().size() < expected.size() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(2ms);
    EXPECT_EQ(log.Lines(), expected);

    test.OnEscape();
    EXPECT_FALSE(test.Client().IsConnected());
    peer.Stop();
}

TEST(DiagnosticProgramsTest, SimpleTCPClientReadsOpcodeSixAndRepliesWithSeven) {
    DiagnosticPeer peer(0, false);
    ASSERT_TRUE(peer.Start());
    Brindle::SimpleTCPClient client;
    EXPECT_EQ(client.Host, std::string(Brindle::SimpleTCPClient::DEFAULT_HOST));
    EXPECT_EQ(client.Port, 1400);
    client.Host = "127.0.0.1";
    client.Port = peer.Port();
    ASSERT_TRUE(client.Start());

    EXPECT_EQ(client.readSocket(), ""); // nothing waiting yet
    client.writeSocket("ping me");
    ASSERT_TRUE(peer.WaitForEvent("line:ping me", 5s));
    std::string answer;
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // readSocket() returns an empty string while no reply is there, so it is asked again until the
    // deadline.
    while (answer.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(2ms);
        answer = client.readSocket();
    }
    EXPECT_EQ(answer, "7 : ping me");
    EXPECT_TRUE(peer.WaitForEvent("reply7:1", 5s));
    client.closeSocket();
    EXPECT_FALSE(client.IsReady());
}

TEST(DiagnosticProgramsTest, SimpleTCPClientReportsAFailedConnectAndReconnects) {
    std::vector<std::string> log;
    Brindle::SimpleTCPClient client([&log](const std::string& line) { log.push_back(line); });
    client.Host = "127.0.0.1";
    {
        // The peer lives only in this block. Once it is gone its port has no listener, and the
        // connect below is refused.
        DiagnosticPeer gone(0, false);
        ASSERT_TRUE(gone.Start());
        client.Port = gone.Port();
    }
    EXPECT_FALSE(client.Start());
    ASSERT_EQ(log.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(log[0].rfind("Socket error:", 0), 0u);

    DiagnosticPeer peer(0, false);
    ASSERT_TRUE(peer.Start());
    client.Port = peer.Port();
    // Start() failed above and is not called again: maintainConnection() alone has to connect,
    // using the new Port.
    client.maintainConnection();
    EXPECT_TRUE(client.IsReady());
    EXPECT_TRUE(peer.WaitForEvent("connect", 5s));

    peer.Stop(); // the server goes away: the next read notices
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (client.IsReady() && std::chrono::steady_clock::now() < deadline) {
        client.readSocket();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_FALSE(client.IsReady());
}
