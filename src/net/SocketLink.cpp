/*
 * Opens, redirects and ends a link's socket, and turns the socket's callbacks into the Text,
 * Opened and Lost events. Open also starts the single frame pump that delivers them. Drop leaves
 * the socket in place for a later Redirect, while CloseGently moves it aside until a release call
 * frees it. Both set mClosedByClient, by which the owner tells its own closing from a lost link.
 */
#include "net/SocketLink.h"
#include "engine/Scene.h"
#include "platform/Services.h"

#include <limits>
#include <stdexcept>

namespace Net {

SocketLink::SocketLink(std::unique_ptr<Platform::IWebSocket>& socket, Events events)
    : mSocket(socket), mEvents(std::move(events)) {}

SocketLink::~SocketLink() {
    // The pump's callback holds this, so it must be removed first; if another scene is current,
    // the stored pointer is not touched.
    if (mPumpId != 0 && Engine::Scene::reference == mPumpScene) mPumpScene->RemoveFramePump(mPumpId);
}

void SocketLink::StartPump() {
    if (mPumpId != 0) return;
    mPumpScene = &Engine::TheScene();
    mPumpId = mPumpScene->AddFramePump([this] {
        if (mSocket) mSocket->Deliver();
    });
}

void SocketLink::Open(const std::string& url) {
    auto socket = Platform::Services::Get().NewWebSocket();
    if (!socket) throw std::runtime_error("the platform made no WebSocket");
    socket->OnText = [this](const std::string& text) {
        if (mEvents.Text) mEvents.Text(text);
    };
    // No link reads binary frames from its server.
    socket->OnBinary = [](const std::vector<uint8_t>&) {};
    socket->OnOpen = [this] {
        if (mEvents.Opened) mEvents.Opened();
    };
    socket->OnFailed = [this](const std::string& error) {
        if (mEvents.Lost) mEvents.Lost("failed: " + error);
    };
    socket->OnClosed = [this](int code, const std::string& reason) {
        if (mEvents.Lost) mEvents.Lost("closed: " + std::to_string(code) + " " + reason);
    };
    StartPump();
    socket->Connect(url);
    // Stored only after Connect returns: if that throws, the link keeps its former socket.
    mSocket = std::move(socket);
    mClosedByClient = false;
}

void SocketLink::Redirect(const std::string& url) {
    if (!mSocket) throw std::runtime_error("the link was never opened");
    mSocket->Connect(url);
    mClosedByClient = false;
}

void SocketLink::Drop() {
    mClosedByClient = true;
    if (mSocket) mSocket->Drop();
}

void SocketLink::CloseGently(float now) {
    if (!mSocket) return;
    mClosedByClient = true;
    mSocket->Close(1001, "goodbye");
    // The move leaves mSocket null, so the pump delivers nothing more and Redirect throws until
    // the next Open.
    mClosing = std::move(mSocket);
    mClosingSince = now;
}

void SocketLink::ReleaseClosing() {
    mClosing.reset();
}

void SocketLink::ReleaseClosingAfter(float now, float grace) {
    if (mClosing && now - mClosingSince >= grace) mClosing.reset();
}

double SocketLink::ClosingDue(float grace) const {
    return mClosing ? static_cast<double>(mClosingSince) + grace : std::numeric_limits<double>::infinity();
}

bool SocketLink::PingDue(float& lastPing, float now, float interval) {
    // With an interval of 20 and a last ping at 100, 119 gives false; 120 gives true and becomes
    // the new last ping.
    if (now - lastPing < interval) return false;
    lastPing = now;
    return true;
}

} // namespace Net
