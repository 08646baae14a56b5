#pragma once
#include "core/Money.h"
#include "engine/Node.h"
#include "net/RouteTable.h"
#include "net/SocketLink.h"
#include "platform/WebSocket.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Scene;
}

// The web-service link: the client's second WebSocket, open while the lobby
// is on screen. It carries the two top-30 rankings, the bonus button's flag,
// the enciphered bonus-code request, the store flags and the store's purchase
// confirmations, as "#"-separated text like the game-server link (the bonus
// request alone travels as a binary frame).
//
// IsConnect is set when a connection is started and cleared when it is
// dropped, when it cannot be made and when the service ends it. Requests made
// while the socket is still opening go out as soon as it opens; requests made
// while the link is down are dropped.
//
// Replies run through Routes (filled by the composition root). The link
// declares no handler: they live in classes of their features (RankingHandlers
// and BonusHandlers in src/lobby, StoreFlagHandlers in src/store,
// WebPingHandlers here), made around the link for each reply. Each reads its
// fields with Net::Fields and lets a bad field throw, which ends that reply
// there and is logged under the handler's tag.
class WebService : public Engine::Component {
  public:
    static WebService* reference;
    WebService();
    ~WebService() override;
    WebService(const WebService&) = delete;
    WebService& operator=(const WebService&) = delete;

    std::unique_ptr<Platform::IWebSocket> mWebSocket;
    bool IsConnect = false;
    float mPingTime = 0;
    float mPingCallbackTime = 0;
    // Deployment settings agreed with the service: the command word of the
    // bonus request, the pass phrase of its key and the cipher's 16-character
    // initialisation vector. Never written to the log.
    std::string strGetBonus;
    std::string strPassword;
    std::string initVector;
    static constexpr int keysize = 256;

    // Seconds between keep-alive pings, and of silence after which the link is replaced.
    static constexpr float PingInterval = 20;
    static constexpr float SilenceLimit = 60;
    // Seconds a closed socket is kept so that its close frame can go out.
    static constexpr float ClosingGrace = 5;

    void Start() override;
    // The ping watchdog.
    void FixedUpdate() override;
    double NextDue() const override;

    // The configured address: the test service when IsWebServerTest, else the
    // production one. Nothing happens while IsConnect.
    void Connect();
    // The production address, whatever the test switch says; only while the
    // table or the lobby top bar is showing. Used by the watchdog.
    void ReConnect();
    // Sends the close frame (1001 "goodbye"), then lets the connection go.
    void Disconnect();
    void SendStringTCP(const std::string& text);
    // The text's UTF-32 little-endian bytes as one binary frame.
    void SendDataTCP(const std::string& text);
    void WsTextMessage(const std::string& msg);
    // Every reply this link understands.
    Net::RouteTable<WebService> Routes;

    // The link sends no request of its own beyond its keep-alive "PING": the
    // features' requests live in classes of their own (RankingRequests and
    // BonusRequests in src/lobby, StoreFlagRequests in src/store), made around
    // the link for each request.

    // The bonus request's cipher: AES-256-CBC with PKCS#7 padding under a key
    // derived from passPhrase, with initVector's 16 bytes as the IV; Base64.
    // Throws std::invalid_argument when the IV is not 16 bytes.
    static std::string EncryptString(const std::string& plainText, const std::string& passPhrase,
                                     const std::string& iv);
    std::string EncryptString(const std::string& plainText, const std::string& passPhrase) const {
        return EncryptString(plainText, passPhrase, initVector);
    }
    // The 32-byte key: SHA-1 applied 99 times to the pass phrase gives B; the
    // key is SHA-1(B) followed by the first 12 bytes of SHA-1("1" + B).
    static std::string DeriveKey(const std::string& passPhrase);
    // UTF-32 little-endian, 4 bytes per code point, no byte-order mark.
    static std::vector<uint8_t> Utf32Le(const std::string& utf8);
    // The device's local date and time, short date and long time.
    static std::string LocalDateTime();

    static std::string ConvertMoney(int64_t v) { return FormatMoney(v, MoneyFormat::Grouped); }

    // Frames waiting for the socket to open.
    size_t PendingFrames() const { return mPending.size(); }
    // The socket is open: a frame sent now goes out at once.
    bool IsOpen() const { return IsConnect && mWebSocket && mWebSocket->IsOpen(); }
    // Counts the connections started: a new number is a new socket, on which
    // nothing sent on an earlier one is answered.
    unsigned Connections() const { return mConnections; }

    // The link's clock (the engine's time).
    static float Now();

    // The idle stand-in of WebLink(), which has no service to talk to.
    bool IsIdle() const { return mIdle; }

  private:
    friend WebService& WebLink();
    struct IdleTag {};
    // The idle stand-in: never the reference, never connects; every send is dropped.
    explicit WebService(IdleTag);
    // What the socket's events run.
    Net::SocketLink::Events LinkEvents();
    struct Frame {
        bool Binary = false;
        std::string Text;
        std::vector<uint8_t> Data;
    };
    // Steps shared by Connect and ReConnect; false when the attempt failed.
    bool Open(const std::string& url);
    void SendFrame(Frame frame);
    void FlushPending();
    // The socket failed, or the service closed it.
    void OnLinkLost(const std::string& why);

    std::vector<Frame> mPending;
    // Lost without Disconnect: the watchdog's silence rule still applies.
    bool mLost = false;
    unsigned mConnections = 0;
    // The socket's plumbing; the last socket asked to close is kept there
    // until its close frame is out (ClosingGrace).
    Net::SocketLink mSocketLink{mWebSocket, LinkEvents()};
    bool mIdle = false;
};

// The web-service link, or an idle stand-in while there is none (before the
// scene is built, in tests without it): a closed link that drops every send
// and never connects. WebLink().Connect().
WebService& WebLink();
