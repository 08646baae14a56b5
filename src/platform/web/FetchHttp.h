#pragma once
#include "platform/Http.h"

#include <deque>
#include <unordered_map>

namespace Platform {

// IHttp on the browser's fetch. Only http:// and https:// addresses are asked
// for; bodies over kMaxHttpBody end with the error "body too large" (read as
// they arrive, so a long body is cut off there), and a request that has not
// finished in 30 s with "timeout". Another origin's answers reach the page only
// when that server allows the page's origin. The answers come back between
// frames and wait for Deliver().
class FetchHttp : public IHttp {
  public:
    FetchHttp();
    ~FetchHttp() override;
    FetchHttp(const FetchHttp&) = delete;
    FetchHttp& operator=(const FetchHttp&) = delete;

    uint64_t Get(const std::string& url, std::function<void(const HttpResponse&)> done) override;
    void Cancel(uint64_t id) override;
    void Deliver() override;
    size_t Pending() const override { return mCallbacks.size(); }

    // From the page's fetch (public for the C function it calls).
    void Finished(uint64_t id, HttpResponse response);

  private:
    uint64_t mNextId = 1;
    std::unordered_map<uint64_t, std::function<void(const HttpResponse&)>> mCallbacks;
    std::deque<std::pair<uint64_t, HttpResponse>> mDone;
};

// True for an http:// or https:// address with a host and no spaces or control
// characters.
bool IsFetchableUrl(const std::string& url);

} // namespace Platform
