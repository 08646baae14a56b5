/*
 * Keeps the web-service WebSocket alive and carries text and binary frames over it. Open starts a
 * connection and its clocks, frames sent before the socket is ready wait in mPending, and the
 * Opened event flushes them. Incoming text goes to Routes by its command word. FixedUpdate sends
 * the pings and replaces a link that stays silent too long, working from mPingTime,
 * mPingCallbackTime, IsConnect and mLost. The cipher helpers at the end are static and touch none
 * of that state.
 */
#include "webservice/WebService.h"
#include "core/GameManager.h"
#include "engine/Inspect.h"
#include "engine/Scene.h"
#include "engine/Utf8.h"
#include "net/Guard.h"
#include "platform/Crypto.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/WallClock.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <stdexcept>

WebService* WebService::reference = nullptr;

WebService::WebService() {
    reference = this;
    RunWhenInactive = true;
    // The callback captures this, so the destructor has to remove it before the object is gone.
    Engine::Inspect::AddState("WebService", [this] {
        return nlohmann::json{
            {"IsConnect", IsConnect},           {"SocketOpen", mWebSocket && mWebSocket->IsOpen()},
            {"mPingTime", mPingTime},           {"mPingCallbackTime", mPingCallbackTime},
            {"PendingFrames", mPending.size()},
        };
    });
}

// Leaves reference and the inspector alone, which is why the destructor skips its cleanup for this
// one.
WebService::WebService(IdleTag) : mIdle(true) {}

WebService::~WebService() {
    if (mIdle) return;
    Engine::Inspect::RemoveState("WebService");
    // A link created later may have taken over reference, so it is cleared only while it still
    // points here.
    if (reference == this) reference = nullptr;
}

WebService& WebLink() {
    if (WebService::reference) return *WebService::reference;
    // Built on the first call that finds no link and shared from then on, so callers never have to
    // test for null.
    static WebService idle{WebService::IdleTag{}};
    return idle;
}

float WebService::Now() {
    return static_cast<float>(Engine::Now());
}

// The two-argument EncryptString uses initVector, so Start must run before it is called.
void WebService::Start() {
    const auto& s = Platform::Settings::reference();
    strGetBonus = s.strGetBonus;
    strPassword = s.strPassword;
    initVector = s.initVector;
}

// ---- connection ----

bool WebService::Open(const std::string& url) {
    if (mIdle) return false;
    return Net::GuardLogOnly("WebService::Connect::", [&] {
        // Both clocks restart so that the new connection is not judged by the silence of the last
        // one: it gets the full 20 seconds to its first ping and 60 seconds to an answer.
        mPingTime = Now();
        mPingCallbackTime = Now();
        mSocketLink.Open(url);
        mPending.clear();
        mLost = false;
        // Reached only when the socket's Open did not throw; a failed attempt leaves IsConnect
        // false and the connection count unchanged.
        IsConnect = true;
        ++mConnections;
    });
}

void WebService::Connect() {
    if (IsConnect) return;
    const auto& s = Platform::Settings::reference();
    const auto* gm = GameManager::reference;
    // GameManager's switch and addresses take precedence over the settings when it exists; the
    // ports come from the settings in both cases.
    const bool test = gm ? gm->IsWebServerTest : s.IsWebServerTest;
    const std::string& host =
        test ? (gm ? gm->IpWebServerTest : s.IpWebServerTest) : (gm ? gm->IpWebServer : s.IpWebServer);
    const int port = test ? s.WebPortTest : s.WebPort;
    if (Open("ws://" + host + ":" + std::to_string(port))) Platform::Log::Write("WebService::Connect");
}

void WebService::ReConnect() {
    if (IsConnect) return;
    if (!Screens::Showing(ScreenId::Table) && !Screens::Showing(ScreenId::TopBar)) return;
    // The production service as the build configured it, never the test one.
    const auto& s = Platform::Settings::reference();
    Open("ws://" + s.IpWebServer + ":" + std::to_string(s.WebPort));
}

void WebService::Disconnect() {
    // Cleared even when the link is already down, so a deliberate disconnect also cancels the
    // retry that an earlier loss had left to the watchdog.
    mLost = false;
    mPending.clear();
    if (!IsConnect) return;
    Net::GuardLogOnly("WebService::DisConnect::", [&] {
        // The close frame goes out first; the socket drops the connection
        // once the service answers it, or when it is let go. Nothing of
        // this connection is delivered any more.
        mSocketLink.CloseGently(Now());
    });
    // Set outside the guard, so the link counts as down even if the close failed.
    IsConnect = false;
    Platform::Log::Write("WebService::DisConnect");
}

void WebService::OnLinkLost(const std::string& why) {
    Platform::Log::Write("WebService : connection " + Platform::Log::ServerText(why));
    // After Disconnect the end of the old socket is expected and must not arm a retry.
    if (!IsConnect) return;
    IsConnect = false;
    mPending.clear();
    // mPingCallbackTime is left as it is, so the retry counts from the last answer: answered at
    // 100 and lost at 110, the link is tried again around 160.
    mLost = true;
}

// ---- sends ----

void WebService::SendFrame(Frame frame) {
    if (!IsConnect || !mWebSocket) return;
    if (!mWebSocket->IsOpen()) {
        // Still opening: it goes out with the others once the socket opens.
        mPending.push_back(std::move(frame));
        return;
    }
    const bool sent = frame.Binary ? mWebSocket->SendBinary(frame.Data) : mWebSocket->SendText(frame.Text);
    if (!sent) Platform::Log::Write("WebService::Send : link not open, lost a frame");
}

