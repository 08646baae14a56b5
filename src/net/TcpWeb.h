#pragma once
#include "core/Money.h"
#include "engine/Node.h"
#include "net/RouteTable.h"
#include "net/SocketLink.h"
#include "platform/WebSocket.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Scene;
}

// The link to the game server: one WebSocket carrying "#"-separated text
// commands both ways. It opens the first connection after a sign-in, moves
// between the eleven game servers, keeps itself alive with a ping watchdog on
// the fixed tick, and dispatches every received command to its handler.
//
// The link declares no handler and no feature's request. Each feature's handlers (Handle*, named after
// the command) live in a class of its own beside the screens they drive
// (SessionHandlers, LobbyHandlers and ServerHandlers in src/lobby, DealHandlers,
// TurnHandlers, RevealHandlers, ShowdownHandlers and SocialRelayHandlers in
// src/table, StoreHandlers in src/store, PingHandlers here); the route table
// (filled by the composition root) makes one around the link for each
// command and runs the handler inside one guard under its tag
// ("HandleRoomJoin()"), so a handler simply reads its fields with Net::Fields
// and lets a bad field throw: what it stored before stays, the rest of the
// command is skipped, the link carries on.
namespace Brindle {
class NetPacket;
}

class TcpWeb : public Engine::Component {
  public:
    static TcpWeb* reference;
    TcpWeb();
    ~TcpWeb() override;
    TcpWeb(const TcpWeb&) = delete;
    TcpWeb& operator=(const TcpWeb&) = delete;

    static constexpr int GameServerCount = 11;

    std::string Host;
    int32_t Port = 5003;
    std::unique_ptr<Platform::IWebSocket> mWebSocket;
    bool IsConnect = false;
    float mPingTime = 0;
    float mPingRecheckTime = 0;
    int32_t mReconnectID = 0;
    int32_t mReconnectIDLast = 0;

    std::string URL_GAMESERVER1;
    std::string URL_GAMESERVER2;
    std::string URL_GAMESERVER3;
    std::string URL_GAMESERVER4;
    std::string URL_GAMESERVER5;
    std::string URL_GAMESERVER6;
    std::string URL_GAMESERVER7;
    std::string URL_GAMESERVER8;
    std::string URL_GAMESERVER9;
    std::string URL_GAMESERVER10;
    std::string URL_GAMESERVER11;
    // URL_GAMESERVERn for n in 1..11; throws std::out_of_range otherwise.
    std::string& UrlGameServer(int n);
    const std::string& UrlGameServer(int n) const;

    std::string URLAds;
    std::string URLBGLobby;
    std::string URLBGRoom;
    std::string URLBGBack;
    std::string URLBGProfile;
    std::string URLBGRank;
    std::string URLBGShop;
    std::string URLBGAngpao;
    std::string URLBGGameroom;
    std::string URLDealer;

    // When the last gift and the last sticker went out (SocialRequests waits
    // between them); set to the start-up time.
    float GiftTimer = 0;
    float EmotionTimer = 0;
    std::string logstr;
    std::string loghack;

    void Start() override;
    // The ping watchdog.
    void FixedUpdate() override;
    double NextDue() const override;

    // Connection
    void Connect(const std::string& id, const std::string& name);
    void Disconnect();
    // Ends the link for good: Disconnect, then closed with both reconnect counters cleared.
    void CloseLink();
    // Ends the link for good once what was sent has gone out (then the close
    // frame); closed with both reconnect counters cleared.
    void CloseLinkAfterSending();
    void ConnectToGameServer(const std::string& url);
    void SendStringTCP(const std::string& msg);
    void SendTCP(const std::vector<uint8_t>& data);
    // A packet of the binary packet library: its header is written, then its
    // whole buffer goes out as one binary frame.
    void SendTCP(Brindle::NetPacket& pkg);
    void SendPingReconnect();
    void WsTextMessage(const std::string& msg);
    // Every word this link understands.
    Net::RouteTable<TcpWeb> Routes;

    static std::string ConvertMoney(int64_t v) { return FormatMoney(v, MoneyFormat::Grouped); }
    // The game server (1 to 11) of a room class; 0 when the class has none.
    static int GameServerOfClass(int32_t roomClass);
    // A value written into one field of an outgoing command: "#" would end the
    // field, line breaks would end the text, so both are dropped.
    static std::string FieldText(const std::string& value);

    // The link's own requests: the goodbye before the link closes and the
    // sign-in again after a lost connection. Each feature's requests (Send*,
    // named after the command) live in a class of its own beside its handlers
    // (SessionRequests and LobbyRequests in src/lobby, RevealRequests in
    // src/seat, TableRequests in src/table, SocialRequests in src/social,
    // StoreRequests in src/store), made around the link for each request.
    void SendQuitGame();
    void SendReconnect();

    void ResetCounters() { mReconnectID = mReconnectIDLast = 0; }
    // The idle stand-in of GameLink(), which has no server to talk to.
    bool IsIdle() const { return mIdle; }

    // The link's clock (the engine's time).
    static float Now();

  private:
    friend TcpWeb& GameLink();
    struct IdleTag {};
    // The idle stand-in: never the reference, never connects; every send is dropped.
    explicit TcpWeb(IdleTag);
    // What the socket's events run.
    Net::SocketLink::Events LinkEvents();
    // The socket failed or the server ended the connection.
    void OnLinkLost(const std::string& why);
    // The silence rule: back to the sign-in screen.
    void LogOutSilentLink();
    // The "reconnecting" banner, until the server's next word.
    void ShowLinkDown();

    // The socket's plumbing; its ClosedByClient is set when Disconnect ended
    // the connection and cleared by each new connection.
    Net::SocketLink mSocketLink{mWebSocket, LinkEvents()};
    // The server's side closed or failed the socket; cleared by a new connection.
    bool mSocketLost = false;
    bool mIdle = false;
};

// The game-server link, or an idle stand-in while there is none (before the
// scene is built, in tests without it): a closed link that drops every send
// and never connects. GameLink().SendQuitGame().
TcpWeb& GameLink();
