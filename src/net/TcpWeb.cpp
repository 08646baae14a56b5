/*
 * Keeps the link to the game server: it connects, moves between servers, sends, and hands each
 * incoming text to the route table. WsTextMessage stamps mPingTime, from which FixedUpdate
 * measures the server's silence; FixedUpdate also pings at a rate set by the screen and replaces a
 * connection whose pings go unanswered. mReconnectID minus mReconnectIDLast is the number of
 * unanswered pings. IsConnect turns true when connecting starts, not when the socket opens, so a
 * send can still fail while it is set. Connect must come before ConnectToGameServer, which
 * redirects the existing socket.
 */
#include "net/TcpWeb.h"
#include "packet/NetPacket.h"
#include "core/DialogWaiting.h"
#include "core/GameManager.h"
#include "engine/Inspect.h"
#include "engine/Scene.h"
#include "net/Guard.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/WebSocketUrl.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <unordered_map>

// Set by the ordinary constructor and cleared by its destructor; while it is null, GameLink
// returns the idle link.
TcpWeb* TcpWeb::reference = nullptr;

namespace {

// Both are in seconds. Counting from zero, the fifth unanswered ping replaces the connection after
// about 25 s at the table and about 100 s on the lobby screens.
constexpr float kTablePingInterval = 5;
constexpr float kLobbyPingInterval = 20;
// Unanswered pings after which the connection is replaced.
constexpr int kMaxUnansweredPings = 5;
// Unanswered pings after which the link counts as down (one went a whole
// interval without an answer).
constexpr int kPresumedDownPings = 2;

// Seconds of silence after which a player at the table, in the room list or in
// the ranking is sent back to the sign-in screen (90 unless the settings say otherwise).
float SilenceLimit() {
    return static_cast<float>(Platform::Settings::reference().SilenceLimit);
}

// Where the silence rule applies: at the table, in the room list and in the
// ranking the link either comes back or the session ends within the limit.
bool SilenceRuleApplies() {
    return Screens::PanelActive(ScreenId::Table) || Screens::PanelActive(ScreenId::RoomList) ||
           Screens::PanelActive(ScreenId::Ranking);
}

// Seconds between pings on the screen showing; 0 where nothing pings.
float PingInterval() {
    // The table is tested first, so its shorter interval wins if another of these screens is
    // showing too.
    if (Screens::Showing(ScreenId::Table)) return kTablePingInterval;
    if (Screens::Showing(ScreenId::RoomList) || Screens::Showing(ScreenId::Profile) ||
        Screens::Showing(ScreenId::Ranking))
        return kLobbyPingInterval;
    return 0;
}

} // namespace

TcpWeb::TcpWeb() {
    reference = this;
    RunWhenInactive = true;
    // The callback holds this, so the destructor has to remove the state again.
    Engine::Inspect::AddState("TcpWeb", [this] {
        const auto* gm = GameManager::reference;
        nlohmann::json urls = nlohmann::json::array();
        for (int n = 1; n <= GameServerCount; ++n)
            urls.push_back(UrlGameServer(n));
        return nlohmann::json{
            {"IsConnect", IsConnect},
            {"Host", Host},
            {"Port", Port},
            {"SocketOpen", mWebSocket && mWebSocket->IsOpen()},
            {"mPingTime", mPingTime},
            {"mPingRecheckTime", mPingRecheckTime},
            {"mReconnectID", mReconnectID},
            {"mReconnectIDLast", mReconnectIDLast},
            {"ServerID", gm ? gm->ServerID : -1},
            {"RoomClass", gm ? gm->RoomClass : -1},
            {"RoomID", gm ? gm->RoomID : -1},
            {"logstr", logstr},
            {"loghack", loghack},
            {"URL_GAMESERVER", urls},
        };
    });
}

// The idle link neither becomes reference nor registers any state, and mIdle makes both connect
// methods return at once.
TcpWeb::TcpWeb(IdleTag) : mIdle(true) {}

TcpWeb::~TcpWeb() {
    // The idle link registered nothing, and removing the entry here would take away the real
    // link's.
    if (mIdle) return;
    Engine::Inspect::RemoveState("TcpWeb");
    if (reference == this) reference = nullptr;
}

TcpWeb& GameLink() {
    if (TcpWeb::reference) return *TcpWeb::reference;
    static TcpWeb idle{TcpWeb::IdleTag{}};
    return idle;
}