void WebService::FlushPending() {
    // The list is moved out first because SendFrame appends to mPending when the socket is not
    // open, which would disturb the loop. Each frame has its own guard, so one failure does not
    // hold back the rest.
    auto pending = std::move(mPending);
    mPending.clear();
    for (auto& frame : pending)
        Net::GuardLogOnly("WebService::Send::", [&] { SendFrame(std::move(frame)); });
}

void WebService::SendStringTCP(const std::string& text) {
    Net::GuardLogOnly("WebService::SendStringTCP::", [&] {
        if (!IsConnect) return;
        Platform::Log::Write("WebService::SendStringTCP : " + Platform::Log::ServerText(text));
        SendFrame({false, text, {}});
    });
}

void WebService::SendDataTCP(const std::string& text) {
    Net::GuardLogOnly("WebService::SendDataTCP::", [&] {
        if (!IsConnect) return;
        auto data = Utf32Le(text);
        // Logs the size alone, since this path carries the enciphered bonus request.
        Platform::Log::Write("WebService::SendDataTCP : " + std::to_string(data.size()) + " bytes");
        SendFrame({true, {}, std::move(data)});
    });
}

std::vector<uint8_t> WebService::Utf32Le(const std::string& utf8) {
    std::vector<uint8_t> out;
    // Enough for any input: a code point takes at least one byte in UTF-8 and exactly four here.
    out.reserve(utf8.size() * 4);
    for (size_t i = 0; i < utf8.size();) {
        if (Engine::Utf8::SequenceLength(utf8, i) == 0)
            throw std::invalid_argument("the text is not UTF-8 at byte " + std::to_string(i));
        const char32_t cp = Engine::Utf8::Next(utf8, i);
        // Lowest byte first: U+20AC becomes AC 20 00 00.
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back(static_cast<uint8_t>((cp >> shift) & 0xff));
    }
    return out;
}

// ---- watchdog ----

double WebService::NextDue() const {
    // The earliest moment at which FixedUpdate has work. With the last ping and the last answer
    // both at 100, the ping at 120 comes before the silence limit at 160, unless a closing socket
    // is due sooner.
    double due = mSocketLink.ClosingDue(ClosingGrace);
    if (IsConnect)
        due = std::min({due, static_cast<double>(mPingTime) + PingInterval,
                        static_cast<double>(mPingCallbackTime) + SilenceLimit});
    else if (mLost)
        due = std::min(due, static_cast<double>(mPingCallbackTime) + SilenceLimit);
    return due;
}

void WebService::FixedUpdate() {
    const float now = Now();
    // Done before the IsConnect test, so a closed socket is released while the link is down too.
    mSocketLink.ReleaseClosingAfter(now, ClosingGrace);
    if (IsConnect) {
        if (Net::SocketLink::PingDue(mPingTime, now, PingInterval)) SendStringTCP("PING");
        if (Net::SocketLink::Silent(mPingCallbackTime, now, SilenceLimit)) {
            Platform::Log::Write("WebService : no PING answered for " +
                                 std::to_string(static_cast<int>(SilenceLimit)) + " s, reconnecting");
            // ReConnect does nothing while IsConnect is set, so the old link has to be dropped
            // first.
            Disconnect();
            ReConnect();
        }
        return;
    }
    // A link that failed or that the service closed is tried again as a
    // silent one would be.
    if (mLost && Net::SocketLink::Silent(mPingCallbackTime, now, SilenceLimit)) {
        // Cleared before the attempt, so one loss leads to one try; if the new connection is lost,
        // OnLinkLost sets it again.
        mLost = false;
        ReConnect();
    }
}

// ---- dispatch ----

void WebService::WsTextMessage(const std::string& msg) {
    // Drops text that still arrives after the link was given up.
    if (!IsConnect) return;
    Platform::Log::Write("WEBSERVICE::" + Platform::Log::ServerText(msg));
    const std::string_view text = msg;
    // Without a "#", find returns npos and the whole text is the command. The handler gets the
    // full message, so its fields count from 1 after the command word.
    Routes.Dispatch(*this, text.substr(0, text.find('#')), msg);
}

std::string WebService::LocalDateTime() {
    const std::tm local = Platform::WallTime::Now().Local();
    char buffer[64];
    // strftime returns 0 when the text does not fit, which gives an empty string here.
    const size_t n = std::strftime(buffer, sizeof buffer, "%x %X", &local);
    return std::string(buffer, n);
}

// ---- cipher ----

std::string WebService::DeriveKey(const std::string& passPhrase) {
    std::string b = Platform::Sha1(passPhrase);
    // Starts at 1 because the line above is the first round: 1 + 98 makes 99.
    for (int i = 1; i < 99; ++i)
        b = Platform::Sha1(b);
    const std::string k1 = Platform::Sha1(b);
    const std::string k2 = Platform::Sha1("1" + b);
    // 20 bytes of k1 and 12 of k2 make the 32 bytes that AES-256 needs.
    return k1 + k2.substr(0, 12);
}

std::string WebService::EncryptString(const std::string& plainText, const std::string& passPhrase,
                                      const std::string& iv) {
    return Platform::Base64Encode(Platform::Aes256CbcEncrypt(plainText, DeriveKey(passPhrase), iv));
}

// Called while mSocketLink is being initialised, so the lambdas may only capture this here; they
// run later, on socket events.
Net::SocketLink::Events WebService::LinkEvents() {
    return {.Text = [this](const std::string& text) { WsTextMessage(text); },
            .Opened =
                [this] {
                    Platform::Log::Write("WebService : connected");
                    FlushPending();
                },
            .Lost = [this](const std::string& why) { OnLinkLost(why); }};
}
