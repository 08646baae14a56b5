/*
 * Tests NetClient over real TCP connections to a LoopbackServer: connecting, receiving, sending,
 * strict mode and reconnecting. Connect comes before Accept, since the listening socket already
 * queues the connection. Received packets reach the test through callbacks on the client's thread,
 * so shared results are locked or atomic and are polled with WaitUntil. The client's own send
 * counters in NetStatistic are global, so the tests compare differences and not totals.
 */
#include "FrameBuilder.h"
#include "LoopbackServer.h"

#include "packet/NetClient.h"
#include "packet/NetStatistic.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;
using Brindle::NetClient;
using Brindle::NetPacket;

namespace {

// Polls the condition every 2 ms on the calling thread. It is tested before the clock, so a
// condition that already holds succeeds even with a zero timeout.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 5s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// Collects packets delivered on the client's thread.
class Inbox {
  public:
    void Attach(NetClient& client) {
        client.onProcess = [this](const std::shared_ptr<NetPacket>& packet) {
            std::lock_guard lock(mLock);
            // ReadString moves the packet's position, so the text is taken once here and only the
            // copy is kept.
            mTexts.push_back(packet->ReadString());
        };
    }
    std::vector<std::string> Texts() {
        std::lock_guard lock(mLock);
        return mTexts;
    }

  private:
    std::mutex mLock;
    std::vector<std::string> mTexts;
};

} // namespace

TEST(NetClientTest, ConnectFailsOnAClosedPortAndOnABadAddress) {
    int port;
    {
        LoopbackServer closed;
        // The port was just in use by this server and is released at the end of the block, so
        // nothing listens there when the client tries it.
        port = closed.Port();
    }
    NetClient client;
    EXPECT_FALSE(client.Connect("127.0.0.1", port));
    EXPECT_FALSE(client.Connect("not-an-address", port));
    EXPECT_FALSE(client.IsConnected());
}

TEST(NetClientTest, ReceivesFramesOverLoopbackAndSetsNoDelay) {
    LoopbackServer server;
    NetClient client;
    Inbox inbox;
    inbox.Attach(client);
    std::atomic<int> armed{0};
    // Runs outside the test's thread, hence the atomic counter. Only a lower bound is checked
    // below, as TCP decides how the bytes are split into receives.
    client.onReceivePacket = [&] { ++armed; };
    ASSERT_TRUE(client.Connect("127.0.0.1", server.Port()));
    ASSERT_TRUE(server.Accept(5s));
    EXPECT_TRUE(client.IsConnected());
    EXPECT_TRUE(client.noDelay());
    boost::asio::ip::tcp::no_delay option;
    client.Socket()->get_option(option);
    EXPECT_TRUE(option.value());

    const auto one = FrameBuilder::StringFrame(1, "one");
    const auto two = FrameBuilder::StringFrame(2, "two");
    // Five bytes are less than a header. Waiting until the client holds exactly these five makes
    // sure the frame really arrives in two pieces; the second send then carries its tail together
    // with the whole next frame.
    ASSERT_TRUE(server.Send(std::span(one).first(5)));
    ASSERT_TRUE(WaitUntil([&] { return client.PacketBufSize() == 5; }));
    std::vector<std::uint8_t> rest(one.begin() + 5, one.end());
    rest.insert(rest.end(), two.begin(), two.end());
    ASSERT_TRUE(server.Send(rest));
    ASSERT_TRUE(WaitUntil([&] { return inbox.Texts().size() == 2; }));
    EXPECT_EQ(inbox.Texts(), (std::vector<std::string>{"one", "two"}));
    EXPECT_GE(armed.load(), 2);

    server.Close(); // a zero-byte receive ends the connection
    EXPECT_TRUE(WaitUntil([&] { return !client.IsConnected(); }));
}

TEST(NetClientTest, SendChainDeliversAQueueLargerThanTheSendBufferInOrder) {
    // Both settings of AsyncPostSend must give the same bytes in the same order.
    for (const bool async : {true, false}) {
        SCOPED_TRACE(async);
        LoopbackServer server;
        NetClient client;
        client.AsyncPostSend(async);
        ASSERT_TRUE(client.Connect("127.0.0.1", server.Port()));
        ASSERT_TRUE(server.Accept(5s));

        const auto bytesBefore = Brindle::NetStatistic::BytesOut.load();
        const auto packetsBefore = Brindle::NetStatistic::PacketsOut.load();
        std::vector<std::uint8_t> expected;
        for (int i = 0; i < 60; ++i) {
            auto packet = std::make_shared<NetPacket>(static_cast<std::int16_t>(i));
            // Payloads run from 90 to 149 bytes, except for packet 30 with 2000. With 60 headers
            // of 8 bytes that makes 9530 bytes in all, which has to exceed three send buffers for
            // the test to mean anything.
            packet->Fill(static_cast<std::uint8_t>(i), i == 30 ? 2000 : 90 + i); // one nearly buffer-sized
            client.SendTCP(packet);
            // SendTCP leaves the packet at position 0. The test never calls WriteHeader, so the
            // bytes copied next match the wire only because the header is complete by the time
            // SendTCP returns.
            EXPECT_EQ(packet->Offset(), 0);
            expected.insert(expected.end(), packet->Buffer().begin(),
                            packet->Buffer().begin() + packet->Length());
        }
        ASSERT_GT(expected.size(), 3u * NetClient::BUFFER_SIZE);
        EXPECT_EQ(server.Read(expected.size(), 5s), expected);
        EXPECT_EQ(Brindle::NetStatistic::PacketsOut.load() - packetsBefore, 60);
        EXPECT_EQ(Brindle::NetStatistic::BytesOut.load() - bytesBefore,
                  static_cast<std::int64_t>(expected.size()));
    }
}

