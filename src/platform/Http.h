#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Platform {

struct HttpResponse {
    int Status = 0;    // HTTP status; 0 when no answer came
    std::string Body;  // empty when Error is set
    std::string Error; // transport failure ("body too large", timeouts, ...)
    bool Ok() const { return Error.empty() && Status >= 200 && Status < 300; }
};

// HTTP GET client. Called on the main thread; completion callbacks run only
// inside Deliver(), on the main thread.
class IHttp {
  public:
    virtual ~IHttp() = default;
    // Returns a request id (never 0).
    virtual uint64_t Get(const std::string& url, std::function<void(const HttpResponse&)> done) = 0;
    // The callback of this request never runs. Unknown or finished ids are ignored.
    virtual void Cancel(uint64_t id) = 0;
    virtual void Deliver() = 0;
    // Requests whose callback has not run yet and that were not cancelled.
    virtual size_t Pending() const = 0;
};

// Bodies larger than this are refused. Everything the client downloads is a
// picture or a short text; a table asks for nine pictures at once, so a
// server that answers each with an endless body costs at most nine times this.
constexpr size_t kMaxHttpBody = 4u << 20;

} // namespace Platform
