/*
 * Keeps the WebSocket link to the red-envelope server and turns its messages into calls on
 * DialogAngPoa. Connect opens the link, HandleConnected asks for the counts, and the count reply
 * is what opens the dialog; a picked envelope later sends GETANGPOA, whose reply ends in
 * ShowResult or Unblock. IsConnect is the switch they share: sending, receiving and the watchdog
 * do nothing without it. FixedUpdate pings the server and tries to replace a link that has gone
 * silent.
 */
#include "envelope/NetAngPoa.h"
#include "core/GameManager.h"
#include "core/Screen.h"
#include "engine/Inspect.h"
#include "engine/Scene.h"
#include "envelope/AngPoaReply.h"
#include "envelope/DialogAngPoa.h"
#include "net/Fields.h"
#include "platform/Attribution.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Settings.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

NetAngPoa* NetAngPoa::reference = nullptr;

namespace {

void ShowProfileButton(bool shown) {
    if (Screen* profile = Screens::Get(ScreenId::Profile)) profile->ShowLuckyDraw(shown);
}

const std::string& PlayerID() {
    static const std::string kNone;
    return GameManager::reference ? TheGame().FacebookID : kNone;
}

} // namespace

NetAngPoa::NetAngPoa() {
    reference = this;
    RunWhenInactive = true;
    Engine::Inspect::AddState("NetAngPoa", [this] {
        return nlohmann::json{{"IsConnect", IsConnect},
                              {"IsZeroCount", IsZeroCount},
                              {"SocketOpen", mWebSocket && mWebSocket->IsOpen()},
                              {"Url", Url()}};
    });
}

NetAngPoa::~NetAngPoa() {
    // The state callback captures this, so it has to go before the object does.
    Engine::Inspect::RemoveState("NetAngPoa");
    if (reference == this) reference = nullptr;
}

float NetAngPoa::Now() {
    return static_cast<float>(Engine::Now());
}

std::string NetAngPoa::Url() {
    const auto& s = Platform::Settings::reference();
    return "ws://" + s.AngPoaHost + ":" + std::to_string(s.AngPoaPort);
}

// ---- connection ----

void NetAngPoa::Open() {
    // Both times start afresh; values left from an earlier link could make FixedUpdate take the
    // new one for silent at once.
    mPingTime = Now();
    mPingCallbackTime = Now();
    mSocketLink.Open(Url());
    mSocketLink.ReleaseClosing();
    // Set last, so it is not set when Open throws. It means the link was asked for, not that the
    // socket is open yet; a send that comes too early is logged as lost.
    IsConnect = true;
}

void NetAngPoa::Connect() {
    if (IsConnect) return;
    try {
        Open();
        Platform::Log::Write("AngPoaServer::Connecting");
    } catch (const std::exception& e) {
        IsConnect = false;
        Platform::Log::Write(std::string("AngPoaServer::Connect::") + e.what());
    }
}

void NetAngPoa::ReConnect() {
    // A hidden top bar or a player with no draws left also keeps the link down.
    if (IsConnect || !Screens::Showing(ScreenId::TopBar) || IsZeroCount) return;
    try {
        Open();
    } catch (const std::exception& e) {
        IsConnect = false;
        Platform::Log::Write(std::string("AngPoaServer::ReConnect::") + e.what());
    }
}

void NetAngPoa::Disconnect() {
    if (!IsConnect) return;
    if (mWebSocket) {
        // The close frame goes out and the closing handshake ends the
        // connection; dropping it first would mean the server never hears the
        // goodbye. The socket is kept until the next connection so it can
        // finish.
        mSocketLink.CloseGently(Now());
    }
    IsConnect = false;
    Platform::Log::Write("AngPoaServer::DisConnect");
}

void NetAngPoa::OnLinkLost(const std::string& why) {
    // A close that Disconnect asked for is no loss, so it is neither logged as one nor passed to
    // the dialog.
    if (mSocketLink.ClosedByClient()) return;
    Platform::Log::Write("AngPoaServer::Connection " + why);
    // A failed connect or a closed socket leaves the link down, so the button
    // (and the watchdog) can open it again.
    IsConnect = false;
    if (auto* screen = DialogAngPoa::reference) screen->OnLinkLost();
}

void NetAngPoa::Reset() {
    IsZeroCount = false;
    ShowProfileButton(true);
}

void NetAngPoa::SendStringTCP(const std::string& msg) {
    if (!IsConnect || !mWebSocket) return;
    if (!mWebSocket->SendText(msg))
        Platform::Log::Write("AngPoaServer::SendStringTCP : link not open, lost " + msg);
}