// Classes 0 and 1 map to servers 1 and 2, and classes 3 to 11 to the server of the same number.
// Everything else, class 2 included, gives 0, which callers must treat as no server.
int TcpWeb::GameServerOfClass(int32_t roomClass) {
    if (roomClass == 0) return 1;
    if (roomClass == 1) return 2;
    if (roomClass >= 3 && roomClass <= 11) return roomClass;
    return 0;
}

// Removes the field separator and line breaks, so "Ann#1" becomes "Ann1" and the fields after it
// keep their index.
std::string TcpWeb::FieldText(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value)
        if (c != '#' && c != '\r' && c != '\n') out += c;
    return out;
}

float TcpWeb::Now() {
    return static_cast<float>(Engine::Now());
}

std::string& TcpWeb::UrlGameServer(int n) {
    // The lookup and range check live in the const overload; casting const away is valid because
    // this object is not const here.
    return const_cast<std::string&>(static_cast<const TcpWeb*>(this)->UrlGameServer(n));
}

const std::string& TcpWeb::UrlGameServer(int n) const {
    // Pointers to members give the separately named fields an index: entry n - 1 belongs to server
    // n, so the order must not change.
    static constexpr std::array<std::string TcpWeb::*, GameServerCount> kFields = {
        &TcpWeb::URL_GAMESERVER1,  &TcpWeb::URL_GAMESERVER2, &TcpWeb::URL_GAMESERVER3,
        &TcpWeb::URL_GAMESERVER4,  &TcpWeb::URL_GAMESERVER5, &TcpWeb::URL_GAMESERVER6,
        &TcpWeb::URL_GAMESERVER7,  &TcpWeb::URL_GAMESERVER8, &TcpWeb::URL_GAMESERVER9,
        &TcpWeb::URL_GAMESERVER10, &TcpWeb::URL_GAMESERVER11};
    if (n < 1 || n > GameServerCount)
        throw std::out_of_range("no game server " + std::to_string(n) + " (1 to 11)");
    return this->*kFields[static_cast<size_t>(n - 1)];
}

void TcpWeb::Start() {
    // Must run before Connect, which builds its address from Host and Port. Without a GameManager,
    // Host keeps its earlier value.
    if (const auto* gm = GameManager::reference)
        Host = gm->IsGameServerTest ? gm->IpGameServerTest : gm->IpGameServer;
    Port = Platform::Settings::reference().GamePort;
    GiftTimer = Now();
    EmotionTimer = Now();
}

// ---- connection ----

void TcpWeb::Connect(const std::string& id, const std::string& name) {
    if (IsConnect || mIdle) return;
    auto* gm = GameManager::reference;
    if (gm) {
        gm->FacebookID = id;
        gm->FacebookName = name;
    }
    Net::GuardLogOnly("Connect ", [&] {
        // Open comes first: if it throws, nothing below runs, IsConnect stays false and the next
        // Connect is not refused.
        mSocketLink.Open("ws://" + Host + ":" + std::to_string(Port));
        mSocketLost = false;
        // Server 0 is the first server, reached through Host and Port. It is outside the address
        // list, so the watchdog does not reconnect to it.
        if (gm) gm->ServerID = 0;
        mPingTime = Now();
        mPingRecheckTime = Now();
        IsConnect = true;
    });
}

void TcpWeb::Disconnect() {
    // Leaves IsConnect set, so the callers clear it themselves. It must still be true on entry, or
    // the socket is not dropped.
    if (!IsConnect) return;
    Net::GuardLogOnly("Disconnect ", [&] { mSocketLink.Drop(); });
    loghack.clear();
}

void TcpWeb::ConnectToGameServer(const std::string& url) {
    if (mIdle) return;
    Net::GuardLogOnly("ConnectToGameServer ", [&] {
        // The old connection is dropped before the address is checked: a refused address is logged
        // and leaves the link down with IsConnect false.
        Disconnect();
        IsConnect = false;
        if (!mWebSocket) throw std::runtime_error("the link was never opened");
        if (!Platform::WebSocketUrl::Parse(url))
            throw std::invalid_argument("invalid address \"" + url + "\"");
        mSocketLink.Redirect(url);
        mSocketLost = false;
        mPingTime = Now();
        mPingRecheckTime = Now();
        ResetCounters();
        IsConnect = true;
        if (auto* gm = GameManager::reference) {
            // The loop runs to the end, so if servers 3 and 7 share an address, ServerID becomes
            // 7. An address not in the list leaves ServerID unchanged.
            for (int n = 1; n <= GameServerCount; ++n)
                if (UrlGameServer(n) == url) gm->ServerID = n;
        }
    });
}

