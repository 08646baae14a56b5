#include "net/TcpWeb.h"
#include "packet/NetPacket.h"
#include "core/DialogDocument.h"
#include "core/DialogWaiting.h"
#include "core/GameManager.h"
#include "engine/Inspect.h"
#include "engine/Scene.h"
#include "envelope/DialogAngPoa.h"
#include "lobby/DialogLogoGame.h"
#include "lobby/DialogRanking.h"
#include "lobby/DialogRoom.h"
#include "lobby/DialogTopBar.h"
#include "lobby/GameFacebook.h"
#include "net/Guard.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/WebSocketUrl.h"
#include "seat/DialogProfile.h"
#include "store/DialogShop.h"
#include "table/DialogGame.h"

#include <stdexcept>
#include <unordered_map>

TcpWeb* TcpWeb::reference = nullptr;

namespace {

// Seconds of silence after which a player at the table, in the room list or in
// the ranking is sent back to the sign-in screen.
constexpr float kSilenceLimit = 90;
constexpr float kTablePingInterval = 5;
constexpr float kLobbyPingInterval = 20;
// Unanswered pings after which the connection is replaced.
constexpr int kMaxUnansweredPings = 5;

bool Showing(const Screen* s) {
    return s && s->IsShowing;
}
bool PanelActive(const Screen* s) {
    return s && s->Panel && s->Panel->ActiveSelf();
}
void HideIfShowing(Screen* s) {
    if (Showing(s)) s->Hide();
}

} // namespace

