#include "platform/web/BrowserWebSocket.h"
#include "engine/TextCut.h"

#include "platform/Wake.h"
#include "platform/WebSocketUrl.h"

#include <emscripten/websocket.h>

#include <cstring>
#include <utility>

namespace Platform {
namespace {

BrowserWebSocket* Self(void* userData) {
    return static_cast<BrowserWebSocket*>(userData);
}

EM_BOOL OnOpenEvent(int, const EmscriptenWebSocketOpenEvent* e, void* userData) {
    Self(userData)->Opened(e->socket);
    return EM_TRUE;
}

EM_BOOL OnMessageEvent(int, const EmscriptenWebSocketMessageEvent* e, void* userData) {
    Self(userData)->Received(e->socket, e->data, e->numBytes, e->isText != 0);
    return EM_TRUE;
}

EM_BOOL OnErrorEvent(int, const EmscriptenWebSocketErrorEvent* e, void* userData) {
    Self(userData)->Failed(e->socket);
    return EM_TRUE;
}

EM_BOOL OnCloseEvent(int, const EmscriptenWebSocketCloseEvent* e, void* userData) {
    Self(userData)->Closed(e->socket, e->code, std::string(e->reason, strnlen(e->reason, sizeof e->reason)));
    return EM_TRUE;
}

// The browser takes 1000 and 3000-4999 from a script, and a reason of at most
// 123 bytes; anything else throws.
int BrowserCloseCode(int code) {
    return code == 1000 || (code >= 3000 && code <= 4999) ? code : 1000;
}

std::string BrowserCloseReason(const std::string& reason) {
    return reason.substr(0, Engine::TextCut::FitBytes(reason, 123)); // never inside a letter
}

} // namespace

BrowserWebSocket::BrowserWebSocket() : BrowserWebSocket(Options{}) {}

BrowserWebSocket::BrowserWebSocket(Options options) : mOptions(options) {}

BrowserWebSocket::~BrowserWebSocket() {
    Drop();
}

void BrowserWebSocket::Release() {
    if (mSocket <= 0) return;
    emscripten_websocket_delete(mSocket); // removes its handlers
    mSocket = 0;
}

void BrowserWebSocket::Connect(const std::string& url) {
    Drop();
    mGeneration = mEvents.BeginConnection();
    mEnding = false;
    mOpened = false;
    // The same addresses as on the desktop: ws:// with a host and a port.
    if (!WebSocketUrl::Parse(url)) {
        mEvents.PushFailed(mGeneration, "bad address \"" + url + "\"");
        Wake();
        return;
    }
    EmscriptenWebSocketCreateAttributes attrs;
    emscripten_websocket_init_create_attributes(&attrs);
    attrs.url = url.c_str();
    attrs.protocols = nullptr;
    const EMSCRIPTEN_WEBSOCKET_T socket = emscripten_websocket_new(&attrs);
    if (socket <= 0) {
        mEvents.PushFailed(mGeneration, "the browser refused the address");
        Wake();
        return;
    }
    mSocket = socket;
    emscripten_websocket_set_onopen_callback(socket, this, &OnOpenEvent);
    emscripten_websocket_set_onmessage_callback(socket, this, &OnMessageEvent);
    emscripten_websocket_set_onerror_callback(socket, this, &OnErrorEvent);
    emscripten_websocket_set_onclose_callback(socket, this, &OnCloseEvent);
}

bool BrowserWebSocket::SendText(const std::string& text) {
    if (!mEvents.IsOpen() || mSocket <= 0) return false;
    // The browser's call takes a C string: text goes out up to a NUL byte,
    // which the game's texts never hold.
    return emscripten_websocket_send_utf8_text(mSocket, text.c_str()) == EMSCRIPTEN_RESULT_SUCCESS;
}

bool BrowserWebSocket::SendBinary(const std::vector<uint8_t>& data) {
    if (!mEvents.IsOpen() || mSocket <= 0) return false;
    // The browser copies the bytes; it never writes to them.
    return emscripten_websocket_send_binary(mSocket, const_cast<uint8_t*>(data.data()),
                                            static_cast<uint32_t>(data.size())) == EMSCRIPTEN_RESULT_SUCCESS;
}

void BrowserWebSocket::Close(int code, const std::string& reason) {
    if (!mEvents.IsConnected()) return;
    mEvents.EndConnection();
    if (mSocket > 0) {
        // Frames already handed to the browser go out before the close frame.
        const std::string why = BrowserCloseReason(reason);
        emscripten_websocket_close(mSocket, static_cast<unsigned short>(BrowserCloseCode(code)), why.c_str());
    }
    Release();
}

void BrowserWebSocket::Drop() {
    if (mEvents.IsConnected()) mEvents.EndConnection();
    if (mSocket > 0) emscripten_websocket_close(mSocket, 1000, "");
    Release();
}

void BrowserWebSocket::Opened(int socket) {
    if (socket != mSocket) return;
    mOpened = true;
    mEvents.PushOpen(mGeneration);
    Wake();
}

void BrowserWebSocket::Received(int socket, const uint8_t* data, size_t size, bool text) {
    if (socket != mSocket) return;
    // A text message arrives with a NUL after it, counted in its size.
    if (text && size > 0 && data[size - 1] == 0) --size;
    if (size > mOptions.MaxMessageBytes) {
        mEvents.PushFailed(mGeneration, "message too big");
        emscripten_websocket_close(mSocket, 1009, "message too big");
        Release();
        Wake();
        return;
    }
    if (text)
        mEvents.PushText(mGeneration, std::string(reinterpret_cast<const char*>(data), size));
    else
        mEvents.PushBinary(mGeneration, std::vector<uint8_t>(data, data + size));
    Wake();
}

void BrowserWebSocket::Failed(int socket) {
    if (socket != mSocket) return;
    // The browser says no more than that. Before the link opened it could not
    // be made; after, the close event that follows carries the loss (1006).
    if (mOpened) return;
    mEnding = true;
    mEvents.PushFailed(mGeneration, "connection failed");
    Wake();
}

void BrowserWebSocket::Closed(int socket, int code, const std::string& reason) {
    if (socket != mSocket) return;
    if (!mEnding) mEvents.PushClosed(mGeneration, code, reason);
    Release();
    Wake();
}

} // namespace Platform
