/*
 * Drives one NetClient as a test peer. Start replaces any earlier client, attaches Process to it
 * and connects; Process then logs each known packet and answers opcode 1 through the same client.
 * Log serves both the starting thread and the client's I/O thread.
 */
#include "packet/TestSocketAsync.h"

#include <iostream>
#include <mutex>

namespace Brindle {

TestSocketAsync::TestSocketAsync(std::string host, int port, LogSink log)
    : mHost(std::move(host)), mPort(port), mLog(std::move(log)) {}

TestSocketAsync::~TestSocketAsync() {
    if (mClient) mClient->Dispose();
}

void TestSocketAsync::Log(const std::string& line) const {
    if (mLog) {
        mLog(line);
        return;
    }
    // One lock for all instances, so that lines from different threads don't mix on standard
    // output. A supplied sink is called without it and must do its own locking.
    static std::mutex lock;
    std::lock_guard guard(lock);
    std::cout << line << std::endl;
}

bool TestSocketAsync::Start() {
    Log("Start.");
    if (mClient) mClient->Dispose();
    mClient = std::make_unique<NetClient>();
    // Attached before Connect, so that a packet arriving right after the connection is made
    // already finds its handler.
    mClient->onProcess = [this](const std::shared_ptr<NetPacket>& pkg) { Process(pkg); };
    const bool connected = mClient->Connect(mHost, mPort);
    if (!connected) Log("Connect failed: " + mHost + ":" + std::to_string(mPort));
    return connected;
}

void TestSocketAsync::Process(const std::shared_ptr<NetPacket>& pkg) {
    try {
        switch (pkg->Code()) {
        case 1: {
            Log("Process new packet.");
            Log(pkg->ReadString());
            auto answer = std::make_shared<NetPacket>(2);
            answer->WriteString("1");
            mClient->SendTCP(answer);
            break;
        }
        case 2:
        case 3: {
            Log("Process new packet.");
            // Each read advances through the packet, so the locals fix the order: two strings,
            // then two ints.
            const std::string first = pkg->ReadString();
            const std::string second = pkg->ReadString();
            const int third = pkg->ReadInt();
            const int fourth = pkg->ReadInt();
            Log(first);
            Log(second);
            Log(std::to_string(third));
            Log(std::to_string(fourth));
            break;
        }
        default:
            break;
        }
    } catch (const std::exception& e) {
        Log(std::string("Process() ") + e.what());
    }
}

void TestSocketAsync::OnEscape() {
    if (mClient) mClient->Disconnect();
}

void TestSocketAsync::OnApplicationQuit() {
    if (mClient) mClient->Disconnect();
}

} // namespace Brindle