TcpWeb::TcpWeb() {
    reference = this;
    RunWhenInactive = true;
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

TcpWeb::~TcpWeb() {
    Engine::Inspect::RemoveState("TcpWeb");
    if (mPumpId != 0 && Engine::Scene::reference == mPumpScene) mPumpScene->RemoveFramePump(mPumpId);
    if (reference == this) reference = nullptr;
}

float TcpWeb::Now() {
    return static_cast<float>(Engine::Now());
}

std::string& TcpWeb::UrlGameServer(int n) {
    return const_cast<std::string&>(static_cast<const TcpWeb*>(this)->UrlGameServer(n));
}

const std::string& TcpWeb::UrlGameServer(int n) const {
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
    if (const auto* gm = GameManager::reference)
        Host = gm->IsGameServerTest ? gm->IpGameServerTest : gm->IpGameServer;
    Port = Platform::Settings::reference().GamePort;
    GiftTimer = Now();
    EmotionTimer = Now();
}

// ---- connection ----

void TcpWeb::WireSocket(Platform::IWebSocket& socket) {
    socket.OnText = [this](const std::string& text) { WsTextMessage(text); };
    socket.OnOpen = [] { Platform::Log::Write("TcpWeb : connected"); };
    socket.OnFailed = [this](const std::string& error) { OnLinkLost("failed: " + error); };
    socket.OnClosed = [this](int code, const std::string& reason) {
        OnLinkLost("closed: " + std::to_string(code) + " " + reason);
    };
}

void TcpWeb::Connect(const std::string& id, const std::string& name) {
    if (IsConnect) return;
    auto* gm = GameManager::reference;
    if (gm) {
        gm->FacebookID = id;
        gm->FacebookName = name;
    }
    Net::GuardLogOnly("Connect ", [&] {
        auto socket = Platform::Services::Get().NewWebSocket();
        if (!socket) throw std::runtime_error("the platform made no WebSocket");
        WireSocket(*socket);
        if (mPumpId == 0) {
            mPumpScene = &Engine::TheScene();
            mPumpId = mPumpScene->AddFramePump([this] {
                if (mWebSocket) mWebSocket->Deliver();
            });
        }
        socket->Connect("ws://" + Host + ":" + std::to_string(Port));
        mWebSocket = std::move(socket);
        mClosedByClient = false;
        if (gm) gm->ServerID = 0;
        mPingTime = Now();
        mPingRecheckTime = Now();
        IsConnect = true;
    });
}

void TcpWeb::Disconnect() {
    if (!IsConnect) return;
    Net::GuardLogOnly("Disconnect ", [&] {
        mClosedByClient = true;
        if (mWebSocket) mWebSocket->Drop();
    });
    loghack.clear();
}

void TcpWeb::ConnectToGameServer(const std::string& url) {
    Net::GuardLogOnly("ConnectToGameServer ", [&] {
        Disconnect();
        IsConnect = false;
        if (!mWebSocket) throw std::runtime_error("the link was never opened");
        if (!Platform::WebSocketUrl::Parse(url))
            throw std::invalid_argument("invalid address \"" + url + "\"");
        mWebSocket->Connect(url);
        mClosedByClient = false;
        mPingTime = Now();
        mPingRecheckTime = Now();
        ResetCounters();
        IsConnect = true;
        if (auto* gm = GameManager::reference) {
            for (int n = 1; n <= GameServerCount; ++n)
                if (UrlGameServer(n) == url) gm->ServerID = n;
        }
    });
}

void TcpWeb::OnLinkLost(const std::string& why) {
    Platform::Log::Write("TcpWeb : connection " + why);
    // Only the sign-in screen needs this: elsewhere the watchdog recovers a
    // table or lobby on its own, but nothing pings here, and a link that still
    // counted as open would refuse every further sign-in.
    if (mClosedByClient || !IsConnect) return;
    auto* logo = DialogLogoGame::reference;
    if (!logo || !logo->IsShowing) return;
    IsConnect = false;
    ResetCounters();
    if (DialogWaiting::reference) DialogWaiting::reference->Hide();
    logo->ShowServerOffline();
}

void TcpWeb::SendStringTCP(const std::string& msg) {
    if (!IsConnect || !mWebSocket) return;
    Net::GuardLogOnly("SendStringTCP() ", [&] {
        if (!mWebSocket->SendText(msg)) Platform::Log::Write("SendStringTCP() : link not open, lost " + msg);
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
    mReconnectID = 0;
    mReconnectIDLast = 0;
}

// ---- watchdog ----

void TcpWeb::FixedUpdate() {
    const float now = Now();
    if ((PanelActive(DialogGame::reference) || PanelActive(DialogRoom::reference) ||
         PanelActive(DialogRanking::reference)) &&
        now - mPingTime >= kSilenceLimit)
        LogOutSilentLink();

    float interval = 0;
    if (Showing(DialogGame::reference))
        interval = kTablePingInterval;
    else if (Showing(DialogRoom::reference) || Showing(DialogProfile::reference) ||
             Showing(DialogRanking::reference))
        interval = kLobbyPingInterval;
    if (interval > 0 && now - mPingRecheckTime > interval) {
        mPingRecheckTime = now;
        SendPingReconnect();
    }
}

void TcpWeb::LogOutSilentLink() {
    Platform::Log::Write("TcpWeb : no word from the server for " +
                         std::to_string(static_cast<int>(kSilenceLimit)) + " s, back to the sign-in screen");
    mPingTime = Now();
    CloseLink();
    if (GameFacebook::reference) GameFacebook::reference->Disconnect();
    if (auto* table = DialogGame::reference; Showing(table)) {
        table->ClearRoom();
        table->Hide(false);
    }
    HideIfShowing(DialogShop::reference);
    HideIfShowing(DialogProfile::reference);
    HideIfShowing(DialogRanking::reference);
    HideIfShowing(DialogTopBar::reference);
    HideIfShowing(DialogRoom::reference);
    HideIfShowing(DialogDocument::reference);
    HideIfShowing(DialogAngPoa::reference);
    if (auto* logo = DialogLogoGame::reference; logo && !logo->IsShowing) logo->Show();
}

void TcpWeb::SendPingReconnect() {
    Net::Guard("SendPingReconnect()", [&] {
        ++mReconnectID;
        Platform::Log::Write("Reconnect = " + std::to_string(mReconnectID));
        auto* gm = GameManager::reference;
        if (mReconnectID - mReconnectIDLast < kMaxUnansweredPings) {
            if (gm) gm->LogDeck = std::to_string(mReconnectID) + "," + std::to_string(mReconnectIDLast);
            SendStringTCP("PINGRECONNECT#" + std::to_string(mReconnectID) + "#");
            return;
        }
        Disconnect();
        IsConnect = false;
        const int server = gm ? gm->ServerID : 0;
        if (server >= 1 && server <= GameServerCount) {
            ConnectToGameServer(UrlGameServer(server));
            logstr = "Reconnect server " + std::to_string(server);
        }
    });
}

void TcpWeb::HandlePing(const std::string&) {
    SendStringTCP("PING#1#");
}

void TcpWeb::HandlePingReconnect(const std::string&) {
    ResetCounters();
    if (auto* logo = DialogLogoGame::reference; Showing(logo)) logo->Hide();
}

// ---- dispatch ----

const TcpWeb::Route* TcpWeb::FindRoute(std::string_view word) {
#define ROUTE(word, fn)                                                                                      \
    {                                                                                                        \
        word, Route {                                                                                        \
            &TcpWeb::fn, #fn "()"                                                                            \
        }                                                                                                    \
    }
    static const std::unordered_map<std::string_view, Route> kRoutes = {
        ROUTE("PING", HandlePing),
        ROUTE("PINGRECONNECT", HandlePingReconnect),
        ROUTE("LOGIN", HandleLogin),
        ROUTE("RECONNECT", HandleReconnect),
        ROUTE("OLDVERSION", HandleOldVersion),
        ROUTE("USERINFO", HandleUserInfo),
        ROUTE("USERINFO2", HandleUserInfo2),
        ROUTE("USERALLINFO", HandleUserAllInfo),
        ROUTE("DISCONNECT", HandleDisconnect),
        ROUTE("USERFORCEDISCONNECT", HandleUserForceDisconnect),
        ROUTE("USERACTIVATING", HandleUserActivating),
        ROUTE("SERVERFULL", HandleServerFull),
        ROUTE("SERVERSHUTDOWN", HandleServerShutdown),
        ROUTE("SERVERCLOSE", HandleServerClose),
        ROUTE("SERVERCLOSE11", HandleServerClose11),
        ROUTE("GAMEERROR", HandleGameError),
        ROUTE("GMRESULT", HandleGMResult),
        ROUTE("GAMESERVER1", HandleGameServer1),
        ROUTE("GAMESERVER2", HandleGameServer2),
        ROUTE("GAMESERVER3", HandleGameServer3),
        ROUTE("GAMESERVER4", HandleGameServer4),
        ROUTE("GAMESERVER5", HandleGameServer5),
        ROUTE("GAMESERVER6", HandleGameServer6),
        ROUTE("GAMESERVER7", HandleGameServer7),
        ROUTE("GAMESERVER8", HandleGameServer8),
        ROUTE("GAMESERVER9", HandleGameServer9),
        ROUTE("GAMESERVER10", HandleGameServer10),
        ROUTE("GAMESERVER11", HandleGameServer11),
        ROUTE("ROOMLIST", HandleRoomList),
        ROUTE("ROOMJOIN", HandleRoomJoin),
        ROUTE("SIT", HandleSit),
        ROUTE("STAND", HandleStand),
        ROUTE("BACKTOLOBBY", HandleBackToLobby),
        ROUTE("PLAYERCOUNT", HandlePlayerCount),
        ROUTE("INVITEFRIEND", HandleInviteFriend),
        ROUTE("ROOMSTART", HandleRoomStart),
        ROUTE("ROOMGIVEDECK", HandleRoomGiveDeck),
        ROUTE("ROOM2DECKGIVE1", HandleRoom2DeckGive1),
        ROUTE("ROOM2DECKGIVE2", HandleRoom2DeckGive2),
        ROUTE("ROOMBETSTART", HandleTurnStart),
        ROUTE("ROOMTURNACTION", HandleTurnAction),
        ROUTE("ROOMTURN1DECK", HandleTurn1Deck),
        ROUTE("ROOMBETKEEPMONEY", HandleBetKeepMoney),
        ROUTE("ROOMREMAINONE", HandleRemainOne),
        ROUTE("ROOMSHOWPLAYERDECK", HandleShowPlayerDeck),
        ROUTE("ROOMGIVEMONEYTOWINNER", HandleGiveMoneyToWinner),
        ROUTE("ROOMKEEPALLDECK", HandleKeepAllDeck),
        ROUTE("ROOMCLEARANDRESET", HandleClearAndReset),
        ROUTE("ROOMSPECIALPLAY", HandleSpecialPlay),
        ROUTE("ROOMGAMETYPESELECTOR", HandleGameTypeSelector),
        ROUTE("ROOMGAMETYPEWAITOR", HandleGameTypeWaitor),
        ROUTE("ROOMGAMETYPERESULT", HandleGameTypeResult),
        ROUTE("ROOMGAMETYPEHIDE", HandleGameTypeHide),
        ROUTE("ROOMOPENDECK", HandleRoomOpenDeck),
        ROUTE("ROOMOPENDECKAGAIN", HandleRoomOpenDeckAgain),
        ROUTE("ROOMOPENOWN2DECK", HandleRoomOpenOwn2Deck),
        ROUTE("ROOM2DECKOPEN1", HandleRoom2DeckOpen1),
        ROUTE("ROOM2DECKOPEN2", HandleRoom2DeckOpen2),
        ROUTE("ROOMOPENOWNLASTDECK", HandleRoomOpenOwnLastDeck),
        ROUTE("ROOMOPENLASTDECK", HandleRoomOpenLastDeck),
        ROUTE("ROOMOPENOWN1DECK", HandleRoomOwn1Deck),
        ROUTE("ROOMSHOW1DECK", HandleRoomShow1Deck),
        ROUTE("ROOMSHOWALL1DECK", HandleRoomShowAll1Deck),
        ROUTE("CHAT", HandleChat),
        ROUTE("EMOTION", HandleEmotion),
        ROUTE("GIFT", HandleGift),
        ROUTE("TICKER", HandleTicker),
        ROUTE("SMS", HandleSMS),
        ROUTE("BUYAPPSTORE", HandleBuyAppStore),
        ROUTE("GOOGLEPLAYBUY", HandleStoreOK),
        ROUTE("SHOPVISIBLE", HandleShopVisible),
    };
#undef ROUTE
    if (word.empty()) return nullptr;
    const auto it = kRoutes.find(word);
    return it == kRoutes.end() ? nullptr : &it->second;
}

void TcpWeb::WsTextMessage(const std::string& msg) {
    mPingTime = Now();
    Platform::Log::Write("WsTextMessage() : " + msg);
    const std::string_view text = msg;
    const std::string_view word = text.substr(0, text.find('#'));
    if (const Route* route = FindRoute(word)) Net::Guard(route->Tag, [&] { (this->*route->Fn)(msg); });
}
