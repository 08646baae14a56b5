#pragma once
#include "platform/Http.h"

#include <chrono>
#include <memory>
#include <unordered_map>

namespace Platform {

// IHttp on Boost.Beast (TLS by OpenSSL, the system's certificates, the host
// name checked), served by one I/O thread. Only http:// and https://
// addresses are fetched; follows up to five redirects (http and https only),
// connect timeout 10 s, whole transfer 30 s, bodies over kMaxHttpBody abort
// with the error "body too large". Bodies come as the server sends them (no
// content coding is asked for).
class BeastHttp : public IHttp {
  public:
    struct Options {
        std::chrono::milliseconds ConnectTimeout{10000};
        std::chrono::milliseconds TotalTimeout{30000};
        size_t MaxBody = kMaxHttpBody;
        int MaxRedirects = 5;
    };

    BeastHttp();
    explicit BeastHttp(Options options);
    ~BeastHttp() override;
    BeastHttp(const BeastHttp&) = delete;
    BeastHttp& operator=(const BeastHttp&) = delete;

    uint64_t Get(const std::string& url, std::function<void(const HttpResponse&)> done) override;
    void Cancel(uint64_t id) override;
    void Deliver() override;
    size_t Pending() const override { return mCallbacks.size(); }

  private:
    struct Worker;
    std::unique_ptr<Worker> mWorker;
    uint64_t mNextId = 1;
    std::unordered_map<uint64_t, std::function<void(const HttpResponse&)>> mCallbacks;
};

} // namespace Platform
