/*
 * Runs the desktop WebSocket client against a test server on loopback, then puts the fake socket
 * and the event queue through the same rules. A test connects, then pumps Deliver until a state or
 * event shows up, because handlers run from Deliver and not at the moment something arrives. A
 * Recorder turns the handler calls into strings, so that order, content and the absence of extra
 * events are settled by comparing one vector. The rule behind many of the cases is that each
 * Connect starts a new generation, and whatever an earlier one left in the queue must not reach
 * the handlers.
 */
#include "platform/Pump.h"
#include "platform/TestWsServer.h"

#include "platform/desktop/BeastWebSocket.h"
#include "platform/Wake.h"
#include "platform/WebSocketEvents.h"
#include "platform/WebSocketUrl.h"
#include "support/fakes/FakeWebSocket.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Platform;

namespace {

// Records every event a socket delivers, as text.
struct Recorder {
    // The handlers hold this recorder's address, so it must not be copied or moved after
    // construction and must outlive the last Deliver that can call them.
    explicit Recorder(IWebSocket& ws) {
        ws.OnOpen = [this] { Events.push_back("open"); };
        ws.OnText = [this](const std::string& t) { Events.push_back("text:" + t); };
        ws.OnBinary = [this](const std::vector<uint8_t>& b) {
            Events.push_back("binary:" + std::string(b.begin(), b.end()));
        };
        ws.OnFailed = [this](const std::string& e) { Events.push_back("failed:" + e); };
        ws.OnClosed = [this](int code, const std::string& reason) {
            Events.push_back("closed:" + std::to_string(code) + ":" + reason);
        };
    }
    // Searching backwards from position 0 can match only at the start, which makes this a
    // starts-with test: "closed:" finds "closed:1006:lost" but not "text:closed:".
    bool Has(const std::string& prefix) const {
        for (const auto& e : Events) {
            if (e.rfind(prefix, 0) == 0) return true;
        }
        return false;
    }
    std::vector<std::string> Events;
};

std::string Url(uint16_t port) {
    return "ws://127.0.0.1:" + std::to_string(port) + "/game";
}

// Binding to port 0 makes the system pick a free port, and the acceptor releases it on return. A
// connect to that number is then refused, as long as no other process takes the port in between.
uint16_t ClosedPort() {
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor a(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    return a.local_endpoint().port(); // closed again when a goes away
}

} // namespace

TEST(WebSocketUrl, ParsesAndRejects) {
    struct Case {
        const char* Url;
        bool Ok;
        const char* Host;
        int Port;
        const char* Path;
    };
    // The accepted rows also fix the defaults and the clean-up: no port means 80, no path means
    // "/", the query stays in the path, the scheme may be upper case and an IPv6 host loses its
    // brackets. Ports must lie in 1 to 65535, so 0 and 70000 are both refused.
    const Case cases[] = {
        {"ws://127.0.0.1:5003", true, "127.0.0.1", 5003, "/"},
        {"ws://example.com/path?q=1", true, "example.com", 80, "/path?q=1"},
        {"WS://[::1]:9000/x", true, "::1", 9000, "/x"},
        {"ws://host:0", false, "", 0, ""},
        {"ws://host:70000", false, "", 0, ""},
        {"ws://:5003", false, "", 0, ""},
        {"wss://host", false, "", 0, ""},
        {"http://host", false, "", 0, ""},
        {"ws://host:50a3", false, "", 0, ""},
        {"ws://ho st:1", false, "", 0, ""},
        {"ws://user@host", false, "", 0, ""},
    };
    for (const auto& c : cases) {
        auto parsed = WebSocketUrl::Parse(c.Url);
        // This has to be an ASSERT: going on after a mismatch could dereference an empty optional
        // below.
        ASSERT_EQ(parsed.has_value(), c.Ok) << c.Url;
        if (!c.Ok) continue;
        EXPECT_EQ(parsed->Host, c.Host) << c.Url;
        EXPECT_EQ(parsed->Port, c.Port) << c.Url;
        EXPECT_EQ(parsed->Path, c.Path) << c.Url;
    }
}

TEST(BeastWebSocket, TextAndBinaryEchoInOrderOnTheCallingThread) {
    TestWsServer server;
    BeastWebSocket ws;
    Recorder rec(ws);
    // Atomic because the hook may be called from a thread other than the one running the test.
    std::atomic<int> wakes{0};
    SetWakeHook([&] { ++wakes; });

    EXPECT_FALSE(ws.SendText("too early"));
    ws.Connect(Url(server.Port()));
    ASSERT_TRUE(PumpUntil([&] { ws.Deliver(); }, [&] { return ws.IsOpen(); }));
    EXPECT_TRUE(ws.SendText("one"));
    EXPECT_TRUE(ws.SendBinary({'b', 'i', 'n'}));
    EXPECT_TRUE(ws.SendText("two"));
    // Four events are one open and three echoes. Waiting for at least four lets a surplus event
    // end the wait too, and the exact comparison below then catches it.
    ASSERT_TRUE(PumpUntil([&] { ws.Deliver(); }, [&] { return rec.Events.size() >= 4; }));
    SetWakeHook(nullptr);

    EXPECT_EQ(rec.Events, (std::vector<std::string>{"open", "text:one", "binary:bin", "text:two"}));
    // Only a lower bound is checked, since several events may share one wake.
    EXPECT_GE(wakes.load(), 1);
}

TEST(BeastWebSocket, PeerCloseCodeAndReasonReachTheClient) {
    TestWsServer server;
    BeastWebSocket ws;
    Recorder rec(ws);
    ws.Connect(Url(server.Port()));
    ASSERT_TRUE(PumpUntil([&] { ws.Deliver(); }, [&] { return ws.IsOpen(); }));
    // The server takes this text as an order to close with the given code and reason, so 4001 and
    // "room closed" have to travel back through the close handshake.
    ws.SendText("close 4001 room closed");
    ASSERT_TRUE(PumpUntil([&] { ws.Deliver(); }, [&] { return rec.Has("closed:"); }));
    EXPECT_EQ(rec.Events.back(), "closed:4001:room closed");
    EXPECT_FALSE(ws.IsOpen());
    EXPECT_FALSE(ws.SendText("after close"));
}

TEST(BeastWebSocket, PeerDropIsReportedAsAbnormalClose) {
    TestWsServer server;
    BeastWebSocket ws;
    Recorder rec(ws);
    ws.Connect(Url(server.Port()));
    ASSERT_TRUE(PumpUntil([&] { ws.Deliver(); }, [&] { return ws.IsOpen(); }));
    ws.SendText("drop");
    // Either kind of ending stops the wait, so a drop wrongly reported as a failure shows up in
    // the check below with its text instead of as a timeout.
    ASSERT_TRUE(PumpUntil([&] { ws.Deliver(); }, [&] { return rec.Has("closed:") || rec.Has("failed:"); }));
    // 1006 is the code reserved for a connection that ended without a close frame. It is never
    // sent by a peer, so the client has to supply it.
    EXPECT_TRUE(rec.Has("closed:1006:")) << rec.Events.back();
    EXPECT_FALSE(ws.IsOpen());
}

TEST(BeastWebSocket, ConnectToClosedPortFails) {
    BeastWebSocket ws;
    Recorder rec(ws);
    ws.Connect(Url(ClosedPort()));
    ASSERT_TRUE(PumpUntil([&] { ws.Deliver(); }, [&] { return !rec.Events.empty(); }));
    // Exactly one event: a connection that never opened reports its failure, with no open before
    // it and no close beside it.
    ASSERT_EQ(rec.Events.size(), 1u);
    EXPECT_TRUE(rec.Has("failed:connect")) << rec.Events[0];
    EXPECT_FALSE(ws.IsOpen());
}

TEST(BeastWebSocket, BadAddressFails) {
    BeastWebSocket ws;
    Recorder rec(ws);
    // An unusable address is reported through the failed handler like a network failure, so
    // callers have one place to deal with both.
    ws.Connect("ws://:bad");
    ASSERT_TRUE(PumpUntil([&] { ws.Deliver(); }, [&] { return !rec.Events.empty(); }));
    EXPECT_TRUE(rec.Has("failed:bad address"));
}

TEST(BeastWebSocket, ReconnectNeverDeliversEventsOfTheOldConnection) {
    TestWsServer server;
    BeastWebSocket ws;
    Recorder rec(ws);
    ws.Connect(Url(server.Port()));
    ASSERT_TRUE(PumpUntil([&] { ws.Deliver(); }, [&] { return ws.IsOpen(); }));
    ws.SendText("old-1");
    ws.SendText("old-2");
    // Let the echoes arrive and queue up, undelivered.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ws.Connect(Url(server.Port()));
    // This wait depends on Connect clearing the open state. If the first connection's state were
    // kept, the wait would end before the second open had been delivered.
    ASSERT_TRUE(PumpUntil([&] { ws.Deliver(); }, [&] { return ws.IsOpen(); }));
    ws.SendText("new");
    ASSERT_TRUE(PumpUntil([&] { ws.Deliver(); }, [&] { return rec.Has("text:new"); }));
    // Two opens and one text: had the queue survived the second Connect, "text:old-1" and
    // "text:old-2" would stand between the opens.
    EXPECT_EQ(rec.Events, (std::vector<std::string>{"open", "open", "text:new"}));
    EXPECT_EQ(server.Accepted(), 2);
}

TEST(BeastWebSocket, HandlersMayReconnectOrDestroyTheSocket) {
    TestWsServer server;
    auto ws = std::make_unique<BeastWebSocket>();
    int opens = 0;
    // Reconnects from inside the handler, so the queue is replaced while Deliver is still working
    // through it. The counter limits this to the first open; without it each open would start
    // another connection.
    ws->OnOpen = [&] {
        if (++opens == 1) {
            ws->SendText("close 1000 bye");  // queued on the first connection
            ws->Connect(Url(server.Port())); // ...which this drops at once
        }
    };
    std::vector<std::string> texts;
    ws->OnText = [&](const std::string& t) {
        texts.push_back(t);
        ws.reset(); // the handler destroys the socket: Deliver must stop cleanly
    };
    ws->OnClosed = [&](int, const std::string&) {
        ADD_FAILURE() << "close of the first connection delivered";
    };
    ws->Connect(Url(server.Port()));
    ASSERT_TRUE(PumpUntil([&] { ws->Deliver(); }, [&] { return opens == 2; }));
    // Both echoes may be waiting when one Deliver starts. The first destroys the socket, so "b"
    // must be neither delivered nor looked up in freed memory.
    ws->SendText("a");
    ws->SendText("b");
    ASSERT_TRUE(PumpUntil(
        [&] {
            // The step itself can empty ws, so the pointer is tested before each use.
            if (ws) ws->Deliver();
        },
        [&] { return !ws; }));
    EXPECT_EQ(texts, (std::vector<std::string>{"a"}));
}

TEST(BeastWebSocket, LocalCloseAndDropReportNothingFurther) {
    TestWsServer server;
    for (bool graceful : {true, false}) {
        BeastWebSocket ws;
        Recorder rec(ws);
        ws.Connect(Url(server.Port()));
        ASSERT_TRUE(PumpUntil([&] { ws.Deliver(); }, [&] { return ws.IsOpen(); }));
        // Its echo may already be on the way when this side ends the connection, which makes it a
        // likely stray event for the check below.
        ws.SendText("last words");
        if (graceful) {
            ws.Close(1001, "goodbye");
        } else {
            ws.Drop();
        }
        EXPECT_FALSE(ws.IsOpen());
        EXPECT_FALSE(ws.SendText("ignored"));
        // The condition is never true, so this pumps for the whole 300 ms and gives a late echo or
        // close report time to appear. The result is not needed.
        PumpUntil([&] { ws.Deliver(); }, [] { return false; }, std::chrono::milliseconds(300));
        EXPECT_EQ(rec.Events, (std::vector<std::string>{"open"}));
    }
}

// Holds the fake to the same contract as the real socket, so that code tested with it meets the
// same order of events: state changes at Deliver, and a new Connect discards what is queued.
TEST(FakeWebSocket, RecordsCallsAndFollowsGenerations) {
    FakeWebSocket ws;
    Recorder rec(ws);
    EXPECT_FALSE(ws.SendText("closed"));
    ws.Connect("ws://a:1");
    ws.ServerOpen();
    EXPECT_FALSE(ws.IsOpen()); // nothing before Deliver
    ws.Deliver();
    EXPECT_TRUE(ws.IsOpen());
    EXPECT_TRUE(ws.SendText("hi"));
    EXPECT_TRUE(ws.SendBinary({1, 2}));
    ws.ServerText("stale");
    ws.Connect("ws://b:2"); // the queued text belongs to the old connection
    ws.ServerOpen();
    ws.ServerText("fresh");
    ws.Deliver();
    ws.Close(1000, "bye");
    ws.ServerText("after close");
    ws.Deliver();
    // The refusal is queued by Connect and reaches the handler at the next Deliver. The attempt
    // still counts in Connected.
    ws.FailNextConnect = "refused";
    ws.Connect("ws://c:3");
    ws.Deliver();
    ws.Drop();

    EXPECT_EQ(ws.Connected, (std::vector<std::string>{"ws://a:1", "ws://b:2", "ws://c:3"}));
    EXPECT_EQ(ws.SentText, std::vector<std::string>{"hi"});
    EXPECT_EQ(ws.SentBinary.size(), 1u);
    EXPECT_EQ(ws.Closes, (std::vector<std::pair<int, std::string>>{{1000, "bye"}}));
    EXPECT_EQ(ws.Drops, 1);
    EXPECT_EQ(rec.Events, (std::vector<std::string>{"open", "open", "text:fresh", "failed:refused"}));
}

TEST(WebSocketEvents, NothingOfAConnectionIsDeliveredAfterItEnds) {
    FakeWebSocket handlers; // only its handler fields are used
    Recorder rec(handlers);
    WebSocketEvents events;

    // Even the current generation number is refused while no connection has begun.
    events.PushText(events.Generation(), "before any connection");
    uint64_t first = events.BeginConnection();
    events.PushOpen(first);
    events.PushText(first, "a");
    // A queued close ends its generation, so the text pushed after it is discarded although its
    // number still matches.
    events.PushClosed(first, 4000, "bye");
    events.PushText(first, "after its close");
    events.Deliver(handlers);
    EXPECT_FALSE(events.IsOpen());
    EXPECT_FALSE(events.IsConnected());

    uint64_t second = events.BeginConnection();
    events.PushText(first, "late, from the first");
    events.PushOpen(second);
    events.Deliver(handlers);
    EXPECT_TRUE(events.IsOpen());
    events.PushText(second, "ended from this side");
    // Returns the number of the connection it ended. The text pushed just before is dropped with
    // it.
    EXPECT_EQ(events.EndConnection(), second);
    EXPECT_FALSE(events.IsOpen());
    events.Deliver(handlers);

    EXPECT_EQ(rec.Events, (std::vector<std::string>{"open", "text:a", "closed:4000:bye", "open"}));
    // Refused and outdated events must not pile up in the queue either.
    EXPECT_EQ(events.Queued(), 0u);
}

TEST(WebSocketEvents, PushesFromAnotherThreadArriveInOrder) {
    FakeWebSocket handlers;
    std::vector<std::string> texts;
    handlers.OnText = [&](const std::string& t) { texts.push_back(t); };
    WebSocketEvents events;
    // The number is taken before the thread starts, so the pusher only reads a constant and shares
    // nothing but the queue itself.
    const uint64_t generation = events.BeginConnection();
    events.PushOpen(generation);
    constexpr int kCount = 2000;
    std::thread pusher([&] {
        for (int i = 0; i < kCount; ++i)
            events.PushText(generation, std::to_string(i));
    });
    bool all = PumpUntil([&] { events.Deliver(handlers); }, [&] { return texts.size() >= kCount; });
    // Joined before the ASSERT, because a failed ASSERT returns from the test and destroying a
    // thread that is still joinable terminates the process.
    pusher.join();
    ASSERT_TRUE(all) << texts.size() << " of " << kCount << " delivered";
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(texts[static_cast<size_t>(i)], std::to_string(i));
}