void TcpWeb::OnLinkLost(const std::string& why) {
    Platform::Log::Write("TcpWeb : connection " + Platform::Log::ServerText(why));
    // An end the client asked for, or one that arrives after IsConnect was cleared, is logged and
    // nothing more.
    if (mSocketLink.ClosedByClient() || !IsConnect) return;
    // At the table and in the lobby the watchdog recovers the link on its own
    // (or the silence rule ends the session); meanwhile the player is told, at
    // once: the socket's close needs no ping to be known.
    mSocketLost = true;
    if (SilenceRuleApplies() || Screens::Showing(ScreenId::TopBar)) ShowLinkDown();
    // On the sign-in screen nothing pings, and a link that still counted as
    // open would refuse every further sign-in.
    Screen* logo = Screens::Get(ScreenId::SignIn);
    if (!logo || !logo->IsShowing) return;
    IsConnect = false;
    ResetCounters();
    Waiting().Hide();
    logo->ShowSessionNotice(SessionNotice::ServerOffline);
}

void TcpWeb::SendStringTCP(const std::string& msg) {
    // Without a connection the message is dropped without a log line; nothing is queued for later.
    if (!IsConnect || !mWebSocket) return;
    Net::GuardLogOnly("SendStringTCP() ", [&] {
        if (!mWebSocket->SendText(msg))
            Platform::Log::Write("SendStringTCP() : link not open, lost " + Platform::Log::ServerText(msg));
    });
}

void TcpWeb::SendTCP(const std::vector<uint8_t>& data) {
    if (!IsConnect || !mWebSocket) return;
    Net::GuardLogOnly("Send message ", [&] {
        if (!mWebSocket->SendBinary(data))
            Platform::Log::Write("Send message : link not open, lost " + std::to_string(data.size()) +
                                 " bytes");
    });
}

void TcpWeb::SendTCP(Brindle::NetPacket& pkg) {
    if (!IsConnect || !mWebSocket) return;
    // Read outside the try block so that the catch can name the packet too.
    const int opcode = pkg.Code();
    try {
        pkg.WriteHeader();
        if (!mWebSocket->SendBinary(pkg.Buffer()))
            Platform::Log::Write("Send message " + std::to_string(opcode));
    } catch (const std::exception& e) {
        Platform::Log::Write("Send message " + std::to_string(opcode) + " " + e.what());
    }
}

void TcpWeb::CloseLink() {
    Disconnect();
    IsConnect = false;
    // Equal counters mean no ping is waiting for an answer.
    mReconnectID = 0;
    mReconnectIDLast = 0;
    Screens::HideIfShowing(ScreenId::Reconnecting);
}

void TcpWeb::CloseLinkAfterSending() {
    if (IsConnect && mWebSocket) Net::GuardLogOnly("Disconnect ", [&] { mSocketLink.CloseGently(Now()); });
    // Cleared before CloseLink, so the Disconnect inside it returns at once and the goodbye is not
    // followed by a Drop. That early return also skips the clearing of loghack, hence the line
    // below.
    IsConnect = false;
    loghack.clear();
    CloseLink();
}

void TcpWeb::ShowLinkDown() {
    // Called again at later unanswered pings; the test keeps it to one log line for as long as the
    // banner is up.
    if (!Screens::Showing(ScreenId::Reconnecting)) {
        Platform::Log::Write("TcpWeb : link down, reconnecting");
        Screens::Show(ScreenId::Reconnecting);
    }
}

void TcpWeb::SendQuitGame() {
    Net::Guard("SendQuitGame()", [&] { SendStringTCP("QUITGAME#"); });
}

void TcpWeb::SendReconnect() {
    Net::Guard("SendReconnect()", [&] {
        const auto& gm = TheGame();
        SendStringTCP("RECONNECT#" + FieldText(gm.FacebookID) + "#" + FieldText(gm.FacebookName) + "#" +
                      gm.GameVersion + "#");
        ResetCounters();
    });
}

// ---- watchdog ----

void TcpWeb::FixedUpdate() {
    const float now = Now();
    // With the limit at 90 and the last message at 100, the session ends at 190.
    if (SilenceRuleApplies() && now - mPingTime >= SilenceLimit()) LogOutSilentLink();
    // In the lobby a game server's socket that has gone is replaced at once;
    // its greeting takes the banner away. (On the first server the next room
    // class chosen connects anew.)
    if (mSocketLost && IsConnect && Screens::Showing(ScreenId::TopBar) &&
        !Screens::Showing(ScreenId::Table)) {
        const int server = GameManager::reference ? TheGame().ServerID : 0;
        if (server >= 1 && server <= GameServerCount) {
            Platform::Log::Write("TcpWeb : the lobby's link is gone; connecting to server " +
                                 std::to_string(server) + " again");
            const float lastHeard = mPingTime;
            // Success clears mSocketLost and failure leaves IsConnect false, so this block does
            // not repeat at each step. The call also sets mPingTime to now, so the old value is
            // put back to keep the silence count running.
            ConnectToGameServer(UrlGameServer(server));
            mPingTime = lastHeard;
        }
    }

    const float interval = PingInterval();
    if (interval > 0 && now - mPingRecheckTime > interval) {
        // Moved before the ping is sent, so a failed send waits a full interval before the next
        // try.
        mPingRecheckTime = now;
        SendPingReconnect();
    }
}

