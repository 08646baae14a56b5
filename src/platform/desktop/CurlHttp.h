#pragma once
#include "platform/Http.h"

#include <chrono>
#include <memory>
#include <unordered_map>

namespace Platform {

// IHttp on a libcurl multi handle served by one worker thread. Follows up to
// five redirects (http and https only), connect timeout 10 s, whole transfer
// 30 s, bodies over kMaxHttpBody abort with the error "body too large".
class CurlHttp : public IHttp {
  public:
    struct Options {
        std::chrono::milliseconds ConnectTimeout{10000};
        std::chrono::milliseconds TotalTimeout{30000};
        size_t MaxBody = kMaxHttpBody;
    };

    CurlHttp();
    explicit CurlHttp(Options options);
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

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
