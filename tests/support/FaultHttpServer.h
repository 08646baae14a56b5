#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

// A picture server on 127.0.0.1 (a free port) that answers every request
// with one kind of fault, for the client's end-to-end tests.
class FaultHttpServer {
  public:
    enum class Fault {
        Garbage,   // 200, 4 KiB of bytes that are no picture
        HugeBody,  // 200, 50 MB without a length, as fast as the client takes it
        HugeImage, // 200, a PNG whose header says 20000 x 20000
        Trickle,   // 200, a length of 100 kB, then one byte every 200 ms
    };

    explicit FaultHttpServer(Fault fault);
    ~FaultHttpServer();
    FaultHttpServer(const FaultHttpServer&) = delete;
    FaultHttpServer& operator=(const FaultHttpServer&) = delete;

    // False when it could not listen.
    bool Listening() const { return mListener >= 0; }
    int Port() const { return mPort; }
    // "http://127.0.0.1:<port>": the client's --graph.
    std::string Base() const;
    // Requests answered (or being answered) so far.
    int Requests() const { return mRequests.load(); }

  private:
    void Accept();
    void Serve(int fd);

    Fault mFault;
    int mListener = -1;
    int mPort = 0;
    std::atomic<bool> mStopping{false};
    std::atomic<int> mRequests{0};
    std::thread mAcceptor;
    std::mutex mLock;
    std::vector<std::thread> mConnections;
};

} // namespace TestSupport