// Gives the time at which FixedUpdate next has work, or infinity when nothing is pending; its
// conditions must stay in step with those there. With mPingTime 100, limit 90, mPingRecheckTime
// 130 and interval 20, the result is the smaller of 190 and 150.
double TcpWeb::NextDue() const {
    if (mSocketLost && IsConnect && Screens::Showing(ScreenId::TopBar) && !Screens::Showing(ScreenId::Table))
        return Engine::Now();
    double due = std::numeric_limits<double>::infinity();
    if (SilenceRuleApplies()) due = static_cast<double>(mPingTime) + SilenceLimit();
    const float interval = PingInterval();
    if (interval > 0) due = std::min(due, static_cast<double>(mPingRecheckTime) + interval);
    return due;
}

void TcpWeb::LogOutSilentLink() {
    Platform::Log::Write("TcpWeb : no word from the server for " +
                         std::to_string(static_cast<int>(SilenceLimit())) + " s, back to the sign-in screen");
    // Restarts the silence count, so the rule does not fire again at the next step if one of its
    // screens is still active.
    mPingTime = Now();
    if (auto* gm = GameManager::reference)
        gm->EndSession({.Name = "SilentLink", .Notice = SessionNotice::ServerOffline});
    else
        CloseLink();
}

void TcpWeb::SendPingReconnect() {
    Net::Guard("SendPingReconnect()", [&] {
        ++mReconnectID;
        Platform::Log::Write("Reconnect = " + std::to_string(mReconnectID));
        auto* gm = GameManager::reference;
        // The ping about to be sent is already counted. With mReconnectIDLast at 7, ID 9 gives 2
        // and shows the banner where the silence rule applies; ID 12 gives 5 and replaces the
        // connection instead of pinging.
        const int unanswered = mReconnectID - mReconnectIDLast;
        if (unanswered >= kPresumedDownPings && SilenceRuleApplies()) ShowLinkDown();
        if (unanswered < kMaxUnansweredPings) {
            if (gm) gm->LogDeck = std::to_string(mReconnectID) + "," + std::to_string(mReconnectIDLast);
            SendStringTCP("PINGRECONNECT#" + std::to_string(mReconnectID) + "#");
            return;
        }
        // Disconnect needs IsConnect still set, so the flag is cleared after it. If ServerID is
        // not 1 to 11, the link then stays closed.
        Disconnect();
        IsConnect = false;
        const int server = gm ? gm->ServerID : 0;
        if (server >= 1 && server <= GameServerCount) {
            // A new connection is no word from the server: the silence rule
            // keeps counting from the last message received, so a dead or
            // silent server still ends the session.
            const float lastHeard = mPingTime;
            ConnectToGameServer(UrlGameServer(server));
            mPingTime = lastHeard;
            logstr = "Reconnect server " + std::to_string(server);
        }
    });
}

// ---- dispatch ----

void TcpWeb::WsTextMessage(const std::string& msg) {
    // Any text counts as a sign of life, even one whose word has no route or whose handler fails.
    mPingTime = Now();
    // The server answers: the link is up again.
    Screens::HideIfShowing(ScreenId::Reconnecting);
    Platform::Log::Write("WsTextMessage() : " + Platform::Log::ServerText(msg));
    const std::string_view text = msg;
    // "SIT#1#4" gives "SIT"; without a "#" the whole text is the word. The view points into msg,
    // which outlives the dispatch.
    const std::string_view word = text.substr(0, text.find('#'));
    // The result is not used: an empty or unknown word has no effect beyond the steps above.
    Routes.Dispatch(*this, word, msg);
}

Net::SocketLink::Events TcpWeb::LinkEvents() {
    // The callbacks hold this, so the link must outlive the SocketLink that calls them.
    return {.Text = [this](const std::string& text) { WsTextMessage(text); },
            .Opened = [] { Platform::Log::Write("TcpWeb : connected"); },
            .Lost = [this](const std::string& why) { OnLinkLost(why); }};
}