TEST(NetClientTest, SendsFromManyThreadsAllArriveWhole) {
    LoopbackServer server;
    NetClient client;
    ASSERT_TRUE(client.Connect("127.0.0.1", server.Port()));
    ASSERT_TRUE(server.Accept(5s));
    constexpr int THREADS = 4;
    constexpr int PER_THREAD = 50;
    std::vector<std::thread> senders;
    for (int t = 0; t < THREADS; ++t) {
        // `t` is captured by value because the loop goes on changing it while the thread runs;
        // `client` is shared on purpose.
        senders.emplace_back([&client, t] {
            for (int i = 0; i < PER_THREAD; ++i) {
                auto packet = std::make_shared<NetPacket>(static_cast<std::int16_t>(t));
                // Thread 0 sends code 0 with 100 times 'a', thread 1 code 1 with 'b', and so on.
                // Bytes of two frames mixed together would break this pairing.
                packet->WriteString(std::string(100, static_cast<char>('a' + t)));
                client.SendTCP(packet);
            }
        });
    }
    for (auto& sender : senders)
        sender.join();
    // Header, string count, then 100 characters and their terminator: 111 bytes a frame, 22200 for
    // the 200 frames.
    const std::size_t frameSize = 8 + 2 + 101;
    const auto bytes = server.Read(frameSize * THREADS * PER_THREAD, 5s);
    ASSERT_EQ(bytes.size(), frameSize * THREADS * PER_THREAD);

    // Feed what arrived back through reassembly: every frame must be intact.
    NetClient reader;
    std::vector<int> perThread(THREADS, 0);
    reader.onProcess = [&](const std::shared_ptr<NetPacket>& packet) {
        const std::string text = packet->ReadString();
        if (text == std::string(100, static_cast<char>('a' + packet->Code()))) ++perThread[packet->Code()];
    };
    // Feed needs no connection and calls onProcess before it returns, so perThread needs no lock.
    reader.Feed(bytes);
    EXPECT_EQ(perThread, std::vector<int>(THREADS, PER_THREAD));
}

TEST(NetClientTest, StrictModeDropsTheConnectionOnAMalformedFrame) {
    for (const bool strict : {true, false}) {
        SCOPED_TRACE(strict);
        LoopbackServer server;
        NetClient client;
        Inbox inbox;
        inbox.Attach(client);
        client.Strict(strict);
        ASSERT_TRUE(client.Connect("127.0.0.1", server.Port()));
        ASSERT_TRUE(server.Accept(5s));
        // 3000 is above the largest frame length of 2048, so the header is malformed.
        ASSERT_TRUE(server.Send(FrameBuilder::Header(3000)));
        if (strict) {
            EXPECT_TRUE(server.WaitForClose(5s));
            EXPECT_FALSE(client.IsConnected());
        } else {
            // A malformed length drops everything that came in the same receive. The pause lets
            // the client take the bad header alone, so that the good frame is not lost with it.
            std::this_thread::sleep_for(20ms);
            ASSERT_TRUE(server.Send(FrameBuilder::StringFrame(1, "still here")));
            ASSERT_TRUE(WaitUntil([&] { return !inbox.Texts().empty(); }));
            EXPECT_EQ(inbox.Texts(), std::vector<std::string>{"still here"});
            EXPECT_TRUE(client.IsConnected());
        }
    }
}

TEST(NetClientTest, SendsOnAClosedLinkAreDroppedAndAReconnectStartsClean) {
    LoopbackServer first;
    NetClient client;
    ASSERT_TRUE(client.Connect("127.0.0.1", first.Port()));
    ASSERT_TRUE(first.Accept(5s));
    const auto half = FrameBuilder::StringFrame(1, "half");
    client.Feed(std::span(half).first(6)); // left over in the buffer
    client.Disconnect();
    EXPECT_FALSE(client.IsConnected());
    // A send without a connection must not be counted either.
    const auto before = Brindle::NetStatistic::PacketsOut.load();
    client.SendTCP(std::make_shared<NetPacket>(1));
    EXPECT_EQ(Brindle::NetStatistic::PacketsOut.load(), before);

    LoopbackServer second;
    Inbox inbox;
    inbox.Attach(client);
    ASSERT_TRUE(client.Connect("127.0.0.1", second.Port()));
    ASSERT_TRUE(second.Accept(5s));
    // Without this reset the six stale bytes would stand in front of the new stream and spoil its
    // first frame.
    EXPECT_EQ(client.PacketBufSize(), 0);
    ASSERT_TRUE(second.Send(FrameBuilder::StringFrame(2, "fresh")));
    ASSERT_TRUE(WaitUntil([&] { return !inbox.Texts().empty(); }));
    EXPECT_EQ(inbox.Texts(), std::vector<std::string>{"fresh"});
    auto packet = std::make_shared<NetPacket>(3);
    client.SendTCP(packet);
    // A bare header of length 8. The checksum is the seed 119 plus the opcode bytes 0 and 3, which
    // gives 122 or 0x7A.
    EXPECT_EQ(second.Read(8, 5s),
              (std::vector<std::uint8_t>{0x15, 0x99, 0x00, 0x08, 0x00, 0x7A, 0x00, 0x03}));
}
