/*
 * Listens on a loopback port and answers each connection with the chosen fault. One thread
 * accepts, and each connection gets a thread that reads a request head, writes the answer and
 * closes the socket. The threads share mStopping and look at it between polls of at most 100 ms,
 * which is how the destructor asks them to end. Threads are kept in mConnections, under mLock,
 * until they are joined.
 */
#include "support/FaultHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace TestSupport {

namespace {

// Sends all of `data`; false once the peer is gone or the server stops.
bool SendAll(int fd, const char* data, size_t size, const std::atomic<bool>& stopping) {
    while (size > 0 && !stopping.load()) {
        pollfd p{fd, POLLOUT, 0};
        // After 100 ms without room to write, goes back to look at `stopping`.
        if (::poll(&p, 1, 100) <= 0) continue;
        // Without MSG_NOSIGNAL, writing to a client that has hung up would raise SIGPIPE and end
        // the test program.
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return size == 0;
}

bool SendText(int fd, const std::string& text, const std::atomic<bool>& stopping) {
    return SendAll(fd, text.data(), text.size(), stopping);
}

std::string PngHeader(uint32_t width, uint32_t height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    // The length is given because the text holds zero bytes, at which a plain literal would stop.
    // The 13 counts what follows the name: 4 bytes of width, 4 of height and 5 more.
    png += std::string("\0\0\0\x0d", 4) + "IHDR";
    // PNG numbers have the high byte first: 20000 becomes 00 00 4E 20.
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            png += static_cast<char>((v >> shift) & 0xff);
    png += std::string("\x08\x06\0\0\0", 5);
    png += std::string("\0\0\0\0", 4); // CRC left wrong: the size is what matters
    return png;
}

} // namespace

FaultHttpServer::FaultHttpServer(Fault fault) : mFault(fault) {
    mListener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (mListener < 0) return;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The system picks a free port, which getsockname reads back below.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(mListener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(mListener, 64) != 0 ||
        ::getsockname(mListener, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(mListener);
        mListener = -1;
        return;
    }
    mPort = ntohs(addr.sin_port);
    // Started last, since Accept uses the listener at once. Every earlier return leaves mListener
    // at -1 and no thread to join.
    mAcceptor = std::thread([this] { Accept(); });
}

FaultHttpServer::~FaultHttpServer() {
    mStopping = true;
    // The acceptor must end first: after that no connection can be added, and the listener it
    // polls may be closed at the end.
    if (mAcceptor.joinable()) mAcceptor.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(mLock);
        // Taken out under the lock, so that the joins run without holding it.
        connections.swap(mConnections);
    }
    for (auto& t : connections)
        t.join();
    if (mListener >= 0) ::close(mListener);
}

std::string FaultHttpServer::Base() const {
    return "http://127.0.0.1:" + std::to_string(mPort);
}

void FaultHttpServer::Accept() {
    while (!mStopping.load()) {
        pollfd p{mListener, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        const int fd = ::accept(mListener, nullptr, nullptr);
        if (fd < 0) continue;
        std::lock_guard lock(mLock);
        mConnections.emplace_back([this, fd] {
            Serve(fd);
            ::close(fd);
        });
    }
}

void FaultHttpServer::Serve(int fd) {
    // Reads the request head; its content does not matter.
    std::string head;
    char buf[4096];
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Searches all that has come so far, as the blank line ending the head may be split between
    // two reads.
    while (head.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < until &&
           !mStopping.load()) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        // A client that leaves before its head is complete is not counted as a request.
        if (n <= 0) return;
        head.append(buf, static_cast<size_t>(n));
    }
    ++mRequests;
    switch (mFault) {
    case Fault::Garbage: {
        // The bytes come from a fixed formula, the same in each run; they begin 0, 187, which is
        // no PNG signature.
        std::string body(4096, '\0');
        for (size_t i = 0; i < body.size(); ++i)
            body[i] = static_cast<char>((i * 2654435761u) >> 13);
        SendText(fd,
                 "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
                     std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body,
                 mStopping);
        break;
    }
    case Fault::HugeBody: {
        // With no length in the head, the client cannot tell the size beforehand; the body ends
        // when the connection closes.
        if (!SendText(fd, "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\n\r\n",
                      mStopping))
            return;
        const std::string chunk(64 * 1024, 'A');
        // Whole chunks of 65,536 bytes pass the limit after 763 of them, at 50,003,968 bytes.
        for (size_t sent = 0; sent < 50'000'000; sent += chunk.size())
            if (!SendAll(fd, chunk.data(), chunk.size(), mStopping)) return;
        break;
    }
    case Fault::HugeImage: {
        // The download is only 2,081 bytes, 33 of header and 2,048 of filler, and its length is
        // stated truly; only the picture's claimed size is huge, 1.6 GB at four bytes a pixel.
        std::string body = PngHeader(20000, 20000) + std::string(2048, '\x55');
        SendText(fd,
                 "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
                     std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body,
                 mStopping);
        break;
    }
    case Fault::Trickle: {
        if (!SendText(fd, "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 100000\r\n\r\n",
                      mStopping))
            return;
        const std::string png = PngHeader(100, 100);
        // Sends a believable PNG start, then zeros, until the client leaves or the server stops.
        // At five bytes a second the promised 100,000 would take over five hours.
        for (size_t i = 0; !mStopping.load(); ++i) {
            const char c = i < png.size() ? png[i] : '\0';
            if (!SendAll(fd, &c, 1, mStopping)) return;
            // The 200 ms are slept in four parts, so a stop is noticed within about 50 ms.
            for (int t = 0; t < 4 && !mStopping.load(); ++t)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        break;
    }
    }
}

} // namespace TestSupport
