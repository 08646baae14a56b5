#include "devserver/DevServer.h"
#include "support/WsTestClient.h"

#include <utility> // before Asio under C++20

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

using namespace std::chrono_literals;

namespace {

// A bare TCP connection that never says a word: neither a WebSocket handshake nor
// an HTTP request.
class MuteConnection {
  public:
    explicit MuteConnection(int port) : mSocket(mIo) {
        boost::system::error_code ec;
        mSocket.connect({boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)}, ec);
        mConnected = !ec;
    }
    bool Connected() const { return mConnected; }

  private:
    boost::asio::io_context mIo;
    boost::asio::ip::tcp::socket mSocket;
    bool mConnected = false;
};

// Round after round the server is stopped in the middle of something: pings due
// every millisecond, the tables' clock, a signed-on client, a red-envelope client,
// a close frame that is never answered, connections that never finish their handshake. Every stop must
// end its listeners, timers and connections by itself.
TEST(DevServerStopTest, StartsAndStopsAThousandTimesWithPingsEveryMillisecond) {
    constexpr int Rounds = 1000;
    constexpr auto Budget = 60s;
    const auto begun = std::chrono::steady_clock::now();
    for (int round = 0; round < Rounds; ++round) {
        DevServer server;
        DevServerConfig config;
        config.FirstPort = 0;
        config.EphemeralGamePorts = true;
        config.PingInterval = 1ms;
        config.Dealing.Deal = round % 2 == 0;
        ASSERT_TRUE(server.Start(config)) << "round " << round;
        std::optional<WsTestClient> client;
        std::optional<MuteConnection> mute;
        switch (round % 10) {
        case 0: // signed on and pinged
            client.emplace();
            ASSERT_TRUE(client->Connect("127.0.0.1", server.GamePort(1))) << "round " << round;
            ASSERT_EQ(client->Read().value_or("(none)"), "GAMESERVER1") << "round " << round;
            ASSERT_EQ(client->ReadCommand("PING").value_or("(none)"), "PING") << "round " << round;
            break;
        case 3: // a close frame on its way that the client never answers
            client.emplace();
            ASSERT_TRUE(client->Connect("127.0.0.1", server.FirstPort())) << "round " << round;
            ASSERT_TRUE(server.CloseAll(4000, "going")) << "round " << round;
            break;
        case 5: // a WebSocket handshake that never comes
            mute.emplace(server.FirstPort());
            ASSERT_TRUE(mute->Connected()) << "round " << round;
            break;
        case 7: // an HTTP request that never comes
            mute.emplace(server.HttpPort());
            ASSERT_TRUE(mute->Connected()) << "round " << round;
            break;
        case 9: // greeted by the red-envelope server
            client.emplace();
            ASSERT_TRUE(client->Connect("127.0.0.1", server.EnvelopePort())) << "round " << round;
            ASSERT_EQ(client->Read().value_or("(none)"), "ANGPOA-CONNECTED") << "round " << round;
            break;
        default:
            break;
        }
        // Long enough, now and then, for the timers to be due while the stop begins.
        std::this_thread::sleep_for(std::chrono::microseconds(500 * (round % 5)));
        ASSERT_TRUE(server.Stop()) << "round " << round << ": the stop had to be forced (see the log)";
        EXPECT_FALSE(server.IsRunning());
        ASSERT_LT(std::chrono::steady_clock::now() - begun, Budget)
            << "only " << round + 1 << " of " << Rounds << " rounds within " << Budget.count() << " s";
    }
    const auto spent =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begun);
    RecordProperty("rounds", Rounds);
    RecordProperty("milliseconds", static_cast<int>(spent.count()));
}

} // namespace
