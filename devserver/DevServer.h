#pragma once

#include "DevEnvelopeSettings.h"
#include "DevGameSettings.h"
#include "DevWebSettings.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <string>
#include <vector>

struct DevServerConfig {
    std::string Host = "127.0.0.1";
    int FirstPort = 5003; // 0 picks a free port
    bool EphemeralGamePorts = false;
    int GamePortBase = 5101; // game server n listens on GamePortBase + n - 1
    // Ports of game servers 1 to 11 that override the two rules above (0: no override).
    std::array<int, 11> GamePorts{};
    int HttpPort = 5200;     // the picture and "/me" stand-in; 0 with EphemeralGamePorts too
    int WebPort = 5009;      // the web service; 0 with EphemeralGamePorts too
    int EnvelopePort = 5002; // the red-envelope server; 0 with EphemeralGamePorts too
    // The ports were read from an earlier run's ports file (a restart).
    bool ReusedPorts = false;
    std::string MinVersion = "0";
    // Host written into the addresses handed to clients; empty uses Host.
    std::string AdvertiseHost;
    // Base of the artwork addresses ("http://host:port"); empty keeps the client's
    // built-in artwork.
    std::string ArtBaseUrl;
    // The HTTP stand-in serves its own operator theme for the ten artwork slots,
    // and the addresses point there (unless ArtBaseUrl names another base).
    bool ArtTheme = false;
    std::int64_t StartingChips = 50000;
    std::int64_t WelcomeChips = 0;
    int StartingLevel = 1;
    std::chrono::milliseconds PingInterval{10000};
    // The Facebook profile the HTTP stand-in's "/me" reports.
    std::string FbId = "10001234";
    std::string FbName = "Somchai Dev";
    // Whether and how the tables deal hands.
    DevDealSettings Dealing;
    // Accounts that may use the game master's requests.
    std::vector<std::string> GameMasters;
    // What the web service answers (bonus codes, the cipher, store flags).
    DevWebSettings Web;
    // Whether the first server tells a signed-in player to show the shop icon.
    bool Shop = false;
    // Whether the top-up status pages say the channels are closed.
    bool TopUpClosed = false;
    // What the red-envelope server hands out.
    DevEnvelopeSettings Envelope;
    // The web client's build folder, served by the HTTP stand-in; empty serves none.
    std::string WebClientDir;
};

// The local stand-in for the first server and the eleven game servers. Start
// binds every listener and runs the network on its own thread; all game logic
// runs on that thread. The fault switches may be called from any thread and take
// effect before they return. No call waits for the network thread without a
// bound: one that is not served within CallTimeout is logged and gives up (the
// switches then change nothing and answer false or 0).
class DevServer {
  public:
    static constexpr int GameServerCount = 11;
    static constexpr std::chrono::milliseconds CallTimeout{10000};
    static constexpr std::chrono::milliseconds StopTimeout{10000};

    DevServer();
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // False when a listener cannot be bound (nothing keeps running then) or when
    // already started.
    bool Start(const DevServerConfig& config);
    // Closes the listeners and every connection, ends the timers and waits for the
    // network thread to run out of work. True when it did within StopTimeout; past
    // that the thread is made to stop, and false is returned with the reason in the
    // log. Either way the server is stopped afterwards. True when not running.
    bool Stop();
    bool IsRunning() const;

    int FirstPort() const;
    // Port of game server n (1..11); 0 when not running or n is out of range.
    int GamePort(int n) const;
    // Port of the HTTP stand-in; 0 when not running.
    int HttpPort() const;
    // Port of the web service; 0 when not running.
    int WebPort() const;
    // Port of the red-envelope server; 0 when not running.
    int EnvelopePort() const;
    // "first <port>", "game1 <port>" ... "game11 <port>", "http <port>", "web <port>",
    // "envelope <port>".
    std::vector<std::string> PortLines() const;

    // Silent: nothing is answered or sent (no greetings, no pings); sockets stay open.
    void SetSilent(bool silent);
    bool IsSilent() const;
    // Cuts every client's TCP connection without a close frame.
    void DropAll();
    // Sends every client a close frame with this code and reason. Codes that may
    // not appear on the wire are refused (returns false).
    bool CloseAll(int code, std::string reason);

    // Sends one line to every connected client of every server; returns how many got it.
    std::size_t SendAll(const std::string& line);
    // While on, sign-ins on the first server are refused with "SERVERFULL" (or
    // "USERACTIVATING").
    void SetServerFull(bool on);
    void SetUserActivating(bool on);
    // An account's chips or level; false for an id that never signed in.
    bool SetMoney(const std::string& id, std::int64_t money);
    bool SetLevel(const std::string& id, int level);
    // An account's or a bot's display name ("*": every bot's); see DevGame::SetName.
    bool SetName(const std::string& id, const std::string& name);
    // Starts or ends a hand in a room (see DevGame::SetHandRunning); false for an unknown room.
    bool SetHandRunning(int roomClass, int roomId, bool running);

    std::size_t ClientCount() const;
    // Lines received from clients on every server, oldest first.
    std::vector<std::string> Received() const;

    static bool IsSendableCloseCode(int code);

  private:
    struct Network;
    // Held shared by every call that uses the network, exclusively by Start and Stop.
    mutable std::shared_mutex mLifetime;
    std::unique_ptr<Network> mNetwork;
};
