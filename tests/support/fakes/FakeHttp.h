#pragma once
#include "platform/Http.h"

#include <map>
#include <vector>

namespace Platform {

// Test double: records requests; the test answers them. Answers are queued
// and handed out by the next Deliver(), like the real client.
class FakeHttp : public IHttp {
  public:
    uint64_t Get(const std::string& url, std::function<void(const HttpResponse&)> done) override;
    void Cancel(uint64_t id) override;
    void Deliver() override;
    size_t Pending() const override { return mOpen.size(); }

    // Answers the oldest open request for this url; false when there is none.
    bool Respond(const std::string& url, const HttpResponse& response);
    bool Respond(uint64_t id, const HttpResponse& response);
    bool IsPendingUrl(const std::string& url) const;

    std::vector<std::string> Requested; // every url, in order
    std::vector<uint64_t> CancelledIds;

  private:
    struct Request {
        std::string Url;
        std::function<void(const HttpResponse&)> Done;
        bool Answered = false;
    };
    std::map<uint64_t, Request> mOpen;
    std::vector<std::pair<uint64_t, HttpResponse>> mAnswers;
    uint64_t mNextId = 1;
};

} // namespace Platform