void NetAngPoa::SendCheckCount() {
    SendStringTCP("CHECKCOUNT#" + PlayerID() + "#");
}

void NetAngPoa::SendGetAngPoa() {
    const int32_t value = DialogAngPoa::reference ? DialogAngPoa::reference->MoneyValue : 0;
    // Player 12 with class 100 sends GETANGPOA#12#100#. The value is the one ChooseClass stored;
    // the id of the picked envelope is not sent.
    SendStringTCP("GETANGPOA#" + PlayerID() + "#" + std::to_string(value) + "#");
}

// ---- watchdog ----

double NetAngPoa::NextDue() const {
    // Infinity means there is nothing to wait for; otherwise the earlier of the next ping and the
    // end of the allowed silence counts.
    if (!IsConnect) return std::numeric_limits<double>::infinity();
    return std::min(static_cast<double>(mPingTime) + kPingInterval,
                    static_cast<double>(mPingCallbackTime) + kSilenceLimit);
}

void NetAngPoa::FixedUpdate() {
    if (!IsConnect) return;
    const float now = Now();
    if (Net::SocketLink::PingDue(mPingTime, now, kPingInterval)) SendStringTCP("PING");
    if (Net::SocketLink::Silent(mPingCallbackTime, now, kSilenceLimit)) {
        // Disconnect has to come first: it clears IsConnect, and ReConnect returns at once while
        // that is set.
        Disconnect();
        ReConnect();
    }
}

// ---- replies ----

void NetAngPoa::WsTextMessage(const std::string& msg) {
    if (!IsConnect) return;
    Platform::Log::Write("AngPoaServer::" + Platform::Log::ServerText(msg));
    const std::string_view text = msg;
    // The route name is what stands before the first '#': NAME#1#5 gives NAME. Without a '#', find
    // returns npos and the whole text is the name.
    Routes.Dispatch(*this, text.substr(0, text.find('#')), msg);
}

void NetAngPoa::HandlePing(const std::string&) {
    // Moves the silence deadline on; the count and draw handlers do not, however busy the link is.
    mPingCallbackTime = Now();
}

void NetAngPoa::HandleConnected(const std::string&) {
    SendCheckCount();
}

void NetAngPoa::ReceivedCheckCount(const std::string& msg) {
    const AngPoaReply r = AngPoaReply::ParseCount(Net::Fields(msg));
    if (r.Status == 0) {
        // Keeps ReConnect from opening the link again until Reset clears it.
        IsZeroCount = true;
        ShowProfileButton(false);
        Disconnect();
        return;
    }
    if (r.Status != 1 || r.PlayerID != PlayerID()) return;
    auto* screen = DialogAngPoa::reference;
    if (!screen) return;
    if (!screen->IsShowing) screen->Show();
    screen->SetCounts(r.Counts);
}

void NetAngPoa::ReceivedGetAngPoa(const std::string& msg) {
    auto* screen = DialogAngPoa::reference;
    AngPoaReply r;
    try {
        r = AngPoaReply::ParseDraw(Net::Fields(msg));
    } catch (...) {
        // A reply that stops on a bad field must not leave the screen blocked.
        if (screen) screen->Unblock("AngPoaServer::draw reply unreadable");
        throw;
    }
    if (!screen) return;
    if (r.Status != 1) {
        screen->Unblock("AngPoaServer::draw refused, status " + std::to_string(r.Status));
        return;
    }
    if (r.PlayerID != PlayerID()) {
        // Somebody else's draw: no prize is shown as the player's, and their counts are not written.
        screen->Unblock("AngPoaServer::draw reply for another player");
        return;
    }
    // Written before the result plays, so the class buttons come back with the new counts.
    screen->SetCounts(r.Counts);
    // Reached only for the player's own draw; absent revenue stays 0 and is not reported.
    if (r.Revenue > 0) {
        if (auto* attribution = Platform::Services::Get().Attribution.get()) {
            const std::string token = Platform::Settings::reference().EventToken("AngPoa");
            if (!token.empty()) attribution->TrackRevenue(token, static_cast<double>(r.Revenue), "THB");
        }
    }
    screen->ShowResult(r.PrizeKind, r.Amount);
}

// Both callbacks capture this, so the link must not call them once this object is gone.
Net::SocketLink::Events NetAngPoa::LinkEvents() {
    return {.Text = [this](const std::string& text) { WsTextMessage(text); },
            .Lost = [this](const std::string& why) { OnLinkLost(why); }};
}
